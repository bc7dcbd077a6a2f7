/*
 * Checks the page's check box, radio buttons and input text on the canvas: a click or a finished
 * edit changes the element, becomes one step on the undo stack and can be undone and redone.
 * Clicks are press events sent straight to an item; edits go through the item's line edit as its
 * mode changes. The tests compare the item, the element's model, the modified flags and the number
 * of steps, which have to agree after each move along the stack. Further tests cover font size,
 * digits-only input and the drawn pictures.
 */
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/page.h"
#include "editor/items/forms/element_input_text_item.h"
#include "editor/items/forms/element_toggle_items.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/widgets/text/line_edit.h"
#include "model/elements/element_check_box.h"
#include "model/elements/element_input_text.h"
#include "model/elements/element_radio_button.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsSceneMouseEvent>
#include <QValidator>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

constexpr Id kCheckBox = 101;
constexpr Id kFirstRadio = 102;
constexpr Id kSecondRadio = 103;
constexpr Id kUngrouped = 104;
constexpr Id kOtherLayerRadio = 105;
constexpr Id kInput = 106;
constexpr Id kDigits = 107;

ztc::ElementRadioButton& radio(ztc::ElementList& elements, Id id, int group, bool checked, int x)
{
    auto& radio = builder::Add<ztc::ElementRadioButton>(elements, id);
    place(radio, x, 200, 60, 60);
    radio.SetRadioGroupId(group);
    radio.SetChecked(checked);
    return radio;
}

void controls(ztc::Courseware&, ztc::Page& page)
{
    // The radio buttons are chosen so that unchecking too much would show: 104 is checked but in
    // group 0, and 105 is checked in group 3 but on the page's second layer.
    place(builder::Add<ztc::ElementCheckBox>(page, kCheckBox), 20, 20, 60, 60);
    radio(page.GetLayerAt(0)->GetElements(), kFirstRadio, 3, true, 20);
    radio(page.GetLayerAt(0)->GetElements(), kSecondRadio, 3, false, 100);
    radio(page.GetLayerAt(0)->GetElements(), kUngrouped, 0, true, 180);
    radio(page.GetLayerAt(1)->GetElements(), kOtherLayerRadio, 3, true, 260);
    auto& input = builder::Add<ztc::ElementInputText>(page, kInput);
    place(input, 400, 20, 300, 48);
    input.SetText("before");
    // A length of -1 sets no limit of the page's own; the line edit then shows 9999.
    input.SetMaxLength(-1);
    input.SetFontSize(20);
    auto& digits = builder::Add<ztc::ElementInputText>(page, kDigits);
    place(digits, 400, 100, 300, 48);
    digits.SetDigitalOnly(true);
}

class FormItemsTest : public ::testing::Test
{
protected:
    bool checked(Id id) { return fixture.itemAs<ElementToggleItem>(id).checked(); }
    // Presses the left button at the item's centre, given in both scene and item coordinates,
    // which have to name the same point. The event goes to the item directly, so the scene's
    // search for the item under the mouse plays no part. No release follows: the controls act on
    // the press.
    void press(ElementItem& item)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(Qt::LeftButton);
        event.setScenePos(item.sceneBoundingRect().center());
        event.setPos(item.rect().center());
        fixture.scene().sendEvent(&item, &event);
    }

    SceneFixture fixture{controls};
};

} // namespace

