/*
 * Checks the states of an element: how their members are wrapped, added, stacked, reset and
 * removed, and how editing a state begins and ends. The fixture builds plain models first and
 * hands them to the element manager, which yields the wrappers the tests work on. The page's state
 * manager holds the state being edited and sends the signals that the tests count or log. Many
 * checks look at both wrapper and model, since a change has to reach the two alike. While a state
 * is edited its owner is shown above the layer's other elements, and the ways of ending the edit
 * must undo that.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"
#include "editor/document/states/state_util.h"
#include "editor/services/settings/global_settings.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_shape.h"
#include "model/properties/property_layout.h"
#include "model/resource_manager.h"
#include "model/state.h"
#include "tests/support/qt/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <QTranslator>

#include <gtest/gtest.h>

namespace {

/// Counts the emissions of a signal whose arguments QSignalSpy cannot hold.
template <class Sender, class Signal>
std::shared_ptr<int> counter(Sender* sender, Signal signal)
{
    // Shared between the caller and the connected lambda, so the lambda can still count if the
    // signal comes after the caller's pointer is gone.
    auto count = std::make_shared<int>(0);
    QObject::connect(sender, signal, [count] { ++*count; });
    return count;
}

// The raw pointers are borrowed from the page and stay usable only while it lives; the tests
// delete none of them.
struct AState : testing::Test
{
    AState()
    {
        page = courseware.newStory(0)->newPage(0);
        layer = page->baseLayer();
        manager = layer->elementManager();
        states = page->stateManager();
    }

    // Makes a model that belongs to nothing yet. The caller moves it into a state or the element
    // manager, and has to set what it needs on it before that.
    static std::unique_ptr<ztc::Element> rect(int id, QRect geometry, int z)
    {
        auto model = std::make_unique<ztc::ElementRect>(id);
        ztc::PropertyLayout& layout = model->GetLayout();
        layout.x = geometry.x();
        layout.y = geometry.y();
        layout.width = geometry.width();
        layout.height = geometry.height();
        model->SetZValue(z);
        return model;
    }

    /// A rectangle with the states "normal" (its main element) and "hover" (a main element and `additions` more).
    Element* elementWithStates(int id, int z, int additions = 0)
    {
        auto model = rect(id, {100, 100, 50, 40}, z);
        // Keeps member ids apart from those of the elements: owner 1 gets 101 for the main element
        // of "normal", 102 for that of "hover" and 103 onwards for the additions.
        int memberId = id * 100;
        for (const char* name : {"normal", "hover"}) {
            ztc::State* state = model->GetStates().AddByName(name);
            auto main = rect(++memberId, {100, 100, 50, 40}, 0);
            // Marked and given the state's id before the move, after which this pointer is empty.
            main->SetStateMain(true);
            main->SetStateId(state->GetId());
            state->addElement(std::move(main));
            // Additions go to "hover" alone, with z values from 1 up, above the main element at 0.
            for (int k = 0; k < (std::string(name) == "hover" ? additions : 0); ++k) {
                auto extra = rect(++memberId, {0, 0, 10, 10}, k + 1);
                extra->SetStateId(state->GetId());
                state->addElement(std::move(extra));
            }
        }
        // The default state is kept by name, so this must match one of the names added above.
        model->SetDefaultStateName("normal");
        return manager->addElement(std::move(model), nullptr);
    }

    static QList<int> zValues(const QList<Element*>& elements)
    {
        QList<int> values;
        for (const Element* element : elements)
            values.append(element->zValue());
        return values;
    }

    Courseware courseware;
    SharedPage page;
    Layer* layer = nullptr;
    ElementManager* manager = nullptr;
    StateManager* states = nullptr;
};

} // namespace

TEST_F(AState, WrapsEveryMemberInOrderAndNamesItsOwner)
{
    auto model = rect(7, {0, 0, 10, 10}, 0);
    ztc::State* stored = model->GetStates().AddByName("hover");
    // A wrong parent id on purpose: the wrapper has to report the element that really holds the
    // state, here 7.
    stored->SetParentElementId(12345);
    // Stored without their state's id, which they are given.
    for (int id : {71, 72, 73})
        stored->addElement(rect(id, {0, 0, 5, 5}, 0));
    Element* owner = manager->addElement(std::move(model), nullptr);

    // Stops the test here if the state is missing, as stateAt(0) is used without a further check.
    ASSERT_EQ(owner->stateCount(), 1);
    State* state = owner->stateAt(0);
    EXPECT_EQ(state->parentElementId(), 7);
    EXPECT_EQ(state->parentElement(), owner);
    QList<Id> ids;
    for (const Element* member : state->elementList())
        ids.append(member->id());
    EXPECT_EQ(ids, (QList<Id>{71, 72, 73}));
    EXPECT_EQ(state->elementAt(2)->stateId(), state->id());
    EXPECT_EQ(state->elementAt(2)->stateParentElement(), owner);
    // Indexes past either end answer null, and so does an unknown id.
    EXPECT_EQ(state->elementAt(3), nullptr);
    EXPECT_EQ(state->elementAt(-1), nullptr);
    EXPECT_EQ(state->elementById(72), state->elementAt(1));
    EXPECT_EQ(state->elementById(99), nullptr);
    // No member was marked as main, and the first one is not taken in its place.
    EXPECT_EQ(state->mainElement(), nullptr);
    EXPECT_EQ(state->stateManager(), states);
}

TEST_F(AState, AddsNewElementsAboveItsOwnerRelativeToIt)
{
    Element* owner = elementWithStates(1, 5, 1);
    State* hover = owner->stateByName("hover");
    ASSERT_EQ(hover->elementCount(), 2);
    const auto added = counter(states, &StateManager::stateElementAdded);
    // Building the elements may have marked the courseware as modified; cleared here, the mark
    // found below must come from adding the element.
    courseware.setModified(false);

    Element* text = hover->addNewElement("text", 0, Constants::kInvalidElementPos);
    ASSERT_NE(text, nullptr);
    // The owner has z 5 and the state two members, at 0 and 1. The new element gets 7, counted
    // from the owner, and not 2, which would follow from the members alone.
    EXPECT_EQ(text->zValue(), 7);
    EXPECT_EQ(text->stateId(), hover->id());
    EXPECT_FALSE(text->name().isEmpty());
    // Local coordinates are the offset from the owner, which stands at (100, 100).
    EXPECT_EQ(text->localX(), text->x() - owner->x());
    EXPECT_EQ(text->localY(), text->y() - owner->y());
    // The state's stored elements must hold the very model that the wrapper uses, or an edit would
    // not be kept with the state.
    EXPECT_EQ(hover->value()->GetElements().GetElementById(text->id(), false), text->model());
    EXPECT_EQ(*added, 1);
    EXPECT_TRUE(courseware.isModified());

    // An id that is already in the state returns the existing member and adds nothing, so the
    // count stays at 3. An unknown kind gives null and leaves the count alone too.
    EXPECT_EQ(hover->addNewElement("text", text->id(), Constants::kInvalidElementPos), text);
    EXPECT_EQ(hover->elementCount(), 3);
    EXPECT_EQ(hover->addNewElement("noSuchKind", 0, QPoint(1, 1)), nullptr);
    EXPECT_EQ(hover->elementCount(), 3);
    EXPECT_EQ(text->stateParentElement(), owner);
}

TEST_F(AState, AddsANewElementAboveAMainElementThatStandsAboveItsOwner)
{
    // A state added after the first gives its main element the owner's z value plus one.
    Element* owner = elementWithStates(1, 5);
    State* hover = owner->stateByName("hover");
    // At 6 the main element is above its owner at 5. One above the owner would tie with it, so the
    // new element has to get 7.
    hover->mainElement()->setZValue(6);
    Element* text = hover->addNewElement("text", 0, Constants::kInvalidElementPos);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->zValue(), 7);
}

TEST_F(AState, AddsAPictureOfAFileAboveItsOwner)
{
    const QDir dir(test_support::scratchPath());
    // The picture becomes a resource of the courseware, so the resource directory has to be set
    // before it is added.
    courseware.setResRootDir(dir.absolutePath());
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath("source.png")));
    Element* owner = elementWithStates(1, 4);
    State* hover = owner->stateByName("hover");

    Element* added = hover->addPictureElement(dir.filePath("source.png"), QPoint(130, 120), 0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type(), QStringLiteral("image"));
    // The owner's 4 plus one, as the state holds just its main element at 0.
    EXPECT_EQ(added->zValue(), 5);
    EXPECT_EQ(added->pos(), QPoint(130, 120));
    // The position given is one on the page; less the owner's (100, 100) it leaves (30, 20).
    EXPECT_EQ(QPoint(added->localX(), added->localY()), QPoint(30, 20));
    const auto* model = added->model()->As<ztc::ElementPic>();
    ASSERT_NE(model, nullptr);
    // The element refers to its picture by resource id, which must lead to a registered resource.
    EXPECT_NE(courseware.model()->GetResources().GetById(model->GetResId()), nullptr);
    EXPECT_EQ(hover->elementCount(), 2);
}

TEST_F(AState, NumbersZValuesInOrderAndRemovesMembersWithTheirModels)
{
    Element* owner = elementWithStates(1, 0, 2);
    State* hover = owner->stateByName("hover");
    // A copy in the order before renumbering, so members[0] still means the main element after the
    // list has been sorted.
    const QList<Element*> members = hover->elementList();
    members[0]->setZValue(7);
    members[1]->setZValue(3);
    members[2]->setZValue(3);
    // The values 7, 3, 3 become 2 for members[0] and 0 and 1 for the other two, which closes the
    // gaps and parts the tie.
    hover->resetElementsZValue();
    EXPECT_EQ(zValues(hover->elementList()), (QList<int>{0, 1, 2}));
    EXPECT_EQ(hover->elementList().last(), members[0]);

    const auto removed = counter(states, &StateManager::stateElementRemove);
    // Taken beforehand, because the member must not be used once it is removed.
    const Id gone = members[1]->id();
    hover->removeElementById(gone);
    EXPECT_EQ(*removed, 1);
    EXPECT_EQ(hover->elementById(gone), nullptr);
    EXPECT_EQ(hover->value()->GetElements().GetElementById(gone, false), nullptr);
    // Removing the same id again, or null, does nothing and sends no signal: the count stays at 1.
    hover->removeElementById(gone);
    hover->removeElement(nullptr);
    EXPECT_EQ(*removed, 1);
}

TEST_F(AState, ResetGivesTheMainElementTheDefaultLookAndDropsAdditions)
{
    Element* owner = elementWithStates(1, 0, 2);
    State* hover = owner->stateByName("hover");
    Element* main = hover->mainElement();
    main->setRect(3, 4, 80, 90);
    main->setRotation(30);
    // Matches the new rectangle: 3 less the owner's 100 is -97. The reset has to restore this
    // value along with the position.
    main->setLocalX(-97);
    // Skips the main element, which comes first in the list.
    const QList<Element*> additions = hover->elementList().mid(1);
    QList<Element*> removedOrder;
    // The pointers are kept just to compare them; the elements may be gone by the time the list is
    // read.
    QObject::connect(states, &StateManager::stateElementRemove, [&](Element* e) { removedOrder.append(e); });

    owner->resetState(hover);
    EXPECT_EQ(hover->elementList(), QList<Element*>{main});
    // Additions go from the last to the first, while the main element stays the same object and
    // only takes on the default state's look.
    EXPECT_EQ(removedOrder, (QList<Element*>{additions[1], additions[0]}));
    EXPECT_EQ(main->rect(), QRect(100, 100, 50, 40));
    EXPECT_EQ(main->rotation(), 0);
    EXPECT_EQ(main->localX(), owner->stateByName("normal")->mainElement()->localX());

    // The default state only loses its additions.
    State* normal = owner->defaultState();
    normal->addNewElement("rect", 0, QPoint(1, 1));
    owner->resetState(normal);
    // The main element remains: a reset has no other state to copy from here, and must not empty
    // the default one.
    EXPECT_EQ(normal->elementCount(), 1);
    EXPECT_NE(normal->mainElement(), nullptr);
}

TEST_F(AState, EditingLiftsItsElementAndEndingPutsTheLayerBack)
{
    Element* below = elementWithStates(1, 0);
    Element* middle = manager->addElement(rect(2, {0, 0, 5, 5}, 1), nullptr);
    Element* top = manager->addElement(rect(3, {0, 0, 5, 5}, 2), nullptr);
    const QList<Element*> all{below, middle, top};
    State* hover = below->stateByName("hover");
    QStringList order;
    QObject::connect(states, &StateManager::stateEditBegin, [&] { order << "begin"; });
    QObject::connect(states, &StateManager::stateEditEnd, [&] { order << "end"; });
    QObject::connect(states, &StateManager::currentEditStateChanged,
                     [&](State* s) { order << (s ? "current" : "none"); });

    states->beginEditState(hover);
    EXPECT_EQ(page->currentEditState(), hover);
    EXPECT_EQ(below->currentState(), hover);
    // Lifting changes the z value that is shown, not the stored one, which stays 0. The layer's
    // order can thus be put back exactly when the edit ends.
    EXPECT_GT(below->shownZValue(), top->zValue());
    EXPECT_EQ(below->zValue(), 0);
    EXPECT_TRUE(below->isSelected());
    EXPECT_TRUE(hover->mainElement()->isSelected());
    // The main element lives in the state, yet it is selected through the selection model of its
    // owner's layer.
    EXPECT_TRUE(layer->selectionModel()->selectedElements().contains(hover->mainElement()));

    page->endEditState();
    EXPECT_EQ(zValues(all), (QList<int>{0, 1, 2}));
    EXPECT_EQ(below->currentState(), below->defaultState());
    EXPECT_EQ(page->currentEditState(), nullptr);
    // The current edit state is already set when "begin" is heard, and still set when "end" is
    // heard, so listeners to either can ask for it.
    EXPECT_EQ(order, (QStringList{"current", "begin", "end", "none"}));

    // Beginning with null starts no edit, and ending without one is silent: the log keeps its four
    // entries.
    states->beginEditState(nullptr);
    page->endEditState();
    EXPECT_EQ(order.size(), 4);
}

TEST_F(AState, SwitchingTheEditedStateNeverKeepsAnElementLifted)
{
    Element* first = elementWithStates(1, 0);
    Element* second = elementWithStates(2, 1);
    Element* top = manager->addElement(rect(3, {0, 0, 5, 5}, 2), nullptr);
    const QList<Element*> all{first, second, top};

    // Another state of the same element, then another element's state.
    states->beginEditState(first->stateByName("hover"));
    // Begun without ending the previous edit, so each switch has to put back what the one before
    // it lifted. If a lift were taken as the element's own z value, first would not be back at 0.
    states->beginEditState(first->stateByName("normal"));
    states->beginEditState(second->stateByName("hover"));
    EXPECT_EQ(first->zValue(), 0);
    EXPECT_GT(second->shownZValue(), top->zValue());
    EXPECT_EQ(first->currentState(), first->defaultState());
    states->endEidtState();
    EXPECT_EQ(zValues(all), (QList<int>{0, 1, 2}));
}

TEST_F(AState, SelectingAnElementOutsideTheStatesEndsTheEdit)
{
    Element* owner = elementWithStates(1, 0);
    Element* other = manager->addElement(rect(2, {0, 0, 5, 5}, 1), nullptr);
    states->beginEditState(owner->stateByName("hover"));
    // The main element belongs to the edited state, so selecting it keeps the edit going; the
    // other element is no member and ends it.
    layer->selectionModel()->selectElement(owner->stateByName("hover")->mainElement(), true);
    EXPECT_TRUE(page->isEditState());
    layer->selectionModel()->selectElement(other, true);
    EXPECT_FALSE(page->isEditState());
    EXPECT_EQ(owner->shownZValue(), 0);
}

TEST_F(AState, DeletingTheEditedStateEndsTheEditFirst)
{
    Element* owner = elementWithStates(1, 0);
    manager->addElement(rect(2, {0, 0, 5, 5}, 1), nullptr);
    State* hover = owner->stateByName("hover");
    // Kept for the lookups below, since the state can't be asked for its id once removed.
    const Id hoverId = hover->id();
    // The state is both current and edited, so removing it has to end the edit and also return the
    // owner to its default state.
    owner->setCurrentState(hover);
    states->beginEditState(hover);
    const auto removed = counter(states, &StateManager::elementStateRemove);

    owner->removeState(hover);
    EXPECT_EQ(*removed, 1);
    EXPECT_EQ(states->currentEditState(), nullptr);
    EXPECT_EQ(owner->zValue(), 0);
    EXPECT_EQ(owner->currentState(), owner->defaultState());
    EXPECT_EQ(owner->stateById(hoverId), nullptr);
    // Gone from the model too, not only from the wrappers.
    EXPECT_EQ(owner->model()->GetState(hoverId), nullptr);

    // An element that goes while its state is edited leaves no edit behind.
    states->beginEditState(owner->defaultState());
    manager->removeElement(owner);
    EXPECT_EQ(states->currentEditState(), nullptr);
}

TEST_F(AState, ElementsKeepStatesInTheOrderOfTheirModel)
{
    Element* owner = elementWithStates(1, 0);
    State* hover = owner->stateByName("hover");
    const Id hoverId = hover->id();
    // Copied before the removal, which takes the state out of the model. The copy keeps its id, so
    // hoverId still finds it afterwards.
    auto copy = std::make_unique<ztc::State>(*hover->value());
    owner->removeState(hover);

    // The model is stored first, because the wrapper is made around the stored object and not
    // around the copy.
    ztc::State* stored = owner->model()->GetStates().Add(std::move(copy));
    auto* put = new State(stored, owner);
    const auto added = counter(states, &StateManager::elementStateAdded);
    // The stored state was added behind "normal", at index 1. Inserting its wrapper at 0 has to
    // move it to 0 as well, or the two orders would differ.
    owner->insertState(0, put, false);
    EXPECT_EQ(*added, 1);
    EXPECT_EQ(owner->indexOfState(hoverId), 0);
    EXPECT_EQ(owner->model()->GetStates().GetAt(0), stored);
    // Null is ignored whatever the index, so the count stays at 2.
    owner->insertState(5, nullptr, false);
    EXPECT_EQ(owner->stateCount(), 2);
    // An unknown id gives -1 as index and an empty list as members.
    EXPECT_EQ(owner->indexOfState(4242), -1);
    EXPECT_TRUE(owner->stateElements(4242).isEmpty());
    EXPECT_EQ(owner->stateElements(hoverId), put->elementList());
}

TEST_F(AState, ChangingTheDefaultStateMarksAndReportsIt)
{
    Element* owner = elementWithStates(1, 0);
    QList<int> changed;
    QObject::connect(manager, &ElementManager::elementChanged, [&](Element*, int kind) { changed.append(kind); });
    courseware.setModified(false);
    // Setting the state that is already the default reports nothing.
    owner->changeDefautState(owner->defaultState());
    EXPECT_TRUE(changed.isEmpty());
    owner->changeDefautState(owner->stateByName("hover"));
    EXPECT_EQ(owner->defaultStateName(), QStringLiteral("hover"));
    EXPECT_EQ(changed, QList<int>{element_change::DefaultState});
    EXPECT_TRUE(courseware.isModified());
    // None at all, as a stored element may have.
    owner->changeDefautState(nullptr);
    // Null clears the name as well, and counts as a change of its own, the second in the list.
    EXPECT_EQ(owner->defaultState(), nullptr);
    EXPECT_TRUE(owner->defaultStateName().isEmpty());
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(AState, AddsTheNormalStateOnce)
{
    Element* plain = manager->addElement(rect(1, {0, 0, 5, 5}, 0), nullptr);
    const auto added = counter(states, &StateManager::elementStateAdded);
    State* normal = plain->addNormalState();
    EXPECT_EQ(normal->name(), QStringLiteral("normal"));
    EXPECT_EQ(plain->defaultState(), normal);
    EXPECT_TRUE(plain->existNormalState());
    // The second call returns the state made by the first, without another signal or another state
    // in the model.
    EXPECT_EQ(plain->addNormalState(), normal);
    EXPECT_EQ(*added, 1);
    EXPECT_EQ(plain->model()->GetStates().GetCount(), 1);
}

TEST_F(AState, MembersCountForTheModifiedStateAndClearingReachesThem)
{
    Element* owner = elementWithStates(1, 0, 1);
    courseware.setModified(false);
    // Makes sure the mark is really off, as the checks after the move would otherwise prove
    // nothing.
    ASSERT_FALSE(courseware.isModified());
    Element* member = owner->stateByName("hover")->elementAt(1);
    // Moving a member marks it, and its owner and the courseware report it in turn. Clearing at
    // the courseware has to travel the same way down.
    member->setPos(40, 40);
    EXPECT_TRUE(member->isModified());
    EXPECT_TRUE(owner->isModified());
    EXPECT_TRUE(courseware.isModified());
    courseware.setModified(false);
    EXPECT_FALSE(member->isModified());
    EXPECT_FALSE(courseware.isModified());
}

TEST_F(AState, TheElementManagerStacksAndSelectsMembersOfStates)
{
    Element* owner = elementWithStates(1, 0, 2);
    State* hover = owner->stateByName("hover");
    const QList<Element*> members = hover->elementList();
    const auto reordered = counter(states, &StateManager::stateIndexChanged);

    const QMap<Id, int> before = manager->elementsZValues(0, hover->id());
    // A QMap sorts by key, and the members' ids 102, 103 and 104 rise in the order of the list, so
    // the two can be compared directly.
    EXPECT_EQ(before.keys(), (QList<Id>{members[0]->id(), members[1]->id(), members[2]->id()}));
    members[0]->setZValue(9);
    // Puts 9 back to 0 and signals once for the whole map, not once for each of its three entries.
    manager->setElementsZValues(before, 0, hover->id());
    EXPECT_EQ(members[0]->zValue(), 0);
    EXPECT_EQ(*reordered, 1);

    members[0]->setZValue(9);
    // At 9 against 1 and 2, members[0] is on top, so it comes last in the renumbered list.
    manager->resetStateZValue(hover->id());
    EXPECT_EQ(hover->elementList().last(), members[0]);
    EXPECT_EQ(*reordered, 2);
    EXPECT_TRUE(manager->elementsZValues(0, 4242).isEmpty());

    // Selecting the member on itself must reach the layer's selection, as for an element of the
    // page.
    members[2]->setSelected(true);
    EXPECT_EQ(layer->selectionModel()->selectedElements(), QList<const Element*>{members[2]});
    const auto statesRemoved = counter(states, &StateManager::elementStateRemove);
    manager->removeElement(owner);
    // The owner takes both its states along, "normal" and "hover", with one signal for each.
    EXPECT_EQ(*statesRemoved, 2);
}

TEST(StateNames, AreShownTranslatedWhenKnown)
{
    EXPECT_EQ(state_util::displayNameByStateName("Hover"), QStringLiteral("Hover"));
    EXPECT_EQ(state_util::displayNameByStateName("my state"), QStringLiteral("my state"));
    QTranslator english;
    // The translation is read from the installed files, so the test stops here if they are
    // missing.
    ASSERT_TRUE(
        english.load(GlobalSettings::installedPath(GlobalSettings::instance()->translatorsDir) + "/velbor_en.qm"));
    QCoreApplication::installTranslator(&english);
    // Known names are matched by exact case: "dragOver" is translated, "DragOver" comes back as it
    // was given.
    EXPECT_EQ(state_util::displayNameByStateName("dragOver"), QStringLiteral("Dragged Over"));
    EXPECT_EQ(state_util::displayNameByStateName("DragOver"), QStringLiteral("DragOver"));
    // Translators apply to the whole application, so this one is taken out before other tests run.
    QCoreApplication::removeTranslator(&english);
}

TEST_F(AState, ChangingTheCurrentStoryEndsTheEditOnItsPage)
{
    Element* owner = elementWithStates(1, 0);
    manager->addElement(rect(2, {0, 0, 5, 5}, 1), nullptr);
    Story* first = courseware.storyAt(0);
    // The page and its story must both be current first; otherwise the change below would not
    // leave this page.
    first->selectionModel()->setCurrentPage(page.Get(), true);
    courseware.selectionModel()->setCurrentStory(first);
    states->beginEditState(owner->stateByName("hover"));
    // One above the other element's 1. Without a proven lift, the final check for 0 would hold
    // trivially.
    ASSERT_EQ(owner->shownZValue(), 2);

    courseware.selectionModel()->setCurrentStory(courseware.newStory(0));
    EXPECT_FALSE(page->isEditState());
    EXPECT_EQ(owner->shownZValue(), 0);
}

TEST_F(AState, LeavingThePageEndsTheEditOnIt)
{
    Element* owner = elementWithStates(1, 0);
    manager->addElement(rect(2, {0, 0, 5, 5}, 1), nullptr);
    Story* story = courseware.storyAt(0);
    // Made before the edit begins, so that the change of the current page is what ends it.
    SharedPage next = story->newPage(0);
    story->selectionModel()->setCurrentPage(page.Get(), true);
    states->beginEditState(owner->stateByName("hover"));
    ASSERT_TRUE(page->isEditState());

    story->selectionModel()->setCurrentPage(next.Get(), true);
    EXPECT_FALSE(page->isEditState());
    EXPECT_EQ(owner->shownZValue(), 0);
    EXPECT_EQ(owner->currentState(), owner->defaultState());
}

TEST_F(AState, AMemberRemovedThroughTheElementManagerLeavesItsState)
{
    Element* owner = elementWithStates(1, 0, 1);
    State* hover = owner->stateByName("hover");
    Element* extra = hover->elementAt(1);
    const Id id = extra->id();
    // Selected first, so the removal also has to take it out of the layer's selection.
    extra->setSelected(true);
    const auto removed = counter(states, &StateManager::stateElementRemove);
    // Goes through the element manager and not the state, and must still drop the member from the
    // state and its model and send the state manager's signal.
    manager->removeElement(extra);
    EXPECT_EQ(*removed, 1);
    EXPECT_EQ(hover->elementById(id), nullptr);
    EXPECT_EQ(hover->value()->GetElements().GetElementById(id, false), nullptr);
    EXPECT_TRUE(layer->selectionModel()->selectedElements().isEmpty());
    // The manager lists the owner alone; members of states are reached through their state.
    EXPECT_EQ(manager->elements(), QList<Element*>{owner});
}
