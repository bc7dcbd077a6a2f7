#pragma once

#include "media/video_frame.h"
#include "player/view/media/clip_player_widget.h"

namespace ztcp {

class VideoWidget;

/// A video clip under its controls. It shows a cover while it is stopped.
class VideoPlayerWidget : public ClipPlayerWidget
{
    Q_OBJECT

public:
    /// See VideoWidget::updateOnFrame.
    explicit VideoPlayerWidget(bool updateOnFrame, QWidget* parent = nullptr);

    /// Forgets the cover.
    void setMediaUrl(const QString& url, qint64 duration, qint64 position) override;
    /// Black when there is no such picture.
    void setCover(const QString& path);
    void setVideoFrame(const ztcm::VideoFrame& frame);
    void setControlBarVisible(bool visible);

signals:
    void framePainted();

protected:
    void enterPhase(Phase phase) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupVideoOutput();

    VideoWidget* const m_video;
    QFrame* const m_controlPanel;
    ztcm::VideoFrame m_cover;
    bool m_controlBarVisible = true;
};

} // namespace ztcp
