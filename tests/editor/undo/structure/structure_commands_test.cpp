/*
 * Checks the commands that add, paste, remove, group, ungroup and restack elements of a layer. A
 * table of cases goes to the shared case macro, and the tests after it check exact z values,
 * rectangles, ids, variables and files. Pastes start from a record of copied elements, taken from
 * the same fixture or from a second one with the same ids, so that clashes arise. The paste
 * command then tells the ids of what it added, and the tests find the copies by these. Objects may
 * be replaced by undo and redo, so ids are kept across them.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/layers/remove_elements_command.h"
#include "editor/undo/structure/add_elements_command.h"
#include "editor/undo/structure/build_group_command.h"
#include "editor/undo/structure/cancel_group_command.h"
#include "editor/undo/structure/z_order_commands.h"
#include "model/page.h"
#include "model/state.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/variables/variable_manager.h"
#include "tests/editor/undo/structure/fixture_lookups.h"
#include "tests/editor/undo/support/command_cases.h"
#include "tests/editor/undo/support/same_document.h"

#include <gtest/gtest.h>

namespace {

using undo_test::CommandCase;
using undo_test::FixtureCourseware;
using namespace undo_test::lookups;

// The values come in the order of the list given, not sorted, so a comparison also checks which
// element has which value.
QList<int> zValues(const QList<Element*>& elements)
{
    QList<int> values;
    for (const Element* element : elements)
        values.append(element->zValue());
    return values;
}

/// A record of elements of the fixture's first page, copied from the fixture itself or from another courseware.
ElementMimeData record(FixtureCourseware& f, std::initializer_list<int> ids)
{
    return ElementMimeData(constParts(els(f, ids)), false);
}

// The other courseware is gone when this returns, so a paste can use only what the record itself
// carries. Its ids equal those of the target fixture, which forces the paste to hand out new ones.
ElementMimeData foreignRecord(std::initializer_list<int> ids)
{
    FixtureCourseware other(QStringLiteral("other"));
    return record(other, ids);
}

// Builds the written cases first and then appends one per kind of z move. The optional third entry
// of a case prepares the document before the command is made.
std::vector<CommandCase> structureCases()
{
    using namespace undo_cmds;
    std::vector<CommandCase> cases{
        {"AddRectangle", [](FixtureCourseware& f) { return new AddElementCommand(base(f), "rect"); }},
        {"AddDynamicPanel", [](FixtureCourseware& f) { return new AddElementCommand(base(f), "dynamicPanel"); }},
        {"AddWidget", [](FixtureCourseware& f) { return new AddElementCommand(base(f), "widget"); }},
        {"RemovePictureGroupPanelAndStateOwner",
         [](FixtureCourseware& f) {
             return new RemoveElementsCommand(base(f), els(f, {103, 104, 107, 109}));
         }},
        {"RemoveGroupMember", [](FixtureCourseware& f) { return new RemoveElementsCommand(base(f), els(f, {105})); }},
        {"RemoveAMemberWithItsGroup",
         [](FixtureCourseware& f) {
             // The member is named next to the group that holds it, so the command meets it twice,
             // alone and as part of 104.
             return new RemoveElementsCommand(base(f), els(f, {105, 104}));
         }},
        {"BuildGroupDissolvingAGroup",
         [](FixtureCourseware& f) {
             // 104 is a group, and groups are one level deep, so its members must move into the
             // new group and 104 itself must go.
             return new BuildGroupCommand(base(f), els(f, {101, 102, 104}));
         }},
        {"CancelGroup",
         [](FixtureCourseware& f) {
             // 101 is no group; the command has to cope with it in the selection.
             return new CancelGroupCommand(base(f), els(f, {104, 101}));
         }},
        {"CancelGroupAndRemoveMember",
         [](FixtureCourseware& f) { return new CancelAndRemoveGroupCommand(base(f), els(f, {104}), els(f, {105})); }},
        {"PasteElementsOfThisCourseware",
         [](FixtureCourseware& f) {
             // The record holds a loose element, a group, a dynamic panel and an element with
             // states, so each kind goes through the paste.
             return new AddElementsCommand(base(f), record(f, {101, 104, 107, 109}), 1,
                                           ResolveConflictMethod::NoConflict);
         }},
        {"PasteElementsOfAnotherCourseware",
         [](FixtureCourseware& f) {
             return new AddElementsCommand(f.layer(kPage, 202), foreignRecord({101, 103, 104, 107, 109}), 0,
                                           ResolveConflictMethod::AddAsNewVariables);
         }},
        {"PasteIntoAGroup",
         [](FixtureCourseware& f) {
             // The record contains 104, the very group it is pasted into, so its members have to
             // arrive as copies beside the originals.
             return new AddElementsToGroupCommand(base(f), record(f, {101, 102, 104}), el(f, 104), 1,
                                                  ResolveConflictMethod::NoConflict);
         }},
        {"PasteBesideAGroupMember",
         [](FixtureCourseware& f) {
             // The target is a member here, not the group; the paste has to find the group through
             // it.
             return new AddElementsToGroupCommand(base(f), record(f, {102}), el(f, 105), 1,
                                                  ResolveConflictMethod::NoConflict);
         }},
        {"BuildGroupOfTurnedElements",
         [](FixtureCourseware& f) {
             return new BuildGroupCommand(base(f), els(f, {101, 103}));
         },
         [](FixtureCourseware& f) {
             // Neither angle is a multiple of 90, so the turned outlines differ from the upright
             // rectangles when the group is fitted.
             el(f, 101).setRotation(30);
             el(f, 103).setRotation(135);
         }},
        {"ZMoveUpTo", [](FixtureCourseware& f) { return new LayerZMoveUpToCommand(base(f), el(f, 101), el(f, 109)); }},
        {"MoveToGroup",
         [](FixtureCourseware& f) { return new LayerMoveToGroupCommand(base(f), el(f, 101), el(f, 105)); }},
        {"TakeFromGroup",
         [](FixtureCourseware& f) { return new LayerTakeFromGroupCommand(base(f), el(f, 105), el(f, 104)); }},
    };
    const struct
    {
        const char* name;
        ZMove kind;
        int id;
    } moves[] = {{"ZMoveUp", ZMove::Up, 101},
                 {"ZMoveDown", ZMove::Down, 109},
                 {"ZMoveToTop", ZMove::ToTop, 102},
                 {"ZMoveToBottom", ZMove::ToBottom, 107}};
    for (const auto& move : moves) {
        // Copied into locals and captured by value, because the cases run after this function has
        // returned and its table is gone.
        const int kind = static_cast<int>(move.kind);
        const int id = move.id;
        cases.push_back({move.name, [kind, id](FixtureCourseware& f) {
                             return new LayerZMoveElementsCommand(base(f), els(f, {id}), kind);
                         }});
    }
    return cases;
}

} // namespace

namespace undo_test {
UNDO_COMMAND_CASES(Structure, structureCases());
} // namespace undo_test

namespace {

// Commands go through these helpers rather than straight to the stack, so that objects queued for
// deletion are gone before a check looks at the document. The manager refers into the fixture,
// which must therefore be declared first.
struct StructureCommands : testing::Test
{
    FixtureCourseware f;
    ElementManager& manager = *base(f).elementManager();

    void push(QUndoCommand* command)
    {
        f.stack().push(command);
        FixtureCourseware::runDeferredDeletes();
    }
    void undo()
    {
        f.stack().undo();
        FixtureCourseware::runDeferredDeletes();
    }
    void redo()
    {
        f.stack().redo();
        FixtureCourseware::runDeferredDeletes();
    }
};

} // namespace

TEST_F(StructureCommands, GroupingKeepsTheStackingAndUndoGivesBackTheZValues)
{
    // The z values 3, 7 and 5 don't follow the order of the ids, so a grouping that stacked by
    // selection order would show.
    QList<Element*> elements = els(f, {101, 102, 103});
    for (int i = 0; i < 3; ++i)
        elements[i]->setZValue(QList<int>{3, 7, 5}[i]);
    push(new undo_cmds::BuildGroupCommand(base(f), elements));
    Element* group = elements[0]->parent();
    ASSERT_TRUE(group);
    const Id groupId = group->id();
    // The group takes the place of its highest member: 7 out of 3, 7 and 5.
    EXPECT_EQ(group->zValue(), 7);
    // Only the order of the members is fixed, 102 above 103 above 101; their values inside the
    // group may change.
    EXPECT_GT(elements[1]->zValue(), elements[2]->zValue());
    EXPECT_GT(elements[2]->zValue(), elements[0]->zValue());
    // Fitted: the group spans its members, the picture at 200 is the right-most.
    EXPECT_EQ(group->rect(), QRect(10, 10, 270, 40));

    undo();
    // The members must get back exactly 3, 7 and 5, not just the same order.
    EXPECT_FALSE(manager.elementById(groupId));
    EXPECT_EQ(zValues(els(f, {101, 102, 103})), (QList<int>{3, 7, 5}));
    // The group must return under the same id, since later commands on a stack may name it.
    redo();
    EXPECT_EQ(el(f, 101).parent()->id(), groupId);
}

TEST_F(StructureCommands, UngroupingLiftsWhatWasAboveAndUndoBringsTheGroupBack)
{
    Element& group = el(f, 104);
    // Four members, under two other elements.
    for (int id : {101, 102})
        manager.moveToGroup(&el(f, id), &group, true);
    const QList<Element*> above = els(f, {103, 107});
    // The group lies at 1 with two elements right above it at 2 and 3, so there is no room for
    // four members between them.
    group.setZValue(1);
    above[0]->setZValue(2);
    above[1]->setZValue(3);
    const QString before = undo_test::sameDocument(f.courseware());

    push(new undo_cmds::CancelGroupCommand(base(f), {&group}));
    EXPECT_FALSE(manager.elementById(104));
    // Both are lifted by five, one more than the four members: 2 becomes 7 and 3 becomes 8. Their
    // order stays and the values from 2 to 6 are free below them.
    EXPECT_EQ(zValues(above), (QList<int>{7, 8}));
    for (int id : {101, 102, 105, 106})
        EXPECT_FALSE(el(f, id).parent()) << id;

    undo();
    // The group is asked for by id again, as the reference from the start belongs to the object
    // that was ungrouped.
    EXPECT_EQ(el(f, 105).parent()->id(), 104);
    EXPECT_EQ(el(f, 104).childCount(), 4);
    EXPECT_TRUE(undo_test::sameText(before, undo_test::sameDocument(f.courseware())));
}

TEST_F(StructureCommands, RestackingAcrossGroupsOrPastTheTopMovesNothing)
{
    // The snapshot maps ids to z values, so it also shows if two elements merely swapped places.
    const QMap<Id, int> before = manager.elementsZValues(0, 0);
    const int up = static_cast<int>(undo_cmds::ZMove::Up);
    // 101 is loose and 105 is inside 104. They share no common stacking, so nothing may move.
    push(new undo_cmds::LayerZMoveElementsCommand(base(f), els(f, {101, 105}), up));
    EXPECT_EQ(manager.elementsZValues(0, 0), before);
    // The list isn't taken to be in z order, so the topmost element is searched for by value.
    Element* top = manager.elements().first();
    for (Element* element : manager.elements()) {
        if (element->zValue() > top->zValue())
            top = element;
    }
    push(new undo_cmds::LayerZMoveElementsCommand(base(f), {top}, up));
    EXPECT_EQ(manager.elementsZValues(0, 0), before);
    // Both commands moved nothing, and undoing them must not move anything either.
    undo();
    undo();
    EXPECT_EQ(manager.elementsZValues(0, 0), before);
}

TEST_F(StructureCommands, ANewDynamicPanelComesBackWithItsPageAndLayerIds)
{
    push(new undo_cmds::AddElementCommand(base(f), "dynamicPanel"));
    auto* panel = dynamic_cast<DynamicPanelElement*>(manager.elements().last());
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->panelCount(), 1);
    // All are copied as values before the first undo, which takes the panel and its page away.
    const Id elementId = panel->id();
    const Id pageId = panel->panelPage(0)->id();
    const Id layerId = panel->panelPage(0)->baseLayer()->id();
    const QString name = panel->panelName(0);

    for (int round = 0; round < 2; ++round) {
        undo();
        // The panel's page must leave the courseware together with its element, otherwise it would
        // stay behind without an owner.
        EXPECT_FALSE(f.courseware().pageById(pageId));
        redo();
        // The panel is fetched again by id in each round, as the earlier pointer is of no use
        // after an undo.
        panel = dynamic_cast<DynamicPanelElement*>(manager.elementById(elementId));
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->panelCount(), 1);
        EXPECT_EQ(panel->panelPage(0)->id(), pageId);
        EXPECT_EQ(panel->panelPage(0)->baseLayer()->id(), layerId);
        EXPECT_EQ(panel->panelName(0), name);
    }
}

TEST_F(StructureCommands, AWidgetForbidsSkippingThePageUntilUndone)
{
    // The page must start without the ban, or the check after the push would prove nothing about
    // the widget.
    ASSERT_FALSE(f.page(kPage).model()->IsProhibitSkipPage());
    push(new undo_cmds::AddElementCommand(base(f), "widget"));
    EXPECT_TRUE(f.page(kPage).model()->IsProhibitSkipPage());
    undo();
    // The flag belongs to the page, not to the element, so the undo has to reset it besides
    // removing the widget.
    EXPECT_FALSE(f.page(kPage).model()->IsProhibitSkipPage());
}

namespace {

/// Every id that the page's elements carry: elements, group members, states and their members, triggers.
QList<int> idsOnPage(Page& page)
{
    QList<int> ids;
    // Walks the model instead of the elements shown, so the members of all states are met and not
    // only those of the current one. It names itself to go down into groups, hence the
    // std::function. Ids are appended as they come, repeats included, because the callers look for
    // repeats.
    std::function<void(const ztc::Element&)> walk = [&](const ztc::Element& element) {
        ids.append(element.GetId());
        for (const ztc::State* state : element.GetStates()) {
            ids.append(state->GetId());
            for (const ztc::Element* member : state->GetElements())
                walk(*member);
        }
        for (const ztc::Element* child : element.GetChildren())
            walk(*child);
    };
    // Group members are reached through their group, so the lists walked here must not name them
    // as well, or their ids would count twice.
    for (const Layer* layer : page.layers()) {
        for (const Element* element : layer->elementManager()->elements())
            walk(*element->model());
    }
    return ids;
}

} // namespace

TEST_F(StructureCommands, PastesAboveEverythingAStepFurtherEachTimeWithNoIdTwice)
{
    // One record serves both pastes, so the first must leave it as it was.
    const ElementMimeData copied = record(f, {101, 104, 109});
    const int top = element_util::maxZValue(manager.elements());
    const QList<Element*> sources = els(f, {101, 104, 109});
    for (int step = 1; step <= 2; ++step) {
        auto* paste = new undo_cmds::AddElementsCommand(base(f), copied, step, ResolveConflictMethod::NoConflict);
        push(paste);
        ASSERT_EQ(paste->addedElements().size(), 3);
        for (int i = 0; i < 3; ++i) {
            const Element& made = el(f, paste->addedElements()[i].elementId);
            // The step sets the distance from the source: 10 pixels right and down for step 1, 20
            // for step 2.
            EXPECT_EQ(made.pos(), sources[i]->pos() + QPoint(10, 10) * step);
            // Each paste adds three top-level elements. Step 1 gives top + 1 to top + 3 and step 2
            // goes on with top + 4 to top + 6, in the order of the record.
            EXPECT_EQ(made.zValue(), top + 3 * (step - 1) + i + 1);
            EXPECT_TRUE(made.isSelected());
        }
        // The members of the pasted group moved with it on the page.
        const Element& group = el(f, paste->addedElements()[1].elementId);
        EXPECT_EQ(group.childAt(0)->pos(), el(f, 105).pos() + QPoint(10, 10) * step);
    }
    QList<int> ids = idsOnPage(f.page(kPage));
    // The size is taken before the repeats are erased; any id used twice makes the list shorter
    // than this. The sort has to come first, since std::unique drops only neighbours that are
    // equal.
    const int count = ids.size();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.size(), count);

    undo();
    undo();
    EXPECT_EQ(element_util::maxZValue(manager.elements()), top);
}

TEST_F(StructureCommands, APasteFromAnotherCoursewareAddsItsVariablesAndUndoTakesThemOut)
{
    ztc::VariableManager& variables = f.courseware().model()->GetVariables();
    const int before = variables.GetCount();
    auto* paste =
        new undo_cmds::AddElementsCommand(base(f), foreignRecord({101}), 0, ResolveConflictMethod::AddAsNewVariables);
    push(paste);
    // The record of 101 brings along the one variable that its trigger uses.
    ASSERT_EQ(variables.GetCount(), before + 1);
    // The map leads from a variable's name in the source to the name it got here.
    const QString added = paste->variableNameMap().value(QStringLiteral("score"));
    EXPECT_EQ(added, QStringLiteral("NewVariable"));
    // This map leads from the source's variable id, 1 here, to the id given in this courseware.
    const int addedId = paste->genVariableMap().value(1);
    EXPECT_NE(addedId, 1);
    // The pasted trigger sets the new variable.
    const QString xml = element_util::toXML(el(f, paste->addedElements()[0].elementId), false);
    EXPECT_TRUE(xml.contains(QString::number(addedId))) << xml.toStdString();

    undo();
    EXPECT_EQ(variables.GetCount(), before);
    // The variable must come back with the id of the first run, because the pasted trigger names
    // it by number.
    redo();
    ASSERT_TRUE(variables.GetById(addedId));
    EXPECT_EQ(QString::fromStdString(variables.GetById(addedId)->name), added);
}

TEST_F(StructureCommands, APasteIntoAGroupGoesAboveItsMembersInOrder)
{
    Element& group = el(f, 104);
    // A copy of the rectangle, since the group is fitted anew when the members arrive.
    const QRect before = group.rect();
    auto* paste = new undo_cmds::AddElementsToGroupCommand(base(f), record(f, {101, 102}), group, 1,
                                                           ResolveConflictMethod::NoConflict);
    push(paste);
    ASSERT_EQ(group.childCount(), 4);
    // Measured after the paste, so it is the top of the two old members as they lie now.
    const int members = std::max(el(f, 105).zValue(), el(f, 106).zValue());
    QList<Element*> pasted;
    // The pasted ones are told apart by not being 105 or 106. They stay in the order of the
    // children, and the check below therefore also wants the copy of 101 under that of 102.
    for (Element* child : group.children()) {
        if (child->id() != 105 && child->id() != 106)
            pasted.append(child);
    }
    ASSERT_EQ(pasted.size(), 2);
    EXPECT_EQ(zValues(pasted), (QList<int>{members + 1, members + 2}));
    // Fitted around the members, the pasted ones at 20 and 110 included.
    EXPECT_EQ(group.rect(), QRect(10, 20, 180, 140));

    undo();
    // The undo takes the two copies out and fits the group back to its old rectangle; the group
    // object itself stays in place.
    EXPECT_EQ(group.childCount(), 2);
    EXPECT_EQ(group.rect(), before);
}

TEST_F(StructureCommands, APastedElementsReferencesFollowTheCopiesAndThoseToOthersStay)
{
    Element& box = el(f, 101);
    ztc::TriggerCase& click = *box.model()->GetTriggers().GetAt(0)->GetCaseAt(0);
    // The first action points at the element itself and at its own effect 401. The second, added
    // below, points at 103, which won't be in the record.
    auto* own = click.AddAction(ztc::NewAction(ztc::ActionType::Effect))->As<ztc::EffectAction>();
    own->targetId = 101;
    own->effectId = 401;
    click.AddAction(ztc::NewAction(ztc::ActionType::Effect))->As<ztc::EffectAction>()->targetId = 103;
    // Counts how often the trigger manager reports changed expressions; the connection is made
    // only now, so the edits above don't count.
    int expressionChanges = 0;
    QObject::connect(f.page(kPage).triggerManager(), &TriggerManager::casesExpressionsChanged,
                     [&expressionChanges] { ++expressionChanges; });

    auto* paste = new undo_cmds::AddElementsCommand(base(f), record(f, {101}), 1, ResolveConflictMethod::NoConflict);
    push(paste);
    const Element& copy = el(f, paste->addedElements()[0].elementId);
    ASSERT_NE(copy.id(), 101);
    const ztc::TriggerCase& copied = *copy.model()->GetTriggers().GetAt(0)->GetCaseAt(0);
    // The two actions were added last, so they sit at count - 2 and count - 1 behind whatever the
    // fixture had.
    const int actions = static_cast<int>(copied.GetActions().GetCount());
    const auto* first = copied.GetActionAt(actions - 2)->As<ztc::EffectAction>();
    // Both the target and the effect must follow the copy. With the old numbers the pasted trigger
    // would play the effect of 101 instead of its own.
    EXPECT_EQ(first->targetId, copy.id());
    EXPECT_EQ(first->effectId, copy.model()->GetEffects().GetAt(0)->id);
    EXPECT_NE(first->effectId, 401);
    // 103 was not copied, so the reference to it has to stay as it is.
    EXPECT_EQ(copied.GetActionAt(actions - 1)->As<ztc::EffectAction>()->targetId, 103);
    // The trigger needs an id of its own too, as both elements are on the same page.
    EXPECT_NE(copy.model()->GetTriggers().GetAt(0)->GetId(), box.model()->GetTriggers().GetAt(0)->GetId());
    // The record names variables, so the guards are told.
    EXPECT_EQ(expressionChanges, 1);

    // A record without variables tells nobody.
    expressionChanges = 0;
    push(new undo_cmds::AddElementsCommand(base(f), record(f, {103}), 1, ResolveConflictMethod::NoConflict));
    EXPECT_EQ(expressionChanges, 0);
}

TEST_F(StructureCommands, AnElementCopiedFromAStateIsPastedAsAPlainOne)
{
    // Members of states are looked up only while their element shows one.
    el(f, 109).setDefaultStateName(QStringLiteral("normal"));
    Element* member = element_util::elementInPageById(&f.page(kPage), 110);
    ASSERT_TRUE(member);
    const ztc::State* state = el(f, 109).model()->GetStates().GetAt(0);
    // Gives the member a state id and the main mark, so that the paste has something to take away.
    member->model()->SetStateId(state->GetId());
    member->model()->SetStateMain(true);
    auto* paste = new undo_cmds::AddElementsCommand(base(f), ElementMimeData({member}, false), 0,
                                                    ResolveConflictMethod::NoConflict);
    push(paste);
    const Element& pasted = el(f, paste->addedElements()[0].elementId);
    // No state and no parent: on the layer the copy stands alone, with nothing to tie it to the
    // state it came from.
    EXPECT_EQ(pasted.stateId(), 0);
    EXPECT_FALSE(pasted.isStateMain());
    EXPECT_FALSE(pasted.parent());
}

TEST_F(StructureCommands, APastedDynamicPanelShowsACopyOfItsPageUnderAnIdOfItsOwn)
{
    auto* paste =
        new undo_cmds::AddElementsCommand(base(f), foreignRecord({107}), 0, ResolveConflictMethod::AddAsNewVariables);
    push(paste);
    const Id panelId = paste->addedElements()[0].elementId;
    auto* panel = dynamic_cast<DynamicPanelElement*>(&el(f, panelId));
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->panelCount(), 1);
    const Id pageId = panel->panelPage(0)->id();
    // This courseware has its own page 31 under its own 107, so the copy can't keep the number it
    // had in the source.
    EXPECT_NE(pageId, 31);
    // The page is copied with its content, not as an empty one.
    EXPECT_EQ(panel->panelPage(0)->baseLayer()->elementManager()->elements().size(), 1);
    // The source's own panel still shows its page.
    EXPECT_EQ(dynamic_cast<DynamicPanelElement*>(&el(f, 107))->panelPage(0)->id(), 31);

    undo();
    redo();
    // The redo makes the panel again, so it is looked up by its id, and its page must have the id
    // of the first paste.
    panel = dynamic_cast<DynamicPanelElement*>(&el(f, panelId));
    ASSERT_TRUE(panel && panel->panelCount() == 1);
    EXPECT_EQ(panel->panelPage(0)->id(), pageId);
}

TEST_F(StructureCommands, RemovedElementsComeBackWithTheirFilesAndPanelsAfterACleanAndASave)
{
    push(new undo_cmds::RemoveElementsCommand(base(f), els(f, {103, 107})));
    // With 103 removed nothing uses the picture and the cleaning drops it. The check after it
    // makes sure the file is really gone, so that the undo can't find it there and has to bring it
    // back.
    f.courseware().resourceManager()->clean(QString());
    ASSERT_FALSE(f.courseware().resourceManager()->contains("pic-1"));
    // Marks the state without the two elements as the saved one.
    f.courseware().markSaved();

    undo();
    EXPECT_TRUE(f.courseware().resourceManager()->contains("pic-1"));
    auto* panel = dynamic_cast<DynamicPanelElement*>(&el(f, 107));
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->panelCount(), 1);
    // The panel returns with its old page 31 and the one element on it, not with a new page.
    EXPECT_EQ(panel->panelPage(0)->id(), 31);
    EXPECT_EQ(panel->panelPage(0)->baseLayer()->elementManager()->elements().size(), 1);
    // The undo leads away from the saved state, so the courseware must count as modified again.
    EXPECT_TRUE(f.courseware().isModified());
}

TEST_F(StructureCommands, APasteBesideAMemberGoesIntoItsGroupJustAboveIt)
{
    Element& member = el(f, 105);
    auto* paste = new undo_cmds::AddElementsToGroupCommand(base(f), record(f, {102}), member, 1,
                                                           ResolveConflictMethod::NoConflict);
    push(paste);
    Element& group = el(f, 104);
    ASSERT_EQ(group.childCount(), 3);
    // The copy comes last among the children, although its z value is just above 105 and not
    // necessarily the highest.
    const Element* pasted = group.children().last();
    // 102 is the text element, so the type shows that the new child is its copy.
    EXPECT_TRUE(pasted->isType("text"));
    EXPECT_EQ(pasted->zValue(), member.zValue() + 1);
    undo();
    EXPECT_EQ(el(f, 104).childCount(), 2);
}

TEST_F(StructureCommands, APasteFromAnotherCoursewareBringsFilesPanelsStatesAndVariablesAndRedoesTheSame)
{
    // Takes the picture out of the target first, so that it can come only from the record.
    f.courseware().resourceManager()->model()->Remove("pic-1");
    ztc::VariableManager& variables = f.courseware().model()->GetVariables();
    const int variablesBefore = variables.GetCount();
    FixtureCourseware other(QStringLiteral("other"));
    // Kept to show later that the pasted state got a new id and not the one it has in the source.
    const int sourceState = other.page(kPage).elementById(109)->model()->GetStates().GetAt(0)->GetId();
    // Through the clipboard's bytes, as from another editor.
    const ElementMimeData copied(record(other, {101, 103, 107, 109}).toByteArray());
    auto* paste = new undo_cmds::AddElementsCommand(base(f), copied, 0, ResolveConflictMethod::AddAsNewVariables);
    push(paste);
    ASSERT_EQ(paste->addedElements().size(), 4);
    // Looks the copy up anew on each call, so it works after the redo as well. Index 0 to 3 stand
    // for 101, 103, 107 and 109, the order of the record.
    const auto pasted = [&](int i) -> Element& { return el(f, paste->addedElements()[i].elementId); };

    EXPECT_TRUE(f.courseware().resourceManager()->contains("pic-1"));
    // Just one variable is added, the one used by 101; the other three bring none.
    EXPECT_EQ(variables.GetCount(), variablesBefore + 1);
    const auto* panel = dynamic_cast<DynamicPanelElement*>(&pasted(2));
    ASSERT_TRUE(panel && panel->panelPage(0));
    const Id panelPage = panel->panelPage(0)->id();
    EXPECT_NE(panelPage, 31);
    EXPECT_EQ(panel->panelPage(0)->baseLayer()->elementManager()->elements().size(), 1);
    EXPECT_NE(pasted(3).model()->GetStates().GetAt(0)->GetId(), sourceState);
    QList<int> ids = idsOnPage(f.page(kPage));
    const int count = ids.size();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.size(), count);

    // Taken with everything pasted. The redo must reproduce this text, and with it the ids made
    // the first time.
    const QString after = undo_test::sameDocument(f.courseware());
    undo();
    EXPECT_EQ(variables.GetCount(), variablesBefore);
    redo();
    EXPECT_TRUE(undo_test::sameText(after, undo_test::sameDocument(f.courseware())));
    const auto* again = dynamic_cast<DynamicPanelElement*>(&pasted(2));
    ASSERT_TRUE(again && again->panelPage(0));
    // The page in the panel is checked on its own, as the panel must show the same page with its
    // element again after the redo.
    EXPECT_EQ(again->panelPage(0)->id(), panelPage);
    EXPECT_EQ(again->panelPage(0)->baseLayer()->elementManager()->elements().size(), 1);
}

TEST_F(StructureCommands, RemovingAMemberWithItsGroupAndUndoingBringsEachBackOnce)
{
    const QString before = undo_test::sameDocument(f.courseware());
    // The member is named before its group, so it's taken out alone first and the undo has to put
    // it back inside the group.
    push(new undo_cmds::RemoveElementsCommand(base(f), els(f, {105, 104})));
    EXPECT_FALSE(f.page(kPage).elementById(105));
    undo();
    int found = 0;
    // Counts over the group members too. Bringing 105 back both on its own and with its group
    // would give 2.
    for (const Element* element : manager.allElements())
        found += element->id() == 105 ? 1 : 0;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(el(f, 105).parent(), &el(f, 104));
    EXPECT_TRUE(undo_test::sameText(before, undo_test::sameDocument(f.courseware())));
}
