/*
 * Sends wheel, mouse and drag events to an ImageViewer and checks its zoom label, image rectangle,
 * cursor and grabbed pixels. The fixture loads a white picture larger than the viewer, so there is
 * room to pan from the start, and a red square in it serves as a landmark. Controls are found by
 * object name, so these cases depend on the names set in the widget. Slider is checked separately,
 * by the value that a click at a given position yields.
 */
#include "base/widgets/image_viewer.h"

#include "base/widgets/image_tool_bar.h"
#include "base/widgets/slider.h"
#include "tests/base/styled_test.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTest>

using namespace ztcb;
using namespace test_support;

namespace {

class ImageViewing : public StyledTest
{
protected:
    void SetUp() override
    {
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The temporary painter ends with this statement, so nothing is painting on the image when
        // the viewer gets it.
        QPainter(&image).fillRect(kRedSpot, Qt::red);

        // Away from the pointer, which would count as activity.
        m_window.setGeometry(0, 0, 500, 340);
        m_viewer->resize(500, 340);
        m_viewer->loadImage(image, "picture");
        ASSERT_TRUE(showAndActivate(m_window));
    }

    QWidget* control(const char* name) const { return m_viewer->findChild<QWidget*>(name); }
    QString zoomText() const { return m_viewer->findChild<QLabel*>("text")->text(); }

    void wheel(const QPoint& pos, int notches, Qt::KeyboardModifiers modifiers = {})
    {
        QWheelEvent event(pos, m_viewer->mapToGlobal(pos), {}, {0, 120 * notches}, {}, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(m_viewer, &event);
    }

    static constexpr QRect kRedSpot{246, 226, 8, 8};
    QWidget m_window;
    QPointer<ImageViewer> m_viewer = new ImageViewer(&m_window);
};

using Sliding = StyledTest;

} // namespace

TEST_F(ImageViewing, TheWheelZoomsAroundThePointer)
{
    // The red square's centre in viewer coordinates. The square is only 8 pixels wide, so zooming
    // around another point would slide it from under this pixel.
    const QPoint spot = (m_viewer->imageRect().topLeft() + kRedSpot.center()).toPoint();
    // Zoom carries over between steps: 100 + 10, + 5 with Shift, + 20 with Control, - 10 with
    // both; 20 notches stop at 200%.
    const std::tuple<int, Qt::KeyboardModifiers, const char*> steps[] = {
        {1, {}, "110%"},
        {1, Qt::ShiftModifier, "115%"},
        {1, Qt::ControlModifier, "135%"},
        {-1, Qt::ShiftModifier | Qt::ControlModifier, "125%"},
        {20, {}, "200%"},
    };
    for (const auto& [notches, modifiers, text] : steps) {
        wheel(spot, notches, modifiers);
        EXPECT_EQ(zoomText(), text);
        EXPECT_TRUE(isNear(grab(*m_viewer, "image_viewer").pixelColor(spot), Qt::red)) << text;
    }
}

TEST_F(ImageViewing, ASmallPictureStaysCentredAndKeepsItsZoom)
{
    m_viewer->scrollContent({50, 50});
    for (int click = 0; click < 4; ++click)
        QTest::mouseClick(control("zoom_out"), Qt::LeftButton);
    EXPECT_EQ(zoomText(), "25%");

    m_viewer->resize(400, 300);
    m_viewer->scrollContent({50, 50});
    // A quarter of 800x600 is 200x150, which leaves 100 and 75 on each side; scrolling by 50 does
    // nothing while the picture fits.
    EXPECT_EQ(m_viewer->imageRect(), QRectF(100, 75, 200, 150));
    EXPECT_EQ(m_viewer->cursor().shape(), Qt::ArrowCursor);

    m_viewer->loadImage({}, "missing.png");
    QTest::mouseClick(control("zoom_in"), Qt::LeftButton);
    EXPECT_EQ(zoomText(), "100%");
    grab(*m_viewer, "image_viewer_empty");
}

TEST_F(ImageViewing, DraggingPansAsFarAsTheEdges)
{
    const QPointF start = m_viewer->imageRect().topLeft();
    QTest::mousePress(m_viewer, Qt::LeftButton, {}, {100, 100});
    EXPECT_EQ(m_viewer->cursor().shape(), Qt::ClosedHandCursor);
    // One pixel is too short to pan. The next move shifts by its whole distance from the press,
    // (30, -20).
    dragTo(*m_viewer, {101, 101});
    EXPECT_EQ(m_viewer->imageRect().topLeft(), start);
    dragTo(*m_viewer, {130, 80});
    EXPECT_EQ(m_viewer->imageRect().topLeft(), start + QPointF(30, -20));
    dragTo(*m_viewer, {2000, -2000});
    EXPECT_EQ(m_viewer->imageRect().bottomLeft(), QPointF(0, m_viewer->height()));
    grab(*m_viewer, "image_viewer_panning");

    QTest::mouseRelease(m_viewer, Qt::LeftButton);
    EXPECT_EQ(m_viewer->cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(ImageViewing, ControlsHideWhileTheMouseRestsAndCloseDeletesIt)
{
    QWidget* toolBar = m_viewer->findChild<ImageToolBar*>();
    wheel({10, 10}, 1);
    dragTo(*m_viewer, {10, 10});
    EXPECT_TRUE(control("tips")->isVisible());
    EXPECT_TRUE(spinUntil(
        [&] { return toolBar->isHidden() && control("close_btn")->isHidden() && control("tips")->isHidden(); }));

    dragTo(*m_viewer, {12, 12});
    EXPECT_TRUE(toolBar->isVisible());
    QTest::mouseClick(control("close_btn"), Qt::LeftButton);
    // The QPointer turns null when the viewer is destroyed, which happens while the event loop
    // spins.
    EXPECT_TRUE(spinUntil([&] { return !m_viewer; }));
}

TEST_F(Sliding, AClickJumpsToItsPlace)
{
    Slider slider(Qt::Horizontal);
    slider.setRange(100, 200);
    slider.resize(200, 20);
    ASSERT_TRUE(showAndActivate(slider));
    // x = 31 lies about 15.5 steps into a range of 100, so the value is rounded to 116, not cut to
    // 115.
    for (const auto& [x, value] : {std::pair{100, 150}, {199, 200}, {31, 116}}) {
        QTest::mouseClick(&slider, Qt::LeftButton, {}, {x, 10});
        EXPECT_EQ(slider.value(), value);
    }
    grab(slider, "slider");
}
