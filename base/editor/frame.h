#pragma once

#include <QFrame>

namespace ztcb {

/// A frame by which its window is dragged and, if asked for, maximised and restored with a double click.
class Frame : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int shadowWidth READ shadowWidth WRITE setShadowWidth)

public:
    explicit Frame(QWidget* parent = nullptr, bool maximizeOnDoubleClick = false, int shadowWidth = 0);

    /// The width of the shadow that the window has only while it is not maximised.
    int shadowWidth() const { return m_shadowWidth; }
    void setShadowWidth(int width) { m_shadowWidth = width; }

    /// Moves the window by `delta`. A maximised one is first restored under the pointer at `globalPos`.
    void moveWindow(const QPoint& globalPos, const QPoint& delta);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool handleDoubleClick(const QMouseEvent& event);

    const bool m_maximizeOnDoubleClick;
    int m_shadowWidth;
    bool m_dragging = false;
    QPoint m_lastGlobalPos;
};

} // namespace ztcb
