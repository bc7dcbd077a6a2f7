#include "base/widgets/popup_widget.h"
#include "base/widgets/window_fit.h"
#include "tests/support/qt/event_loop.h"

#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using test_support::spinUntil;

TEST(WindowFit, BringsAFrameInsideTheAvailableAreaMovingAndShrinkingNoMoreThanNeeded)
{
    const QRect available(0, 0, 1280, 768);
    const QMargins frame(1, 20, 1, 5);
    const struct
    {
        QRect wanted;
        QRect fitted;
    } cases[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)}, // inside: left as it is
        {QRect(0, 0, 1920, 1050), QRect(1, 20, 1278, 743)},     // saved on a larger screen
        {QRect(600, 400, 800, 600), QRect(479, 163, 800, 600)}, // past the right and bottom edges
        {QRect(-50, -10, 400, 300), QRect(1, 20, 400, 300)},    // its title bar above the screen
        {QRect(1, 20, 1278, 743), QRect(1, 20, 1278, 743)},     // the whole room, exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(ztcb::WindowFit::fitted(c.wanted, frame, available), c.fitted) << c.wanted.x() << "," << c.wanted.y();
    EXPECT_EQ(ztcb::WindowFit::fitted(QRect(200, 50, 900, 900), {}, QRect(1280, 0, 1024, 768)),
              QRect(1280, 0, 900, 768))
        << "on a second screen to the right";
}

TEST(WindowFit, ADialogLargerThanTheScreenShowsWholeOverItsParent)
{
    const ztcb::WindowFit fit;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget parent;
    parent.setGeometry(available.adjusted(100, 100, -100, -100));
    parent.show();
    ASSERT_TRUE(spinUntil([&] { return parent.frameGeometry() != parent.geometry(); })) << "framed";
    QDialog dialog(&parent);
    dialog.setMinimumSize(available.size() + QSize(200, 200));
    dialog.resize(dialog.minimumSize());
    dialog.show();
    EXPECT_TRUE(spinUntil([&] { return available.contains(dialog.frameGeometry()); }))
        << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " " << dialog.frameGeometry().width()
        << "x" << dialog.frameGeometry().height();
    EXPECT_LE(dialog.minimumHeight(), available.height());
}

// A chooser that its owner opens under a button near the screen's foot, as the effects' Add Effect does: every row of
// it in sight, moved up no further than needed.
TEST(WindowFit, APopUpPlacedPastTheScreensFootShowsWhole)
{
    const ztcb::WindowFit fit;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ztcb::PopupWidget popup(nullptr, Qt::Popup);
    popup.resize(200, 300);
    popup.move(available.left() + 100, available.bottom() - 100);
    popup.show();
    EXPECT_TRUE(spinUntil([&] { return available.contains(popup.geometry()); }))
        << popup.geometry().x() << "," << popup.geometry().y();
    EXPECT_EQ(popup.geometry().bottom(), available.bottom());
    EXPECT_EQ(popup.x(), available.left() + 100);
    popup.hide();
}

// As a text box's editor stands on the canvas: a widget that a scene shows, never a window on the screen.
TEST(WindowFit, LeavesAWidgetInsideAGraphicsSceneAsLargeAsItsItem)
{
    const ztcb::WindowFit fit;
    const QSize large = QGuiApplication::primaryScreen()->availableGeometry().size() + QSize(400, 300);
    QGraphicsScene scene;
    auto* widget = new QWidget;
    widget->setMinimumSize(large);
    widget->resize(large);
    QGraphicsProxyWidget* proxy = scene.addWidget(widget);
    EXPECT_EQ(widget->size(), large);
    // A page's items are hidden and shown again as the page leaves the canvas and comes back.
    proxy->hide();
    proxy->show();
    EXPECT_EQ(widget->size(), large);
    EXPECT_EQ(widget->minimumSize(), large);
    EXPECT_EQ(proxy->size(), QSizeF(large));
}

} // namespace
