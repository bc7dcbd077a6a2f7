#pragma once

#include <QFrame>
#include <QImage>
#include <QTimer>

class QLabel;
class QPushButton;

namespace ztcb {

class ImageToolBar;
class VelocityTracker;

/// Shows one picture at 25 to 200 %. The wheel zooms around the pointer, dragging pans, and the controls hide while
/// the mouse rests. It deletes itself when it is closed.
class ImageViewer : public QFrame
{
    Q_OBJECT

public:
    explicit ImageViewer(QWidget* parent = nullptr);

    /// Shows the picture at its own size, or `name` when the picture is null.
    void loadImage(const QImage& image, const QString& name);

    double scale() const { return m_scale; }
    /// Where the scaled picture lies in the view.
    QRectF imageRect() const;

    /// Adds `step` to the scale and keeps the picture's point at the view's centre, or at `pos`, in place.
    void zoomIn(double step);
    void zoomInByPos(double step, const QPoint& pos);
    void scrollContent(const QPoint& delta);
    /// Shows the controls, as any mouse activity does.
    void showToolBar();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSizeF scaledSize() const;
    bool scaleLargeThanWidget() const;
    void zoomAround(double step, const QPointF& fromCentre);
    void layoutImage();
    void layoutControlItem();
    void updateShift();
    void updateCursor();
    void showZoomTips();
    void hideIdleControls();
    void paintScrollBars(QPainter& painter) const;

    QImage m_image;
    QString m_name;
    double m_scale = 1.0;
    /// The user's pan, from the centred position.
    QPointF m_shift;
    bool m_userZoomed = false;
    bool m_pressed = false;
    bool m_hoveringControl = false;

    QLabel* m_tips;
    QPushButton* m_closeButton;
    ImageToolBar* m_toolBar;
    VelocityTracker* m_tracker;
    QTimer m_controlsTimer;
    QTimer m_tipsTimer;
};

} // namespace ztcb
