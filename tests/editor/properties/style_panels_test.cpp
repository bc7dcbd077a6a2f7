/*
 * Drives the shape, line, pen, background, picture, audio and video panels of the settings widget
 * with widget input and checks what arrives in the elements' property records. A test usually adds
 * elements, writes their records directly to set the starting state, and then selects them so that
 * the panel opens on that state. An edit then runs from a control through a command on the shared
 * undo stack into the records of the whole selection. The tests therefore read three things
 * together: the record, the number of steps and the state of the control. Panels and controls are
 * found by object name, so these strings must change together with the names in the widgets.
 */
#include "editor/document/elements/element_change.h"
#include "editor/properties/media/media_panels.h"
#include "editor/properties/shape/style_panels.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/color/color_widget.h"
#include "model/properties/property_audio.h"
#include "model/properties/property_picture.h"
#include "model/properties/property_video.h"
#include "tests/editor/properties/panel_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

using properties_test::PanelPage;

template <typename Record>
Record& recordOf(const Element* element)
{
    // The lookup key comes from Record itself, so the cast fits the record that was found. The
    // element's kind must carry that record, because the pointer is used unchecked. Writing
    // through the reference changes the model directly and adds no undo step.
    return *static_cast<Record*>(element->model()->GetPropertyByType(Record::kType));
}

// Controls are looked up in two stages, panel first, because names repeat between panels:
// pen_width occurs in the shape, pen style and background border panels.
struct StylePanels : PanelPage
{
    // Both names must exist when this is called. The checks are EXPECT because ASSERT can only be
    // used in a function that returns void; they print the name that was not found.
    template <typename Widget>
    Widget& part(const char* panel, const char* name)
    {
        QWidget* found = host.elementFormatPanel()->findChild<QWidget*>(QLatin1String(panel));
        EXPECT_TRUE(found) << panel;
        auto* widget = found ? found->findChild<Widget*>(QLatin1String(name)) : nullptr;
        EXPECT_TRUE(widget) << name;
        return *widget;
    }
    bool hasPanel(const char* panel) const
    {
        // Existence is enough here: a panel that is present but hidden counts too.
        return host.elementFormatPanel()->findChild<QWidget*>(QLatin1String(panel)) != nullptr;
    }
    /// Opens the swatch's popup and picks the colour in it, as the user does.
    void pick(const char* panel, const char* swatch, const QString& colour)
    {
        auto& frame = part<ColorFillFrame>(panel, swatch);
        // The click has to come before the popup is looked up. The popup is then searched from the
        // panel, not from the swatch's frame.
        frame.findChild<QPushButton*>()->click();
        auto* popup = host.elementFormatPanel()->findChild<QWidget*>(QLatin1String(panel))->findChild<ColorWidget*>();
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(popup);
        popup->setSelectColor(colour);
        // The signal is emitted without a colour, so the colour must already be set in the popup.
        emit popup->selectColor();
    }
    // Takes any element type, not only shapes: the tests also pass text, image, audio and video.
    Element* shape(const char* type, const QPoint& pos = {0, 0}) { return add(type, pos); }
};

} // namespace

TEST_F(StylePanels, AMixedWidthIsBlankAndSteppingUpFromItWritesTheFirstWidthButTheBlankIsNeverStored)
{
    Element* first = shape("rect");
    Element* second = shape("rect", {200, 0});
    // Set before the selection, so the panel meets the widths 0 and 5 and has no single value to
    // show.
    recordOf<ztc::PropertyShape>(second).thickness = 5;
    select({first, second});
    auto& width = part<QSpinBox>("PropertyShapeWidget", "pen_width");
    EXPECT_EQ(width.text(), " ");

    // The blank is the lowest value of the box, so a step down has nowhere to go and must not make
    // a command.
    width.stepDown();
    EXPECT_EQ(stack().count(), 0);
    // One step up from the blank gives 0, the smallest real width, and it goes to both shapes.
    width.stepUp();
    EXPECT_EQ(recordOf<ztc::PropertyShape>(first).thickness, 0);
    EXPECT_EQ(recordOf<ztc::PropertyShape>(second).thickness, 0);
    // This takes the box from 0 back to the blank. The records keep 0 and the count stays at 1, so
    // returning to the blank is no edit.
    width.stepDown();
    EXPECT_EQ(recordOf<ztc::PropertyShape>(first).thickness, 0) << "the blank was stored";
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(recordOf<ztc::PropertyShape>(second).thickness, 5);
}

