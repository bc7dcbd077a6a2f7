#pragma once

#include "media_engine/ztav/movie_engine/playback/video_renderer.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/video_engine/video_engine.h"
#include "media_engine/ztav/video_engine/video_engine_file_recorder.h"
#include "media_engine/ztav/video_engine/video_engine_input_manager.h"

#include <atomic>
#include <map>
#include <memory>

namespace ztav {

/// A reference count with a lock of its own. The count is not restored once it has gone below 0.
class VideoEngineRefCount
{
public:
    int AddRef()
    {
        const CriticalSectionScope lock(m_lock);
        return ++m_count;
    }
    int Release()
    {
        const CriticalSectionScope lock(m_lock);
        return --m_count;
    }
    int GetCount() const { return m_count; }

private:
    CriticalSection m_lock;
    std::atomic<int> m_count{0};
};

/// Shows a capture device's frames on an external renderer, converted to ARGB at the renderer's window size on a
/// render thread of its own.
class VideoEngineCameraRenderer final : public VideoEngineFrameCallback
{
public:
    explicit VideoEngineCameraRenderer(ExternalRenderer& renderer);
    int Init();

    void SetStarted(bool started) { m_started = started; }

    void DeliverFrame(int providerId, I420VideoFrame& frame) override;
    void DelayChanged(int, int) override {}
    void ProviderDestroyed(int) override { m_providerGone = true; }
    bool ProviderGone() const { return m_providerGone; }

private:
    ExternalRenderer& m_external;
    VideoRenderer m_renderer;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_providerGone{false};
};

/// What the interfaces share: the devices, the renderers and the last error.
struct VideoEngineSharedData
{
    /// Outlives the devices, which tell it when they go.
    VideoEngineFileRecorder recorder;
    VideoEngineInputManager inputManager;
    CriticalSection renderLock;
    std::map<int, std::unique_ptr<VideoEngineCameraRenderer>> renderers;
    VoiceEngine* voiceEngine = nullptr;
    std::atomic<int> lastError{0};

    /// Stores the code and answers -1.
    int Fail(VideoEngineError error)
    {
        lastError = static_cast<int>(error);
        return -1;
    }
};

class VideoEngineBaseImpl final : public VideoEngineBase
{
public:
    explicit VideoEngineBaseImpl(VideoEngineSharedData& shared)
        : m_shared(shared)
    {}

    int Release() override;
    int Init() override { return 0; }
    int SetVoiceEngine(VoiceEngine* voiceEngine) override;
    int GetVersion(char* version) override;
    int LastError() override { return m_shared.lastError.exchange(0); }

    VideoEngineRefCount references;

private:
    VideoEngineSharedData& m_shared;
};

class VideoEngineCaptureImpl final : public VideoEngineCapture
{
public:
    explicit VideoEngineCaptureImpl(VideoEngineSharedData& shared)
        : m_shared(shared)
    {}

    int Release() override;
    int NumberOfCaptureDevices() override;
    int GetCaptureDevice(std::uint32_t index, char* name, std::uint32_t nameSize, char* uniqueId,
                         std::uint32_t uniqueIdSize) override;
    int AllocateCaptureDevice(const char* uniqueId, std::uint32_t uniqueIdLength, int& captureId) override;
    int AllocateExternalCaptureDevice(int& captureId, VideoEngineExternalCapture*& external) override;
    int ReleaseCaptureDevice(int captureId) override;
    int StartCapture(int captureId, const CaptureCapability& capability) override;
    int StopCapture(int captureId) override;
    int IsCaptureStarted(int captureId) override;
    int GetCaptureRealCapability(int captureId, CaptureCapability& capability) override;
    int SetVideoSize(int captureId, int width, int height) override;
    int SetRotateCapturedFrames(int captureId, int degrees) override;
    int SetCaptureDelay(int captureId, int delayMs) override;
    int NumberOfCapabilities(const char* uniqueId, std::uint32_t uniqueIdLength) override;
    int EnableBrightnessAlarm(int captureId, bool enable) override;
    int RegisterObserver(int captureId, VideoEngineCaptureObserver& observer) override;
    int DeregisterObserver(int captureId) override;

    VideoEngineRefCount references;

private:
    /// Runs the operation on the device under a shared hold of the instance lock; an unknown id fails with 12301.
    template <typename Operation>
    int OnDevice(int captureId, Operation operation);

    VideoEngineSharedData& m_shared;
};

class VideoEngineRenderImpl final : public VideoEngineRender
{
public:
    explicit VideoEngineRenderImpl(VideoEngineSharedData& shared)
        : m_shared(shared)
    {}

    int Release() override;
    int AddRenderer(int captureId, VideoType type, ExternalRenderer* renderer) override;
    int RemoveRenderer(int captureId) override;
    int StartRender(int captureId) override;
    int StopRender(int captureId) override;

    VideoEngineRefCount references;

private:
    VideoEngineSharedData& m_shared;
};

class VideoEngineFileImpl final : public VideoEngineFile
{
public:
    explicit VideoEngineFileImpl(VideoEngineSharedData& shared)
        : m_shared(shared)
    {}

    int Release() override;
    int StartRecordingVideo(int captureId, const char* fileNameUtf8, const AudioCodecInfo& audio, bool audioPresent,
                            const VideoCodec& video) override;
    int StopRecordingVideo(int captureId) override;
    bool IsRecordingVideo(int captureId) override;
    std::int64_t RecordingDuration(int captureId) override;
    int PauseRecording() override { return m_shared.recorder.Pause(); }
    int ResumeRecording() override { return m_shared.recorder.Resume(); }
    bool IsRecordingPaused() override { return m_shared.recorder.IsPaused(); }

    VideoEngineRefCount references;

private:
    VideoEngineSharedData& m_shared;
};

/// The engine object: the shared data and a view for each interface.
class VideoEngineImpl final : public VideoEngine
{
public:
    VideoEngineImpl();
    ~VideoEngineImpl() override;

    VideoEngineSharedData shared;
    VideoEngineBaseImpl base{shared};
    VideoEngineCaptureImpl capture{shared};
    VideoEngineRenderImpl render{shared};
    VideoEngineFileImpl file{shared};
};

} // namespace ztav
