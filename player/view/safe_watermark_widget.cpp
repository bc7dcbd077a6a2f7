/*
 * Draws a name over the parent widget in up to three styles. Two of them are child labels moved by
 * animations, each followed by a single-shot timer that starts the next round; the third is a
 * picture that paintEvent() builds when needed and copies to the screen. initCopyrightWatermark()
 * has to come first, since it sets the text and the flags that the others test, and
 * showSafeWatermark() then starts the rounds. Labels are made on first use and kept for later
 * rounds.
 */
#include "player/view/safe_watermark_widget.h"

#include "base/widgets/widget_util.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QtMath>

namespace ztcp {

namespace {

// One round fades for 16 seconds and rests for 60, so the name comes back every 76 seconds.
constexpr int kBreathingMs = 16'000;
constexpr int kBreathingPauseMs = 60'000;
constexpr int kBreathingAlpha = 30;

constexpr int kMarqueeMs = 40'000;
constexpr int kMarqueePauseMs = 30'000;
// The least time between two moves while the animation runs, which makes at most 20 a second.
constexpr int kMarqueeStepMs = 50;
constexpr int kMarqueeAlpha = 76;

constexpr double kTwillDegrees = 25;
constexpr double kTwillOpacity = 0.08;
constexpr int kTwillLinesPerCell = 8;

/// The room that is left beside a name.
constexpr int kGap = 80;

QFont markFont(int pixelSize)
{
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("PingFang SC"));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferQuality);
    return font;
}

int randomBelow(int limit)
{
    // The limit is the free room beside a label. It is zero or negative when the label fills the
    // widget, and the label then starts at the edge.
    return limit > 0 ? QRandomGenerator::global()->bounded(limit) : 0;
}

void setInk(QLabel* label, int alpha)
{
    // The colour is written with its alpha first: 30 gives #1e000000.
    label->setStyleSheet(QStringLiteral("color:%1;").arg(QColor(0, 0, 0, alpha).name(QColor::HexArgb)));
}

} // namespace

SafeWatermarkWidget::SafeWatermarkWidget(QWidget* parent)
    : QWidget(parent)
    , m_marqueeAnimation(this, "marqueexPos")
{
    // Lets clicks through to the pages below.
    setAttribute(Qt::WA_TransparentForMouseEvents);

    m_breathingAnimation.setDuration(kBreathingMs);
    // Of the 16 seconds, 4 go to fading in, 8 to staying at full ink and 4 to fading out.
    m_breathingAnimation.setKeyValues({{0.0, 0}, {0.25, kBreathingAlpha}, {0.75, kBreathingAlpha}, {1.0, 0}});
    connect(&m_breathingAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& alpha) { setInk(m_breathingLabel, alpha.toInt()); });
    m_marqueeAnimation.setDuration(kMarqueeMs);

    // An animation emits finished() when it reaches its end, not when stop() cuts it off, so
    // stopping one does not set off its pause.
    const auto repeat = [this](QAbstractAnimation& animation, QTimer& pause, int pauseMs, auto start) {
        pause.setSingleShot(true);
        pause.setInterval(pauseMs);
        connect(&animation, &QAbstractAnimation::finished, &pause, qOverload<>(&QTimer::start));
        connect(&pause, &QTimer::timeout, this, start);
    };
    repeat(m_breathingAnimation, m_breathingPause, kBreathingPauseMs, &SafeWatermarkWidget::makeBreathingWatermark);
    repeat(m_marqueeAnimation, m_marqueePause, kMarqueePauseMs, &SafeWatermarkWidget::makeMarkqueeWatermark);
}

void SafeWatermarkWidget::initCopyrightWatermark(bool breathing, bool twill, bool marquee, const QString& text)
{
    m_breathing = breathing && !text.isEmpty();
    m_twill = twill && !text.isEmpty();
    m_marquee = marquee && !text.isEmpty();
    m_text = text;

    // The animations must stop before the labels go, because the handler of the breathing one uses
    // its label without a test.
    m_breathingAnimation.stop();
    m_marqueeAnimation.stop();
    // A label takes the text when it is made, so a new text needs new labels; the null pointers
    // make the next round create them.
    delete std::exchange(m_breathingLabel, nullptr);
    delete std::exchange(m_marqueeLabel, nullptr);
    // An empty picture differs in size from the widget, which makes the next paint build it anew.
    m_twillPicture = {};
    update();
}

void SafeWatermarkWidget::showSafeWatermark()
{
    // The places depend on the size, which a widget that has not shown yet does not have.
    if (parentWidget() && !isVisible())
        setGeometry(parentWidget()->rect());
    makeBreathingWatermark();
    makeMarkqueeWatermark();
    update();
}

