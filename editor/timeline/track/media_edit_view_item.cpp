#include "editor/timeline/track/media_edit_view_item.h"

#include "editor/widgets/repolish.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

/// Below this width a clip has no stretch handles.
constexpr int kMinimumStretchWidth = 13;
/// The handles reach this far into the clip from each edge.
constexpr int kHandleReach = 3;
/// The right border line takes this much of the clip's width.
constexpr int kRightBorderWidth = 2;
/// Levels are 16-bit amplitudes.
constexpr double kFullLevel = 65536.0;
const QColor kBorderColor(QStringLiteral("#63a880"));
const QColor kWaveColor(QStringLiteral("#45E580"));

} // namespace

MediaEditViewItem::MediaEditViewItem(const MediaResource& resource, const TimeCalculator& calculator, QWidget* parent)
    : QFrame(parent)
    , m_resource(resource)
    , m_calculator(calculator)
{
    setAttribute(Qt::WA_MouseTracking);
    setMouseTracking(true);
}

void MediaEditViewItem::setResource(const MediaResource& resource)
{
    m_resource = resource;
}

void MediaEditViewItem::setShowRightBorder(bool on)
{
    if (on == m_rightBorder)
        return;
    m_rightBorder = on;
    placeSelectionFrame();
    repolish(this);
}

void MediaEditViewItem::setSelected(bool on)
{
    if (on == m_selected)
        return;
    m_selected = on;
    if (on && !m_selection) {
        m_selection = new QFrame(this);
        m_selection->setObjectName(QStringLiteral("selection"));
        m_selection->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_selection) {
        m_selection->setVisible(on);
        if (on) {
            placeSelectionFrame();
            m_selection->raise();
        }
    }
    repolish(this);
}

void MediaEditViewItem::placeSelectionFrame()
{
    if (m_selection)
        m_selection->resize(m_rightBorder ? width() - kRightBorderWidth : width(), height());
}

void MediaEditViewItem::setAudioLevel(const ztcm::AudioLevel& level)
{
    m_level = level;
    update();
}

QSize MediaEditViewItem::sizeHint() const
{
    return {m_calculator.timePixelLength(m_resource.endTime() - m_resource.startTime()), 0};
}

void MediaEditViewItem::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeSelectionFrame();
}

MediaEditViewItem::Handle MediaEditViewItem::handleAt(const QPoint& pos) const
{
    const QRect r = contentsRect();
    if (r.width() < kMinimumStretchWidth || !r.contains(pos))
        return Handle::None;
    if (pos.x() <= r.left() + kHandleReach)
        return Handle::Front;
    if (pos.x() >= r.right() - kHandleReach)
        return Handle::Back;
    return Handle::None;
}

void MediaEditViewItem::updateCursor(const QPoint& pos)
{
    setCursor(m_selected && handleAt(pos) != Handle::None ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void MediaEditViewItem::mousePressEvent(QMouseEvent* event)
{
    const Handle handle = m_selected && event->button() == Qt::LeftButton ? handleAt(event->pos()) : Handle::None;
    if (handle == Handle::None) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_handle = handle;
    m_lastGlobalPos = event->globalPos();
    event->accept();
}

void MediaEditViewItem::mouseMoveEvent(QMouseEvent* event)
{
    if (m_handle == Handle::None) {
        updateCursor(event->pos());
        QFrame::mouseMoveEvent(event);
        return;
    }
    stretchTo(event->pos(), event->globalPos());
    event->accept();
}

void MediaEditViewItem::stretchTo(const QPoint& pos, const QPoint& globalPos)
{
    // Positive when the pointer moved left.
    const int delta = m_lastGlobalPos.x() - globalPos.x();
    const QRect r = contentsRect();
    const int edge = m_handle == Handle::Front ? r.left() : r.right();
    // The pointer must be beyond the edge in the direction it moves, so that after a cut step it travels back to
    // where the clip ended before the clip changes again.
    const bool beyondEdge = delta == 0 || (delta < 0 && pos.x() >= edge) || (delta > 0 && pos.x() <= edge);
    if (!beyondEdge) {
        m_lastGlobalPos = globalPos;
        return;
    }
    const qint64 wanted = m_calculator.timeLength(delta);
    qint64 applied = wanted;
    emit stretched(m_handle == Handle::Front, &applied);
    if (applied == wanted)
        m_lastGlobalPos = globalPos;
}

void MediaEditViewItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_handle != Handle::None) {
        const bool front = m_handle == Handle::Front;
        m_handle = Handle::None;
        emit stretchFinished(front);
        updateCursor(event->pos());
    }
    QFrame::mouseReleaseEvent(event);
}

