/*
 * Draws progress as three adjoining frames and a handle, and turns pointer input into seek
 * signals. Presses on the line arrive in mousePressEvent(), while those on the handle are caught
 * by eventFilter(), which runs the drag through dragTo() and endDrag(). Changes of value, buffer,
 * mode or size all end in placeParts(), the only place that computes the frames' geometry. While a
 * drag is open, values from outside are refused, so playback cannot pull the handle away.
 */
#include "player/view/controls/slider.h"

#include "base/widgets/widget_util.h"

#include <QMouseEvent>

namespace ztcp {

constexpr int kCollapsedHeight = 14;
constexpr int kCollapsedGroove = 4;
constexpr int kExpandedHeight = 16;
constexpr int kExpandedGroove = 10;
constexpr int kMinPlayedWidth = 4;

Slider::Slider(QWidget* parent)
    : QFrame(parent)
    , m_groove(ztcb::makeNamed<QFrame>("groove", this))
    , m_cacheFrame(ztcb::makeNamed<QFrame>("cache", this))
    , m_subArea(ztcb::makeNamed<QFrame>("subArea", this))
    , m_handle(ztcb::makeNamed<QFrame>("handle", this))
{
    setCursor(Qt::PointingHandCursor);
    m_handle->resize(kExpandedHeight, kExpandedHeight);
    m_handle->installEventFilter(this);
    // m_mode is initialised to Expanded, so this call passes the test for an unchanged mode and
    // really sets up height and visibility.
    setMode(Collapsed);
}

void Slider::setValue(int value, bool external)
{
    if (value < 0 || value > m_maximum || (external && m_dragging))
        return;
    m_value = value;
    // Passing the old cache again lifts it to the new value if needed, and places the parts.
    updateCache(m_cache);
}

void Slider::setMaxValue(int maximum)
{
    // A maximum of at least 1 keeps pixelAt() from dividing by zero.
    m_maximum = qMax(maximum, 1);
    if (m_value > m_maximum)
        setValue(0);
}

void Slider::updateCache(int position)
{
    // The buffer lies between value and maximum: with 40 and 100, a position of 30 becomes 40 and
    // 150 becomes 100.
    m_cache = qMax(m_value, qMin(position, m_maximum));
    placeParts();
}

void Slider::setMode(SliderMode mode)
{
    if (std::exchange(m_mode, mode) == mode)
        return;
    m_handle->setVisible(mode != Collapsed);
    setFixedHeight(mode == Collapsed ? kCollapsedHeight : kExpandedHeight);
    placeParts();
    emit heightChanged();
}

int Slider::grooveHeight() const
{
    return m_mode == Collapsed ? kCollapsedGroove : kExpandedGroove;
}

int Slider::valueAt(const QPoint& globalPos) const
{
    const double fraction = double(mapFromGlobal(globalPos).x()) / qMax(width(), 1);
    return int(m_maximum * qBound(0.0, fraction, 1.0));
}

int Slider::pixelAt(int value) const
{
    // Computed in double, since 1000 pixels times 3600000 would overflow an int.
    return qMin(int(double(width()) * value / m_maximum), width());
}

void Slider::placeParts()
{
    // With a width of 500, a maximum of 100, value 20 and cache 50, the parts span 0-100, 100-250
    // and 250-500.
    const int played = qMax(pixelAt(m_value), kMinPlayedWidth);
    const int cached = qMax(pixelAt(m_cache), played);
    const int top = (height() - grooveHeight()) / 2;
    m_groove->setGeometry(0, top, played, grooveHeight());
    m_cacheFrame->setGeometry(played, top, cached - played, grooveHeight());
    m_subArea->setGeometry(cached, top, width() - cached, grooveHeight());
    m_handle->move(pixelAt(m_value) - m_handle->width() / 2, (height() - m_handle->height()) / 2);
}

void Slider::dragTo(const QPoint& globalPos)
{
    if (!std::exchange(m_seekStarted, true))
        emit aboutToSeek();
    const int value = valueAt(globalPos);
    // The handle may be gripped off its centre, so a move event at the press point must not shift
    // the value.
    if (globalPos != m_pressPoint && value != m_value) {
        setValue(value, false);
        emit resetTime(value);
    }
}

void Slider::endDrag(const QPoint& globalPos)
{
    if (const int value = valueAt(globalPos); value != m_value) {
        // The drag is still open here, so an external call would be refused.
        setValue(value, false);
        emit valueChanged(value);
    }
    m_dragging = false;
    emit endSeek();
}

bool Slider::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnabled())
        return false;
    if (event->type() == QEvent::Enter)
        setMode(HandleActive);

    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return QFrame::eventFilter(watched, event);

    if (event->type() == QEvent::MouseMove) {
        if (m_dragging)
            dragTo(mouse->globalPos());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (m_dragging) {
            endDrag(mouse->globalPos());
            setMode(Expanded);
        }
    } else if (mouse->button() == Qt::LeftButton) {
        m_pressPoint = mouse->globalPos();
        m_dragging = true;
        m_seekStarted = false;
        setMode(HandleActive);
        // Accepting and returning true keep the press from reaching mousePressEvent(), which would
        // take it for a click on the line. A double click takes this branch too.
        event->accept();
        return true;
    }
    return false;
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    const int value = valueAt(event->globalPos());
    if (event->button() == Qt::LeftButton && value != m_value)
        emit valueChanged(value);
}

void Slider::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // A pointer that rests on the slider as it is enabled brings no enter.
    if (event->type() == QEvent::EnabledChange && isEnabled() && underMouse())
        setMode(Expanded);
}

void Slider::enterEvent(QEvent*)
{
    if (isEnabled())
        setMode(Expanded);
}

void Slider::leaveEvent(QEvent*)
{
    // Ends an open drag where the pointer is, so that endSeek is sent before the handle
    // disappears.
    if (m_dragging)
        endDrag(QCursor::pos());
    setMode(Collapsed);
}

void Slider::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeParts();
}

} // namespace ztcp
