/*
 * Plays numbered pictures in a loop: a timer ticks every 125 ms while it runs, and each tick puts
 * the next picture into a label of fixed size.
 */
#include "player/view/loading_widget.h"

#include "base/widgets/widget_util.h"

#include <QHBoxLayout>
#include <QLabel>

namespace ztcp {

constexpr int kPictureMs = 125;

LoadingWidget::LoadingWidget(const QString& pattern, const QSize& size, int lastIndex, QWidget* parent)
    : QFrame(parent)
    , m_pattern(pattern)
    , m_lastIndex(lastIndex)
    , m_label(new QLabel(this))
{
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setScaledContents(true);
    m_label->setFixedSize(size);
    ztcb::makeLayout<QHBoxLayout>(this)->addWidget(m_label, 0, Qt::AlignCenter);

    m_timer.setInterval(kPictureMs);
    connect(&m_timer, &QTimer::timeout, this, &LoadingWidget::showNextPicture);
}

void LoadingWidget::start()
{
    // Starting a running QTimer again would restart its interval and put the next picture off.
    if (!m_timer.isActive())
        m_timer.start();
}

void LoadingWidget::stop()
{
    m_timer.stop();
}

void LoadingWidget::showNextPicture()
{
    // The index moves before the picture loads: with a last index of 2, the ticks show 1, 2, 0, 1.
    m_index = m_index < m_lastIndex ? m_index + 1 : 0;
    m_label->setPixmap(QPixmap(m_pattern.arg(m_index)));
}

} // namespace ztcp
