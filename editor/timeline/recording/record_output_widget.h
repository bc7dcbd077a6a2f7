#pragma once

#include "media/video_frame.h"

#include <QLabel>

class AudioLevelWidget;

/// The recording window's live picture of the camera, with the microphone's level over its bottom 80 pixels; "No
/// video" while no camera is chosen. GUI thread only.
class RecordOutputWidget : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kLevelHeight = 80;

    explicit RecordOutputWidget(QWidget* parent = nullptr);

    void setCameraEnabled(bool enabled);
    bool isCameraEnabled() const { return m_cameraEnabled; }
    void setAudioEnabled(bool enabled);
    /// A frame without pixels clears the picture.
    void setPixmap(const ztcm::VideoFrame& frame);
    /// 0 to 9, as the recorder reads it.
    void addAudioInputLevel(unsigned level);
    void layoutChildren();

    QLabel* videoLabel() const { return m_video; }
    AudioLevelWidget* levelMeter() const { return m_level; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_cameraEnabled = false;
    bool m_audioEnabled = false;
    QLabel* m_video;
    AudioLevelWidget* m_level;
    ztcm::VideoFrame m_lastFrame;
};
