#pragma once

#include <QFrame>

class QPushButton;

namespace ztcm {
struct VideoFrame;
}

namespace ztcp {
class VideoWidget;
}

/// The window in which the page view shows the page's primary video: a bordered picture-in-picture window that can
/// be dragged within a bounds rectangle (mode 1), or the whole page (mode 2). Its two buttons switch the mode.
class VideoOutputWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int mode READ mode WRITE setMode)

public:
    enum Mode { PictureInPicture = 1, FullScreen = 2 };

    explicit VideoOutputWidget(QWidget* parent = nullptr);

    int mode() const { return m_mode; }
    /// Checks the mode's button without announcing a change.
    void setMode(int mode);
    void setVideoFrame(const ztcm::VideoFrame& frame);
    /// Outside picture-in-picture only with `force`.
    void setControllerVisible(bool visible, bool force);
    /// The border in picture-in-picture mode, in pixels.
    void setBorderWidth(int width);
    /// In the parent's coordinates.
    QRect boundsRect() const { return m_bounds; }
    void setBoundsRect(const QRect& bounds) { m_bounds = bounds; }
    QSize pixmapViewSize() const;
    ztcp::VideoWidget* surface() const { return m_surface; }

signals:
    /// The user switched the mode with a button.
    void modeChanged(int mode);
    /// A drag ended at this position.
    void moved(const QPoint& newPos);
    void pressed();
    /// A left press in picture-in-picture mode released without moving the window.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onButtonToggled(int mode, bool checked);
    void layoutSurface();
    void repolish(QWidget* widget);

    ztcp::VideoWidget* m_surface;
    int m_mode = PictureInPicture;
    QRect m_bounds;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_lastCursorPos;
    bool m_moved = false;
    QPushButton* m_fullScreenButton;
    QPushButton* m_pipButton;
};
