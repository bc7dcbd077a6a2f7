#include "player/view/media/video_widget.h"

#include "base/log_stream.h"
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

void VideoWidget::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    if (!isValid() && !size().isEmpty())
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
