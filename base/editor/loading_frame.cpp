/*
 * Plays a picture sequence by loading one numbered file per timer tick into a label. The timer
 * runs only while there are frames to count and the widget is visible, which setPath() and the
 * show event settle through updateTimer(). setPath() also loads a picture at once, so the label
 * need not wait for a tick.
 */
#include "base/editor/loading_frame.h"

#include "base/widgets/widget_util.h"

#include <QHBoxLayout>
#include <QLabel>

namespace ztcb {

namespace {

constexpr QSize kSpinnerSize(30, 30);
constexpr char kSpinnerPath[] = ":/ztcp/style/images/player/loading/72px_%1.png";
constexpr int kSpinnerFrameCount = 15;
constexpr int kSpinnerIntervalMs = 50;

} // namespace

LoadingFrame::LoadingFrame(QWidget* parent)
    : LoadingFrame(kSpinnerSize, QLatin1String(kSpinnerPath), kSpinnerFrameCount, 0, kSpinnerIntervalMs, parent)
{}

LoadingFrame::LoadingFrame(const QSize& size, const QString& path, int frameCount, int fieldWidth, int intervalMs,
                           QWidget* parent)
    : QFrame(parent)
    , m_label(makeNamed<QLabel>("img", this))
{
    setFocusPolicy(Qt::NoFocus);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setScaledContents(true);
    makeLayout<QHBoxLayout>(this)->addWidget(m_label, 0, Qt::AlignCenter);

    connect(&m_timer, &QTimer::timeout, this, &LoadingFrame::changeImage);
    setPath(size, path, frameCount, fieldWidth, intervalMs);
}

void LoadingFrame::setPath(const QSize& size, const QString& path, int frameCount, int fieldWidth, int intervalMs)
{
    m_path = path;
    m_frameCount = path.isEmpty() ? 0 : frameCount;
    m_fieldWidth = fieldWidth;
    m_timer.setInterval(intervalMs);
    if (size.isValid())
        m_label->setFixedSize(size);
    changeImage();
    updateTimer();
}

void LoadingFrame::changeImage()
{
    if (m_frameCount <= 0) {
        m_label->setPixmap(QPixmap(m_path));
        return;
    }
    // The index survives setPath(), and the remainder brings it into the new range: after 14, a
    // sequence of 8 goes on with 15 % 8 = 7. The usual spinner begins with picture 1.
    m_index = (m_index + 1) % m_frameCount;
    m_label->setPixmap(QPixmap(m_path.arg(m_index, m_fieldWidth, 10, QChar(u'0'))));
}

void LoadingFrame::showEvent(QShowEvent*)
{
    updateTimer();
}

void LoadingFrame::hideEvent(QHideEvent*)
{
    // Minimising a window sends hide events while isVisible() stays true, so updateTimer() would
    // not stop the timer here.
    m_timer.stop();
}

void LoadingFrame::updateTimer()
{
    if (m_frameCount > 0 && isVisible())
        m_timer.start();
    else
        m_timer.stop();
}

} // namespace ztcb
