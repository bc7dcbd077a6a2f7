#include "base/widgets/gl_on_demand.h"

#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "tests/support/take_downs.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

class Magenta : public QOpenGLWidget
{
public:
    using QOpenGLWidget::QOpenGLWidget;

protected:
    void paintGL() override
    {
        QOpenGLFunctions* functions = context()->functions();
        functions->glClearColor(0.875f, 0.125f, 0.75f, 1);
        functions->glClear(GL_COLOR_BUFFER_BIT);
    }
};

QColor shownAtCentre(QWidget& window)
{
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    return shown.isNull() ? QColor() : shown.pixelColor(shown.rect().center());
}

// A window made before OpenGL was wanted cannot compose a GL widget that it is then given: prepare() makes its native
// window again, shown where it was, and the widget draws there.
TEST(GlOnDemand, AWindowMadeWithoutGlIsMadeAgainForAGlWidgetThatItThenHolds)
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    takeDownAtEnd([] { QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false); });
    QWidget window;
    window.resize(320, 240);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    ASSERT_TRUE(showAndActivate(window));
    ASSERT_EQ(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
    const QRect placed = window.geometry();

    auto* surface = new Magenta(&window);
    ztcb::gl_on_demand::prepare(surface);
    layout->addWidget(surface);
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    EXPECT_TRUE(ztcb::gl_on_demand::isPrepared());
    ASSERT_TRUE(spinUntil([&] { return window.windowHandle()->surfaceType() == QSurface::RasterGLSurface; }));
    EXPECT_TRUE(spinUntil([&] {
        return window.isVisible() && isNear(shownAtCentre(window), QColor(0xdf, 0x20, 0xbf));
    })) << shownAtCentre(window).name().toStdString();
    EXPECT_EQ(window.geometry().size(), placed.size());
}

// A window inside a graphics proxy composes what it holds itself, and one made with GL needs nothing: neither is made
// again.
TEST(GlOnDemand, AWindowThatComposesGlIsLeftAsItIs)
{
    QWidget window;
    window.resize(320, 240);
    ASSERT_TRUE(showAndActivate(window));
    QWindow* const handle = window.windowHandle();
    const QSurface::SurfaceType before = handle->surfaceType();
    ASSERT_NE(before, QSurface::RasterSurface);
    auto* surface = new Magenta(&window);
    ztcb::gl_on_demand::prepare(surface);
    drainEvents();
    EXPECT_EQ(window.windowHandle(), handle);
    EXPECT_EQ(handle->surfaceType(), before);
    EXPECT_TRUE(handle->handle()) << "its native window stays";
}

} // namespace
