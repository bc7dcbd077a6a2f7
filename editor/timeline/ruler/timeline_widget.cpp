#include "editor/timeline/ruler/timeline_widget.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

struct ScaleStep
{
    qint64 stepTime; ///< Milliseconds between two ticks.
    int stepPixels;
    int longTickPeriod; ///< Every how many ticks a long tick is drawn.
    int labelPeriod;    ///< Every how many ticks a label is drawn.
};

constexpr ScaleStep kScaleSteps[] = {
    {100, 15, 2, 10}, {200, 10, 5, 5}, {1000, 12, 5, 5}, {4000, 16, 5, 5}, {20000, 30, 3, 3}, {150000, 60, 2, 2},
};

constexpr int kRulerHeight = 32;
constexpr int kBaselineY = 25;
constexpr int kTickBottom = 24;
constexpr int kLongTickTop = 17;
constexpr int kShortTickTop = 21;
constexpr int kLabelHeight = 12;
constexpr int kLabelHalfWidth = 20;
constexpr int kLabelPixelSize = 10;
/// The clear space that neighbouring labels keep at least, in digits of the label font.
constexpr int kLabelGapDigits = 2;
const QColor kTickColor(QStringLiteral("#666666"));
const QColor kLabelColor(QStringLiteral("#888888"));

QString tickLabel(qint64 time)
{
    return QStringLiteral("%1:%2")
        .arg(time / 60000, 2, 10, QLatin1Char('0'))
        .arg((time / 1000) % 60, 2, 10, QLatin1Char('0'));
}

QFont labelFont(QFont font)
{
    font.setPixelSize(kLabelPixelSize);
    return font;
}

} // namespace

TimelineWidget::TimelineWidget(QWidget* parent)
    : QFrame(parent)
{}

int TimelineWidget::timePixelLength(qint64 time) const
{
    return int(double(time) * m_stepPixels / double(m_stepTime) + 0.5);
}

qint64 TimelineWidget::timeLength(int pixels) const
{
    return qint64(double(m_stepTime) * (double(pixels) / m_stepPixels) + 0.5);
}

TimeCalculator TimelineWidget::calculator() const
{
    return {[this](qint64 time) { return timePixelLength(time); }, [this](int pixels) { return timeLength(pixels); }};
}

void TimelineWidget::setMaximumTime(qint64 time)
{
    if (time == m_maximumTime)
        return;
    m_maximumTime = time;
    adjustSize();
}

void TimelineWidget::setEndsAtMaximumTime(bool ends)
{
    m_endsAtMaximumTime = ends;
    update();
}

void TimelineWidget::setScale(int scale)
{
    if (scale < kFinestScale || scale > kCoarsestScale)
        return;
    const ScaleStep& step = kScaleSteps[scale];
    m_scale = scale;
    m_stepTime = step.stepTime;
    m_stepPixels = step.stepPixels;
    m_longTickPeriod = step.longTickPeriod;
    m_labelPeriod = step.labelPeriod;
    update();
    adjustSize();
    emit scaleChanged();
}

int TimelineWidget::originX() const
{
    return contentsMargins().left();
}

void TimelineWidget::updateTimeArea()
{
    update(contentsRect());
}

QSize TimelineWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize TimelineWidget::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const int length = int((double(m_maximumTime) / double(m_stepTime) + 0.5) * m_stepPixels);
    return {std::max(minimumSize().width(), margins.left() + margins.right() + length), kRulerHeight};
}

void TimelineWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Right) {
        emit forwar5Seconds();
        event->accept();
    } else if (event->key() == Qt::Key_Left) {
        emit back5Seconds();
        event->accept();
    } else {
        QFrame::keyPressEvent(event);
    }
}

int TimelineWidget::labelPeriod() const
{
    // The first label starts at its tick where the others are centred on theirs, so it needs the most room: half of
    // the label after it besides its own width. Doubling the period keeps the labels on long ticks and round times.
    const QFontMetrics metrics(labelFont(font()));
    const int first = metrics.horizontalAdvance(tickLabel(0));
    const qint64 lastTime = std::max(m_maximumTime, timeLength(width()));
    const int widest = std::max(first, metrics.horizontalAdvance(tickLabel(lastTime)));
    const int room = std::max(first + (first + 1) / 2, widest) + kLabelGapDigits * metrics.horizontalAdvance(u'0');
    int period = m_labelPeriod;
    while (period * m_stepPixels < room)
        period *= 2;
    return period;
}

void TimelineWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(labelFont(painter.font()));
    const QPen tickPen(kTickColor);
    const QPen labelPen(kLabelColor);
    const int left = event->rect().left();
    // Where the ticks end, the first one at or after the maximum time does.
    const qint64 lastTick = (m_maximumTime + m_stepTime - 1) / m_stepTime;
    const int right = m_endsAtMaximumTime ? std::min(event->rect().right(), originX() + int(lastTick) * m_stepPixels)
                                          : event->rect().right();
    painter.setPen(tickPen);
    painter.drawLine(0, kBaselineY, right, kBaselineY);

    const qint64 tickLimit =
        m_endsAtMaximumTime
            ? lastTick + 1
            : std::max(m_maximumTime / m_stepTime + 1,
                       qint64(double(m_stepTime) * (double(right) / m_stepPixels) + 0.5) / m_stepTime + 1);
    // Only the exposed ticks are walked, with those whose label reaches into the exposed area; the finest zoom of a
    // long page has tens of thousands of them and the moving cursor repaints a sliver at every step.
    // The first label starts at its tick instead of being centred on it, so it reaches twice as far to the right.
    const int origin = originX();
    const int firstX = left - kLabelHalfWidth - origin;
    const int period = labelPeriod();
    int k = left < origin + 2 * kLabelHalfWidth ? 0 : (firstX + m_stepPixels - 1) / m_stepPixels;
    for (; k < tickLimit; ++k) {
        const int x = origin + k * m_stepPixels;
        paintTick(painter, k, x, period, tickPen, labelPen);
        if (x + m_stepPixels >= right + kLabelHalfWidth)
            break;
    }
}

void TimelineWidget::paintTick(QPainter& painter, int k, int x, int period, const QPen& tickPen,
                               const QPen& labelPen) const
{
    painter.setPen(tickPen);
    painter.drawLine(x, kTickBottom, x, k % m_longTickPeriod == 0 ? kLongTickTop : kShortTickTop);
    if (k % period != 0)
        return;
    painter.setPen(labelPen);
    const QString label = tickLabel(m_stepTime * k);
    if (k == 0) {
        painter.drawText(QRect(originX(), 0, 2 * kLabelHalfWidth, kLabelHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    } else {
        painter.drawText(QRect(x - kLabelHalfWidth, 0, 2 * kLabelHalfWidth, kLabelHeight),
                         Qt::AlignCenter | Qt::TextSingleLine, label);
    }
}
