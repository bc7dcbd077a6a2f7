/*
 * Keeps microphone level samples in order of arrival and paints them as one smooth curve. add()
 * appends at age 0 on alternating sides of the middle line, a timer ages the samples through
 * advance(), and paintEvent() turns age into x and level into distance from the middle. Ticks
 * change ages only; add() and clear() request the repaint.
 */
#include "editor/timeline/recording/audio_level_widget.h"

#include "editor/items/element/item_util.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

/// The age at which a sample stands at the right edge.
constexpr double kShownAgeMs = 300.0;
/// A sample older than this before a tick is dropped by it.
constexpr qint64 kDropAfterMs = 21560;
/// Samples younger than this are not drawn yet.
constexpr qint64 kEarliestShownMs = -60;
const QColor kCurveColor(255, 255, 255, 76);

} // namespace

AudioLevelWidget::AudioLevelWidget(QWidget* parent)
    : QFrame(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &AudioLevelWidget::advance);
    m_timer->start();
}

void AudioLevelWidget::add(unsigned int level)
{
    m_samples.push_back({level, 0, m_nextParity});
    m_nextParity = m_nextParity == 1 ? 2 : 1;
    update();
}

void AudioLevelWidget::clear()
{
    m_samples.clear();
    update();
}

void AudioLevelWidget::advance()
{
    // Walks backwards, so erasing leaves the next --sample on an unvisited element. Expiry is
    // judged before ageing: a sample at 21560 becomes 21600 in this tick and goes in the next.
    for (auto sample = m_samples.end(); sample != m_samples.begin();) {
        --sample;
        const bool expired = sample->ageMs > kDropAfterMs;
        sample->ageMs += kTickMs;
        if (expired)
            sample = m_samples.erase(sample);
    }
}

void AudioLevelWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kCurveColor);

    const double scale = width() / kShownAgeMs;
    const int middle = height() / 2;
    QVector<QPointF> points;
    for (const Sample& sample : m_samples) {
        if (sample.ageMs < kEarliestShownMs)
            continue;
        // At a height of 100, level 5 gives 5 * 50 / 10 = 25, so y is 25 for an odd sample and 75
        // for an even one.
        const double offset = double(sample.level) * middle / kFullLevel;
        points.append({sample.ageMs * scale, sample.parity % 2 ? middle - offset : middle + offset});
    }
    if (points.size() < 2)
        return;

    QVector<QPointF> first;
    QVector<QPointF> second;
    item_util::getCurveControlPoints(points, first, second);
    // There must be fewer segments than points, or points.at(i + 1) would run past the end.
    if (first.isEmpty() || first.size() != second.size() || first.size() >= points.size())
        return;
    QPainterPath path(points.first());
    for (int i = 0; i < first.size(); ++i)
        path.cubicTo(first.at(i), second.at(i), points.at(i + 1));
    painter.drawPath(path);
}
