/*
 * Drives the colour popup as a user would, in a small window with an anchor button and a line
 * edit. A case opens the popup, acts on its fields, cells, slots or window, and compares the
 * colour it holds with the number of selectColor and closeColor signals. The popup deletes itself
 * some time after closing, so it is watched through a guarded pointer and its end is awaited in
 * the event loop. The settings singleton and coursewares made on the spot supply the saved colours
 * and the theme. Drags run in a nested event loop, where a helper object plays the user's hand.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/services/settings/user_settings.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/color/color_list_dialog.h"
#include "editor/widgets/color/color_list_item_widget.h"
#include "editor/widgets/color/color_square.h"
#include "editor/widgets/color/color_sub_frame.h"
#include "editor/widgets/color/color_widget.h"
#include "editor/widgets/color/gradient_slider.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QDataStream>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using test_support::spinUntil;

namespace {

const QList<QString> kTen{"#112233", "#445566", "#778899", "#aabbcc", "#ddeeff",
                          "#102030", "#405060", "#708090", "#a0b0c0", "#d0e0f0"};

// The parent owns the result. An empty theme leaves the colours of a new courseware untouched,
// which is how the cases get one without a theme of its own. In this file type 101 stands for a
// template and 0 for a courseware that may follow one.
Courseware* makeCourseware(QObject* parent, int type, const QList<QString>& theme)
{
    auto* courseware = new Courseware(parent);
    ztcb::CoursewareInfo info;
    info.coursewareType = type;
    courseware->setInfo(info);
    if (!theme.isEmpty())
        courseware->setThemeColors(theme);
    return courseware;
}

} // namespace

class ColorWidgetTest : public testing::Test
{
protected:
    // The settings are a singleton that outlives each case, so they are reset first; otherwise
    // colours saved by one case would fill the slots of the next.
    void SetUp() override
    {
        *UserSettings::instance() = UserSettings();
        window.resize(400, 300);
        anchor = new QPushButton("colour", &window);
        anchor->move(20, 20);
        other = new QLineEdit(&window);
        other->move(20, 200);
        ASSERT_TRUE(test_support::showAndActivate(window));
    }

    /// A popup as the property panels open it.
    ColorWidget* open(const QString& colour = "#000000", Courseware* courseware = nullptr)
    {
        popup = new ColorWidget(anchor, &window, courseware);
        popup->setSelectColor(colour);
        popup->centerTo(anchor, -48);
        popup->activateWindow();
        // EXPECT and not ASSERT, since ASSERT returns without a value and this method has to
        // return the popup.
        EXPECT_TRUE(spinUntil([&] { return popup->isActiveWindow(); }));
        return popup;
    }

    // Returns null for a name that does not exist, and needs an open popup.
    template <class T>
    T* child(const char* name) const
    {
        return popup->findChild<T*>(name);
    }
    QLineEdit* hex() const { return child<QLineEdit>("color_line_edit"); }
    QLineEdit* opacity() const { return child<QLineEdit>("num_degree"); }
    QSlider* opacitySlider() const { return child<QSlider>("slider_rotate"); }
    // Cells count from 1 while themeColors() counts from 0, so cell(1) shows themeColors().at(0).
    // The temporary string behind the name lives until the lookup is done.
    QFrame* cell(int n) const { return child<QFrame>(qPrintable(QString("col_%1").arg(n))); }

    /// Types into a field of the popup and leaves it for the popup itself.
    void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        // Selecting the old text lets the first key replace it. An empty text sends no keys at
        // all, so that case has to clear the field itself.
        field->selectAll();
        if (text.isEmpty())
            field->clear();
        QTest::keyClicks(field, text);
        // Moving the focus finishes the edit, and since it stays within the popup, the popup does
        // not close.
        popup->setFocus();
    }

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }

    QWidget window;
    QPushButton* anchor = nullptr;
    QLineEdit* other = nullptr;
    // Turns null when the popup deletes itself, which the closing cases wait for. After that the
    // child lookups above must not be used until open() is called again.
    QPointer<ColorWidget> popup;
};

TEST_F(ColorWidgetTest, ShowsAColourWithoutReportingIt)
{
    open("#80ff0000");
    // The spy starts after open(), so it is the second setSelectColor() below that shows a colour
    // set by code stays unreported.
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    EXPECT_EQ(hex()->text(), "ff0000");
    // Alpha 0x80 is 128, and 128 / 255 = 50.2 %, shown as 50. The slider works in alpha, so it
    // keeps the full 128.
    EXPECT_EQ(opacity()->text(), "50");
    EXPECT_EQ(opacitySlider()->value(), 128);
    EXPECT_TRUE(child<QFrame>("selFrame")->styleSheet().contains("rgb(255,0,0)"));
    EXPECT_EQ(popup->getSelectColor().alpha(), 128);
    popup->setSelectColor("#808080");
    // Grey has no hue, so the hue slider goes to 0.
    EXPECT_EQ(popup->findChild<GradientSlider*>()->value(), 0);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(popup->size(), QSize(245, 390));
}

TEST_F(ColorWidgetTest, HexTextIsPaddedAndOnlyANewColourReported)
{
    open("#000000");
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    struct Case
    {
        const char* typed;
        const char* colour;
    };
    // Two digits are repeated three times and three digits twice; other short lengths are filled
    // with zeros on the left. Each case differs from the colour before it, so each must report
    // exactly once.
    for (const Case& c : {Case{"f", "00000f"}, Case{"ab", "ababab"}, Case{"abc", "abcabc"}, Case{"1234", "001234"},
                          Case{"12345", "012345"}}) {
        const int before = chosen.count();
        typeInto(hex(), c.typed);
        EXPECT_EQ(hex()->text(), c.colour) << c.typed;
        EXPECT_EQ(popup->getSelectColor().name(), QString("#") + c.colour) << c.typed;
        EXPECT_EQ(chosen.count(), before + 1) << c.typed;
    }
    typeInto(hex(), "012345"); // the current colour again
    EXPECT_EQ(chosen.count(), 5);
}

TEST_F(ColorWidgetTest, TextThatNamesNoColourBringsThePreviousBack)
{
    open("#123456");
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    typeInto(hex(), "12_4");
    EXPECT_EQ(hex()->text(), "123456");
    EXPECT_EQ(popup->getSelectColor(), QColor("#123456"));
    // An empty field also brings the old colour back here, whereas in the theme dialog it turns
    // into black.
    typeInto(hex(), "");
    EXPECT_EQ(hex()->text(), "123456");
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(ColorWidgetTest, LeavingUneditedFieldsKeepsATranslucentColour)
{
    open("#65ff0000"); // alpha 101 shows as 39 %, which would come back as alpha 100
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    // Each field gets and loses the focus without a key typed. If leaving alone were enough to
    // apply the text, the rounded 39 % would replace the alpha.
    for (QLineEdit* field : {hex(), opacity()}) {
        field->setFocus();
        popup->setFocus();
    }
    EXPECT_EQ(popup->getSelectColor().alpha(), 101);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(popup->isVisible());

    opacity()->setFocus();
    // Return on an unedited field closes the popup but has nothing to report.
    QTest::keyClick(opacity(), Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 0);
    ASSERT_TRUE(spinUntil([&] { return popup.isNull(); }));
}

TEST_F(ColorWidgetTest, OpacityTypedInPercentAndSlidInAlpha)
{
    open("#ff0000");
    // Percent is turned into alpha by rounding up: 1 % is 2.55 and becomes 3, 50 % is 127.5 and
    // becomes 128. Anything above 100 ends at 255, and an empty field counts as 0.
    for (const auto& [typed, alpha] :
         std::vector<std::pair<QString, int>>{{"1", 3}, {"50", 128}, {"100", 255}, {"150", 255}, {"", 0}}) {
        typeInto(opacity(), typed);
        EXPECT_EQ(popup->getSelectColor().alpha(), alpha) << typed.toStdString();
        EXPECT_EQ(opacitySlider()->value(), alpha) << typed.toStdString();
    }
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    opacitySlider()->setValue(230);
    // 230 / 255 is 90.2 %, shown as 90.
    EXPECT_EQ(opacity()->text(), "90");
    EXPECT_EQ(popup->getSelectColor().alpha(), 230);
    EXPECT_EQ(chosen.count(), 1);
}

// The usual text colour is the popup's own: its swatch and its theme cell stand out by a light edge.
TEST_F(ColorWidgetTest, ADarkColoursChipsStandOutFromThePopup)
{
    ASSERT_TRUE(useEditorStyle());
    open("#333333");
    ASSERT_TRUE(cell(2)->styleSheet().contains("#333333")) << "the built-in theme's second colour";
    const QImage shown = test_support::grab(*popup, "color_popup_dark");
    for (QFrame* chip : {child<QFrame>("selFrame"), cell(2)}) {
        // The image is that of the whole popup, so the chip's place has to be mapped into the
        // popup's coordinates.
        const QRect place(chip->mapTo(popup, QPoint()), chip->size());
        const QColor edge = shown.pixelColor(place.left(), place.center().y());
        const QColor inside = shown.pixelColor(place.center());
        // Two pixels to the left of the chip lies the popup's own background. The edge is compared
        // with that rather than with a fixed colour, because standing out from it is what counts.
        const QColor beside = shown.pixelColor(place.left() - 2, place.center().y());
        EXPECT_TRUE(test_support::isNear(inside, QColor("#333333"))) << chip->objectName().toStdString();
        EXPECT_GT(edge.lightness() - beside.lightness(), 60) << chip->objectName().toStdString();
    }
}

TEST_F(ColorWidgetTest, PaletteCellsSelectAndMoveTheirBorder)
{
    open("#000000");
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    click(cell(3));
    EXPECT_EQ(popup->getSelectColor(), QColor("#39c51d"));
    EXPECT_TRUE(cell(3)->styleSheet().contains("1px solid #ffffff"));
    EXPECT_EQ(chosen.count(), 1);
    // The colour is already the current one, so a second click on the same cell reports nothing.
    click(cell(3));
    EXPECT_EQ(chosen.count(), 1);

    click(cell(4));
    EXPECT_EQ(popup->getSelectColor(), QColor("#00eab6"));
    // The white border belongs to one cell at a time and has to leave the old cell when another is
    // clicked.
    EXPECT_FALSE(cell(3)->styleSheet().contains("#ffffff;"));
    EXPECT_TRUE(cell(4)->styleSheet().contains("1px solid #ffffff"));

    // Chosen another way, the selected cell's colour can be had again by its click.
    typeInto(hex(), "123456");
    // The cell still has its border from before, yet its click must work because the current
    // colour is now another. That makes four reports: two cells, the typed code and this click.
    click(cell(4));
    EXPECT_EQ(popup->getSelectColor(), QColor("#00eab6"));
    EXPECT_EQ(chosen.count(), 4);
}

// A click of the window system reaches the popup's window before the widget under the pointer, the application's
// filters seeing both; a cell and a saved colour still answer it.
TEST_F(ColorWidgetTest, CellsAndSavedColoursAnswerClicksThroughThePopupsWindow)
{
    open("#000000");
    // Saves the current black, which lands in the last slot, index 8, for the second click below.
    // The spy comes after this step.
    child<QPushButton>("scBtn")->click();
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    const auto clickThroughWindow = [&](QWidget* target) {
        // Sent to the native window handle instead of the widget, so the position is given in the
        // popup's coordinates and Qt itself finds the widget under it.
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, target->mapTo(popup, QPoint(3, 3)));
    };

    clickThroughWindow(cell(3));
    EXPECT_EQ(popup->getSelectColor(), QColor("#39c51d"));
    EXPECT_EQ(chosen.count(), 1);

    clickThroughWindow(popup->collectionSlots().at(8)->colorFrame());
    EXPECT_EQ(popup->getSelectColor(), QColor("#000000"));
    EXPECT_EQ(chosen.count(), 2);
}

TEST_F(ColorWidgetTest, ATemplateShowsTheBuiltInPaletteAndEditsItsOwn)
{
    Courseware* courseware = makeCourseware(&window, 101, {});
    open("#000000", courseware);
    EXPECT_TRUE(child<QPushButton>("settingBtn")->isVisibleTo(popup));
    // Ten base colours in six rows. Index 40 is therefore the first cell of the fifth row.
    EXPECT_EQ(popup->themeColors().size(), 60);
    EXPECT_EQ(popup->themeColors().at(0), "#fefefe");
    // The built-in rows are not computed from the first one: #fefefe darkened by a quarter would
    // be about 190 in each channel, not 153.
    EXPECT_EQ(popup->themeColors().at(40), "#999999");

    // Ten colours are enough, as the other fifty are derived from them. For #112233 the fifth row
    // gets 17 * 0.75 = 12.75, 34 * 0.75 = 25.5 and 51 * 0.75 = 38.25, rounded to 0d, 1a and 26.
    popup->setColors(kTen);
    EXPECT_EQ(popup->themeColors().size(), 60);
    EXPECT_EQ(popup->themeColors().at(9), "#d0e0f0");
    // Row 5 darkens each base colour by a quarter.
    EXPECT_EQ(popup->themeColors().at(40), QColor(0x0d, 0x1a, 0x26).name());
}

TEST_F(ColorWidgetTest, ATemplatesThemeIsEditedInTheDialogWhileThePopupStaysOpen)
{
    Courseware* courseware = makeCourseware(&window, 101, kTen);
    open("#000000", courseware);
    QSignalSpy closing(popup.data(), &ColorWidget::closeColor);
    // A failed ASSERT inside the lambda leaves only the lambda. This flag is set at its very end,
    // so the case itself can tell whether the edit ran through.
    bool edited = false;
    // The dialog runs modally: it is edited from inside its loop.
    QTimer::singleShot(0, popup.data(), [&] {
        auto* dialog = qobject_cast<ColorListDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QCoreApplication::translate("ColorWidget", "Edit theme colors"));
        EXPECT_EQ(popup->mode(), ColorWidget::ThemeEditMode);
        auto* first = dialog->findChildren<ColorListItemWidget*>().at(0)->findChild<QLineEdit*>();
        first->setFocus();
        first->selectAll();
        QTest::keyClicks(first, "ff0000");
        QTest::keyClick(first, Qt::Key_Return);
        // Confirming ends the modal loop and lets the click on the settings button return.
        dialog->findChildren<QPushButton*>("normal").at(0)->click();
        edited = true;
    });
    // Blocks until the dialog is closed, which is why the timer has to be set up beforehand.
    child<QPushButton>("settingBtn")->click();
    ASSERT_TRUE(edited);
    EXPECT_EQ(popup->mode(), ColorWidget::NormalMode);
    QList<QString> expected = kTen;
    expected[0] = "#ff0000";
    // The confirmed theme must arrive in three places: the courseware, the first row of the
    // popup's list and the cell on screen.
    EXPECT_EQ(courseware->themeColors(), expected);
    EXPECT_EQ(popup->themeColors().mid(0, 10), expected);
    EXPECT_TRUE(cell(1)->styleSheet().contains("#ff0000"));
    // The dialog takes the activation away from the popup, and that must not count as leaving it.
    EXPECT_EQ(closing.count(), 0);
    ASSERT_FALSE(popup.isNull());
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(ColorWidgetTest, ACoursewareShowsItsTemplatesThemeAndNoSettings)
{
    Courseware* templateCourseware = makeCourseware(&window, 101, kTen);
    Courseware* courseware = makeCourseware(&window, 0, {});
    // The courseware has no theme of its own, so the colours can only come from the template
    // linked here, and they cannot be edited from this popup.
    courseware->setTemplateCourseware(templateCourseware);
    open("#000000", courseware);
    EXPECT_FALSE(child<QPushButton>("settingBtn")->isVisibleTo(popup));
    EXPECT_EQ(popup->themeColors().mid(0, 10), kTen);
    popup->close();

    Courseware* short_ = makeCourseware(&window, 101, {"#ff0000", "#00ff00"});
    open("#000000", short_);
    EXPECT_EQ(popup->themeColors().size(), 60); // the built-in table stands in for a short list
    EXPECT_EQ(popup->themeColors().at(0), "#fefefe");
}

TEST_F(ColorWidgetTest, APressOnTheAnchorClosesWithoutReachingIt)
{
    open();
    QSignalSpy closing(popup.data(), &ColorWidget::closeColor);
    QSignalSpy pressed(anchor, &QPushButton::pressed);
    // The popup sees the press before the anchor does. If it let the press through, the anchor's
    // handler would open the popup again right after it had closed.
    QTest::mouseClick(anchor, Qt::LeftButton);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(pressed.count(), 0);
    ASSERT_TRUE(spinUntil([&] { return popup.isNull(); }));
}

TEST_F(ColorWidgetTest, APressOnTheButtonInsideAFrameAnchorClosesToo)
{
    auto* frame = new ColorFillFrame(&window);
    frame->move(20, 100);
    frame->show();
    // Built by hand because open() ties the popup to the plain button.
    popup = new ColorWidget(frame, &window);
    popup->setSelectColor("#000000");
    popup->centerTo(frame, -48);
    ASSERT_TRUE(spinUntil([&] { return popup->isActiveWindow(); }));
    QSignalSpy closing(popup.data(), &ColorWidget::closeColor);
    QSignalSpy clicked(frame, &ColorFillFrame::clicked);
    // The press lands on a child of the anchor, not on the anchor itself, so comparing the pressed
    // widget with the anchor alone would miss it.
    QTest::mouseClick(frame->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(clicked.count(), 0); // the panel does not open the popup again
    ASSERT_TRUE(spinUntil([&] { return popup.isNull(); }));
}

TEST_F(ColorWidgetTest, EscapeClosesWithCloseColorAndReturnWithout)
{
    open();
    QSignalSpy closing(popup.data(), &ColorWidget::closeColor);
    QTest::keyClick(popup.data(), Qt::Key_Escape);
    EXPECT_EQ(closing.count(), 1);
    // The signal comes at once, the deletion only when the event loop runs. The wait keeps the
    // second half from starting with the old popup still alive.
    ASSERT_TRUE(spinUntil([&] { return popup.isNull(); }));

    open();
    // New spies are needed, as the earlier one was attached to the popup that is now gone.
    QSignalSpy quiet(popup.data(), &ColorWidget::closeColor);
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    hex()->setFocus();
    hex()->selectAll();
    QTest::keyClicks(hex(), "ff8800");
    // Return applies the typed colour and closes in one go: one selectColor and no closeColor, so
    // a listener can tell a choice from a dismissal.
    QTest::keyClick(hex(), Qt::Key_Return);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(quiet.count(), 0);
    ASSERT_TRUE(spinUntil([&] { return popup.isNull(); }));
}

TEST_F(ColorWidgetTest, PlacementKeepsInsideTheRightAndBottomEdges)
{
    open();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Brings the anchor so close to the corner that a popup of 245 by 390 fits neither to the
    // right nor below.
    window.move(screen.right() - 60, screen.bottom() - 80);
    // A window manager may move the window later or adjust the position, hence the wait and the
    // loose bound.
    ASSERT_TRUE(spinUntil([&] { return window.geometry().right() > screen.right() - 100; }));
    popup->centerTo(anchor, -48);
    // Ten pixels stay free at the right edge: with a width of 245 the popup starts 255 pixels left
    // of it.
    EXPECT_EQ(popup->x(), screen.right() - popup->width() - 10);
    const QPoint bottom = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    // The popup goes above the anchor: the anchor's bottom less its height is its top edge, and
    // there the popup ends.
    EXPECT_EQ(popup->y(), bottom.y() - popup->height() - anchor->height());
}

TEST_F(ColorWidgetTest, MoreColoursTogglesTheSizeAndKeepsTheShadow)
{
    open();
    child<QPushButton>("hideBtn")->click();
    EXPECT_EQ(popup->size(), QSize(245, 615));
    EXPECT_TRUE(child<QFrame>("more_main_frame")->isVisibleTo(popup));
    child<QPushButton>("hideBtn")->click();
    EXPECT_EQ(popup->size(), QSize(245, 390));
    // Changing the size must not lose the background image that draws the shadow.
    EXPECT_TRUE(popup->styleSheet().contains("window_shadow_black_bg.png"));
}

TEST_F(ColorWidgetTest, CollectionColoursFillFromTheLeftAndSurviveARestart)
{
    open("#ff0000");
    auto* add = child<QPushButton>("scBtn");
    add->click();
    QStringList stored = UserSettings::instance()->collectionColors;
    // The stored list has nine entries, one per slot, with an empty string for each empty slot, so
    // an index in the list is also a slot's number.
    ASSERT_EQ(stored.size(), 9);
    EXPECT_EQ(stored.mid(0, 8), QStringList({"", "", "", "", "", "", "", ""}));
    // Saved colours are written with their alpha first: #ffff0000 is opaque red.
    EXPECT_EQ(stored.at(8), "#ffff0000");

    typeInto(hex(), "00ff00");
    add->click();
    stored = UserSettings::instance()->collectionColors;
    // A new colour takes the last slot and pushes the earlier one a place to the left.
    EXPECT_EQ(stored.at(7), "#ffff0000");
    EXPECT_EQ(stored.at(8), "#ff00ff00");

    // A separate object read from the stored settings shows that adding a colour also writes it
    // out, and does not just change the singleton.
    UserSettings nextRun;
    nextRun.load();
    EXPECT_EQ(nextRun.collectionColors, stored);

    // A click on a saved colour chooses it, opaque.
    popup->setSelectColor("#80123456");
    // The current colour has just been made translucent, so an alpha left over from it would show
    // in the comparison below.
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    click(popup->collectionSlots().at(7)->colorFrame());
    EXPECT_EQ(popup->getSelectColor(), QColor("#ff0000"));
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(ColorWidgetTest, AddingShiftsTheColoursLeftOfTheFirstGap)
{
    UserSettings::instance()->collectionColors =
        QStringList{"", "", "", "#ff000003", "#ff000004", "#ff000005", "#ff000006", "#ff000007", "#ff000008"};
    open("#ffffff");
    // The nearest gap seen from the right is index 2. The colours at 3 to 8 each move one place
    // left into it, the new white takes index 8, and the gaps at 0 and 1 remain.
    child<QPushButton>("scBtn")->click();
    EXPECT_EQ(UserSettings::instance()->collectionColors,
              (QStringList{"", "", "#ff000003", "#ff000004", "#ff000005", "#ff000006", "#ff000007", "#ff000008",
                           "#ffffffff"}));
}

TEST_F(ColorWidgetTest, EscapeDuringAPickRestoresTheColour)
{
    open("#123456");
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    child<QPushButton>("absorbBtn")->click();
    EXPECT_EQ(popup->mode(), ColorWidget::AbsorbMode);
    // The override cursor applies to the whole application, so the pick has to remove it again, as
    // checked at the end.
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    QFocusEvent focusOut(QEvent::FocusOut);
    // Sent by hand: losing the focus is normal while the user points at other windows.
    QCoreApplication::sendEvent(popup.data(), &focusOut);
    EXPECT_TRUE(popup->isVisible()); // picking keeps it open

    // During a pick Escape ends the pick and leaves the popup open; the next Escape would be an
    // ordinary one.
    QTest::keyClick(popup.data(), Qt::Key_Escape);
    EXPECT_EQ(popup->mode(), ColorWidget::NormalMode);
    EXPECT_EQ(popup->getSelectColor(), QColor("#123456"));
    // The whole pick, from its start to its cancelling, comes out as a single report.
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(ColorWidgetTest, APickedScreenColourIsTaken)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "this platform cannot read the screen";
    window.setStyleSheet("QWidget { background: #39c51d; }");
    open("#123456");
    const QPoint beside(popup->geometry().right() + 40, window.mapToGlobal(QPoint(0, 150)).y()); // not under the popup
    // Guards the geometry assumed above: the point has to lie on the green window and not on the
    // desktop behind it.
    ASSERT_TRUE(window.geometry().contains(beside));
    QCursor::setPos(beside);
    ASSERT_TRUE(spinUntil([&] { return QCursor::pos() == beside; }));
    // Starting the pick already reads the pixel under the pointer, before any mouse move.
    child<QPushButton>("absorbBtn")->click();
    EXPECT_TRUE(test_support::isNear(popup->getSelectColor(), QColor("#39c51d"), 2))
        << popup->getSelectColor().name().toStdString();
    // Return keeps the picked colour, where Escape would have put #123456 back.
    QTest::keyClick(popup.data(), Qt::Key_Return);
    EXPECT_EQ(popup->mode(), ColorWidget::NormalMode);
    EXPECT_TRUE(test_support::isNear(popup->getSelectColor(), QColor("#39c51d"), 2));
}

TEST_F(ColorWidgetTest, WhilePickingElsewhereTheSwatchShowsTheColourThatWillBeTaken)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "this platform cannot read the screen";
    window.setStyleSheet("QWidget { background: #39c51d; } QFrame#red { background: #fa0f1d; }");
    open("#123456");
    // The picker reads the pixel right of and above the pointer; a red spot lies left of and below it.
    const QPoint spot(popup->geometry().right() + 40, window.mapToGlobal(QPoint(0, 150)).y());
    auto* red = new QFrame(&window);
    red->setObjectName("red");
    red->setGeometry(QRect(window.mapFromGlobal(spot), QSize(8, 8)));
    red->show();
    const auto screenAt = [](const QPoint& p) {
        return QColor(QGuiApplication::primaryScreen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixel(0, 0));
    };
    // Waits until the red has really reached the screen. Otherwise the pick could read green
    // simply because the spot was not painted yet.
    ASSERT_TRUE(spinUntil([&] { return test_support::isNear(screenAt(spot + QPoint(2, 2)), QColor("#fa0f1d"), 2); }));

    child<QPushButton>("absorbBtn")->click();
    // With the picker's offset of (1, -2) the pixel read is spot + (12, -6), clear of the red
    // square, which spans 0 to 7 in both directions.
    const QPoint pointer = spot + QPoint(11, -4);
    // While picking the popup holds the mouse: every move reaches it, wherever the pointer is.
    QMouseEvent move(QEvent::MouseMove, popup->mapFromGlobal(pointer), pointer, Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(popup.data(), &move);
    EXPECT_TRUE(test_support::isNear(popup->getSelectColor(), QColor("#39c51d"), 2))
        << popup->getSelectColor().name().toStdString();
    EXPECT_EQ(hex()->text(), popup->getSelectColor().name().mid(1));
    // Leaves the pick mode, so that the mouse and the application's cursor are free again before
    // the fixture is torn down.
    QTest::keyClick(popup.data(), Qt::Key_Escape);
}

namespace {

/// Carries out, from inside the drag's own event loop, what the user's hand does: moves over `target` until it
/// sees the drag enter it, then drops there, or presses Escape when `cancel` is set.
class DragHand : public QObject
{
public:
    // Has to exist before the drag starts, because the event that starts it does not return until
    // the drag is over. The timer keeps ticking inside that nested loop and drives step().
    DragHand(QWidget* target, bool cancel)
        : m_target(target)
        , m_cancel(cancel)
    {
        target->installEventFilter(this);
        connect(&m_tick, &QTimer::timeout, this, &DragHand::step);
        m_tick.start(10);
    }

    QPoint hotSpot;
    QString payload;

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Remembers that the drag has arrived once, and returns false so that the target still
        // handles the event itself.
        m_entered = m_entered || event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
        return false;
    }

    void step()
    {
        // The drag object is looked up below the target's window, so source and target must share
        // that window. An empty payload means it has not been read yet, which limits the reading
        // to the first success.
        if (auto* drag = m_target->window()->findChild<QDrag*>(); drag && payload.isEmpty()) {
            hotSpot = drag->hotSpot();
            QByteArray data = drag->mimeData()->data(ColorSubFrame::kMimeType);
            QDataStream stream(&data, QIODevice::ReadOnly);
            stream >> payload;
        }
        const QPoint over = m_target->mapToGlobal(m_target->rect().center());
        // Also ends a drag that never enters the target: after 500 ticks of 10 ms, about five
        // seconds, Escape is pressed so that the case fails instead of hanging. A cancelling hand
        // has read the payload just above before it gets here.
        if (m_cancel || ++m_steps > 500) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(m_target, &escape);
        } else if (!m_entered) {
            QMouseEvent move(QEvent::MouseMove, m_target->rect().center(), over, Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(m_target, &move);
        } else {
            QMouseEvent release(QEvent::MouseButtonRelease, m_target->rect().center(), over, Qt::LeftButton, {}, {});
            QCoreApplication::sendEvent(m_target, &release);
        }
    }

    QWidget* m_target;
    bool m_cancel;
    bool m_entered = false;
    int m_steps = 0;
    QTimer m_tick;
};

} // namespace

TEST_F(ColorWidgetTest, ACellDraggedOntoASlotFillsItAndTheSlotsAreSaved)
{
    // A list of five entries serves as a marker: saving writes nine, so a size of still 5 shows
    // that nothing has been saved.
    UserSettings::instance()->collectionColors = QStringList{"", "", "", "", "#ff000004"};
    open("#000000");
    ColorSubFrame* target = popup->collectionSlots().at(4);
    QFrame* source = cell(3);
    QTest::mousePress(source, Qt::LeftButton, {}, QPoint(5, 6));
    // One pixel of movement is no drag yet.
    QMouseEvent nudge(QEvent::MouseMove, QPoint(6, 6), source->mapToGlobal(QPoint(6, 6)), Qt::NoButton, Qt::LeftButton,
                      {});
    QCoreApplication::sendEvent(source, &nudge);
    EXPECT_EQ(UserSettings::instance()->collectionColors.size(), 5);

    DragHand hand(target, false);
    // From (5, 6) to (6, 7) is one pixel in each direction, two in all, which is enough to start
    // the drag, while the single pixel of the nudge was not.
    QMouseEvent start(QEvent::MouseMove, QPoint(6, 7), source->mapToGlobal(QPoint(6, 7)), Qt::NoButton, Qt::LeftButton,
                      {});
    QCoreApplication::sendEvent(source, &start); // runs the drag until the hand drops it
    EXPECT_EQ(hand.payload, "#39c51d");
    // A cell is held at the point where it was pressed.
    EXPECT_EQ(hand.hotSpot, QPoint(5, 6));
    EXPECT_EQ(target->color(), QColor("#39c51d"));
    const QStringList stored = UserSettings::instance()->collectionColors;
    ASSERT_EQ(stored.size(), 9);
    // The dropped colour replaces the one in its own slot. Nothing shifts, unlike with the add
    // button, so the other eight stay empty.
    EXPECT_EQ(stored.at(4), "#ff39c51d");
    EXPECT_EQ(stored.count(""), 8);
    UserSettings nextRun;
    nextRun.load();
    EXPECT_EQ(nextRun.collectionColors, stored);
}

TEST_F(ColorWidgetTest, TheSwatchDragsItsColourWithoutAlphaAndACancelledDragStillSaves)
{
    open("#80ff8800");
    ColorSubFrame* target = popup->collectionSlots().at(0);
    QFrame* swatch = child<QFrame>("selFrame");
    QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(3, 3));
    DragHand hand(target, true);
    QMouseEvent start(QEvent::MouseMove, QPoint(4, 4), swatch->mapToGlobal(QPoint(4, 4)), Qt::NoButton, Qt::LeftButton,
                      {});
    QCoreApplication::sendEvent(swatch, &start);
    // The payload names the colour without its alpha, so the translucent swatch is dragged as
    // plain #ff8800.
    EXPECT_EQ(hand.payload, "#ff8800");
    // Unlike a cell, the swatch uses a fixed hot spot, whatever point was pressed.
    EXPECT_EQ(hand.hotSpot, QPoint(8, 8));
    EXPECT_FALSE(target->hasColor());
    // The slots are written out even after a cancelled drag, as nine empty entries. The null
    // strings built here compare equal to empty ones.
    EXPECT_EQ(UserSettings::instance()->collectionColors, QStringList(QVector<QString>(9).toList()));
}

namespace {

// Makes the protected handler public, so that a drop can be delivered without running a drag.
struct DropTarget : ColorSubFrame
{
    using ColorSubFrame::dropEvent;
};

} // namespace

TEST(ColorSubFrameTest, ADropReplacesTheSlotsColour)
{
    DropTarget slot;
    EXPECT_EQ(slot.objectName(), "color_frame");
    EXPECT_TRUE(slot.colorFrame()->objectName().isEmpty());
    QByteArray payload;
    {
        // The payload is a string in QDataStream's format, the same that DragHand reads. The
        // stream lives in its own block and is finished before the bytes are used.
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream << QString("#39c51d");
    }
    QMimeData mime;
    mime.setData(ColorSubFrame::kMimeType, payload);
    QDropEvent drop(QPointF(4, 4), Qt::MoveAction, &mime, Qt::LeftButton, {});
    slot.dropEvent(&drop);
    EXPECT_TRUE(slot.hasColor());
    EXPECT_EQ(slot.color(), QColor("#39c51d"));
    // The inner frame is named after its colour and has no name while the slot is empty, so the
    // name must change with each drop.
    EXPECT_EQ(slot.colorFrame()->objectName(), "scColor_#39c51d");
    EXPECT_TRUE(slot.styleSheet().contains("color_scs_bg.png"));
}

TEST(ColorWidgetLookTest, ThePopupUnderTheEditorsStyle)
{
    // The style is set before the popup is created, as the images are meant to show it. Apart from
    // the preconditions nothing is asserted here: the result is the two images.
    ASSERT_TRUE(useEditorStyle());
    *UserSettings::instance() = UserSettings();
    // Six gaps, two opaque colours and a translucent one, so that the image shows the different
    // looks of a slot.
    UserSettings::instance()->collectionColors =
        QStringList{"", "", "", "", "", "", "#ff2873f4", "#80fa0f1d", "#ff39c51d"};
    QWidget window;
    window.resize(300, 700);
    auto* anchor = new QPushButton("colour", &window);
    ASSERT_TRUE(test_support::showAndActivate(window));
    // A template's popup, which has every control.
    auto* popup = new ColorWidget(anchor, &window, makeCourseware(&window, 101, {}));
    popup->setSelectColor("#2873f4");
    popup->centerTo(anchor, 0);
    ASSERT_TRUE(spinUntil([&] { return popup->isVisible(); }));
    QTest::mouseClick(popup->findChild<QFrame*>("col_6"), Qt::LeftButton, {}, QPoint(3, 3)); // the selected look
    test_support::grab(*popup, "color_widget");
    popup->findChild<QPushButton*>("hideBtn")->click();
    test_support::grab(*popup, "color_widget_more");
    popup->close();
}

TEST_F(ColorWidgetTest, PickingOnTheSquareChoosesAnOpaqueColour)
{
    open("#80ff0000");
    // The square belongs to the larger layout, which has to be open before it can be pressed.
    child<QPushButton>("hideBtn")->click();
    auto* square = popup->findChild<ColorSquare*>();
    ASSERT_TRUE(square);
    QSignalSpy chosen(popup.data(), &ColorWidget::selectColor);
    const QPoint centre(square->width() / 2, square->height() / 2);
    QTest::mousePress(square, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(square, Qt::LeftButton, {}, centre);
    // Press and release may each report, so only a lower bound is checked.
    ASSERT_GE(chosen.count(), 1);
    // Compared as RGBA values, because QColor's equality also takes the colour model into account
    // and the square may hold its colour as HSV.
    EXPECT_EQ(popup->getSelectColor().rgba(), square->color().toRgb().rgba());
    EXPECT_EQ(popup->getSelectColor().alpha(), 255);
    // The popup was opened at 50 %, so 100 shows that a pick on the square resets the opacity as
    // well.
    EXPECT_EQ(opacity()->text(), "100");
    EXPECT_EQ(hex()->text(), square->color().name().mid(1));
}