TEST_F(FormItemsTest, AClickOnACheckBoxIsOneUndoStep)
{
    // Building the scene must not count as a change, or the checks after undo would mean nothing.
    EXPECT_FALSE(fixture.courseware().isModified());
    press(fixture.itemAs<ElementCheckBoxItem>(kCheckBox));
    EXPECT_TRUE(checked(kCheckBox));
    EXPECT_TRUE(fixture.element(kCheckBox).isModified());
    ASSERT_EQ(fixture.stack().count(), 1);
    EXPECT_EQ(fixture.stack().undoText(), "Check");

    // Undoing takes back the modified flags of element and page together with the check mark.
    fixture.stack().undo();
    EXPECT_FALSE(checked(kCheckBox));
    EXPECT_FALSE(fixture.element(kCheckBox).isModified());
    EXPECT_FALSE(fixture.page().isModified());
    fixture.stack().redo();
    EXPECT_TRUE(checked(kCheckBox));
    EXPECT_TRUE(fixture.page().isModified());

    press(fixture.itemAs<ElementCheckBoxItem>(kCheckBox));
    EXPECT_FALSE(checked(kCheckBox));
    // Checking and unchecking again do not cancel out or merge; they stay two steps.
    ASSERT_EQ(fixture.stack().count(), 2);
    EXPECT_EQ(fixture.stack().undoText(), "Uncheck");
    fixture.stack().undo();
    EXPECT_TRUE(checked(kCheckBox));

    // The 10-unit border belongs to the canvas: only the inner 40 x 40 reaches the item.
    auto& box = fixture.itemAs<ElementCheckBoxItem>(kCheckBox);
    // The box is 60 by 60, so the area runs from 10 to 50 each way: 5 falls in the border, 30 is
    // the centre.
    EXPECT_FALSE(box.isInteractiveArea({5, 30}));
    EXPECT_TRUE(box.isInteractiveArea({30, 30}));
    EXPECT_EQ(box.interactiveCursor({30, 30}).shape(), Qt::ArrowCursor);
    // Equal minimum and maximum keep the box from being resized.
    EXPECT_EQ(fixture.element(kCheckBox).minimumSize(), QSizeF(60, 60));
    EXPECT_EQ(fixture.element(kCheckBox).maximumSize(), QSizeF(60, 60));
}

TEST_F(FormItemsTest, CheckingARadioButtonUnchecksItsGroupInTheLayer)
{
    press(fixture.itemAs<ElementRadioBoxItem>(kSecondRadio));
    EXPECT_TRUE(checked(kSecondRadio));
    EXPECT_FALSE(checked(kFirstRadio));
    EXPECT_TRUE(checked(kUngrouped)) << "group 0 is no group";
    EXPECT_TRUE(checked(kOtherLayerRadio)) << "another layer is not affected";

    // Pressing a checked radio button unchecks it and leaves the others.
    press(fixture.itemAs<ElementRadioBoxItem>(kSecondRadio));
    EXPECT_FALSE(checked(kSecondRadio));
    // The button that the first press unchecked is not checked again when its rival goes off.
    EXPECT_FALSE(checked(kFirstRadio));

    // Each click is a step, and the first one's undo checks again the button that it unchecked in the group.
    ASSERT_EQ(fixture.stack().count(), 2);
    // Undoes the second press, the unchecking, so the first radio button is not touched yet.
    fixture.stack().undo();
    EXPECT_TRUE(checked(kSecondRadio));
    EXPECT_FALSE(checked(kFirstRadio));
    fixture.stack().undo();
    EXPECT_FALSE(checked(kSecondRadio));
    EXPECT_TRUE(checked(kFirstRadio));
    EXPECT_TRUE(checked(kUngrouped));
    // With both steps undone the page is as it was loaded, so it no longer counts as modified.
    EXPECT_FALSE(fixture.page().isModified());
    // One redo both checks the second button and unchecks the first: the two changes belong to a
    // single step.
    fixture.stack().redo();
    EXPECT_TRUE(checked(kSecondRadio));
    EXPECT_FALSE(checked(kFirstRadio));
    EXPECT_TRUE(checked(kOtherLayerRadio));
}

TEST_F(FormItemsTest, AChangedInputTextIsOneUndoStep)
{
    auto& input = fixture.itemAs<ElementInputTextItem>(kInput);
    auto& model = static_cast<ztc::ElementInputText&>(*fixture.element(kInput).model());
    EXPECT_EQ(input.lineEdit()->text(), "before");
    EXPECT_EQ(input.lineEdit()->maxLength(), 9999);
    EXPECT_EQ(input.lineEdit()->font().pixelSize(), 20);

    // Mode 2 opens the line edit for typing. Going back to mode 0 makes it read-only, writes its
    // text to the model and pushes the step.
    input.setCurrentMode(2);
    EXPECT_FALSE(input.lineEdit()->isReadOnly());
    EXPECT_TRUE(input.isAcceptable(QKeyEvent(QEvent::KeyPress, Qt::Key_A, {})));
    input.lineEdit()->setText("after");
    input.setCurrentMode(0);
    EXPECT_TRUE(input.lineEdit()->isReadOnly());
    EXPECT_EQ(model.GetText(), "after");
    ASSERT_EQ(fixture.stack().count(), 1);

    // The line edit reports the end of editing again at every focus loss: an unchanged text pushes nothing.
    input.onEditingFinished();
    EXPECT_EQ(fixture.stack().count(), 1);

    fixture.stack().undo();
    // Both sides are checked, since a step that restored the model alone would leave the old text
    // on the canvas.
    EXPECT_EQ(model.GetText(), "before");
    EXPECT_EQ(input.lineEdit()->text(), "before");
    fixture.stack().redo();
    EXPECT_EQ(input.lineEdit()->text(), "after");
}

