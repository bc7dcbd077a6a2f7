/*
 * Exercises the whole effect tab, EffectListWidget, on a page with a text, a picture and a
 * rectangle: which groups its two lists show, when its tools are enabled, and what they do to the
 * document. A test gives the tab a layer with setLayer() and then a selection with setElements(),
 * where an empty selection stands for the whole layer. Changes come out as commands that go to the
 * test's undo stack, so tests count steps and compare start times or saved XML around an undo.
 * Dialogs block the click that opens them, which is why their answers are prepared beforehand.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state.h"
#include "editor/effects/chooser/effect_type_widget.h"
#include "editor/effects/list/effect_list_view.h"
#include "editor/effects/list/effect_list_view_group_item.h"
#include "editor/effects/list/effect_list_view_item.h"
#include "editor/effects/list/effect_list_widget.h"
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/properties/property_panel_registry.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/undo_stack.h"
#include "model/effects/effect.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_text.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "tests/editor/effects/support/effects_document.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/editor/widgets/lit_ink.h"
#include "tests/editor/widgets/views/empty_notes.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Type = ztc::EffectActionType;
using test_support::ModalAnswers;

constexpr int kText = 101;
constexpr int kPicture = 102;
constexpr int kRect = 103;
constexpr int kEarly = 401;   // on the rectangle, at 2 s
constexpr int kLate = 402;    // on the rectangle, at 9 s, in one group with kLateToo
constexpr int kLateToo = 403; // on the picture
// On the rectangle, in a group of its own and without a time.
constexpr int kTriggered = 404;

std::unique_ptr<Courseware> makeDocument()
{
    using effects_test::addFade;
    return effects_test::effectsDocument([](ztc::Page& page) {
        // The text gets no effect, so that selecting it alone leaves both lists empty.
        builder::Add<ztc::ElementText>(page, kText).SetName("Title");
        auto& picture = builder::Add<ztc::ElementPic>(page, kPicture);
        picture.SetName("Photo");
        auto& rect = builder::Add<ztc::ElementRect>(page, kRect);
        rect.SetName("Box");
        addFade(rect, kEarly, 1, ztc::EffectPurpose::Timeline, 2000);
        addFade(rect, kLate, 2, ztc::EffectPurpose::Timeline, 9000);
        // Same group and time as kLate but on another element: this is what shows whether an
        // action on one effect carries its whole group along.
        addFade(picture, kLateToo, 2, ztc::EffectPurpose::Timeline, 9000);
        addFade(rect, kTriggered, 3, ztc::EffectPurpose::Trigger, -1, 1);
    });
}

// The tab is declared last and so destroyed first, before the courseware whose layer it shows and
// the stack it yields to.
class EffectListWidgetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    EffectListWidgetTest()
    {
        page = courseware->storyPageAt(0);
        // The tab changes the document through commands it sends out; without this connection they
        // would not reach the stack, and the steps counted in the tests would be missing.
        QObject::connect(&tab, &EffectListWidget::undoCommandYielded, &undo.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
        tab.setLayer(page->baseLayer());
        // Nothing is selected, so the lists start with the groups of the whole layer.
        tab.setElements({});
        tab.resize(320, 720);
        tab.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tab));
    }

    Element* element(int id) const { return page->baseLayer()->elementManager()->elementById(id); }
    // Looked up at each call and null once the effect is deleted, which the deletion test relies
    // on. startOf() dereferences it without a check, so it needs an effect that exists.
    Effect* effect(int id) const { return effects_test::findEffect(*page, id); }
    qint64 startOf(int id) const { return effect(id)->model()->startTime; }
    // The complete saved form, for comparing the document as a whole before and after a step.
    QString savedXml() const { return courseware_util::toEditorXml(*courseware->model()); }
    QPushButton* button(const char* name) const { return tab.findChild<QPushButton*>(name); }
    /// Clicks the chooser's item as the author does, after the add button opened it.
    void choose(Type value)
    {
        // The ASSERT lines below leave this helper alone and not the test that called it, which
        // goes on with its own checks.
        QTest::mouseClick(button("add"), Qt::LeftButton);
        EffectTypeWidget* chooser = tab.typeChooser();
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
        QLabel* item = chooser->item(value);
        // The click is sent to the chooser at the item's place and not to the label, so an item
        // that is disabled can be tried as well; the tests then check that nothing was added.
        QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier, item->mapTo(chooser, item->rect().center()));
    }
    void shiftTimes(const char* direction, double seconds)
    {
        ModalAnswers answers;
        // Prepared before the click, because the dialog is modal and click() does not return until
        // it has closed. The returned button is the one that closes it.
        answers.answerDialog([direction, seconds](QDialog& dialog) -> QPushButton* {
            auto* combo = dialog.findChild<QComboBox*>("time_combo");
            // The entry is found by its data, not by its text or position: 0 for "delay" and 1 for
            // whatever else is passed, which moves the effects earlier.
            combo->setCurrentIndex(combo->findData(QString(direction) == "delay" ? 0 : 1));
            dialog.findChild<QDoubleSpinBox*>("time_spin")->setValue(seconds);
            return dialog.findChild<QPushButton*>("confirm");
        });
        button("adjust_times")->click();
        EXPECT_TRUE(answers.allAnswered());
    }

    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware = makeDocument();
    Page* page = nullptr;
    EffectListWidget tab;
};

// Every row takes the list's width and stays inside the panel, whatever the names it shows: a long element name once
// made the list wider than the panel, so that the rows of a short name were narrower than the others.
TEST_F(EffectListWidgetTest, RowsTakeTheListsWidthWhateverTheyName)
{
    element(kRect)->setName(QStringLiteral("A box whose name is far longer than the panel is wide"), false);
    effect(kEarly)->setName(QStringLiteral("A fade with a long name of its own"));
    // -1 means that no row has been measured yet. The first row sets the width that the rows of
    // the later selections must match.
    int width = -1;
    // The picture comes first and again last, so a list that stayed widened after showing the long
    // name would be noticed.
    for (const QList<Element*>& selection : {QList<Element*>{element(kPicture)}, QList<Element*>{element(kRect)},
                                             QList<Element*>{}, QList<Element*>{element(kPicture)}}) {
        tab.setElements(selection);
        // Layouts are recalculated through posted events; measured before those have run, the rows
        // would still have their earlier widths.
        test_support::drainEvents();
        const EffectListView* list = tab.timelineList();
        const QWidget* viewport = list->parentWidget();
        for (const EffectListViewGroupItem* group : list->groupItems()) {
            for (const EffectListViewItem* row : group->children()) {
                const std::string name = row->effect()->element()->name().toStdString();
                // The row's right edge is mapped into the viewport, so a row that is shifted
                // sideways fails as well as one that is too wide.
                EXPECT_LE(row->mapTo(viewport, QPoint(row->width(), 0)).x(), viewport->width()) << name;
                if (width < 0)
                    width = row->width();
                EXPECT_EQ(row->width(), width) << name;
            }
        }
    }
    test_support::grab(tab, "effect-tab-long-names");
}

// The settings panel disables the tab for a locked element: its tab buttons and every row show that they take no
// input, dimmed, as the panel's other controls are. The tab buttons and the rows stayed lit.
TEST_F(EffectListWidgetTest, ADisabledTabShowsItsButtonsAndRowsDimmed)
{
    // Lighter than this, a part is lit; the grey of what is disabled is darker.
    constexpr int kLit = 118;
    tab.setElements({element(kRect)});
    test_support::drainEvents();
    QList<QWidget*> parts;
    // Collects the push buttons and the labels that have text, leaving out parts of hidden pages,
    // which have no picture to compare.
    for (QWidget* part : tab.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(part);
        if ((qobject_cast<QPushButton*>(part) || (label && !label->text().isEmpty())) && part->isVisibleTo(&tab))
            parts.append(part);
    }
    // The pictures are keyed by widget, so both rounds must use the same parts and no row may be
    // rebuilt between them.
    const QMap<QWidget*, QImage> enabled = test_support::shownParts(tab, parts);

    tab.setEnabled(false);
    test_support::drainEvents();
    const QMap<QWidget*, QImage> disabled = test_support::shownParts(tab, parts);
    test_support::grab(tab, "effect-tab-disabled");
    QStringList lit;
    int dimmed = 0;
    for (QWidget* part : parts) {
        const int before = test_support::litInk(enabled[part]);
        const int after = test_support::litInk(disabled[part]);
        // A part that was dark already cannot show that it was dimmed, so it counts neither way.
        if (before <= kLit)
            continue;
        // The value has to fall by at least kDimmed: a part at 200 must end at 200 - kDimmed or
        // lower, otherwise it is reported with both values.
        if (after > before - test_support::kDimmed)
            lit << QStringLiteral("%1#%2 (%3 -> %4)")
                       .arg(part->metaObject()->className(), part->objectName())
                       .arg(before)
                       .arg(after);
        else
            ++dimmed;
    }
    // Comparing with an empty list, not a count, makes a failure print the parts that stayed lit.
    EXPECT_EQ(lit, QStringList());
    // Without a minimum the test would also pass if no part had been lit to begin with.
    EXPECT_GE(dimmed, 4) << "the tab buttons and the rows' names";
}

TEST_F(EffectListWidgetTest, TheTabIsTheSettingsPanelsEffectPage)
{
    // The page has to be registered before the panel is made, since the panel gets its effect list
    // from the registry.
    EffectListWidget::registerPage();
    PageSettingsWidget panel;
    EXPECT_NE(qobject_cast<EffectListWidget*>(panel.effectList()), nullptr);
    // The registry is shared by the whole process, so the entry is taken out again for the tests
    // that follow.
    PropertyPanelRegistry::registerListPage(PropertyPanelRegistry::ListTab::Effect, nullptr);
}

TEST_F(EffectListWidgetTest, ListsShowTheLayersOrTheSelectionsGroupsByPurpose)
{
    // Groups 1 and 2 have a time and group 3 has none. Adding is off because no element is
    // selected to receive an effect.
    EXPECT_EQ(tab.timelineList()->groupItems().size(), 2);
    EXPECT_EQ(tab.triggerList()->groupItems().size(), 1);
    EXPECT_FALSE(button("add")->isEnabled());

    tab.setElements({element(kPicture)});
    // The picture carries kLateToo alone, so of the timed groups just number 2 is left.
    ASSERT_EQ(tab.timelineList()->groupItems().size(), 1);
    EXPECT_EQ(tab.timelineList()->groupItems().first()->group()->id(), 2);
    EXPECT_TRUE(tab.triggerList()->groupItems().isEmpty());
    EXPECT_TRUE(button("add")->isEnabled());
    test_support::grab(tab, "effect-tab-picture");

    // Switching to the trigger tab disables adding; a new selection enables it again.
    button("trigger")->click();
    EXPECT_FALSE(button("add")->isEnabled());
    EXPECT_FALSE(button("clear_times")->isVisible());
    tab.setElements({element(kRect)});
    EXPECT_TRUE(button("add")->isEnabled());
    button("timeline")->click();
    EXPECT_TRUE(button("clear_times")->isVisible());
}

// A click on the canvas chooses the member that shows an element's state; the tab lists the element's own effects and
// adds to them, as for the element itself.
TEST_F(EffectListWidgetTest, AnElementWithStatesChosenOnTheCanvasListsAndGetsItsOwnEffects)
{
    Element& box = *element(kRect);
    // add() and end() do the work of their commands before these are pushed. After the second one
    // the page has left state editing, which the assertion below makes sure of.
    auto* start = new undo_cmds::AddNormalStateCommand(&box);
    start->add();
    undo.stack().push(start);
    auto* end = new undo_cmds::EndEditStateCommand(&box);
    end->end(box.stateByName("normal"));
    undo.stack().push(end);
    ASSERT_FALSE(page->isEditState());
    Element* shown = box.stateByName("normal")->mainElement();
    ASSERT_NE(shown, nullptr);
    shown->setCurrentMode(1);

    // The tab is given the state's member, not the box. Groups 1 and 2 come from kEarly and kLate,
    // which belong to the box, so the tab has to find its way from the member to its owner.
    tab.setElements({shown});
    QList<int> groups;
    for (const EffectListViewGroupItem* row : tab.timelineList()->groupItems())
        groups << row->group()->id();
    EXPECT_EQ(groups, QList<int>({1, 2}));
    EXPECT_EQ(tab.triggerList()->groupItems().size(), 1);

    const int effects = box.model()->GetEffects().GetCount();
    choose(Type::Spark);
    // The new effect must land on the box, while the member that was handed in stays without one.
    ASSERT_EQ(box.model()->GetEffects().GetCount(), effects + 1);
    EXPECT_EQ(shown->model()->GetEffects().GetCount(), 0);
    const ztc::Effect* spark = nullptr;
    for (const ztc::Effect* each : box.model()->GetEffects())
        spark = each->effectValue == Type::Spark ? each : spark;
    ASSERT_NE(spark, nullptr);
    // item() takes a pointer to non-const, and the cast is there just for that lookup.
    EXPECT_NE(tab.timelineList()->item(const_cast<ztc::Effect*>(spark)), nullptr);
}

// An empty list says what belongs in it and how to add it, in room of its own: the list's area gave an empty list no
// height at all.
TEST_F(EffectListWidgetTest, AnEmptyListSaysWhatBelongsThereAndHowToAddIt)
{
    // Returns the notes now visible and, on the way, checks that a visible list area is at least
    // as tall as its note needs when wrapped to the area's width.
    const auto shown = [this] {
        test_support::drainEvents();
        const QStringList notes = test_support::shownNotes(tab);
        for (const auto* area : tab.findChildren<QScrollArea*>("area")) {
            const QWidget* viewport = area->viewport();
            const auto* note = viewport->findChild<EmptyNote*>(QString(), Qt::FindDirectChildrenOnly);
            if (area->isVisible() && !notes.isEmpty()) {
                EXPECT_GE(viewport->height(), note->heightForWidth(viewport->width()));
            }
        }
        return notes;
    };
    // With the whole layer shown both lists have groups, so neither side has a note.
    EXPECT_EQ(shown(), QStringList());
    button("trigger")->click();
    EXPECT_EQ(shown(), QStringList());

    button("timeline")->click();
    tab.setElements({element(kText)});
    EXPECT_EQ(shown(), QStringList({"No effect yet: Add Effect animates what is selected."}));
    test_support::grab(tab, "effect-tab-no-effect");
    button("trigger")->click();
    EXPECT_EQ(shown(), QStringList({"Effects that a trigger plays are listed here. Add an effect on the Timeline "
                                    "list and leave it without a time, then give a trigger on the Triggers tab the "
                                    "action Play effect."}));

    button("timeline")->click();
    element(kText)->setCurrentMode(1);
    choose(Type::Spark);
    EXPECT_EQ(shown(), QStringList());
    undo.stack().undo();
    // The undo takes away the one effect in the list, and the note has to come back without a new
    // selection.
    EXPECT_EQ(shown(), QStringList({"No effect yet: Add Effect animates what is selected."}));

    // A page without effects brings up the third text: with nothing selected, the note asks for a
    // selection first.
    auto bare = effects_test::effectsDocument([](ztc::Page& bare) { builder::Add<ztc::ElementText>(bare, kText); });
    tab.setLayer(bare->storyPageAt(0)->baseLayer());
    tab.setElements({});
    EXPECT_EQ(shown(), QStringList({"Select an element on the page, then Add Effect animates it."}));
    // This courseware is local and dies before the fixture's tab, so the tab is detached from its
    // layer first.
    tab.setLayer(nullptr);
}

TEST_F(EffectListWidgetTest, SelectingEffectsShowsTheirSettingsAndEnablesTheTools)
{
    EXPECT_FALSE(tab.findChild<QFrame*>("setting")->isVisible());
    page->selectionModel()->selectEffects({effect(kEarly)});
    EXPECT_TRUE(tab.findChild<QFrame*>("setting")->isVisible());
    // The settings widget must get the very effect that is selected, not merely become visible.
    EXPECT_EQ(tab.settingWidget()->effects(), QList<Effect*>({effect(kEarly)}));
    for (const char* name : {"preview", "del", "clear_times", "adjust_times"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    test_support::grab(tab, "effect-tab-fade");

    // The trigger tab shows the settings of its own list's selection only.
    button("trigger")->click();
    EXPECT_FALSE(tab.findChild<QFrame*>("setting")->isVisible());
    EXPECT_FALSE(button("del")->isEnabled());
    // Selected while the trigger list is open, this effect belongs to the visible list, so its
    // settings appear.
    page->selectionModel()->selectEffects({effect(kTriggered)});
    EXPECT_TRUE(tab.findChild<QFrame*>("setting")->isVisible());
    test_support::grab(tab, "effect-tab-triggered");
}

TEST_F(EffectListWidgetTest, AddingMakesOneStepPerChoiceAndPreviewsTheNewEffects)
{
    tab.setElements({element(kText), element(kPicture)});
    element(kText)->setCurrentMode(1);
    // One record per preview request, so the test can check both how many requests came and what
    // they carried.
    struct Preview
    {
        QList<Effect*> effects;
        bool exclusive;
        bool parallel;
    };
    QList<Preview> previews;
    QObject::connect(page->selectionModel(), &PageSelectionModel::previewEffectsRequested,
                     [&previews](const QList<Effect*>& effects, bool exclusive, bool parallel) {
                         previews.append({effects, exclusive, parallel});
                     });
    const QString before = savedXml();

    choose(Type::Spark);
    // Two elements get an effect from one choice, yet a single undo must take both back.
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_FALSE(tab.typeChooser()->isVisible());
    const auto sparks = [this](int id) {
        int count = 0;
        for (const ztc::Effect* effect : element(id)->model()->GetEffects())
            count += effect->effectValue == Type::Spark;
        return count;
    };
    EXPECT_EQ(sparks(kText), 1);
    EXPECT_EQ(sparks(kPicture), 1);
    ASSERT_EQ(previews.count(), 1);
    // One new effect for the text and one for the picture, requested together, to be played in
    // parallel.
    EXPECT_EQ(previews.first().effects.size(), 2);
    EXPECT_FALSE(previews.first().exclusive);
    EXPECT_TRUE(previews.first().parallel);
    const QString added = savedXml();

    undo.stack().undo();
    // Comparing the saved XML catches leftovers that counting effects would miss. The redo has to
    // give the same XML as the first run, not just equally many effects.
    EXPECT_EQ(savedXml(), before);
    EXPECT_EQ(sparks(kText), 0);
    undo.stack().redo();
    EXPECT_EQ(savedXml(), added);
}

TEST_F(EffectListWidgetTest, TheChooserOffersWhatTheSelectionTakes)
{
    // A picture takes no text effects.
    tab.setElements({element(kPicture)});
    choose(Type::TextBold);
    EXPECT_EQ(undo.stack().count(), 0);
    EXPECT_FALSE(tab.typeChooser()->item(Type::TextBold)->isEnabled());
    // The chooser is put away before the next attempt, so that choose() opens it anew for the next
    // selection.
    tab.typeChooser()->hide();

    // A text being edited with letters selected takes the text effects, but not those of the whole element.
    auto* text = static_cast<TextElement*>(element(kText));
    tab.setElements({text});
    text->setCurrentMode(2);
    // Rotation applies to the element as a whole and is refused here, while the bold effect stays
    // on offer for the selected letters.
    text->setSelection(1, 4);
    choose(Type::Rotation);
    EXPECT_EQ(undo.stack().count(), 0);
    EXPECT_TRUE(tab.typeChooser()->item(Type::TextBold)->isEnabled());
    tab.typeChooser()->hide();

    // A locked element among the selection takes nothing at all.
    element(kRect)->setLocked(true);
    // The picture alone could take an effect; the locked rectangle beside it is enough to refuse
    // the choice for both.
    tab.setElements({element(kPicture), element(kRect)});
    choose(Type::Pop);
    EXPECT_EQ(undo.stack().count(), 0);
    tab.typeChooser()->hide();
}

TEST_F(EffectListWidgetTest, ShiftingTimesStaysWithinThePage)
{
    page->selectionModel()->selectEffects({effect(kEarly)});
    // 2000 ms plus 1.5 s gives 3500.
    shiftTimes("delay", 1.5);
    EXPECT_EQ(startOf(kEarly), 3500);
    ASSERT_EQ(undo.stack().count(), 1);
    // 3500 less 20000 would be negative, so the start stops at 0.
    shiftTimes("forward", 20);
    EXPECT_EQ(startOf(kEarly), 0);
    // 0.4 microseconds short of nothing would not do here: 0.0004 s is less than half a
    // millisecond and leaves the start at 0, yet it still counts as a third step.
    shiftTimes("delay", 0.0004);
    EXPECT_EQ(undo.stack().count(), 3);
    EXPECT_EQ(startOf(kEarly), 0);

    page->selectionModel()->selectEffects({effect(kLate)});
    // 9000 plus 5000 would be 14000, but the start is held at 10000. kLateToo is not selected and
    // moves as well, since it shares the group.
    shiftTimes("delay", 5);
    EXPECT_EQ(startOf(kLate), 10000);
    EXPECT_EQ(startOf(kLateToo), 10000);
    undo.stack().undo();
    EXPECT_EQ(startOf(kLateToo), 9000);

    // Cancelling sends nothing.
    ModalAnswers answers;
    answers.press(QStringLiteral("cancel"));
    button("adjust_times")->click();
    // Four steps were pushed. The undo above does not lower count(), which includes undone
    // commands, so the number staying at 4 shows that cancelling added none.
    EXPECT_EQ(undo.stack().count(), 4);
}

TEST_F(EffectListWidgetTest, ClearingTimesMovesTheGroupToTheTriggerSideAsOneStep)
{
    // Both effects of group 2 are selected, and the group must still be cleared in one step that
    // one undo reverts.
    page->selectionModel()->selectEffects({effect(kLate), effect(kLateToo)});
    button("clear_times")->click();
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(startOf(kLate), -1);
    EXPECT_EQ(startOf(kLateToo), -1);
    undo.stack().undo();
    EXPECT_EQ(startOf(kLate), 9000);
    EXPECT_EQ(tab.timelineList()->groupItems().size(), 2);
}

// Stands outside the fixture because it needs its own document, in which a second rectangle has
// trigger actions that play the effect.
TEST(EffectListWidgetUses, AnEffectThatTriggersPlayMovesToTheTriggerTabWhenItsTimeIsClearedAndStaysThere)
{
    ASSERT_TRUE(useEditorStyle());
    constexpr int kPlayed = 401;
    constexpr int kButton = 104;
    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware = effects_test::effectsDocument([](ztc::Page& page) {
        auto& rect = builder::Add<ztc::ElementRect>(page, kRect);
        effects_test::addFade(rect, kPlayed, 1, ztc::EffectPurpose::Timeline, 2000);
        auto& button = builder::Add<ztc::ElementRect>(page, kButton);
        ztc::TriggerCase& click = builder::AddTrigger(button.GetTriggers());
        // Two actions of one trigger play the same effect, which is where the "2 times" below
        // comes from: uses are counted per action, not per trigger.
        for (int i = 0; i < 2; ++i) {
            auto& play = builder::AddAction<ztc::EffectAction>(click, ztc::ActionType::Effect);
            play.targetId = kRect;
            play.effectId = kPlayed;
        }
    });
    Page* page = courseware->storyPageAt(0);
    EffectListWidget tab;
    QObject::connect(&tab, &EffectListWidget::undoCommandYielded, &undo.stack(),
                     [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
    tab.setLayer(page->baseLayer());
    tab.setElements({});
    tab.resize(320, 600);
    tab.show();
    page->selectionModel()->selectEffects({effects_test::findEffect(*page, kPlayed)});
    tab.findChild<QPushButton*>("clear_times")->click();
    ASSERT_EQ(undo.stack().count(), 1);
    Effect* played = effects_test::findEffect(*page, kPlayed);
    // Clearing the time also changes the purpose, and that moves the group from one list to the
    // other.
    EXPECT_EQ(played->purpose(), ztc::EffectPurpose::Trigger);
    ASSERT_EQ(tab.triggerList()->groupItems().size(), 1);
    EXPECT_TRUE(tab.timelineList()->groupItems().isEmpty());
    const QLabel* uses = tab.triggerList()->findChild<QLabel*>("used_times");
    ASSERT_NE(uses, nullptr);
    EXPECT_EQ(uses->text(), "2 times");

    // Saved and opened again, it stays a triggered effect without a time.
    Courseware reopened;
    // Goes through the saved XML into a fresh courseware, to show that the missing time and the
    // purpose are both stored or restored on opening.
    ASSERT_TRUE(courseware_util::openFromXml(reopened, courseware_util::toEditorXml(*courseware->model())));
    Effect* again = effects_test::findEffect(*reopened.storyPageAt(0), kPlayed);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->model()->startTime, -1);
    EXPECT_EQ(again->purpose(), ztc::EffectPurpose::Trigger);

    undo.stack().undo();
    EXPECT_EQ(effects_test::findEffect(*page, kPlayed)->model()->startTime, 2000);
    EXPECT_EQ(tab.timelineList()->groupItems().size(), 1);
}

TEST_F(EffectListWidgetTest, DeletingAsksFirstAndIsOneStep)
{
    page->selectionModel()->selectEffects({effect(kEarly)});
    {
        ModalAnswers answers;
        answers.answer(QMessageBox::No);
        // The Delete key on the tab and the button further down have to ask the same question;
        // here it is answered with No, and the effect stays.
        QTest::keyClick(&tab, Qt::Key_Delete);
        EXPECT_TRUE(answers.allAnswered());
    }
    EXPECT_NE(effect(kEarly), nullptr);
    {
        ModalAnswers answers;
        answers.answer(QMessageBox::Yes);
        button("del")->click();
        EXPECT_EQ(answers.titles(), QStringList({"Delete Effects"}));
    }
    EXPECT_EQ(effect(kEarly), nullptr);
    // kEarly was alone in group 1, so the group's row goes with it. The undo must bring the group
    // back under the same number.
    EXPECT_EQ(tab.timelineList()->groupItem(1), nullptr);
    // One step in total: the refused attempt left nothing on the stack.
    EXPECT_EQ(undo.stack().count(), 1);
    undo.stack().undo();
    ASSERT_NE(effect(kEarly), nullptr);
    EXPECT_EQ(effect(kEarly)->groupId(), 1);
    EXPECT_EQ(startOf(kEarly), 2000);
    EXPECT_NE(tab.timelineList()->groupItem(1), nullptr);
}

TEST_F(EffectListWidgetTest, ALayerThatGoesLeavesTheTabInert)
{
    auto other = makeDocument();
    tab.setLayer(other->storyPageAt(0)->baseLayer());
    // The courseware is destroyed while the tab still shows its layer. The tab has to notice this
    // by itself, since setElements() is called next without a new layer.
    other.reset();
    tab.setElements({});
    for (const char* name : {"add", "preview", "del", "clear_times", "adjust_times"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    // click() does nothing on a disabled button, so this must pass without touching the layer that
    // is gone.
    button("preview")->click();
    EXPECT_EQ(undo.stack().count(), 0);
}

} // namespace
