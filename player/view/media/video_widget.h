#pragma once

#include "media/video_frame.h"

#include <QOpenGLWidget>

#include <memory>

namespace ztcp {

class VideoRenderer;

/// Draws video frames with OpenGL, fitted to the widget between black bars. It makes its context only once OpenGL is
/// prepared (base/widgets/gl_on_demand.h), as the screen first shows it.
class VideoWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit VideoWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~VideoWidget() override;

    /// A frame without pixels clears the picture. One whose pixels do not match its size is dropped.
    void setVideoFrame(const ztcm::VideoFrame& frame);

    /// Whether a frame repaints the widget. Otherwise it emits `framePainted`, so that the graphics item that embeds
    /// the widget can repaint at its own pace.
    bool updateOnFrame = true;

signals:
    void framePainted();

protected:
    void initializeGL() override;
    void paintGL() override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cleanUp();

    ztcm::VideoFrame m_frame;
    bool m_frameIsNew = false;
    /// Lives as long as the context, which is replaced when the widget moves to another window.
    std::unique_ptr<VideoRenderer> m_renderer;
};

} // namespace ztcp
