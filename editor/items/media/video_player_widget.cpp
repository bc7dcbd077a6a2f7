#include "editor/items/media/video_player_widget.h"

#include "base/widgets/slider.h"
#include "media/media_player.h"
#include "media/media_video_surface.h"
#include "player/view/media/video_widget.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kProbeDelayMs = 250;
// Position reports further than this from the slider are stale: they come from before a seek.
constexpr qint64 kPositionJumpMs = 1000;
constexpr int kTopSpacing = 29;
constexpr int kBottomMargin = 5;
constexpr int kBottomBarHeight = 24;

ztcm::VideoFrame frameOfImage(QImage image)
{
    if (image.isNull())
        return {};
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    ztcm::VideoFrame frame;
    frame.data = QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
    frame.size = image.size();
    return frame;
}

} // namespace

VideoPlayerWidget::VideoPlayerWidget(bool repaintOnFrame, QWidget* parent)
    : MediaPlayerFrame(new QPushButton, new ztcb::Slider(Qt::Horizontal), new QLabel, parent)
    , m_videoWidget(new ztcp::VideoWidget(this))
    , m_controlPanel(new QFrame(this))
{
    setLeastSliderMaximum(1);
    m_videoWidget->updateOnFrame = repaintOnFrame;
    connect(m_videoWidget, &ztcp::VideoWidget::framePainted, this, &VideoPlayerWidget::framePainted);
    buildControlPanel();
    m_controlPanel->hide();
}

void VideoPlayerWidget::buildControlPanel()
{
    m_controlPanel->setObjectName("control_panel");
    progress()->setObjectName("progress");
    progress()->setRange(0, 1);
    timeLabel()->setObjectName("time");
    timeLabel()->setAlignment(Qt::AlignVCenter);
    timeLabel()->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);

    auto* bottom = new QFrame;
    bottom->setObjectName("bottom");
    bottom->setFixedHeight(kBottomBarHeight);
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(progress(), 2);
    bar->addWidget(timeLabel(), 0, Qt::AlignRight);

    auto* column = new QVBoxLayout(m_controlPanel);
    column->setContentsMargins(0, 0, 0, kBottomMargin);
    column->setSpacing(0);
    column->addSpacing(kTopSpacing);
    column->addStretch(1);
    column->addWidget(playButton(), 0, Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(bottom);
}

void VideoPlayerWidget::setMediaUrl(const QString& url, qint64 durationMs, const QString& coverFile)
{
    m_poster = coverFile.isEmpty() ? ztcm::VideoFrame{} : frameOfImage(QImage(coverFile));
    // A probe of an unknown length opens the medium and so brings the poster too.
    m_waitingForPoster = m_poster.data.isEmpty() && !url.isEmpty();
    setMedia(url, durationMs, kProbeDelayMs);
    // The player has stopped, but a picture of the medium before that it delivered may still wait to be handed on:
    // it would become this medium's poster.
    if (player() && player()->videoOutput())
        player()->videoOutput()->clear();
    // The poster of a video without a cover is its first picture, so the medium is opened for it also when its length
    // is known, as a video's is once inserted; else the canvas showed black until the video was played. A play that
    // came first brings the picture itself.
    if (m_waitingForPoster && durationMs >= 0)
        QTimer::singleShot(kProbeDelayMs, this, [this] {
            if (!player())
                getDuration();
            endPosterWait();
        });
}

void VideoPlayerWidget::endPosterWait()
{
    if (std::exchange(m_waitingForPoster, false))
        emit posterSettled();
}

void VideoPlayerWidget::reset()
{
    if (player())
        player()->stop();
    updateLeftTime(duration());
    setVideoFrame(m_poster);
    enableControls();
    playButton()->setChecked(false);
    m_controlPanel->setVisible(m_controlBarAllowed);
    progress()->show();
    setSliderSilently(0);
}

bool VideoPlayerWidget::isInteractiveArea(const QPoint& widgetPos) const
{
    if (!m_controlPanel->isVisible())
        return false;
    for (const QWidget* control :
         {static_cast<const QWidget*>(playButton()), static_cast<const QWidget*>(progress())}) {
        if (control->isVisible() && control->contentsRect().contains(control->mapFrom(this, widgetPos)))
            return true;
    }
    return false;
}

void VideoPlayerWidget::setControlBarVisible(bool visible)
{
    if (visible == m_controlBarAllowed)
        return;
    m_controlBarAllowed = visible;
    m_controlPanel->setVisible(visible && !isPlaying());
}

QSize VideoPlayerWidget::resolution() const
{
    return player() ? m_resolution : QSize(0, 0);
}

void VideoPlayerWidget::setVideoFrame(const ztcm::VideoFrame& frame)
{
    m_lastFrame = frame;
    if (frame.data.isEmpty()) {
        m_videoWidget->setVideoFrame({});
        return;
    }
    if (m_poster.data.isEmpty())
        m_poster = frame;
    m_videoWidget->setVideoFrame(frame);
    endPosterWait();
}

void VideoPlayerWidget::setupVideoOutput()
{
    if (!player() || player()->videoOutput())
        return;
    auto* surface = new ztcm::MediaVideoSurface(player());
    player()->setVideoOutput(surface);
    connect(surface, &ztcm::MediaVideoSurface::frameProduced, this, &VideoPlayerWidget::setVideoFrame);
}

void VideoPlayerWidget::onPlayerCreated()
{
    setupVideoOutput();
}

void VideoPlayerWidget::onLoaded(qint64 startMs)
{
    const QSize size = player()->resolution();
    if (!size.isEmpty())
        m_resolution = size;
    // The engine hands the picture of an open to the surface from a thread of its own, and the probe stops the player
    // at once, which drops a picture still on its way; so the poster is asked of the player.
    if (m_poster.data.isEmpty())
        setVideoFrame(frameOfImage(player()->grab(startMs).toImage()));
    // The slider stays at the start, so that the position reports that follow are taken.
    setSliderSilently(startMs);
    // A medium that gives no picture leaves the poster black.
    endPosterWait();
}

void VideoPlayerWidget::aboutToPlay()
{
    m_controlPanel->hide();
}

void VideoPlayerWidget::onPositionChanged(qint64 position)
{
    if (qAbs(progress()->value() - position) < kPositionJumpMs)
        MediaPlayerFrame::onPositionChanged(position);
}

void VideoPlayerWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_controlPanel->resize(size());
    m_videoWidget->resize(size());
}

void VideoPlayerWidget::enterEvent(QEvent* event)
{
    if (m_controlBarAllowed && !isLocked() && player())
        m_controlPanel->show();
    QFrame::enterEvent(event);
}

void VideoPlayerWidget::leaveEvent(QEvent* event)
{
    if (m_controlBarAllowed && isPlaying())
        m_controlPanel->hide();
    QFrame::leaveEvent(event);
}
