/*
 * Creates elements by type name through ElementFactoryManager and checks the records, classes and
 * clones that result, then the rules of single element kinds. The manager maps a name to a
 * factory, and the factory makes an element that already carries its property records in a fixed
 * order. The later cases build elements directly and cover their setters, their readiness flags
 * and what a copy leaves behind.
 */
#include "model/elements/all_elements.h"
#include "model/elements/element_factory_manager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

namespace ztc {
namespace {

/// The type numbers of the element's records, with a minus before those that the player dialect leaves out.
std::vector<int> recordsOf(const Element& element)
{
    // The sign packs two facts into one number: -8 is a record of type 8 that generic output
    // skips. Order matters, since the vectors are compared element by element.
    std::vector<int> types;
    for (const Property* record : element.GetProperties())
        types.push_back(static_cast<int>(record->GetType()) * (record->IsGenericOutput() ? 1 : -1));
    return types;
}

TEST(ElementFactoryManager, MakesEveryKindWithItsRecordsAndClonesItToItsOwnClass)
{
    // A row lists names that share one record layout, separated by spaces. A new kind needs its
    // name here and a higher class count at the end of the test.
    const std::vector<std::pair<std::string, std::vector<int>>> families{
        {"circle circleHint rect rectHint roundRect roundRectHint triangle arrow bidirectionalArrow star", {1, -8}},
        {"line lineSegment oneArrowLine oneSegmentLine twoArrowLine twoSegmentLine", {1, -11}},
        {"arc oneArrowArc twoArrowArc bracket", {1, -11}},
        {"videoSurface group whiteboard choiceQuestion blankFilling", {1}},
        {"text", {1, -7, 8}},
        {"audio", {1, 2}},
        {"video", {1, 3}},
        {"image", {1, 4}},
        {"table", {1, -9, -7, -10}},
        {"dynamicPanel", {1, 13, 16}},
        {"widget", {1, 15}},
        {"summaryControl", {1, 14}},
        {"oralControl", {1, 17}},
        {"inputText", {1, 18}},
        {"radioButton", {1, 19}},
        {"checkBox", {1, 20}},
        {"wordpad", {1, 21, 8, 12}},
    };
    const ElementFactoryManager factories;
    std::set<std::string> classes;
    for (const auto& [names, records] : families) {
        std::istringstream words(names);
        for (std::string name; words >> name;) {
            SCOPED_TRACE(name);
            const auto element = factories.CreateElement(name, 42);
            ASSERT_TRUE(element);
            EXPECT_EQ(recordsOf(*element), records);

            const auto clone = element->Clone();
            // The comparison uses the dynamic type, so a class that inherits Clone without
            // overriding it fails here, even if its records look right.
            EXPECT_EQ(typeid(*clone), typeid(*element));
            EXPECT_EQ(clone->GetTypeName(), name);
            EXPECT_EQ(clone->GetId(), 42);
            EXPECT_EQ(recordsOf(*clone), records);
            for (const Property* record : clone->GetProperties())
                EXPECT_EQ(element->GetProperties().IndexOf(record), -1);
            classes.insert(typeid(*element).name());
        }
    }
    // The table holds 38 names, so two names that produced the same class would make the set
    // smaller.
    EXPECT_EQ(classes.size(), 38u);
}

TEST(ElementFactoryManager, MatchesNamesExactlyAndHandsChildrenToTheirParent)
{
    const ElementFactoryManager factories;
    ElementGroup group;
    // Names are case sensitive, and a failed creation must leave the group empty; the count of 1
    // below depends on that.
    for (const char* name : {"Image", "img", ""})
        EXPECT_EQ(factories.CreateElement(name, 0, group), nullptr);
    const Element* text = factories.CreateElement("text", 0, group);
    ASSERT_EQ(group.GetChildCount(), 1);
    EXPECT_EQ(text->GetParent(), &group);
    // Passing 0 asks for a new id, so the element must not keep 0.
    EXPECT_NE(text->GetId(), 0);
}

TEST(ElementFactoryManager, KeepsTheFirstFactoryOfAName)
{
    ElementFactoryManager factories;
    std::unique_ptr<ElementFactory> second = std::make_unique<ElementFactoryTmpl<ElementAudio>>();
    // The address is noted now because a successful registration empties the unique_ptr.
    const ElementFactory* const secondAddress = second.get();
    factories.RegisterFactory(std::move(second));
    // The name is already registered, so the manager refuses and the factory stays with the
    // caller, ready for another attempt once the name is free.
    ASSERT_TRUE(second);

    factories.DeRegisterFactory(factories.GetFactory("audio"));
    EXPECT_FALSE(factories.CreateElement("audio"));
    factories.RegisterFactory(std::move(second));
    EXPECT_EQ(factories.GetFactory("audio"), secondAddress);
}

TEST(ElementPaintBase, IgnoresPointsOutOfRange)
{
    ElementArc arc;
    arc.SetPoints({{1, 1}, {2, 2}, {3, 3}});
    // With three points the valid indexes are 0 to 2, so -1 and 3 are the nearest misses on both
    // sides.
    for (const int index : {-1, 3}) {
        arc.SetPoint(index, {9, 9});
        arc.RemovePoint(index);
    }
    arc.SetPoint(2, {4, 4});
    arc.RemovePoint(0);
    EXPECT_EQ(arc.GetPoints(), (std::vector<Point>{{2, 2}, {4, 4}}));
}

TEST(ElementText, RefusesValuesThatMeanNothing)
{
    ElementText text;
    text.SetFontFamily("Serif");
    text.SetFontFamily("");
    text.SetLineLetters("3,4");
    text.SetLineLetters("");
    EXPECT_EQ(text.GetFontFamily(), "Serif");
    EXPECT_EQ(text.GetLineLetters(), "3,4");
    // 50 is accepted as it is, while 49 reads back as 100 and is not raised to 50.
    for (const auto& [set, stored] : {std::pair{49, 100}, {50, 50}, {300, 300}}) {
        text.SetLineHeight(set);
        EXPECT_EQ(text.GetLineHeight(), stored);
    }
}

TEST(ElementWidget, APresentationIsReadyAtOnce)
{
    ElementWidget widget;
    // The text must contain a real presentation name; letters split by hyphens do not count.
    // Without user data, readiness comes from the explicit flag.
    widget.SetUserData("p-p-t");
    EXPECT_FALSE(widget.IsReady());
    widget.SetUserData("slides.pptx");
    EXPECT_TRUE(widget.IsReady());
    widget.SetUserData("");
    widget.SetWidgetReady(true);
    EXPECT_TRUE(widget.IsReady());
}

TEST(ElementOralControl, AsksForAPronunciationOnlyWhileItsOwnIsMissingOrStale)
{
    ElementOralControl oral;
    oral.SetShowPronunciation(true);
    EXPECT_FALSE(oral.NeedRequestPronunciationRes()) << "nothing to read";

    oral.SetReferenceText("typed");
    // A pronunciation is stored together with the text it was made for. This one belongs to
    // another text than "typed", so it is stale and a request is still needed.
    oral.SetSystemPronunciationRes("an older text", "late");
    EXPECT_TRUE(oral.NeedRequestPronunciationRes());
    oral.SetSystemPronunciationRes("typed", "system");
    EXPECT_FALSE(oral.NeedRequestPronunciationRes());

    // The borrowed text replaces the reference text but not the element's own. The system
    // pronunciation was made for "typed" and turns stale; a custom one for "borrowed" ends the
    // need.
    oral.SetReferenceRef(7, "borrowed", true);
    EXPECT_EQ(oral.GetReferenceText(), "borrowed");
    EXPECT_EQ(oral.GetText(), "typed");
    EXPECT_TRUE(oral.NeedRequestPronunciationRes());
    oral.SetCustomPronunciationRes("borrowed", "custom", "me.mp3");
    EXPECT_FALSE(oral.NeedRequestPronunciationRes());
}

TEST(ElementWhiteBoard, RescalesOnceAndIsClonedUnloaded)
{
    ElementWhiteBoard board;
    board.SetResId("drawing");
    board.ResetPonits(5, 5, 0, 0); // No nodes yet, so this must not use up the one rescaling.
    WhiteData node;
    node.points = {{1, 1}};
    board.AddNode(100, node);
    board.SetLoaded(true);
    board.ResetPonits(2, 2, 10, 20);
    board.ResetPonits(2, 2, 10, 20);
    // The point (1, 1) becomes (1 * 2 + 10, 1 * 2 + 20) = (12, 22). Had the second call worked as
    // well, it would be (34, 64).
    EXPECT_EQ(board.GetNodes().at(100)[0].points[0], (PointF{12, 22}));

    const ElementWhiteBoard copy(board);
    EXPECT_EQ(copy.GetResId(), "drawing");
    // A copy keeps the resource id but no nodes, so the loaded and rescaled flags must be reset
    // too; otherwise the nodes loaded later would never be rescaled.
    EXPECT_TRUE(copy.GetNodes().empty());
    EXPECT_FALSE(copy.IsLoaded() || copy.IsPointsReset());
}

TEST(ElementDynamicPanel, KeepsNamesUniqueAndSharesPagesWithItsClones)
{
    const PagePtr first(new Page(1));
    const PagePtr second(new Page(2));
    ElementDynamicPanel panel;
    const auto* a = panel.AddPanel("a", first);
    // A taken name returns the existing entry and ignores the new page.
    EXPECT_EQ(panel.AddPanel("a", second), a);
    EXPECT_FALSE(panel.ContainsPage(2));

    panel.AddPanel("b", second);
    // Moving the first panel up or the last one down changes nothing, so "a" stays at index 0
    // until the next move.
    panel.MoveUpPanel(0);
    panel.MoveDownPanel(1);
    EXPECT_EQ(panel.GetPanelAt(0), a);
    panel.MoveDownPanel(0);
    EXPECT_EQ(panel.GetPanelAt(1), a);

    const auto clone = panel.Clone();
    // The three references are the local handle, the panel and its clone. Pages are shared, not
    // copied, and removing the entry gives back one reference.
    EXPECT_EQ(first.GetRefCount(), 3);
    panel.RemovePanel(1);
    EXPECT_EQ(first.GetRefCount(), 2);
}

} // namespace
} // namespace ztc
