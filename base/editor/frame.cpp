/*
 * Lets a widget stand in for the system's title bar: dragging it moves the whole window, and a
 * double click can maximise or restore it. A press stores the global pointer position, and later
 * moves pass the distance since the last one to moveWindow(). Double clicks are taken in event(),
 * ahead of the ordinary mouse handlers.
 */
#include "base/editor/frame.h"

#include <QAbstractButton>
#include <QMouseEvent>

namespace ztcb {

namespace {

// The rim that is left to resizing the window.
constexpr QMargins kResizeRim(3, 3, 3, 0);

} // namespace

Frame::Frame(QWidget* parent, bool maximizeOnDoubleClick, int shadowWidth)
    : QFrame(parent)
    , m_maximizeOnDoubleClick(maximizeOnDoubleClick)
    , m_shadowWidth(shadowWidth)
{}

void Frame::moveWindow(const QPoint& globalPos, const QPoint& delta)
{
    QWidget* const top = window();
    if (!top->isMaximized()) {
        top->move(top->pos() + delta);
        return;
    }

    // The window system restores a window later, so its geometry right after showNormal() is still the large one.
    const QRect maximized = top->frameGeometry();
    const QSize size = top->normalGeometry().isValid() ? top->normalGeometry().size() : top->size();
    top->showNormal();

    // The pointer keeps its relative place along the width: at x 960 on a window maximised from 0
    // to 1920 the fraction is 0.5, so a restored width of 800 starts at 560.
    const double fraction = static_cast<double>(globalPos.x() - maximized.left()) / maximized.width();
    const QPoint origin(static_cast<int>(globalPos.x() - size.width() * fraction), maximized.top() - m_shadowWidth);
    top->setGeometry(QRect(origin + delta, size));
}

bool Frame::event(QEvent* event)
{
    // QWidget turns an unhandled double click into a press, so one that is refused here can still
    // start a drag.
    if (event->type() == QEvent::MouseButtonDblClick && handleDoubleClick(*static_cast<QMouseEvent*>(event))) {
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

bool Frame::handleDoubleClick(const QMouseEvent& event)
{
    QWidget* const top = window();
    const bool fixedSize =
        top->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint) || top->minimumSize() == top->maximumSize();
    if (!m_maximizeOnDoubleClick || fixedSize || event.button() != Qt::LeftButton)
        return false;

    if (qobject_cast<QAbstractButton*>(childAt(event.pos())))
        return true;
    if (top->isMaximized())
        top->showNormal();
    else
        top->showMaximized();
    return true;
}

void Frame::mousePressEvent(QMouseEvent* event)
{
    // A press in the rim goes to the base class, which ignores it, so that it travels on to the
    // parent.
    if (event->button() != Qt::LeftButton || !contentsRect().marginsRemoved(kResizeRim).contains(event->pos())) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_lastGlobalPos = event->globalPos();
    event->accept();
}

void Frame::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    event->accept();
}

void Frame::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    if (const QPoint delta = event->globalPos() - m_lastGlobalPos; !delta.isNull())
        moveWindow(event->globalPos(), delta);
    m_lastGlobalPos = event->globalPos();
    event->accept();
}

} // namespace ztcb
