/*
 * Ties the engine together: one object owns the shared data, and around it sits a view for each
 * interface, holding a reference to that data and a count of its own users. A call enters through
 * a view and goes on to the recorder, the encoder or one of the managers in the shared data. A
 * failure answered through Fail() leaves its code in a single slot for the whole engine, so an
 * error made in the render view is fetched through the base view. The order in which members are
 * declared matters, because C++ destroys them in reverse.
 */
#pragma once

#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/video_engine/video_engine.h"
#include "media_engine/ztav/video_engine/video_engine_encoder.h"
#include "media_engine/ztav/video_engine/video_engine_file_recorder.h"
#include "media_engine/ztav/video_engine/video_engine_input_manager.h"
#include "media_engine/ztav/video_engine/video_engine_render_manager.h"

#include <atomic>
#include <map>
#include <memory>

namespace ztav {

/// A reference count with a lock of its own. The count is not restored once it has gone below 0.
class VideoEngineRefCount
{
public:
    // Answers the count after the step, so the first user gets 1.
    int AddRef()
    {
        const CriticalSectionScope lock(m_lock);
        return ++m_count;
    }
    // Answers the new count, which may be negative: from 0 it gives -1, and the next AddRef()
    // brings it back to 0, not to 1. VideoEngineRenderImpl::Release() reads a negative answer as
    // one release too many.
    int Release()
    {
        const CriticalSectionScope lock(m_lock);
        return --m_count;
    }
    // A snapshot taken without the lock; another thread may change the count before the caller
    // acts on it.
    int GetCount() const { return m_count; }

private:
    CriticalSection m_lock;
    // Atomic because GetCount() reads it outside the lock.
    std::atomic<int> m_count{0};
};

/// What the interfaces share: the devices, the renderers and the last error.
struct VideoEngineSharedData
{
    /// The recorder, the encoder and the renderers outlive the devices, which tell them when they go.
    VideoEngineFileRecorder recorder;
    VideoEngineEncoder encoder;
    VideoEngineRenderManager renderManager;
    // Has to stay below the three members above: being declared after them, it is destroyed before
    // them, while they can still be told.
    VideoEngineInputManager inputManager;
    // A plain pointer that is not deleted here, null at first.
    VoiceEngine* voiceEngine = nullptr;
    // Holds one code and not a queue: a second failure before LastError() is called replaces the
    // first. 0 stands for no error.
    std::atomic<int> lastError{0};

