// The kit's pop-ups as the screen shows them. Without a compositor the translucent parts of a window show black, so
// each pop-up must paint, or cut away, all of its window.

#include "editor/services/fonts/font_settings.h"
#include "editor/widgets/color/color_widget.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/edits/scale_edit.h"
#include "editor/widgets/fonts/font_combo_box.h"
#include "editor/widgets/fonts/font_series_combo_box.h"
#include "editor/widgets/text/menu.h"
#include "editor/widgets/views/tooltip_widget.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using test_support::spinUntil;

namespace {

// Judges the brightest channel, so a dark but coloured pixel such as (0, 0, 40) doesn't count as
// black.
bool isBlack(const QColor& colour)
{
    return qMax(colour.red(), qMax(colour.green(), colour.blue())) < 12;
}

/// What the screen shows of the window now.
QImage screenOf(const QWidget& window)
{
    const QRect area = window.frameGeometry();
    // Window 0 means the whole screen, so the grab holds whatever lies on top in that area, not
    // just this window's own painting.
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

/// The pixels one in from the window's edges: where a translucent margin would show.
QList<QPoint> rim(const QSize& size)
{
    // The four corner points come up in both loops, so a black corner counts twice: a 10 x 10
    // window gives 32 points, 28 of them distinct.
    QList<QPoint> points;
    for (int x = 1; x < size.width() - 1; ++x)
        points << QPoint(x, 1) << QPoint(x, size.height() - 2);
    for (int y = 1; y < size.height() - 1; ++y)
        points << QPoint(1, y) << QPoint(size.width() - 2, y);
    return points;
}

} // namespace

// Each test opens a pop-up over a shown window and hands it to expectPaintedToTheEdges(), which
// compares the screen with the pop-up's own rendering. The screen lags behind the widget, so that
// check polls instead of looking once.
class PopupsOnScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a failed assert in SetUp() keeps the test's body from running.
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "this platform cannot read the screen";
        ASSERT_TRUE(useEditorStyle());
        window.resize(720, 720);
        anchor = new QPushButton("Colour", &window);
        anchor->move(40, 40);
        ASSERT_TRUE(test_support::showAndActivate(window));
    }

    /// Waits until the pop-up is on the screen as it paints itself, then checks its rim.
    void expectPaintedToTheEdges(QWidget& popup, const QString& name)
    {
        // The window handle is null until the native window exists. A failed assert leaves only
        // this helper; the calling test goes on.
        ASSERT_TRUE(spinUntil([&] { return popup.windowHandle() && popup.windowHandle()->isExposed(); }))
            << name.toStdString();
        // The pop-up's own rendering is the reference: its size and middle pixel tell when the
        // screen has caught up.
        const QImage rendered = test_support::grab(popup);
        const QPoint inside(rendered.width() / 2, rendered.height() / 2);
        QImage shown;
        int black = 0;
        QPoint firstBlack;
        // The rim is judged once the screen shows the pop-up's own content.
        const bool settled = spinUntil([&] {
            shown = screenOf(popup);
            if (shown.size() != rendered.size()
                || !test_support::isNear(shown.pixelColor(inside), rendered.pixelColor(inside), 2))
                return false;
            // Counted afresh on every poll, so the failure message tells of the last picture
            // judged.
            black = 0;
            // The count goes up for every black pixel, but only the first one's place is kept.
            for (const QPoint& point : rim(shown.size()))
                if (isBlack(shown.pixelColor(point)) && black++ == 0)
                    firstBlack = point;
            return black == 0;
        });
        // Saved before the verdict, so a failing pop-up leaves its picture too.
        const QString folder = qEnvironmentVariable("VELBOR_SCREENSHOTS");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            shown.save(QDir(folder).filePath("screen_" + name + ".png"));
        EXPECT_TRUE(settled) << name.toStdString() << ": " << black << " black pixels at the edges, the first at ("
                             << firstBlack.x() << ", " << firstBlack.y() << "), or the screen never showed it";
    }

    QDialog window;
    QPushButton* anchor = nullptr;
};