TEST_F(FormItemsTest, AClickAfterAnotherStepIsUndoneAlone)
{
    ASSERT_FALSE(fixture.courseware().isModified());
    // Pushing runs the command's redo, so the text is added here, and the stack takes ownership of
    // the command.
    fixture.stack().push(new undo_cmds::AddElementCommand(*fixture.element(kCheckBox).layer(), "text"));
    press(fixture.itemAs<ElementCheckBoxItem>(kCheckBox));
    // The click must not merge into the step before it.
    ASSERT_EQ(fixture.stack().count(), 2);

    // Takes back the click alone. The page stays modified until the second undo removes the added
    // text.
    fixture.stack().undo();
    EXPECT_FALSE(checked(kCheckBox));
    EXPECT_TRUE(fixture.page().isModified()) << "the added text is still there";
    fixture.stack().undo();
    EXPECT_FALSE(fixture.page().isModified());
    // The steps come back in their order: first the added text, then the click.
    fixture.stack().redo();
    fixture.stack().redo();
    EXPECT_TRUE(checked(kCheckBox));
}

TEST_F(FormItemsTest, AnInputShowsItsFontSizeUnderTheEditorsLook)
{
    // The editor's sheet gives every widget the size of its own controls' text; the page's input keeps its own.
    ASSERT_TRUE(useEditorStyle());
    auto& input = fixture.itemAs<ElementInputTextItem>(kInput);
    EXPECT_EQ(input.lineEdit()->font().pixelSize(), 20);
    // Set on the model directly, so the test itself tells the item of the change in the next line.
    static_cast<ztc::ElementInputText&>(*fixture.element(kInput).model()).SetFontSize(31);
    input.onElementChanged(element_change::InputFontSize, nullptr, {});
    EXPECT_EQ(input.lineEdit()->font().pixelSize(), 31);
}

TEST_F(FormItemsTest, ADigitsOnlyBoxTakesNumbersWithOneOrTwoDecimals)
{
    const QValidator* validator = fixture.itemAs<ElementInputTextItem>(kDigits).lineEdit()->validator();
    ASSERT_NE(validator, nullptr);
    // A decimal part is required: "12" is merely on its way to a number such as 12.5. Five digits
    // may stand before the point and two after it; a sixth or a third is refused while typing,
    // since a line edit does not take input that is Invalid.
    const std::pair<QString, QValidator::State> cases[] = {
        {"-12.5", QValidator::Acceptable}, {"12345.67", QValidator::Acceptable}, {"12", QValidator::Intermediate},
        {"123456.7", QValidator::Invalid}, {"1.234", QValidator::Invalid},
    };
    // A copy of each pair, because validate takes the text and the cursor position by reference
    // and may change them.
    for (auto [text, state] : cases) {
        int position = 0;
        EXPECT_EQ(validator->validate(text, position), state) << text.toStdString();
    }
    // Without the digits-only setting any text may be typed.
    EXPECT_EQ(fixture.itemAs<ElementInputTextItem>(kInput).lineEdit()->validator(), nullptr);
}

TEST_F(FormItemsTest, TheControlsDrawTheirPictures)
{
    const QImage page = test_support::keep(fixture.render(), "form_items");
    // The box starts at 20 and has a border of 10 that it leaves free, so 31 lies just inside the
    // drawn square, at half its height.
    EXPECT_FALSE(test_support::isNear(page.pixelColor(31, 50), Qt::white)) << "the check box's border";
    // The centre of the first radio button, which spans 20 to 80 and 200 to 260; the tolerance of
    // 30 allows for shading.
    EXPECT_TRUE(test_support::isNear(page.pixelColor(50, 230), QColor(0x66, 0x98, 0xff), 30))
        << "a checked radio button";
    // One unit in from the box's left edge at 400, halfway down its height of 48.
    EXPECT_FALSE(test_support::isNear(page.pixelColor(401, 44), Qt::white)) << "the input box's frame";
    // Inside the frame at the middle of the box's width, where the background has to stay white.
    EXPECT_TRUE(test_support::isNear(page.pixelColor(550, 30), Qt::white));
}
