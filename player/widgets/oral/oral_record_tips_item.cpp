/*
 * Shows how long a recording has run and signals when its limit is reached. The widget takes the
 * time from an elapsed clock and uses its timer just to refresh the text and blink the dot, so
 * late ticks do not add up to an error. The graphics item embeds the widget in the scene and
 * passes its signal on; ending the clock is left to whoever receives it.
 */
#include "player/widgets/oral/oral_record_tips_item.h"

#include "player/scene/graphics_proxy_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimerEvent>

namespace ztcp {

constexpr int kTickMs = 500;
constexpr int kDotSize = 10;

OralRecordTimeWidget::OralRecordTimeWidget(int limitMs, QWidget* parent)
    : QFrame(parent)
    , m_limitMs(limitMs)
    , m_icon(new QFrame)
    , m_text(new QLabel)
{
    auto* background = new QFrame;
    background->setObjectName(QStringLiteral("background"));
    m_icon->setObjectName(QStringLiteral("icon"));
    m_text->setObjectName(QStringLiteral("text"));

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(background);

    // This frame keeps its fixed size while the icon inside is hidden, so the text does not shift
    // with the blinking.
    auto* dot = new QFrame;
    dot->setFixedSize(kDotSize, kDotSize);
    auto* dotLayout = new QHBoxLayout(dot);
    dotLayout->setContentsMargins(0, 0, 0, 0);
    dotLayout->setSpacing(0);
    dotLayout->addWidget(m_icon);

    auto* inner = new QHBoxLayout(background);
    inner->setContentsMargins(14, 0, 24, 0);
    inner->setSpacing(6);
    inner->addWidget(dot);
    inner->addWidget(m_text);
}

// Can be called while running: the clock starts over and the old timer is replaced.
void OralRecordTimeWidget::start()
{
    m_clock.start();
    if (m_timerId)
        killTimer(m_timerId);
    m_text->setText(QStringLiteral("00:00"));
    m_icon->show();
    m_timerId = startTimer(kTickMs, Qt::CoarseTimer);
}

void OralRecordTimeWidget::stop()
{
    if (m_timerId)
        killTimer(std::exchange(m_timerId, 0));
}

QString OralRecordTimeWidget::text() const
{
    return m_text->text();
}

void OralRecordTimeWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId)
        return QFrame::timerEvent(event);
    // Whole seconds are compared, so a limit of 60000 is reached on the first tick at 60 s or
    // later. An elapsed time of 65 s reads "01:05".
    const qint64 elapsed = m_clock.elapsed() / 1000;
    if (elapsed >= m_limitMs / 1000)
        emit stopped();
    m_text->setText(
        QStringLiteral("%1:%2").arg(elapsed / 60, 2, 10, QLatin1Char('0')).arg(elapsed % 60, 2, 10, QLatin1Char('0')));
    // isHidden() reports the icon's own flag, so the blinking does not depend on whether the
    // parent is on screen.
    m_icon->setHidden(!m_icon->isHidden());
}

OralRecordTipsItem::OralRecordTipsItem(int limitMs, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_widget(new OralRecordTimeWidget(limitMs))
{
    m_widget->setMinimumSize(0, 0);
    connect(m_widget, &OralRecordTimeWidget::stopped, this, &OralRecordTipsItem::stopped);
    auto* proxy = new GraphicsProxyWidget(this);
    proxy->setWidget(m_widget);
    proxy->setMinimumSize(0, 0);
    proxy->setContentsMargins(0, 0, 0, 0);
    proxy->setGeometry({{}, kSize});
    proxy->setFlag(ItemClipsToShape, false);
}

void OralRecordTipsItem::start()
{
    m_widget->start();
    show();
}

void OralRecordTipsItem::stop()
{
    m_widget->stop();
    hide();
}

} // namespace ztcp
