#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

class QBoxLayout;
class QFrame;
class QTimer;
class QWidget;

/// Shows, during a drag over a row of widgets laid out side by side, where the dragged item would land: a thin
/// marker that jumps to the gap under the pointer at every move, and a placeholder of the dragged item's size that
/// opens a gap in the layout once the pointer has rested for 100 ms. A drag that starts in the row hides its widget
/// while the cursor lives. The container, widgets and layout are borrowed; the marker and the placeholder are the
/// cursor's. It never touches the document: its owner turns the insertion index into an edit. GUI thread only.
class InsertionCursor : public QObject
{
public:
    /// How long the pointer rests before the placeholder follows it.
    static constexpr int kPlaceholderDelayMs = 100;

    /// `widgets` are the row's widgets in layout order; `sourceIndex` is the dragged one among them, or -1 for a
    /// drag from elsewhere. Points are in the coordinates of the widgets' parent; `layout` may be null.
    InsertionCursor(QWidget* container, const QList<QPointer<QWidget>>& widgets, int sourceIndex,
                    const QSize& placeholderSize, QBoxLayout* layout, QObject* parent = nullptr);
    ~InsertionCursor() override;

    int sourceIndex() const { return m_sourceIndex; }
    /// Where the drop would go, 0 to the number of widgets; -1 before the first move of a drag from elsewhere.
    int insertionIndex() const { return m_insertionIndex; }

    void move(const QPoint& point);
    /// Puts the placeholder at the insertion index; returns that index.
    int showPlaceholder();
    void startMovingPlaceholder();
    /// Takes the placeholder away until the timer shows it again; the marker stays.
    void hide();

    /// The insertion index of a point: only its x counts.
    int indexAt(const QPoint& point) const;

private:
    QWidget* sourceWidget() const;

    QWidget* m_container;
    QBoxLayout* m_layout;
    QList<QPointer<QWidget>> m_widgets;
    int m_sourceIndex;
    QSize m_placeholderSize;
    int m_insertionIndex = -1;
    int m_placeholderIndex = -1;
    QPoint m_lastPoint;
    QFrame* m_marker = nullptr;
    QFrame* m_placeholder = nullptr;
    QTimer* m_timer = nullptr;
};
