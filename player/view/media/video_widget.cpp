#include "player/view/media/video_widget.h"

#include "base/log_stream.h"
#include "base/widgets/gl_on_demand.h"
#include "player/view/media/video_renderer.h"

#include <QOpenGLContext>

namespace ztcp {

namespace {

/// The widget's context must be able to share with the web engine's.
QSurfaceFormat surfaceFormat()
{
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);

    const QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    if (!shared)
        return format;
    const QSurfaceFormat wanted = QSurfaceFormat::defaultFormat();
    if (shared->format().profile() == QSurfaceFormat::CoreProfile) {
        format.setVersion(wanted.majorVersion(), wanted.minorVersion());
        format.setProfile(wanted.profile());
    } else if (wanted.profile() == QSurfaceFormat::CoreProfile && wanted.version() >= qMakePair(3, 2)) {
        qFatal("QWebEngine: Default QSurfaceFormat OpenGL profile is not compatible with the global shared context "
               "OpenGL profile. Please make sure you set a compatible QSurfaceFormat before the QtGui application "
               "instance is created.");
    }
    return format;
}

} // namespace

VideoWidget::VideoWidget(QWidget* parent, Qt::WindowFlags flags)
    : QOpenGLWidget(parent, flags)
{
    setFormat(surfaceFormat());
}

VideoWidget::~VideoWidget()
{
    if (context())
        context()->disconnect(this);
    cleanUp();
}

void VideoWidget::setVideoFrame(const ztcm::VideoFrame& frame)
{
    const qint64 bytes = qint64(frame.size.width()) * frame.size.height() * ztcm::VideoFrame::kBytesPerPixel;
    if (!frame.data.isEmpty() && (frame.size.isEmpty() || frame.data.size() != bytes))
        return;

    m_frame = frame;
    m_frameIsNew = true;
    if (updateOnFrame)
        update();
    else
        emit framePainted();
}

void VideoWidget::initializeGL()
{
    m_renderer = std::make_unique<VideoRenderer>();
    m_frameIsNew = true;
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &VideoWidget::cleanUp);
}

void VideoWidget::paintGL()
{
    if (!m_renderer)
        return;
    if (std::exchange(m_frameIsNew, false))
        m_renderer->upload(m_frame);
    m_renderer->draw(QSizeF(size()) * devicePixelRatioF());
}

bool VideoWidget::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowChangeInternal)
        return QOpenGLWidget::event(event);
    // One that a window shows outside a graphics proxy needs OpenGL as it shows; one in a proxy, as the proxy draws it
    // on the screen (see GraphicsProxyWidget::paint).
    const QWidget* const host = window();
    if (type == QEvent::Show && !host->graphicsProxyWidget() && !host->testAttribute(Qt::WA_DontShowOnScreen))
        ztcb::gl_on_demand::prepare(this);
    // Qt makes the widget's context as it shows, with a driver that takes tens of megabytes: off the screen, the frames
    // are drawn without it.
    return ztcb::gl_on_demand::isPrepared() ? QOpenGLWidget::event(event) : QWidget::event(event);
}

void VideoWidget::resizeEvent(QResizeEvent* event)
{
    if (ztcb::gl_on_demand::isPrepared())
        QOpenGLWidget::resizeEvent(event);
    else
        QWidget::resizeEvent(event);
}

void VideoWidget::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    if (ztcb::gl_on_demand::isPrepared() && !isValid() && !size().isEmpty())
        ztcb::logStream(ztcb::LogLevel::Error).debug() << "dozerovez: no OpenGL context, the video stays black.";
}

void VideoWidget::cleanUp()
{
    if (!m_renderer)
        return;
    makeCurrent();
    m_renderer.reset();
    doneCurrent();
}

} // namespace ztcp
