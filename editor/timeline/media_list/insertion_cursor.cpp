/*
 * Shows where a dragged widget would land in its row: a marker moves with the pointer, and a
 * placeholder takes the place once the pointer rests. move() gets the insertion index from
 * indexAt(), sets the marker and restarts a timer, whose timeout runs showPlaceholder().
 * m_insertionIndex is the place last pointed at and m_placeholderIndex the one where the
 * placeholder stands; while they are equal, the placeholder stays put. The source widget is hidden
 * on construction and shown again on destruction.
 */
#include "editor/timeline/media_list/insertion_cursor.h"

#include <QBoxLayout>
#include <QFrame>
#include <QTimer>
#include <QWidget>

namespace {

// The last pixel column inside the widget: x 10 and width 20 give 29.
int rightOf(const QWidget* widget)
{
    return widget->x() + widget->width() - 1;
}

/// Whether twice the offset of `x` into the widget passes its width: the point lies in its right half.
bool inRightHalf(int x, const QWidget* widget)
{
    // The exact middle counts as left: with x() 10 and width() 20, point 20 gives 20 > 20, false,
    // and 21 gives 22, true.
    return 2 * (x - widget->x()) > widget->width();
}

} // namespace

InsertionCursor::InsertionCursor(QWidget* container, const QList<QPointer<QWidget>>& widgets, int sourceIndex,
                                 const QSize& placeholderSize, QBoxLayout* layout, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_layout(layout)
    , m_widgets(widgets)
    , m_sourceIndex(sourceIndex)
    , m_placeholderSize(placeholderSize)
{
    // A source index outside the list hides nothing and shows no placeholder yet.
    if (m_sourceIndex < 0 || m_sourceIndex >= m_widgets.size())
        return;
    m_insertionIndex = m_sourceIndex;
    if (QWidget* source = sourceWidget())
        source->hide();
    showPlaceholder();
}

InsertionCursor::~InsertionCursor()
{
    if (QWidget* source = sourceWidget())
        source->show();
    delete m_timer;
    // Marker and placeholder are the container's children and would stay in it after this object
    // is gone.
    delete m_marker;
    delete m_placeholder;
}

// Null also when the widget has been deleted meanwhile.
QWidget* InsertionCursor::sourceWidget() const
{
    if (m_sourceIndex < 0 || m_sourceIndex >= m_widgets.size())
        return nullptr;
    return m_widgets.at(m_sourceIndex).data();
}

// Gives 0 to count, or -1 without widgets. With widgets 100 wide at 0, 100 and 200 and the middle
// one hidden, point 120 gives 1, 160 gives 2 and 260 gives 3.
int InsertionCursor::indexAt(const QPoint& point) const
{
    const int count = m_widgets.size();
    if (count == 0)
        return -1;
    const QWidget* last = m_widgets.last().data();
    if (last && point.x() > rightOf(last))
        return count;
    for (int i = 0; i < count; ++i) {
        const QWidget* widget = m_widgets.at(i).data();
        if (!widget || !widget->isVisible())
            continue;
        if (point.x() < widget->x()) {
            if (i == 0)
                return 0;
            // The widget before decides, hidden or not: over the dragged widget's old place its geometry still
            // stands.
            const QWidget* previous = m_widgets.at(i - 1).data();
            return previous && !inRightHalf(point.x(), previous) ? i - 1 : i;
        }
        if (point.x() <= rightOf(widget))
            return inRightHalf(point.x(), widget) ? i + 1 : i;
    }
    return 0;
}

void InsertionCursor::move(const QPoint& point)
{
    const int count = m_widgets.size();
    if (count == 0)
        return;
    if (!m_marker) {
        m_marker = new QFrame(m_container);
        m_marker->setObjectName(objectName() + QStringLiteral("_insertion"));
        m_marker->ensurePolished(); // The style sheet gives it its size.
    }
    const int markerWidth = m_marker->width();
    const int markerHeight = m_marker->height();

    m_insertionIndex = indexAt(point);
    const bool behindLast = m_insertionIndex >= count;
    // Index count has no widget, so the last one's right edge stands in for it.
    const QWidget* target = m_widgets.at(behindLast ? count - 1 : m_insertionIndex).data();
    if (target) {
        QPoint anchor = behindLast ? QPoint(rightOf(target), target->y()) : target->pos();
        // The row may lie in a widget of its own inside the container, which scrolls it.
        if (QWidget* row = target->parentWidget(); row && row != m_container)
            anchor = row->mapTo(m_container, anchor);
        m_marker->move(anchor.x() - markerWidth / 2, anchor.y() + target->height() - markerHeight);
    }
    if (m_placeholderIndex != m_insertionIndex) {
        m_marker->raise();
        m_marker->show();
    }
    m_lastPoint = point;
    startMovingPlaceholder();
}

void InsertionCursor::startMovingPlaceholder()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(kPlaceholderDelayMs);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &InsertionCursor::showPlaceholder);
    }
    // Starting a running timer begins its delay anew, so the row is not laid out again on every
    // move.
    m_timer->start();
}

int InsertionCursor::showPlaceholder()
{
    if (m_insertionIndex < 0 || m_insertionIndex == m_placeholderIndex)
        return m_insertionIndex;
    if (!m_placeholder) {
        m_placeholder = new QFrame(m_container);
        m_placeholder->setObjectName(objectName() + QStringLiteral("_placeholder"));
        m_placeholder->setStyleSheet(QStringLiteral("background: #33ffdd58; border: 1px solid #d7ffdd58;"));
        m_placeholder->setFixedSize(m_placeholderSize);
    }
    if (m_layout) {
        // Taken out first, so that the insertion index counts the row without the placeholder.
        m_layout->removeWidget(m_placeholder);
        m_layout->insertWidget(m_insertionIndex, m_placeholder, 0, Qt::AlignLeft | Qt::AlignTop);
    } else if (const QWidget* source = sourceWidget()) {
        m_placeholder->move(m_lastPoint.x(), source->y());
    }
    if (m_placeholder->isHidden())
        m_placeholder->show();
    if (m_marker)
        m_marker->hide();
    m_container->adjustSize();
    m_placeholderIndex = m_insertionIndex;
    return m_insertionIndex;
}

void InsertionCursor::hide()
{
    if (m_timer)
        m_timer->stop();
    if (m_placeholder)
        m_placeholder->hide();
    // Makes the next showPlaceholder() see a changed place and show it again, even at the same
    // index.
    m_placeholderIndex = -1;
}