TEST_F(StylePanels, AClearBorderHidesItsWidthAndStyleUntilAnOpaqueOneIsPicked)
{
    Element* rect = shape("rect");
    // Colours are written as alpha, red, green, blue; the leading 00 makes this one fully
    // transparent.
    recordOf<ztc::PropertyShape>(rect).color = "#00000000";
    select({rect});
    // The fixture does not show the host, so isVisible would be false for every control.
    // isVisibleTo asks whether the control would appear if the host did.
    EXPECT_FALSE(part<QSpinBox>("PropertyShapeWidget", "pen_width").isVisibleTo(&host));
    EXPECT_FALSE(part<QComboBox>("PropertyShapeWidget", "pen_style").isVisibleTo(&host));

    pick("PropertyShapeWidget", "pen_color", "#ff336699");
    EXPECT_EQ(recordOf<ztc::PropertyShape>(rect).color, "#ff336699");
    EXPECT_TRUE(part<QSpinBox>("PropertyShapeWidget", "pen_width").isVisibleTo(&host));
    EXPECT_EQ(stack().count(), 1);
}

TEST_F(StylePanels, ATextBoxsBorderSetToNoColourLosesItsWidthInTheSameStep)
{
    Element* box = shape("text");
    // The reference is read again after undo and redo, so the test relies on commands changing the
    // record in place.
    ztc::PropertyShape& outline = recordOf<ztc::PropertyShape>(box);
    outline.color = "#ffff0000";
    outline.thickness = 2;
    select({box});

    // Transparent white is the popup's "no colour". It takes the width from 2 to 0 within the same
    // command, so one undo brings back both.
    pick("PropertyShapeWidget", "pen_color", "#00ffffff");
    EXPECT_EQ(outline.thickness, 0);
    ASSERT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(outline.color, "#ffff0000");
    EXPECT_EQ(outline.thickness, 2);
    stack().redo();
    EXPECT_EQ(outline.color, "#00ffffff");
    EXPECT_EQ(outline.thickness, 0);

    // Only the popup's "no colour" does so; a colour faded to nothing keeps the width that the author set.
    stack().undo();
    // The alpha is 00 here as well, but the rest is red and not white, so the width stays 2.
    pick("PropertyShapeWidget", "pen_color", "#00ff0000");
    EXPECT_EQ(outline.thickness, 2);
}

TEST_F(StylePanels, TheFirstElementsColourStillReachesTheOthersButAColourAllHaveMakesNoStep)
{
    Element* first = shape("rect");
    Element* second = shape("circle", {200, 0});
    recordOf<ztc::PropertyShape>(first).fillColor = "#ffff0000";
    select({first, second});
    // The first element already has this colour. Comparing the pick with the first element alone
    // would drop the edit and leave the circle unchanged.
    pick("PropertyShapeWidget", "fill_color", "#ffff0000");
    EXPECT_EQ(recordOf<ztc::PropertyShape>(second).fillColor, "#ffff0000");
    EXPECT_EQ(stack().count(), 1);
    // Now both elements have the colour, so the same pick changes nothing and the count stays at
    // 1.
    pick("PropertyShapeWidget", "fill_color", "#ffff0000");
    EXPECT_EQ(stack().count(), 1);
}

TEST_F(StylePanels, OnlyKindsWithCornersShowTheRadius)
{
    // One element with corners in the selection is enough to show the radius; the circle beside it
    // does not hide it.
    select({shape("circle"), shape("roundRect", {200, 0})});
    EXPECT_TRUE(part<QSpinBox>("PropertyShapeWidget", "radius").isVisibleTo(&host));
    select({shape("circle", {0, 200}), shape("star", {200, 200})});
    EXPECT_FALSE(part<QSpinBox>("PropertyShapeWidget", "radius").isVisibleTo(&host));
}

