/*
 * Drives a real EffectSettingWidget over a document built in memory and compares three things
 * after each edit: the model's values, the undo stack and what the controls show. An edit travels
 * from a control to a command that the panel yields, then through the undo stack to the effect.
 * The effect manager's change signal brings the result back to the panel. Tests therefore select
 * effects first, act on controls found by object name, and count commands from a known start. The
 * fixture makes a fresh document, stack and panel for each test.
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
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/edits/time_edit.h"
#include "model/effects/effect.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_text.h"
#include "model/properties/property_layout.h"
#include "tests/editor/effects/support/effects_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/screenshots.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Type = ztc::EffectActionType;

constexpr int kText = 101;
constexpr int kPicture = 102;
constexpr int kRect = 103;
// Letters are counted from 0, so ten of them give 9 as the highest index that the range boxes
// accept.
constexpr int kTextLetters = 10;

/// An effect on the page's time line at `start`, alone in the group of its id.
ztc::Effect& addEffect(ztc::Element& element, int id, Type value, std::int64_t start = 1000,
                       const std::function<void(ztc::Effect&)>& adjust = {})
{
    // The group id equals the effect id, which keeps effects that start together in groups of
    // their own. `adjust` runs after the common values are set and before the element takes
    // ownership, so it can override them, as the 90 degree turn does with its duration of 1000 ms.
    auto effect = std::make_unique<ztc::Effect>(id);
    effect->effectValue = value;
    effect->duration = 500;
    effect->groupId = id;
    effect->startTime = start;
    effect->name = "Effect " + std::to_string(id);
    if (adjust)
        adjust(*effect);
    return *element.GetEffects().Add(std::move(effect));
}

// Effects of the document, by what they are.
enum : int {
    kFade = 401,
    kSpin90 = 402,
    kSpin180 = 403,
    kLine = 404,
    kColor = 405,
    kColorLate = 406,
    kUnderline = 407,
    kTextFade = 408,
    kSpark = 409,
    kTextSpin = 410,
};

// Builds the document that each test starts from. The values are chosen in pairs that agree in one
// property and differ in another: the two turns share type and direction but not angle or
// duration. Changing one of them changes what the tests on common values expect.
std::unique_ptr<Courseware> makeDocument()
{
    return effects_test::effectsDocument([](ztc::Page& page) {
        auto& text = builder::Add<ztc::ElementText>(page, kText);
        auto& picture = builder::Add<ztc::ElementPic>(page, kPicture);
        auto& rect = builder::Add<ztc::ElementRect>(page, kRect);
        // The offset makes page coordinates differ from relative ones. The move of (100, 0) on
        // this shape ends at (400, 200) on the page, which the tests of the move's reference and
        // of the curve count on.
        rect.GetLayout().x = 300;
        rect.GetLayout().y = 200;
        addEffect(rect, kFade, Type::FadeIn);
        addEffect(picture, kSpin90, Type::Rotation, 1000, [](ztc::Effect& e) {
            e.rotation = 90;
            e.direction = "anticlockwise";
            e.duration = 1000;
        });
        addEffect(rect, kSpin180, Type::Rotation, 1000, [](ztc::Effect& e) {
            e.rotation = 180;
            e.direction = "anticlockwise";
        });
        addEffect(rect, kLine, Type::Move, 2000, [](ztc::Effect& e) { e.AddPoint(100, 0); });
        addEffect(text, kColor, Type::TextColorChanged, 1000, [](ztc::Effect& e) {
            e.textColorChanged = "#ff112233";
            e.startLetter = 2;
            e.endLetter = 5;
        });
        // Starts at 9800 ms and lasts 500 ms, so it ends at 10300 ms, beyond the page's 10000 ms.
        // That leaves no room for a hold.
        addEffect(text, kColorLate, Type::TextColorChanged, 9800, [](ztc::Effect& e) {
            e.textColorChanged = "#ff445566";
            e.useHoldTime = true;
            e.holdTime = 0;
        });
        addEffect(text, kUnderline, Type::TextUnderline, 1000);
        addEffect(text, kTextFade, Type::FadeIn, 3000, [](ztc::Effect& e) {
            e.startLetter = 2;
            e.endLetter = 5;
        });
        addEffect(picture, kSpark, Type::Spark, 4000);
        addEffect(text, kTextSpin, Type::Rotation, 5000);
    });
}

// Wires the panel to an undo stack and to the page's effect manager. The panel yields its commands
// instead of running them itself, so both connections in the constructor are needed before an edit
// can be followed from control to model and back.
class EffectSettingWidgetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    EffectSettingWidgetTest()
    {
        page = courseware->storyPageAt(0);
        // The cast relies on kText having been added as an ElementText. The count set here is the
        // bound of the letter range boxes.
        static_cast<TextElement*>(element(kText))->setCharacterCount(kTextLetters);
        // Puts the panel's commands on the stack of this test. Without it the yielded commands
        // would go nowhere and the undo counts would stay at 0.
        QObject::connect(&panel, &EffectSettingWidget::undoCommandYielded, &undo.stack(),
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
        // Brings changes of the model back into the controls. Undo and redo change effects without
        // touching the panel, so this is how the boxes come to show restored values.
        QObject::connect(page->effectManager(), &EffectManager::effectPropertyChanged, &panel,
                         [this](Effect* effect, ztc::EffectPropertyType kind) { panel.updateEffect(effect, kind); });
        panel.resize(300, 400);
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    Element* element(int id) const { return page->baseLayer()->elementManager()->elementById(id); }
    Effect* effect(int id) const { return effects_test::findEffect(*page, id); }
    void select(std::initializer_list<int> ids, bool undoable = true)
    {
        // Turns ids into the page's handles and keeps the order given. The ids must exist, because
        // the lookup gives null for an unknown one. With `undoable` false the panel applies edits
        // without yielding commands.
        QList<Effect*> effects;
        for (int id : ids)
            effects.append(effect(id));
        panel.setEffects(effects, true, undoable);
    }
    template <class Widget>
    Widget* child(const char* name) const
    {
        auto* widget = panel.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    ComboSelection* combo(const char* name) const { return child<ComboSelection>(name); }
    /// Picks the item of a selector by its value, as a click in its list does.
    void choose(const char* name, const QVariant& value)
    {
        ComboSelection* selector = combo(name);
        for (int i = 0; i < selector->count(); ++i) {
            // Compares as QVariant, so the value passed must compare equal to the item's data. An
            // unknown value is recorded as a failure and leaves the selection as it was.
            if (selector->itemData(i) == value) {
                selector->setCurrentIndex(i);
                return;
            }
        }
        ADD_FAILURE() << name << " has no item " << value.toString().toStdString();
    }
    QList<int> values(const char* name) const
    {
        // Keeps the order of the list, so a comparison with the result checks the order of the
        // items as well as which are offered.
        QList<int> result;
        ComboSelection* selector = combo(name);
        for (int i = 0; i < selector->count(); ++i)
            result.append(selector->itemData(i).toInt());
        return result;
    }
    // Asks whether the widget would be visible inside the panel, whatever the state of the window
    // itself. A widget in a hidden frame counts as hidden.
    bool shown(QWidget* widget) const { return widget->isVisibleTo(&panel); }

    // Members are destroyed in reverse order: the panel goes before the courseware whose effects
    // it shows, and the undo stack goes last.
    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware = makeDocument();
    Page* page = nullptr;
    EffectSettingWidget panel;
};

TEST_F(EffectSettingWidgetTest, AnEmptySelectionChangesNothing)
{
    select({kSpin90});
    // The spies start after the first selection, so the signals of that selection are not counted.
    QSignalSpy resized(&panel, &EffectSettingWidget::resized);
    QSignalSpy changed(&panel, &EffectSettingWidget::changed);
    panel.setEffects({}, true, true);
    EXPECT_EQ(resized.count() + changed.count(), 0);
    // The angle of the earlier selection is still shown: an empty list is ignored and does not
    // clear the controls.
    EXPECT_EQ(child<QSpinBox>("rotation_spin")->value(), 90);

    select({kSpin90});
    // Selecting even the same effect again announces a size once, but it is no edit: neither
    // `changed` nor a command follows.
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(undo.stack().count(), 0);
    panel.setEffects({effect(kFade)}, false, true);
    EXPECT_FALSE(panel.isEnabled());
}

TEST_F(EffectSettingWidgetTest, SeveralEffectsShowTheirCommonValuesAndBlanksWhereTheyDiffer)
{
    select({kSpin90, kSpin180});
    EXPECT_EQ(combo("type_combo")->currentData().toInt(), int(Type::Rotation));
    // The angles 90 and 180 differ, and this box then shows 360 where the duration box is blank.
    // The common direction is still shown.
    EXPECT_EQ(child<QSpinBox>("rotation_spin")->value(), 360);
    EXPECT_EQ(child<QDoubleSpinBox>("duration_spin")->text().trimmed(), "");
    EXPECT_EQ(combo("direction_combo")->currentData().toString(), "anticlockwise");
    EXPECT_EQ(values("direction_combo").size(), 2);
    test_support::grab(panel, "effect-settings-two-spins");

    select({kFade, kSpin90});
    // A turn and a fade share no type, so the selector has no current item. Controls that belong
    // to one type are hidden.
    EXPECT_EQ(combo("type_combo")->currentIndex(), -1);
    EXPECT_TRUE(combo("type_combo")->currentText().isEmpty());
    EXPECT_FALSE(shown(child<QFrame>("text_range")));
    EXPECT_FALSE(shown(combo("direction_combo")));
    // A picture and a shape offer the element list, without the text effects.
    EXPECT_EQ(values("type_combo"), QList<int>({1, 2, 3, 4, 7, 8, 10, 9, 17, 18, 19}));

    select({kColor});
    EXPECT_EQ(values("type_combo"), QList<int>({1, 2, 7, 11, 12, 13, 14, 15, 16, 6, 17, 18}));
    EXPECT_TRUE(shown(child<QFrame>("text_range")));
    test_support::grab(panel, "effect-settings-text-color");
}

TEST_F(EffectSettingWidgetTest, EachEditIsOneStepAndUndoShowsTheRestoredValues)
{
    select({kFade, kSpin90});
    child<QDoubleSpinBox>("duration_spin")->setValue(2.5);
    // One command covers both effects, although their durations were 500 and 1000 ms. A single
    // undo must therefore give each its own old value back, after which the box is blank again.
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(effect(kFade)->duration(), 2500);
    EXPECT_EQ(effect(kSpin90)->duration(), 2500);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>("duration_spin")->value(), 2.5);
    undo.stack().undo();
    EXPECT_EQ(effect(kFade)->duration(), 500);
    EXPECT_EQ(effect(kSpin90)->duration(), 1000);
    EXPECT_EQ(child<QDoubleSpinBox>("duration_spin")->text().trimmed(), "");
    undo.stack().redo();
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>("duration_spin")->value(), 2.5);

    select({kFade});
    child<QDoubleSpinBox>("duration_spin")->setValue(32.3);
    // In double arithmetic 32.3 * 1000 comes out just below 32300. The expected value is that
    // product with its fraction cut off, not rounded, so a change to rounding would fail here.
    EXPECT_EQ(effect(kFade)->duration(), 32299);
}

TEST_F(EffectSettingWidgetTest, ANumberTypedIntoABoxIsOneStepMadeWhenTypingEnds)
{
    // `stored` holds a getter of Effect as a callable, so one loop can check four different
    // properties. Each row pairs an effect with a box that its type shows.
    const struct
    {
        int effect;
        const char* box;
        const char* typed;
        std::function<int(const Effect&)> stored;
        int expected;
    } cases[] = {
        {kFade, "duration_spin", "2.5", &Effect::duration, 2500},
        {kSpin90, "rotation_spin", "270", &Effect::rotation, 270},
        {kSpark, "repeat_spin", "12", &Effect::repeatCount, 12},
        {kLine, "move_x", "-150", &Effect::endPosX, -150},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.box);
        select({entry.effect});
        auto* box = child<QAbstractSpinBox>(entry.box);
        const int before = entry.stored(*effect(entry.effect));
        // The stack is not emptied between cases. Each case leaves two commands behind, so the
        // counts are compared with the number at its start: 0, 2, 4 and 6.
        const int steps = undo.stack().count();
        box->setFocus();
        // Selecting the old text lets the typed characters replace it instead of being added to
        // it.
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(entry.typed));
        EXPECT_EQ(entry.stored(*effect(entry.effect)), before) << "applied while typing";
        EXPECT_EQ(undo.stack().count(), steps);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(entry.stored(*effect(entry.effect)), entry.expected);
        EXPECT_EQ(undo.stack().count(), steps + 1);
        undo.stack().undo();
        EXPECT_EQ(entry.stored(*effect(entry.effect)), before);
        // The typed edit is redone before the arrow step. A push onto a stack with an undone
        // command would drop that command, and the count would be steps + 1 instead of steps + 2.
        undo.stack().redo();
        box->stepUp();
        EXPECT_EQ(undo.stack().count(), steps + 2) << "a step of the arrows is an edit at once";
    }
}

TEST_F(EffectSettingWidgetTest, ChangingTheTypeResetsItAsOneStep)
{
    select({kSpin180});
    // Comparing the whole document as XML shows that undo restores all stored values that the type
    // change reset, not only the type.
    const QString before = courseware_util::toEditorXml(*courseware->model());
    choose("type_combo", int(Type::WipeIn));
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(effect(kSpin180)->effectValue(), int(Type::WipeIn));
    // "anticlockwise" has no meaning for a wipe, so the new type brings its own first direction
    // and a list of six instead of two.
    EXPECT_EQ(effect(kSpin180)->direction(), "up");
    EXPECT_EQ(values("direction_combo").size(), 6);
    EXPECT_EQ(combo("direction_combo")->currentData().toString(), "up");
    EXPECT_FALSE(shown(child<QFrame>("text_range")));

    undo.stack().undo();
    EXPECT_EQ(courseware_util::toEditorXml(*courseware->model()), before);
    EXPECT_EQ(combo("type_combo")->currentData().toInt(), int(Type::Rotation));
    EXPECT_EQ(combo("direction_combo")->currentData().toString(), "anticlockwise");

    // A part-text effect with letters is offered part-text types only, and keeps its letters.
    select({kTextFade});
    EXPECT_FALSE(values("type_combo").contains(int(Type::TextType)));
    choose("type_combo", int(Type::Spark));
    EXPECT_EQ(effect(kTextFade)->startLetter(), 2);
    EXPECT_EQ(effect(kTextFade)->endLetter(), 5);

    // A text's whole-element effect takes the author's last letters when it becomes a part-text one.
    static_cast<TextElement*>(element(kText))->setSelection(6, 3);
    select({kTextSpin});
    EXPECT_TRUE(values("type_combo").contains(int(Type::TextType)));
    choose("type_combo", int(Type::TextType));
    // A whole-element type takes no letters. The selection is used only by the next choice, which
    // makes the effect a part-text one.
    EXPECT_EQ(effect(kTextSpin)->endLetter(), 0);
    EXPECT_TRUE(shown(combo("type_mode_combo")));
    choose("type_combo", int(Type::FadeIn));
    EXPECT_EQ(effect(kTextSpin)->startLetter(), 3);
    EXPECT_EQ(effect(kTextSpin)->endLetter(), 6);
}

TEST_F(EffectSettingWidgetTest, AStraightMoveKeepsItsPointOnThePageWhenItsReferenceChanges)
{
    select({kLine});
    EXPECT_TRUE(shown(child<QSpinBox>("move_x")));
    EXPECT_EQ(child<QSpinBox>("move_x")->value(), 100);
    choose("end_type_combo", int(ztc::EndPosType::Absolute));
    // The shape stands at (300, 200) and the relative end is (100, 0), which makes (400, 200) on
    // the page. Choosing the relative kind again subtracts the position.
    EXPECT_EQ(effect(kLine)->endPosX(), 400);
    EXPECT_EQ(effect(kLine)->endPosY(), 200);
    EXPECT_EQ(child<QSpinBox>("move_y")->value(), 200);
    choose("end_type_combo", int(ztc::EndPosType::Relative));
    EXPECT_EQ(effect(kLine)->endPosX(), 100);
    EXPECT_EQ(effect(kLine)->endPosY(), 0);

    child<QSpinBox>("move_x")->setValue(-12000);
    // The box limits the value, so -12000 is stored as -9999.
    EXPECT_EQ(effect(kLine)->endPosX(), -9999);
    test_support::grab(panel, "effect-settings-move");

    choose("move_type_combo", int(ztc::EffectMoveType::Curve));
    const ztc::Effect* model = effect(kLine)->model();
    EXPECT_EQ(model->GetPointCount(), 0);
    ASSERT_EQ(model->GetControlPointCount(), 2);
    // The curve ends at x = 300 + 100 = 400 although the line had just ended at -9999: the move
    // type starts from a default path and does not carry the old point over. Going back to a line
    // gives 100 for the same reason.
    EXPECT_EQ(model->GetControlPointAt(1).x, 400);
    EXPECT_FALSE(shown(child<QSpinBox>("move_x")));
    choose("move_type_combo", int(ztc::EffectMoveType::Line));
    EXPECT_EQ(model->GetPointAt(0).x, 100);
    EXPECT_EQ(model->GetControlPointCount(), 0);
    // Two changes of reference, one coordinate and two changes of move type make five steps.
    EXPECT_EQ(undo.stack().count(), 5);
}

TEST_F(EffectSettingWidgetTest, TheHoldEndsWithinThePage)
{
    // Types into the line edit inside the time field and commits with Return. The text is in
    // seconds, the field's value in milliseconds.
    const auto typeEnd = [this](const char* text) {
        auto* edit = child<TimeEdit>("hold_time_edit")->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    // An effect that ends after the page keeps its hold when the end is cut back to the page's, and the field shows
    // where the hold ends.
    select({kColorLate});
    ASSERT_TRUE(shown(child<TimeEdit>("hold_time_edit")));
    typeEnd("11.0");
    // 11000 ms is cut back to the page's 10000 ms, which lies before the effect's own end at 10300
    // ms. The hold stays 0, no command is made, and the field returns to 9800 + 500 + 0 = 10300.
    EXPECT_EQ(effect(kColorLate)->holdTime(), 0);
    EXPECT_EQ(child<TimeEdit>("hold_time_edit")->time(), 10300);
    EXPECT_EQ(undo.stack().count(), 0);

    select({kColor});
    EXPECT_FALSE(shown(child<TimeEdit>("hold_time_edit")));
    choose("hold_time_combo", 1);
    EXPECT_TRUE(effect(kColor)->useHoldTime());
    ASSERT_TRUE(shown(child<TimeEdit>("hold_time_edit")));
    // An end before the effect's own end is refused.
    const int steps = undo.stack().count();
    typeEnd("1.2");
    // The effect ends at 1000 + 500 = 1500 ms, so 1200 ms is too early. The hold keeps the -1 it
    // had after the hold was switched on.
    EXPECT_EQ(effect(kColor)->holdTime(), -1);
    EXPECT_EQ(undo.stack().count(), steps);
    typeEnd("12.0");
    // 12000 ms is cut to the page's end, and the hold is what remains after the effect: 10000 -
    // 1500 = 8500 ms.
    EXPECT_EQ(effect(kColor)->holdTime(), 10000 - 1500);
    EXPECT_EQ(child<TimeEdit>("hold_time_edit")->maxTime(), 10000);
    EXPECT_EQ(undo.stack().count(), steps + 1);
}

TEST_F(EffectSettingWidgetTest, RepeatsAreCountedOrEndless)
{
    select({kSpark});
    ASSERT_TRUE(shown(child<QSpinBox>("repeat_spin")));
    choose("repeat_type_combo", 1);
    EXPECT_EQ(effect(kSpark)->repeatCount(), Effect::kEndlessRepeatCount);
    EXPECT_FALSE(child<QSpinBox>("repeat_spin")->isEnabled());
    choose("repeat_type_combo", 0);
    // Leaving the endless kind stores 0 and not an earlier count, so the count has to be entered
    // again.
    EXPECT_EQ(effect(kSpark)->repeatCount(), 0);
    child<QSpinBox>("repeat_spin")->setValue(3);
    EXPECT_EQ(effect(kSpark)->repeatCount(), 3);
    EXPECT_EQ(undo.stack().count(), 3);

    select({kFade});
    EXPECT_FALSE(shown(child<QSpinBox>("repeat_spin")));
}

TEST_F(EffectSettingWidgetTest, TheLetterRangeIsOneStepAndKeepsItsOrder)
{
    select({kColor});
    const QString before = courseware_util::toEditorXml(*courseware->model());
    // Both boxes carry the same object name, so they are told apart by position: the start comes
    // first, the end second.
    auto spins = panel.findChildren<QSpinBox*>("start_letter_spin");
    ASSERT_EQ(spins.size(), 2);
    QSpinBox* start = spins.at(0);
    QSpinBox* end = spins.at(1);
    EXPECT_EQ(start->minimum(), -1);
    EXPECT_EQ(end->maximum(), kTextLetters - 1);
    EXPECT_EQ(end->value(), 5);

    QSignalSpy changed(&panel, &EffectSettingWidget::changed);
    // The start is 2, so an end of 1 would turn the range round. The box falls back to 5 and the
    // effect keeps its value.
    end->setValue(1);
    EXPECT_EQ(effect(kColor)->endLetter(), 5);
    EXPECT_EQ(end->value(), 5);
    end->setValue(7);
    EXPECT_EQ(effect(kColor)->endLetter(), 7);
    EXPECT_TRUE(element(kText)->isModified());
    ASSERT_EQ(undo.stack().count(), 1);
    // Counts both attempts: the refused end announced nothing and made no command, the accepted
    // one did each once.
    EXPECT_EQ(changed.count(), 1);
    undo.stack().undo();
    EXPECT_EQ(courseware_util::toEditorXml(*courseware->model()), before);
    EXPECT_EQ(end->value(), 5);
    undo.stack().redo();
    EXPECT_EQ(effect(kColor)->endLetter(), 7);
    EXPECT_EQ(end->value(), 7);

    // Several effects hide the range.
    select({kColor, kUnderline});
    EXPECT_FALSE(shown(child<QFrame>("text_range")));
}

TEST_F(EffectSettingWidgetTest, WithoutUndoEditsAreAnnouncedAsChanges)
{
    // The same edit as with undo, but the effect changes directly. The `changed` signal is then
    // the only notice of it, since no command reaches the stack.
    select({kFade}, false);
    QSignalSpy changed(&panel, &EffectSettingWidget::changed);
    choose("type_combo", int(Type::Spark));
    EXPECT_EQ(effect(kFade)->effectValue(), int(Type::Spark));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(undo.stack().count(), 0);
}

} // namespace
