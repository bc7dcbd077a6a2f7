#include "base/widgets/gl_on_demand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWidget>
#include <QWindow>

#include <utility>

// Qt Gui's setter of the context that Qt::AA_ShareOpenGLContexts shares among all surfaces, which it exports without a
// public header. Qt and the web engine make that context as the application object is made, unless one is set.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace ztcb::gl_on_demand {

namespace {

/// The shared context that defer() set, made by the first prepare(). It lives as long as the application object, and
/// no static destructor takes it: a program that ends without destroying that object, as the X plugin's exit() once
/// the display has gone, leaves the context to the system rather than destroying it after Qt has gone.
QOpenGLContext*& deferred()
{
    static QOpenGLContext* context = nullptr;
    return context;
}

/// Goes with the application object, while its window system is still there.
void forgetDeferred()
{
    qt_gl_set_global_share_context(nullptr);
    delete std::exchange(deferred(), nullptr);
}

/// Whether prepare() has tried to make the deferred context.
bool& triedDeferred()
{
    static bool tried = false;
    return tried;
}

void makeDeferred()
{
    QOpenGLContext* const context = deferred();
    if (!context || context != QOpenGLContext::globalShareContext() || std::exchange(triedDeferred(), true))
        return;
    // Made before the application object, it has neither the screen nor the format that the windows take.
    context->setScreen(QGuiApplication::primaryScreen());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create())
        qWarning() << "The shared OpenGL context cannot be made: web pages and videos draw without OpenGL.";
}

bool composesWithoutGl(const QWidget& window)
{
    const QWindow* const handle = window.windowHandle();
    return handle && handle->surfaceType() == QSurface::RasterSurface && !window.graphicsProxyWidget();
}

/// Makes the native window of `window` again with a surface that composes GL.
void remakeWithGl(QWidget& window)
{
    if (!composesWithoutGl(window))
        return;
    // Hiding a modal dialog would end it.
    if (window.isModal() && window.isVisible()) {
        qWarning() << "A modal window made without OpenGL cannot show a GL surface:" << window.objectName();
        return;
    }
    const bool shown = window.isVisible();
    const bool active = window.isActiveWindow();
    if (shown)
        window.hide();
    QWindow* const handle = window.windowHandle();
    handle->destroy();
    handle->setSurfaceType(QSurface::RasterGLSurface);
    if (shown)
        window.show();
    if (active)
        window.activateWindow();
}

} // namespace

void defer()
{
    if (QCoreApplication::instance() || QOpenGLContext::globalShareContext())
        return;
    deferred() = new QOpenGLContext;
    qt_gl_set_global_share_context(deferred());
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    qAddPostRoutine(&forgetDeferred);
}

void prepare(const QWidget* host)
{
    makeDeferred();
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    QWidget* const window = host ? host->window() : nullptr;
    if (!window || !composesWithoutGl(*window))
        return;
    // Not at once: the caller may be inside the window's own show or layout. The window's next paint, which Qt posts
    // at a lower priority, finds it made again.
    QMetaObject::invokeMethod(
        window, [window = QPointer<QWidget>(window)] { window ? remakeWithGl(*window) : void(); },
        Qt::QueuedConnection);
}

bool isPrepared()
{
    // A program that put nothing off makes its surfaces as Qt does, with a shared context or without.
    const QOpenGLContext* const context = deferred();
    return !context || context != QOpenGLContext::globalShareContext() || triedDeferred();
}

} // namespace ztcb::gl_on_demand
