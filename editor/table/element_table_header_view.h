#pragma once

#include <QCursor>
#include <QHeaderView>

/// A header band of the table element on the canvas: it paints the column letters or row numbers itself, says when
/// its cursor changes, and reports a section resize made with the mouse once, on release.
class ElementTableHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    ElementTableHeaderView(Qt::Orientation orientation, QWidget* parent);

    /// Whether a mouse button is down on the band, from its press to its release.
    bool isPressed() const { return m_pressed; }

signals:
    void cursorChanged(const QCursor& cursor);
    /// A section resized between a mouse press and its release: its logical index and final size in pixels.
    void sectionSizeChanged(int index, int size);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onSectionResized(int logicalIndex, int oldSize, int newSize);

    bool m_pressed = false;
    bool m_resized = false;
    int m_lastIndex = -1;
    int m_lastSize = 0;
};
