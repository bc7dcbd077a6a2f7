/*
 * Builds small element trees with the Add helper and checks cloning, ownership, lookup, z-values,
 * HTML collection and states. A layer or list owns its top elements, groups own their children,
 * and states own elements of their own, so most cases ask how far an operation reaches through
 * these levels. Add returns a reference that stays usable while its owner lives.
 */
#include "tests/model/document_builder.h"

#include <gmock/gmock.h>

using namespace builder;
using namespace ztc;
using testing::ElementsAre;

TEST(ElementTree, ClonedLayerIsAnUnselectedTwinThatSharesNothing)
{
    auto layer = std::make_unique<Layer>(7);
    layer->SetSelected(true);
    auto& group = Add<ElementGroup>(layer->GetElements(), 1);
    auto& child = Add<ElementRect>(group, 2);
    child.GetLayout().x = 30;
    Add<ElementText>(child.GetStates().AddById(9)->GetElements(), 3);

    const auto copy = layer->Clone();
    // The source is changed and then destroyed, so a clone that shared a layout, child or state
    // would show 40 or read freed memory.
    child.GetLayout().x = 40;
    layer.reset();

    EXPECT_EQ(copy->GetId(), 7);
    EXPECT_FALSE(copy->IsSelected());
    const Element* twin = copy->GetElements().GetElementById(2, true);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->GetParent(), copy->GetElements().GetElementAt(0));
    EXPECT_EQ(twin->GetLayout().x, 30);
    // The layout must be the first record in the twin's own property list, not a pointer into the
    // source.
    EXPECT_EQ(&twin->GetLayout(), twin->GetProperties().GetAt(0));
    EXPECT_TRUE(twin->GetState(9)->GetElements().GetElementById(3, false));
}

TEST(ElementTree, DuplicateIdStaysWithTheCallerAlsoAfterRenumbering)
{
    ElementList list;
    auto& first = Add<ElementRect>(list, 1);
    first.SetId(2);
    EXPECT_EQ(first.GetTriggers().GetOwnerId(), 2);

    std::unique_ptr<Element> duplicate = std::make_unique<ElementText>(2);
    // A true result does not mean that the element was taken: on a duplicate id the unique_ptr
    // keeps its object, so the caller must check the pointer.
    EXPECT_TRUE(list.AddElement(std::move(duplicate)));
    ASSERT_TRUE(duplicate);
    EXPECT_FALSE(list.AddElement(nullptr));
    // Id 1 is free again because the first element was renumbered to 2.
    Add<ElementRect>(list, 1);
    EXPECT_EQ(list.GetElementCount(), 2);

    const auto taken = list.TakeElement(&first);
    EXPECT_EQ(taken.get(), &first);
    EXPECT_FALSE(list.RemoveElement(&first));
    list.AddElement(std::move(duplicate));
    EXPECT_EQ(list.GetElementById(2, false)->GetTypeName(), "text");
}

TEST(ElementTree, ChildMovesBetweenParentsAndDeepSearchStopsAtChildren)
{
    ElementList list;
    auto& outer = Add<ElementGroup>(list, 1);
    auto& inner = Add<ElementGroup>(outer, 2);
    auto& leaf = Add<ElementRect>(inner, 3);
    EXPECT_FALSE(list.GetElementById(2, false));
    // The deep search looks at list entries and their direct children. The leaf is a grandchild
    // here and is found once it moves up to the outer group.
    EXPECT_FALSE(list.GetElementById(3, true));

    outer.AddChild(inner.RemoveChild(&leaf));
    EXPECT_EQ(leaf.GetParent(), &outer);
    EXPECT_EQ(inner.GetChildCount(), 0);
    EXPECT_EQ(list.GetElementById(3, true), &leaf);
}

TEST(ElementTree, ZValuesAreRepairedOnlyWhenAllAreEqual)
{
    ElementList list;
    auto& group = Add<ElementGroup>(list);
    auto& child = Add<ElementRect>(group);
    auto& last = Add<ElementRect>(list);
    const auto zValues = [&] { return std::vector{group.GetZValue(), child.GetZValue(), last.GetZValue()}; };

    child.SetZValue(5);
    list.RepairZValues();
    // The two top elements are equal, but the child's 5 counts too, so nothing is repaired. With
    // three equal values the tree is renumbered parent first: 0, 1, 2.
    EXPECT_THAT(zValues(), ElementsAre(0, 5, 0));
    group.SetZValue(5);
    last.SetZValue(5);
    list.RepairZValues();
    EXPECT_THAT(zValues(), ElementsAre(0, 1, 2));
}

TEST(ElementTree, HtmlComesFromTextsGroupsAndStatesInUse)
{
    ElementList list;
    auto& group = Add<ElementGroup>(list);
    auto& text = Add<ElementText>(group);
    text.SetContent("edited");
    text.SetPlayerContent("played");
    Add<ElementText>(text.GetStates().AddByName("normal")->GetElements()).SetContent("state");

    std::vector<std::string> htmls;
    // With true the player's content is taken, and the state is left out because it is not yet the
    // default. The second call appends to the same vector.
    list.GetHtmlList(htmls, true);
    text.SetDefaultStateName("normal");
    list.GetHtmlList(htmls, false);
    EXPECT_THAT(htmls, ElementsAre("played", "edited", "state"));
}

TEST(ElementTree, StatesAreFoundOrAddedByNameAndId)
{
    StateList states;
    State* normal = states.AddByName("normal");
    EXPECT_EQ(states.AddByName("normal"), normal);
    EXPECT_EQ(states.AddById(normal->GetId()), normal);
    State* fresh = states.AddById(0);
    EXPECT_GT(fresh->GetId(), normal->GetId());

    states.Add(std::make_unique<State>(*normal));
    states.RemoveById(normal->GetId());
    // No state with the removed id may survive, although a copy of it was handed in as well.
    EXPECT_THAT(std::vector(states.begin(), states.end()), ElementsAre(fresh));
}