    /// Stores the code and answers -1.
    int Fail(VideoEngineError error)
    {
        // Meant for "return Fail(...)": with RenderNoDevice the slot holds 12200 and the caller
        // answers -1.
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
    // Prepares the encoder and nothing else. The -1 is given without Fail(), so no code is stored
    // at this level.
    int Init() override { return m_shared.encoder.Init() ? 0 : -1; }
    int SetVoiceEngine(VoiceEngine* voiceEngine) override;
    int GetVersion(char* version) override;
    // Reads and clears in one atomic step. After a failure with 12301 the first call answers 12301
    // and the next 0, and two threads asking at once cannot both get the same code.
    int LastError() override { return m_shared.lastError.exchange(0); }

    // Counts the users of this view alone; the other views have counts of their own.
    VideoEngineRefCount references;

private:
    // A reference, so the view must not outlive the engine object that holds the data.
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
    int AllocateCaptureDevice(VideoCaptureModule& module, int& captureId) override;
    int ReleaseCaptureDevice(int captureId) override;
    int ConnectCaptureDevice(int captureId) override;
    int DisconnectCaptureDevice() override;
    int StartCapture(int captureId, const CaptureCapability& capability) override;
    int StopCapture(int captureId) override;
    int IsCaptureStarted(int captureId) override;
    int GetCaptureRealCapability(int captureId, CaptureCapability& capability) override;
    int SetVideoSize(int captureId, int width, int height) override;
    int SetRotateCapturedFrames(int captureId, int degrees) override;
    int SetCaptureDelay(int captureId, int delayMs) override;
    int NumberOfCapabilities(const char* uniqueId, std::uint32_t uniqueIdLength) override;
    int GetCaptureCapability(const char* uniqueId, std::uint32_t uniqueIdLength, std::uint32_t number,
                             CaptureCapability& capability) override;
    int ShowCaptureSettingsDialogBox(const char* uniqueId, std::uint32_t uniqueIdLength, const char* title) override;
    int GetOrientation(const char* uniqueId, int& degrees) override;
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

class VideoEngineCodecImpl final : public VideoEngineCodec
{
public:
    explicit VideoEngineCodecImpl(VideoEngineSharedData& shared)
        : m_shared(shared)
    {}

    int Release() override;
    // Const covers the view and not what it refers to: through the reference m_shared even the
    // const methods here can store an error.
    int NumberOfCodecs() const override;
    int GetCodec(std::uint8_t listNumber, VideoCodec& codec) const override;
    int SetSendCodec(const VideoCodec& codec) override;
    int GetSendCodec(VideoCodec& codec) const override;
    int GetCodecConfigParameters(unsigned char* buffer, int& length) const override;
    int SetImageScaleStatus(bool enable) override;
    int RegisterEncoderObserver(VideoEngineEncoderObserver& observer) override;
    int DeregisterEncoderObserver() override;
    int SendKeyFrame() override;
    int StartDebugRecording(const char* fileNameUtf8) override;
    int StopDebugRecording() override;

    VideoEngineRefCount references;

private:
    VideoEngineSharedData& m_shared;
};

// A renderer of a capture device carries the id of that device, so a renderId from -100 to -1
// names both. AddRenderer() and RemoveRenderer() accept no other ids; the remaining ones count as
// remote, and the SetRemote... calls address them all together.
class VideoEngineRenderImpl final : public VideoEngineRender
{
public:
    explicit VideoEngineRenderImpl(VideoEngineSharedData& shared)
        : m_shared(shared)
    {}

    int Release() override;
    int RegisterVideoRenderModule(VideoRender& module) override;
    int DeRegisterVideoRenderModule(VideoRender& module) override;
    int AddRenderer(int renderId, void* window, std::uint32_t zOrder, float left, float top, float right,
                    float bottom) override;
    int RemoveRenderer(int renderId) override;
    int RemoveAllRenderers() override;
    int StartRender(int renderId) override;
    int StopRender(int renderId) override;
    int SetExpectedRenderDelay(int renderId, std::int32_t delayMs) override;
    int ConfigureRender(int renderId, std::uint32_t zOrder, float left, float top, float right, float bottom) override;
    int MirrorRenderStream(int renderId, bool enable, bool mirrorXAxis, bool mirrorYAxis) override;
    int AddRenderer(int renderId, RawVideoType type, ExternalRenderer* renderer) override;
    int SetRenderStartImage(int renderId, const char* fileNameUtf8) override;
    int SetRenderStartImage(int renderId, const VideoEnginePicture& picture) override;
    int SetRemoteRenderStartImage(const char* fileNameUtf8) override;
    int SetRemoteRenderStartImage(const VideoEnginePicture& picture) override;
    int SetRenderTimeoutImage(int renderId, const char* fileNameUtf8, std::uint32_t timeoutMs) override;
    int SetRenderTimeoutImage(int renderId, const VideoEnginePicture& picture, std::uint32_t timeoutMs) override;
    int SetRemoteRenderTimeoutImage(const char* fileNameUtf8, std::uint32_t timeoutMs) override;
    int SetRemoteRenderTimeoutImage(const VideoEnginePicture& picture, std::uint32_t timeoutMs) override;

    VideoEngineRefCount references;

private:
    // Carries the four sides of the picture's place through AddToDevice() as one argument. An
    // external renderer gets 0, 0, 1, 1.
    struct Edges
    {
        float left, top, right, bottom;
    };
    /// Makes a renderer of a capture device with a stream in the window's module, lets `prepare` finish it, and
    /// makes it a consumer of the device. A failure leaves no renderer.
    template <typename Prepare>
    int AddToDevice(int renderId, void* window, std::uint32_t zOrder, const Edges& edges, Prepare prepare);
    /// Runs the operation on the render stream of the id under a shared hold of the render manager's lock: 12200
    /// without a renderer, 12203 when the module refuses.
    template <typename Operation>
    int OnStream(int renderId, Operation operation);
    /// The start or timeout image of a renderer, of a file or a picture.
    int SetImage(const char* operation, int renderId, const char* fileNameUtf8, const VideoEnginePicture* picture,
                 const std::uint32_t* timeoutMs);
    // Does for all remote renderers what SetImage() does for one. In both, one of fileNameUtf8 and
    // picture is set and the other null, and a null timeoutMs asks for the start image instead of
    // the timeout image.
    int SetRemoteImage(const char* operation, const char* fileNameUtf8, const VideoEnginePicture* picture,
                       const std::uint32_t* timeoutMs);

    VideoEngineSharedData& m_shared;
};

class VideoEngineFileImpl final : public VideoEngineFile
{
public:
    explicit VideoEngineFileImpl(VideoEngineSharedData& shared);
    ~VideoEngineFileImpl() override;

    int Release() override;
    int StartRecordingVideo(int captureId, const char* fileNameUtf8, const AudioCodecInfo& audio, bool audioPresent,
                            const VideoCodec& video) override;
    int StopRecordingVideo(int captureId) override;
    bool IsRecordingVideo(int captureId) override;
    std::int64_t RecordingDuration(int captureId) override;
    // Pausing, resuming and asking take no capture id: they act on the engine's one recorder, and
    // its answer is passed on unchanged, without a code being stored here.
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

    // Must stay the first member. The views below bind to it as they are built, and since it is
    // destroyed after them, ~VideoEngineFileImpl() still runs with the data in place.
    VideoEngineSharedData shared;
    VideoEngineBaseImpl base{shared};
    VideoEngineCodecImpl codec{shared};
    VideoEngineCaptureImpl capture{shared};
    VideoEngineFileImpl file{shared};
    VideoEngineRenderImpl render{shared};
};

} // namespace ztav