TEST_F(StylePanels, ANumberTypedIntoABoxIsOneEditWhenTypingEnds)
{
    Element* rect = shape("roundRect");
    select({rect});
    auto& radius = part<QSpinBox>("PropertyShapeWidget", "radius");
    radius.selectAll();
    // Typing passes through 2 and 20 before it reaches 200. Applying each value would leave three
    // steps for one number.
    QTest::keyClicks(&radius, QStringLiteral("200"));
    EXPECT_EQ(stack().count(), 0) << "each keystroke was applied";
    QTest::keyClick(&radius, Qt::Key_Return);
    EXPECT_EQ(recordOf<ztc::PropertyShape>(rect).roundRadius, 200);
    EXPECT_EQ(stack().count(), 1);
    radius.stepUp();
    EXPECT_EQ(stack().count(), 2) << "a step is still an edit of its own";
}

TEST_F(StylePanels, LinesOfTwoStylesShowSolidAndAChoiceReachesBoth)
{
    Element* first = shape("line");
    Element* second = shape("line", {0, 100});
    recordOf<ztc::PropertyLineStyle>(second).lineType = ztc::LineType::Dotted;
    select({first, second});
    auto& style = part<QComboBox>("PropertyLineStyleWidget", "pen_style");
    // Mixed line styles show the first entry, solid, instead of an empty box.
    EXPECT_EQ(style.currentIndex(), 0);
    // The spy starts after the selection, so it counts only what the choice causes: one signal,
    // although two lines change.
    QSignalSpy finished(&host, &PageSettingsWidget::settingFinished);
    style.setCurrentIndex(1);
    EXPECT_EQ(recordOf<ztc::PropertyLineStyle>(first).lineType, ztc::LineType::Dashed);
    EXPECT_EQ(recordOf<ztc::PropertyLineStyle>(second).lineType, ztc::LineType::Dashed);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(StylePanels, AWordpadShowsItsFrameAndItsPenWithoutALineStyle)
{
    select({shape("wordpad")});
    EXPECT_TRUE(hasPanel("PropertyShapeWidget"));
    // No record is written beforehand, so 4 is the pen width of a new wordpad.
    EXPECT_EQ(part<QSpinBox>("PropertyPenStyleWidget", "pen_width").value(), 4);
    // The search names no object, so a combo box under any name would make this fail.
    EXPECT_FALSE(host.elementFormatPanel()->findChild<QWidget*>("PropertyPenStyleWidget")->findChild<QComboBox*>());
}

TEST_F(StylePanels, ANewDynamicPanelHidesItsBorderControlsAndItsBackgroundPickIsOneStep)
{
    Element* panel = shape("dynamicPanel");
    select({panel});
    EXPECT_FALSE(part<QSpinBox>("PropertyBackgroundBorderWidget", "pen_width").isVisibleTo(&host));
    QList<int> kinds;
    QObject::connect(layer->elementManager(), &ElementManager::elementChanged, &host,
                     [&kinds](Element*, int kind, int, const QVariant&, void*) { kinds.append(kind); });
    pick("PropertyBackgroundBorderWidget", "fill_color", "#ff123456");
    EXPECT_EQ(recordOf<ztc::PropertyBackgroundBorder>(panel).backgroundColor, "#ff123456");
    // Only the presence of this kind is checked, so other changes announced by the same pick do no
    // harm.
    EXPECT_TRUE(kinds.contains(element_change::BackgroundBorderColor));
    EXPECT_EQ(stack().count(), 1);
}

TEST_F(StylePanels, PicturesBecomeEnlargeableTogetherAndTakeAShadowInOneStep)
{
    Element* first = shape("image");
    Element* second = shape("image", {200, 0});
    recordOf<ztc::PropertyPicture>(first).enlargeable = true;
    select({first, second});
    auto& enlargeable = part<QCheckBox>("PropertyPictureWidget", "enlargeable");
    // One picture has it on and the other off, which shows as unchecked. The click therefore turns
    // it on for both, not off.
    EXPECT_FALSE(enlargeable.isChecked());
    enlargeable.click();
    EXPECT_TRUE(recordOf<ztc::PropertyPicture>(second).enlargeable);
    EXPECT_EQ(stack().count(), 1);

    part<QPushButton>("PropertyPictureWidget", "shadow_roll").click();
    EXPECT_EQ(recordOf<ztc::PropertyPicture>(first).shadow, ztc::PictureShadowType::Roll);
    EXPECT_EQ(recordOf<ztc::PropertyPicture>(second).shadow, ztc::PictureShadowType::Roll);
    // The highlight is a dynamic property on the box around the button, so it can be read without
    // looking at any pixels.
    EXPECT_TRUE(part<QWidget>("PropertyPictureWidget", "box_roll").property("current").toBool());
    stack().undo();
    EXPECT_EQ(recordOf<ztc::PropertyPicture>(first).shadow, ztc::PictureShadowType::None);
    EXPECT_TRUE(part<QWidget>("PropertyPictureWidget", "box_none").property("current").toBool())
        << "the highlight follows the undo";
    EXPECT_FALSE(part<QWidget>("PropertyPictureWidget", "box_roll").property("current").toBool());
}

TEST_F(StylePanels, AudioProgressAndVideoSwitchesReachTheirKindAndFollowUndo)
{
    Element* audio = shape("audio");
    select({audio});
    auto& progress = part<QCheckBox>("PropertyAudioWidget", "checkbox_pgs");
    // A checked box means the standard mode, which a new audio element starts in; unchecking it
    // gives the compact one.
    EXPECT_TRUE(progress.isChecked());
    progress.click();
    EXPECT_EQ(recordOf<ztc::PropertyAudio>(audio).mode, ztc::AudioModeType::Compact);
    stack().undo();
    EXPECT_TRUE(part<QCheckBox>("PropertyAudioWidget", "checkbox_pgs").isChecked());
    EXPECT_EQ(stack().count(), 1) << "the refresh after undo made a step";

    // The player takes the size of its mode in the same step, and undo gives back the size it had.
    audio->setRect(audio->x(), audio->y(), 100, 100);
    progress.click();
    // The undone command is replaced by the new one, so the index goes from 0 to 1. The direct
    // setRect above is not on the stack.
    ASSERT_EQ(stack().index(), 1) << "one step";
    EXPECT_EQ(audio->rect().size(), QSize(60, 60));
    stack().undo();
    // Undo gives back 100 by 100, the size before the edit, and not the standard mode's own 405 by
    // 60.
    EXPECT_EQ(audio->rect().size(), QSize(100, 100));
    EXPECT_EQ(recordOf<ztc::PropertyAudio>(audio).mode, ztc::AudioModeType::Standard);
    stack().redo();
    EXPECT_EQ(audio->rect().size(), QSize(60, 60));
    stack().undo();
    // Two clicks go to compact and back to standard. The second is a new edit, not an undo, so the
    // player takes 405 by 60 and not the earlier 100 by 100.
    part<QCheckBox>("PropertyAudioWidget", "checkbox_pgs").click();
    part<QCheckBox>("PropertyAudioWidget", "checkbox_pgs").click();
    EXPECT_EQ(audio->rect().size(), QSize(405, 60));

    Element* video = shape("video", {0, 300});
    select({video});
    // Each switch is clicked once from its default: flipping starts off and ends on, the control
    // bar starts visible and ends hidden.
    part<QCheckBox>("PropertyVideoWidget", "auto_flip").click();
    part<QCheckBox>("PropertyVideoWidget", "control_bar_visible").click();
    EXPECT_TRUE(recordOf<ztc::PropertyVideo>(video).isAutoFlip);
    EXPECT_FALSE(recordOf<ztc::PropertyVideo>(video).controlBarVisible);
}
