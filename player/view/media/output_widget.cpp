/*
 * Holds one widget inside a border that scales with the page, and turns left presses on the frame
 * into a drag or a click. The held widget lets mouse events through to the frame: a press records
 * where it began, moves shift the frame within movableRect, and the release emits moved if any
 * step was taken, otherwise clicked. A change of widget, scale or size fits the held widget to the
 * area inside the border again.
 */
#include "player/view/media/output_widget.h"

#include <QMouseEvent>

namespace ztcp {

namespace {

constexpr double kMinScale = 0.05;

/// The step along one axis. `lead` is how far the cursor is past the point where it grabbed the frame: a frame that
/// was held back by an edge waits until the cursor has returned there.
int allowedStep(int step, int lead, int roomBefore, int roomAfter)
{
    // With 4 pixels of room after the frame, a step of 10 becomes 4. A frame 20 pixels before the
    // near edge has a roomBefore of -20 and may move 20 to reach that edge, even if it is too wide
    // for the area.
    if (step > 0)
        return lead < 0 ? 0 : qMin(step, qMax(roomAfter, -roomBefore));
    if (step < 0)
        return lead > 0 ? 0 : qMax(step, -roomBefore);
    return 0;
}

} // namespace

OutputWidget::OutputWidget(QWidget* parent, int borderWidth)
    : QFrame(parent)
    , m_borderWidth(borderWidth)
{
    updateStyleSheet();
}

void OutputWidget::setWidget(QWidget* widget)
{
    if (widget == m_widget)
        return;
    // The widget given up gets its mouse events back, since its owner may show it elsewhere.
    if (m_widget)
        m_widget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_widget = widget;
    if (!widget)
        return;
    widget->setParent(this);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    fitWidget();
    widget->show();
}

void OutputWidget::setScale(double scale)
{
    if (scale <= kMinScale || qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    updateStyleSheet();
    fitWidget();
}

void OutputWidget::updateStyleSheet()
{
    // Without the selector, the rule would also reach the page inside the frame.
    setStyleSheet(QStringLiteral("ztcp--OutputWidget { border-width:%1px; }").arg(int(m_borderWidth * m_scale)));
}

void OutputWidget::fitWidget()
{
    if (!m_widget)
        return;
    // Until the style sheet has been applied, contentsRect() does not take the border into
    // account.
    ensurePolished();
    // A frame smaller than its borders would give a negative size, which becomes 0 here.
    m_widget->setFixedSize(contentsRect().size().expandedTo({0, 0}));
    m_widget->move(contentsRect().topLeft());
}

void OutputWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragged = false;
    m_pressPoint = event->pos();
    m_lastCursor = event->globalPos();
}

void OutputWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    // Global coordinates are needed, because the frame's own shift under the cursor as it moves.
    const QPoint wanted = event->globalPos() - std::exchange(m_lastCursor, event->globalPos());
    // If the cursor went 30 pixels past a frame held at the right edge and comes back 10, the lead
    // is still 20 and the frame waits.
    const QPoint lead = event->pos() - m_pressPoint;
    const QPoint step(
        allowedStep(wanted.x(), lead.x(), x() - movableRect.left(), movableRect.right() - width() - x()),
        allowedStep(wanted.y(), lead.y(), y() - movableRect.top(), movableRect.bottom() - height() - y()));
    if (!step.isNull()) {
        move(pos() + step);
        m_dragged = true;
    }
}

void OutputWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (!std::exchange(m_pressed, false))
        return;
    if (m_dragged)
        emit moved(pos());
    else
        emit clicked();
}

void OutputWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitWidget();
}

} // namespace ztcp
