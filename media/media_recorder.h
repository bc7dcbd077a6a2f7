#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <memory>

namespace ztcm {

class MediaVideoSurface;
class SurfaceRenderer;

/// Records the camera and the microphone into a file through the media engine: narration as MP3, a camera clip as
/// MP4. It lists the devices, previews the camera on a video surface and reads the microphone's level for a meter.
/// Without an engine every operation does nothing and answers false, 0 or an empty list. GUI thread; the engine
/// captures and encodes on its own threads.
class MediaRecorder : public QObject
{
public:
    enum class State { Idle = 0, Recording = 1, Paused = 2 };

    /// Each device as (unique id, display name).
    using DeviceList = QList<QPair<QString, QString>>;

    explicit MediaRecorder(QObject* parent = nullptr);
    /// Stops a recording, the preview, the camera and the microphone.
    ~MediaRecorder() override;

    DeviceList cameraDevices() const;
    DeviceList audioInputDevices() const;

    /// Sides in pixels; an index of -1 keeps the selected camera. The preview follows on the video output, if one is
    /// set.
    bool startCamera(int width, int height, int deviceIndex);
    void stopCamera();
    bool isCameraCapturing() const;

    /// The index is the microphone's place in `audioInputDevices`; -1 keeps the selected one.
    bool startAudioInput(int deviceIndex);
    void stopAudioInput();
    bool isAudioCapturing() const;
    /// 0-9.
    int getAudioInputLevel() const;

    /// Stored while idle only, and applied when the next recording starts. Volumes are 0-255.
    void setMuted(bool muted);
    void setVolume(int volume);

    /// Borrows the surface, and lets go of it when it is destroyed; the camera keeps running.
    void setVideoOutput(MediaVideoSurface* surface);
    MediaVideoSurface* videoOutput() const { return m_videoOutput; }
    void removeVideoRenderer();

    /// With video, an MP4 of the camera, with the microphone's sound when `withAudio`; without, an MP3 of the
    /// microphone. False while a recording runs or is paused, or when the engine refuses.
    bool record(const QString& path, bool withVideo, bool withAudio);
    void pause();
    void resume();
    /// The file is complete afterwards.
    void stop();

    State state() const { return m_state; }
    /// Of the current or last recording.
    QString path() const { return m_path; }
    /// Recorded so far in ms while recording; 0 otherwise.
    qint64 duration() const;

private:
    void attachRenderer();

    bool m_muted = false;
    int m_volume = 0;
    State m_state = State::Idle;
    QString m_path;
    bool m_withVideo = true;
    QPointer<MediaVideoSurface> m_videoOutput;
    /// The preview renderer while the engine holds it.
    std::unique_ptr<SurfaceRenderer> m_renderer;
};

} // namespace ztcm
