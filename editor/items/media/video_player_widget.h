#pragma once

#include "editor/items/media/media_player_frame.h"
#include "media/video_frame.h"

namespace ztcp {
class VideoWidget;
}

/// Plays a video element on the canvas. The picture is the cover, or else the first frame, until playing starts; a
/// control panel with a play button, a progress slider and the time left shows while the mouse is over the widget.
class VideoPlayerWidget : public MediaPlayerFrame
{
    Q_OBJECT

public:
    /// Without `repaintOnFrame` new frames do not repaint the widget; `framePainted` tells its host to do it.
    explicit VideoPlayerWidget(bool repaintOnFrame, QWidget* parent = nullptr);

    /// A negative duration is probed shortly after. Without a cover file the medium is opened shortly after for its
    /// first frame, which becomes the poster.
    void setMediaUrl(const QString& url, qint64 durationMs, const QString& coverFile);
    void reset() override;
    bool isInteractiveArea(const QPoint& widgetPos) const;
    void setControlBarVisible(bool visible);
    /// The size of the medium as the last load found it; 0 x 0 without a player.
    QSize resolution() const;
    void setVideoFrame(const ztcm::VideoFrame& frame);
    void setupVideoOutput();

    /// The cover or the first delivered frame; without data before either is known.
    const ztcm::VideoFrame& posterFrame() const { return m_poster; }
    /// Whether the medium is still to be opened for the first frame, which the widget shows once it has it: until then
    /// it shows black where the learner sees the first frame.
    bool isWaitingForPoster() const { return m_waitingForPoster; }
    const ztcm::VideoFrame& lastFrame() const { return m_lastFrame; }
    ztcp::VideoWidget* videoWidget() const { return m_videoWidget; }
    QFrame* controlPanel() const { return m_controlPanel; }
    ztcb::Slider* progress() const { return slider(); }

signals:
    void framePainted();
    /// The wait for the first frame is over, with the frame or without one when the medium gave none.
    void posterSettled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void onPlayerCreated() override;
    void onLoaded(qint64 startMs) override;
    void aboutToPlay() override;
    void onPositionChanged(qint64 position) override;

private:
    void buildControlPanel();
    void endPosterWait();

    ztcp::VideoWidget* m_videoWidget;
    QFrame* m_controlPanel;
    ztcm::VideoFrame m_poster;
    ztcm::VideoFrame m_lastFrame;
    bool m_controlBarAllowed = true;
    bool m_waitingForPoster = false;
    // Kept from the load, since the probe closes the medium again.
    QSize m_resolution{0, 0};
};