void MediaEditViewItem::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect r = contentsRect();
    // Samples louder than half the full level reach past the contents; the waveform keeps inside them, where a view
    // may keep a band of its own above it.
    painter.setClipRect(event->rect() & r);
    if (!m_level.levels.isEmpty()) {
        painter.setPen(QPen(kWaveColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawConvexPolygon(waveform(event->rect()));
    }
    painter.setPen(kBorderColor);
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
}

QPolygonF MediaEditViewItem::waveform(const QRect& exposed) const
{
    const QRect r = contentsRect();
    const double midY = (r.top() + r.bottom()) / 2;
    const QList<qreal>& levels = m_level.levels;
    const qint64 last = levels.size() - 1;
    const qint64 startOffset = m_resource.startTime() - m_level.start;
    const qint64 endOffset = m_resource.endTime() - m_level.start;
    const qint64 step = m_level.interval;
    const qint64 first = std::clamp<qint64>(step > 0 ? startOffset / step : startOffset, 0, last);
    qint64 f = std::clamp<qint64>(step > 0 ? endOffset / step : endOffset, 0, last);

    const double perSample = double(r.right() + 1 - r.left()) / double(f - first + 1);
    const qint64 samplesPerPoint = perSample < 0.5 ? qint64(1.0 / perSample) : 1;
    const double pointStep = perSample < 0.5 ? perSample * (1.0 / perSample) : perSample;
    const double firstX = m_rightBorder ? r.right() - kRightBorderWidth : r.right();
    const double height = (r.bottom() - 3 - r.top()) / kFullLevel;

    // Points run from the right; the walk starts at the first one that can lie in the exposed area, since a long
    // clip at the finest zoom has far more samples than the cursor's repaint shows. One more point on each side
    // and the pen's width keep the lines that cross the area's edges as a whole repaint draws them.
    const int reach = int(std::ceil(pointStep)) + 3;
    const QRect area = exposed.adjusted(-reach, 0, reach, 0);
    qint64 u = 0;
    if (pointStep > 0 && firstX + 0.5 > area.right())
        u = std::max<qint64>(0, qint64(std::floor((firstX + 0.5 - area.right()) / pointStep)) - 1);
    f -= u * samplesPerPoint;

    QVector<QPointF> points;
    for (; f >= first; ++u, f -= samplesPerPoint) {
        const double x = firstX - double(u) * pointStep;
        if (int(x) < area.left())
            break;
        if (int(x + 0.5) >= area.right())
            continue;
        double amplitude = 0;
        for (qint64 i = f; i >= std::max(f - samplesPerPoint, first); --i)
            amplitude = std::max(amplitude, levels.at(int(i)));
        amplitude *= height;
        points.append(QPointF(x, u % 2 == 0 ? midY + amplitude : midY - amplitude));
    }
    std::reverse(points.begin(), points.end());

    QPolygonF outline;
    outline << QPointF(r.left(), midY);
    outline << QPointF(points.isEmpty() ? r.left() : points.first().x(), midY);
    outline << points;
    if (!points.isEmpty())
        outline << QPointF(points.last().x(), midY);
    outline << QPointF(firstX, midY);
    return outline;
}
