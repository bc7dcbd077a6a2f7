#pragma once

#include <QFrame>
#include <QPointer>

namespace ztcp {

/// The picture-in-picture frame, which the learner can drag over the page.
class OutputWidget : public QFrame
{
    Q_OBJECT

public:
    /// `borderWidth` is in pixels at scale 1.
    OutputWidget(QWidget* parent, int borderWidth);

    /// Adopts the widget and fixes its size. The one held before stays a child until its owner moves it.
    void setWidget(QWidget* widget);
    /// Scales the border with the page.
    void setScale(double scale);

    /// Where the frame may be dragged, in its parent's coordinates.
    QRect movableRect;

signals:
    void moved(const QPoint& new_pos);
    /// Pressed and released without a move.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateStyleSheet();
    void fitWidget();

    const int m_borderWidth;
    double m_scale = 1.0;
    QPointer<QWidget> m_widget;
    bool m_pressed = false;
    bool m_dragged = false;
    QPoint m_pressPoint;
    QPoint m_lastCursor;
};

} // namespace ztcp
