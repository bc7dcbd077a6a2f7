/*
 * Lays a control panel over a video picture and lets the clip's phases decide what both show.
 * Opening hides the panel and connects a video surface to the new player, whose frames then go to
 * the picture; Stopped brings back the cover. The pointer shows the panel while a player exists
 * and hides it on leaving a playing clip. setCover() has to follow setMediaUrl(), which drops the
 * cover.
 */
#include "player/view/media/video_player_widget.h"

#include "base/widgets/widget_util.h"
#include "media/media_player.h"
#include "media/media_video_surface.h"
#include "player/view/media/video_widget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace ztcp {

constexpr int kBottomBarHeight = 24;
constexpr int kBottomMargin = 5;

// The panel is created after the picture, and later siblings stack above earlier ones, so the
// controls lie on top.
VideoPlayerWidget::VideoPlayerWidget(bool updateOnFrame, QWidget* parent)
    : ClipPlayerWidget("progress", parent)
    , m_video(new VideoWidget(this))
    , m_controlPanel(ztcb::makeNamed<QFrame>("control_panel", this))
{
    m_video->updateOnFrame = updateOnFrame;
    connect(m_video, &VideoWidget::framePainted, this, &VideoPlayerWidget::framePainted);

    auto* bottom = ztcb::makeNamed<QFrame>("bottom", m_controlPanel);
    bottom->setFixedHeight(kBottomBarHeight);
    slider()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    timeLabel()->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* row = ztcb::makeLayout<QHBoxLayout>(bottom);
    row->addWidget(slider(), 2);
    row->addWidget(timeLabel(), 0, Qt::AlignRight);

    auto* column = ztcb::makeLayout<QVBoxLayout>(m_controlPanel);
    column->setContentsMargins(0, 0, 0, kBottomMargin);
    column->addSpacing(kBottomBarHeight + kBottomMargin); // keeps the button in the middle of the picture
    column->addStretch(1);
    column->addWidget(playButton(), 0, Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(bottom);
    m_controlPanel->hide();
}

void VideoPlayerWidget::setMediaUrl(const QString& url, qint64 duration, qint64 position)
{
    // The base method calls stop(), whose Stopped phase shows m_cover, so the cover of the
    // previous clip has to go first.
    m_cover = {};
    ClipPlayerWidget::setMediaUrl(url, duration, position);
}

void VideoPlayerWidget::setCover(const QString& path)
{
    // At 4 bytes a pixel the rows have no padding and can be copied as one block. The QByteArray
    // makes its own copy, since the image ends with this method. An unreadable picture gives an
    // empty frame.
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    m_cover = {ztcm::VideoFrame::Format::Bgra,
               QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes())), image.size()};
    setVideoFrame(m_cover);
}

void VideoPlayerWidget::setVideoFrame(const ztcm::VideoFrame& frame)
{
    m_video->setVideoFrame(frame);
}

void VideoPlayerWidget::setControlBarVisible(bool visible)
{
    // Repeating the current value changes nothing, so it does not hide a panel that the pointer
    // has brought up during play.
    if (std::exchange(m_controlBarVisible, visible) != visible)
        m_controlPanel->setVisible(visible && !isPlaying());
}

void VideoPlayerWidget::enterPhase(Phase phase)
{
    slider()->setVisible(phase == Phase::Loaded);
    timeLabel()->setVisible(phase == Phase::Loaded);
    // Loaded leaves the panel as it is: hidden since Opening, or shown by enterEvent() if the
    // pointer has come in meanwhile.
    if (phase != Phase::Loaded)
        m_controlPanel->setVisible(m_controlBarVisible && phase != Phase::Opening);

    if (phase == Phase::Opening)
        setupVideoOutput();
    else if (phase == Phase::Stopped)
        setVideoFrame(m_cover);
}

void VideoPlayerWidget::setupVideoOutput()
{
    ztcm::MediaPlayer* player = mediaPlayer();
    if (player->videoOutput())
        return;
    auto* surface = new ztcm::MediaVideoSurface(player);
    player->setVideoOutput(surface);
    connect(surface, &ztcm::MediaVideoSurface::frameProduced, this, [this, player](const ztcm::VideoFrame& frame) {
        // releasePlayer() cuts the player's connections to this widget but not the surface's, and
        // the player lives on until its deferred deletion. The comparison drops a late frame that
        // would otherwise replace the cover.
        if (player == mediaPlayer())
            setVideoFrame(frame);
    });
}

void VideoPlayerWidget::enterEvent(QEvent* event)
{
    ClipPlayerWidget::enterEvent(event);
    if (m_controlBarVisible && mediaPlayer())
        m_controlPanel->show();
}

void VideoPlayerWidget::leaveEvent(QEvent* event)
{
    ClipPlayerWidget::leaveEvent(event);
    // A paused or stopped clip keeps its panel, and with it the play button.
    if (isPlaying())
        m_controlPanel->hide();
}

void VideoPlayerWidget::resizeEvent(QResizeEvent* event)
{
    ClipPlayerWidget::resizeEvent(event);
    m_video->resize(size());
    m_controlPanel->resize(size());
    if (mediaPlayer() && mediaPlayer()->videoOutput())
        mediaPlayer()->videoOutput()->setResolution(size());
}

} // namespace ztcp
