/*
 * Places a video surface under two mode buttons in one frame, and keeps m_mode, the checked
 * button, the style sheet state and the surface's geometry together. A mode change comes in two
 * ways: a button click goes through onButtonToggled, which emits modeChanged, while setMode
 * updates the buttons silently and lays the surface out again. A drag runs from a left press
 * through moves clamped to m_bounds to a release, which reports either a move or a click.
 */
#include "editor/canvas/page_view/video_output_widget.h"

#include "player/view/media/video_widget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

VideoOutputWidget::VideoOutputWidget(QWidget* parent)
    : QFrame(parent)
    , m_surface(new ztcp::VideoWidget(this))
{
    m_surface->setObjectName("pixmap");
    // Lets presses on the video fall through to this widget, whose handlers do the dragging.
    m_surface->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_fullScreenButton = new QPushButton(this);
    m_fullScreenButton->setObjectName("full_screen");
    m_fullScreenButton->setToolTip(tr("Fullscreen"));
    m_fullScreenButton->setCheckable(true);
    m_pipButton = new QPushButton(this);
    m_pipButton->setObjectName("pip");
    m_pipButton->setToolTip(tr("pip"));
    m_pipButton->setCheckable(true);
    // Checked before the signals are connected, so it announces nothing; it matches the initial
    // value of m_mode.
    m_pipButton->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_fullScreenButton);
    group->addButton(m_pipButton);
    connect(m_fullScreenButton, &QPushButton::toggled, this,
            [this](bool checked) { onButtonToggled(FullScreen, checked); });
    connect(m_pipButton, &QPushButton::toggled, this,
            [this](bool checked) { onButtonToggled(PictureInPicture, checked); });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch();
    buttons->addWidget(m_fullScreenButton);
    buttons->addWidget(m_pipButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 10);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addLayout(buttons);
}

// Style sheet rules that select on a property such as mode are not evaluated again when it
// changes, so the style has to be applied anew.
void VideoOutputWidget::repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// One click toggles both buttons of the exclusive group; ignoring the unchecked one leaves a
// single modeChanged. m_mode is set before the signal, so a handler that calls setMode with the
// same mode returns at once.
void VideoOutputWidget::onButtonToggled(int mode, bool checked)
{
    if (!checked)
        return;
    m_mode = mode;
    repolish(this);
    emit modeChanged(mode);
}

void VideoOutputWidget::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    QPushButton* button = nullptr;
    if (mode == PictureInPicture) {
        button = m_pipButton;
        m_surface->setStyleSheet("background:#1a1a1a;");
    } else if (mode == FullScreen) {
        button = m_fullScreenButton;
        m_surface->setStyleSheet("background:transparent;");
    }
    repolish(m_surface);
    repolish(this);
    if (button) {
        // Without the blocker, checking the button would run onButtonToggled and emit modeChanged
        // for a switch made by code.
        const QSignalBlocker blocker(button);
        button->setChecked(true);
        // The exclusive group unchecks the other button, which announces nothing either.
        const QSignalBlocker other(button == m_pipButton ? m_fullScreenButton : m_pipButton);
        (button == m_pipButton ? m_fullScreenButton : m_pipButton)->setChecked(false);
    }
    layoutSurface();
}

void VideoOutputWidget::setVideoFrame(const ztcm::VideoFrame& frame)
{
    m_surface->setVideoFrame(frame);
}

void VideoOutputWidget::setControllerVisible(bool visible, bool force)
{
    if (m_mode != PictureInPicture && !force)
        return;
    m_fullScreenButton->setVisible(visible);
    m_pipButton->setVisible(visible);
}

void VideoOutputWidget::setBorderWidth(int width)
{
    // The selector matches the mode property, so the border applies only while mode is 1. Each
    // call replaces this widget's whole style sheet.
    setStyleSheet(QStringLiteral("VideoOutputWidget[mode=\"1\"]{border-width:%1px;}").arg(width));
}

QSize VideoOutputWidget::pixmapViewSize() const
{
    return m_surface->size();
}

void VideoOutputWidget::layoutSurface()
{
    const QRect area = m_mode == PictureInPicture ? contentsRect() : rect();
    m_surface->setGeometry(area);
    // The fixed size of the previous layout still limits setGeometry, so this call is what gives
    // the surface its new size.
    m_surface->setFixedSize(area.size());
}

void VideoOutputWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutSurface();
    m_surface->lower();
}

void VideoOutputWidget::mousePressEvent(QMouseEvent* event)
{
    emit pressed();
    if (event->button() != Qt::LeftButton || m_mode != PictureInPicture) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_pressPos = event->localPos().toPoint();
    // Kept in screen coordinates, since local ones shift as the window moves.
    m_lastCursorPos = event->screenPos().toPoint();
    m_moved = false;
}

void VideoOutputWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        const QPoint cursor = event->screenPos().toPoint();
        const QPoint local = event->localPos().toPoint();
        const QPoint p = pos();
        int dx = cursor.x() - m_lastCursorPos.x();
        int dy = cursor.y() - m_lastCursorPos.y();
        // A bound stops the window; it follows again once the cursor is back at the point where it was grabbed.
        if (dx > 0) {
            if (local.x() < m_pressPos.x())
                dx = 0;
            else if (p.x() + dx + width() > m_bounds.right())
                dx = m_bounds.right() - width() - p.x();
        }
        // Not an else: a dx that the right bound turned negative passes the left test too.
        if (dx < 0) {
            if (local.x() > m_pressPos.x())
                dx = 0;
            else if (p.x() + dx < m_bounds.left())
                dx = m_bounds.left() - p.x();
        }
        if (dy < 0) {
            if (local.y() > m_pressPos.y())
                dy = 0;
            else if (p.y() + dy < m_bounds.top())
                dy = m_bounds.top() - p.y();
        }
        if (dy > 0) {
            if (local.y() < m_pressPos.y())
                dy = 0;
            else if (p.y() + dy + height() > m_bounds.bottom())
                dy = m_bounds.bottom() - height() - p.y();
        }
        if (dx != 0 || dy != 0) {
            move(p + QPoint(dx, dy));
            // Stays set even if the window returns to its start, so the release then counts as a
            // move; a drag held entirely by the bounds counts as a click.
            m_moved = true;
        }
        m_lastCursorPos = cursor;
    }
    QFrame::mouseMoveEvent(event);
}

void VideoOutputWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (!m_dragging)
        return;
    m_dragging = false;
    if (m_moved)
        emit moved(pos());
    else
        emit clicked();
}