QLabel* SafeWatermarkWidget::createLabel(const char* objectName, const QFont& font)
{
    auto* label = ztcb::makeNamed<QLabel>(objectName, this);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A name with markup characters shows as it is written.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(m_text);
    // The random place is worked out from the label's size, so that has to be settled here.
    label->adjustSize();
    label->show();
    return label;
}

void SafeWatermarkWidget::makeBreathingWatermark()
{
    // A call during the pause would otherwise be followed by the timer's, which would restart the
    // fade halfway.
    m_breathingPause.stop();
    if (!m_breathing)
        return;
    if (!m_breathingLabel) {
        QFont font = this->font();
        font.setPixelSize(20);
        m_breathingLabel = createLabel("safe_watermark_label", font);
    }
    // Without ink first, the name does not flash up at its new place.
    setInk(m_breathingLabel, 0);
    m_breathingLabel->move(randomBelow(width() - m_breathingLabel->width()),
                           randomBelow(height() - m_breathingLabel->height()));
    // start() does nothing on a running animation, so it is stopped to begin again.
    m_breathingAnimation.stop();
    m_breathingAnimation.start();
}

void SafeWatermarkWidget::makeMarkqueeWatermark()
{
    m_marqueePause.stop();
    if (!m_marquee)
        return;
    if (!m_marqueeLabel) {
        m_marqueeLabel = createLabel("marquee_label", markFont(18));
        setInk(m_marqueeLabel, kMarqueeAlpha);
    }
    const QFontMetrics metrics = m_marqueeLabel->fontMetrics();
    const QSize size(metrics.horizontalAdvance(m_text) + kGap, metrics.height() + kGap);
    m_marqueeLabel->setGeometry({QPoint(width() - 1, randomBelow(height() - size.height())), size});

    m_marqueeAnimation.stop();
    m_marqueeAnimation.setStartValue(width());
    // The label runs from beyond the right edge until it has left on the other side. A label 200
    // wide on a widget of 1000 goes from 1000 to -200, about 30 pixels a second.
    m_marqueeAnimation.setEndValue(-size.width());
    m_marqueeAnimation.start();
}

void SafeWatermarkWidget::setMarqueexPos(int x)
{
    // Each move repaints the page below.
    const bool tooSoon = m_marqueeAnimation.state() == QAbstractAnimation::Running && m_sinceMarqueeMove.isValid()
                         && !m_sinceMarqueeMove.hasExpired(kMarqueeStepMs);
    // A step that comes too soon is dropped, not delayed; a later one carries the label on. With
    // the animation stopped, only an unchanged position is ignored.
    if (x == m_marqueeX || tooSoon)
        return;
    m_sinceMarqueeMove.start();
    m_marqueeX = x;
    if (m_marqueeLabel)
        m_marqueeLabel->move(x, m_marqueeLabel->y());
    emit marqueexPosChanged();
}

void SafeWatermarkWidget::makeTwillWatermark()
{
    // The pattern is laid out over twice the size, so that it still covers the page once it is turned.
    m_twillPicture = QPixmap(size());
    m_twillPicture.fill(Qt::transparent);
    QPainter painter(&m_twillPicture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The shift puts the turned pattern's left edge through the bottom left corner. At a height of
    // 1000 it starts 466 to the left, and the turn brings it back to about 0 at the bottom.
    painter.translate(-int(height() * qTan(qDegreesToRadians(kTwillDegrees))), 0);
    painter.rotate(-kTwillDegrees);

    QFont font = markFont(20);
    const QFontMetrics metrics(font);
    // Neither side can be zero, which the loops below need to come to an end.
    const QSize cell(metrics.horizontalAdvance(m_text) + kGap, kTwillLinesPerCell * qMax(metrics.height(), 1));
    for (const QFont::Weight weight : {QFont::Medium, QFont::Thin}) {
        font.setWeight(weight);
        painter.setFont(font);
        for (int column = 0; column * cell.width() < 2 * width(); ++column) {
            // Even columns use rows 0, 2, 4 and odd ones 1, 3, 5, so that the names are staggered
            // like the squares of a chessboard.
            for (int row = column % 2; row * cell.height() < 2 * height(); row += 2)
                painter.drawText(QRect({column * cell.width(), row * cell.height()}, cell), Qt::TextWrapAnywhere,
                                 m_text);
        }
    }
}

bool SafeWatermarkWidget::event(QEvent* event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::ParentChange) && parentWidget())
        setGeometry(parentWidget()->rect());
    return QWidget::event(event);
}

void SafeWatermarkWidget::paintEvent(QPaintEvent* event)
{
    if (!m_twill)
        return;
    // True on the first paint, after a change of size and after a new text.
    if (m_twillPicture.size() != size())
        makeTwillWatermark();
    QPainter painter(this);
    painter.setOpacity(kTwillOpacity);
    // The picture is as large as the widget, so the same rectangle serves as source and target.
    painter.drawPixmap(event->rect(), m_twillPicture, event->rect());
}

} // namespace ztcp