TEST_F(PopupsOnScreenTest, TheColourPopupCollapsedAndExpanded)
{
    auto* popup = new ColorWidget(anchor, &window);
    popup->setSelectColor("#2873f4");
    popup->centerTo(anchor, -48);
    expectPaintedToTheEdges(*popup, "color_widget");
    // The click changes the pop-up's state, and the second check takes a new reference and a new
    // rim from it.
    popup->findChild<QPushButton*>("hideBtn")->click();
    expectPaintedToTheEdges(*popup, "color_widget_more");
    popup->close();
}

TEST_F(PopupsOnScreenTest, TheSelectionComboList)
{
    auto* combo = new ComboSelection(&window);
    combo->setGeometry(40, 100, 180, 26);
    combo->show();
    for (const char* text : {"Fade in", "Fly in", "- Child element", "Zoom"})
        combo->addItem(text);
    combo->setCurrentIndex(1);
    // The list opens at a global point, here the combo's lower left corner.
    combo->showPopup(combo->mapToGlobal(QPoint(0, combo->height())));
    expectPaintedToTheEdges(*combo->findChild<QFrame*>("drop_list_container"), "combo_selection");
}

TEST_F(PopupsOnScreenTest, TheFontPickers)
{
    auto* series = new FontSeriesComboBox(&window);
    // The loop variable must stay a reference: the combo keeps its address, and a copy would be
    // gone after each turn.
    for (LanguageFont& group : FontSettings::instance()->languageFonts)
        series->languageFonts.append(&group);
    series->setGeometry(40, 100, 220, 26);
    series->show();
    series->setFontFamily("Velbor Sans");
    series->showPopup();
    expectPaintedToTheEdges(*series->findChild<QFrame*>("font_series_popup"), "font_series_popup");
    // Hidden before the next picker opens, as a screen grab would also show a pop-up left lying
    // over it.
    series->findChild<QFrame*>("font_series_popup")->hide();

    // Lives on the stack although the window is its parent: it is destroyed first and takes itself
    // off the window's children.
    FontComboBox weights(&window);
    weights.setGeometry(40, 140, 140, 26);
    weights.show();
    for (FontInfo& font : FontSettings::instance()->fontSeries("Velbor Sans")->list)
        weights.fonts.append(&font);
    weights.setWeight("Default");
    weights.showPopup();
    expectPaintedToTheEdges(*weights.popup(), "font_combo_popup");
    weights.popup()->hide();
}

TEST_F(PopupsOnScreenTest, TheSyntaxErrorBubbleAndThePasteMenu)
{
    TooltipWidget tip("Syntax Error", TooltipWidget::SyntaxError);
    tip.move(window.mapToGlobal(QPoint(60, 200)));
    tip.show();
    expectPaintedToTheEdges(tip, "tooltip");
    tip.close();

    Menu menu;
    menu.addAction("Cut");
    menu.addAction("Copy");
    menu.addPasteFormatTextAction(true);
    // Unlike exec(), popup() returns at once, so the check can simply follow it.
    menu.popup(window.mapToGlobal(QPoint(60, 300)));
    expectPaintedToTheEdges(menu, "paste_menu");
    menu.close();
}

TEST_F(PopupsOnScreenTest, TheZoomPresets)
{
    auto* zoom = new ScaleEdit(&window);
    zoom->move(40, 100);
    zoom->show();
    zoom->setScales({25, 50, 75, 100, 150, 200});
    zoom->setScale(75);
    // Set only from within the menu's loop, so it proves that the callback found the menu and ran
    // to its check before click() returned.
    bool shown = false;
    // The menu runs modally: it is looked at from inside its loop.
    QTimer::singleShot(0, zoom, [&] {
        auto* menu = zoom->findChild<QMenu*>("more_scale");
        ASSERT_TRUE(menu);
        expectPaintedToTheEdges(*menu, "scale_edit_menu");
        shown = true;
        // Closing the menu ends its loop and lets the click() below return; without it the test
        // would hang.
        menu->close();
    });
    // Blocks until the menu closes, which keeps the locals that the callback captured by reference
    // alive. The timer must be set before it.
    zoom->findChild<QPushButton*>("more_scale")->click();
    EXPECT_TRUE(shown);
}
