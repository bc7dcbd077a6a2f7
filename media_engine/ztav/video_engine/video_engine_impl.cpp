/*
 * Implements the engine object and its base, capture and file interfaces, which are views inside
 * that one object with a reference count each. GetInterface() hands out a view and adds a
 * reference, Release() gives it back, and Delete() refuses while a view is still held. The views
 * work on shared data: the input manager with its capture devices, the encoder, the recorder and
 * the last error. Calls that use a device look it up by id and act on it under the manager's
 * instance lock. Most failures leave a code in the last error.
 */
#include "media_engine/ztav/video_engine/video_engine_impl.h"

#include "media_engine/ztav/system_wrappers/log_message.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstring>
#include <sstream>

namespace ztav {
namespace {

constexpr int kVersion = 38;
/// A release past 0 warns, and a capture or render one also leaves 12004.
int Released(VideoEngineRefCount& references, VideoEngineSharedData* shared, const char* warning)
{
    const int count = references.Release();
    if (count >= 0)
        return count;
    ZTAV_LOG(Warning) << warning;
    // The base view passes null here, so releasing it too often only warns and leaves the last
    // error as it was.
    if (shared)
        shared->lastError = static_cast<int>(VideoEngineError::ReleasedTooOften);
    return -1;
}

} // namespace

VideoEngine* VideoEngine::Create()
{
    return new VideoEngineImpl;
}

// Destroys the engine only when no view is still referenced. A single codec interface that was
// acquired and not released gives a count of 1, so the call logs it, returns false and leaves both
// the engine and the caller's pointer intact. On success the pointer is set to null.
bool VideoEngine::Delete(VideoEngine*& engine)
{
    if (!engine)
        return false;
    ZTAV_LOG(Info) << "Delete";
    auto* impl = static_cast<VideoEngineImpl*>(engine);
    const std::pair<const char*, int> counts[] = {
        {"VideoEngineBase ref count > 0: ", impl->base.references.GetCount()},
        {"VideoEngineCapture ref count > 0: ", impl->capture.references.GetCount()},
        {"VideoEngineCodec ref count > 0: ", impl->codec.references.GetCount()},
        {"VideoEngineFile ref count > 0: ", impl->file.references.GetCount()},
        {"VideoEngineRender ref count > 0: ", impl->render.references.GetCount()},
    };
    // Stops at the first view that is still held, so the log names one view even when several are.
    for (const auto& [text, count] : counts) {
        if (count > 0) {
            ZTAV_LOG(Error) << text << count;
            return false;
        }
    }
    delete impl;
    engine = nullptr;
    return true;
}

VideoEngineImpl::VideoEngineImpl() = default;

VideoEngineImpl::~VideoEngineImpl() = default;

/// Adds a reference to one of the engine's views and hands it out.
template <typename View>
View* Acquire(VideoEngine* engine, View VideoEngineImpl::*view)
{
    // A null engine gives a null interface and touches no count.
    if (!engine)
        return nullptr;
    // The view is a member of the engine, so the caller never owns it: it is given back with
    // Release(), not deleted, and it dies with the engine.
    View& acquired = static_cast<VideoEngineImpl*>(engine)->*view;
    acquired.references.AddRef();
    return &acquired;
}

VideoEngineBase* VideoEngineBase::GetInterface(VideoEngine* engine)
{
    return Acquire(engine, &VideoEngineImpl::base);
}

VideoEngineCapture* VideoEngineCapture::GetInterface(VideoEngine* engine)
{
    return Acquire(engine, &VideoEngineImpl::capture);
}

VideoEngineCodec* VideoEngineCodec::GetInterface(VideoEngine* engine)
{
    return Acquire(engine, &VideoEngineImpl::codec);
}

VideoEngineRender* VideoEngineRender::GetInterface(VideoEngine* engine)
{
    return Acquire(engine, &VideoEngineImpl::render);
}

VideoEngineFile* VideoEngineFile::GetInterface(VideoEngine* engine)
{
    return Acquire(engine, &VideoEngineImpl::file);
}

int VideoEngineBaseImpl::Release()
{
    return Released(references, nullptr, "VideoEngineBase released too many times.");
}

int VideoEngineBaseImpl::SetVoiceEngine(VoiceEngine* voiceEngine)
{
    ZTAV_LOG(Info) << "SetVoiceEngine";
    // The engine is borrowed, and the recorder keeps the pointer too. StopRecording() unhooks the
    // microphone through whichever pointer is set at that time, so the voice engine has to stay
    // the same and alive while a recording is hooked to it.
    m_shared.voiceEngine = voiceEngine;
    m_shared.recorder.SetVoiceEngine(voiceEngine);
    return 0;
}

int VideoEngineBaseImpl::GetVersion(char* version)
{
    if (!version)
        return m_shared.Fail(VideoEngineError::NullVersionBuffer);
    std::ostringstream text;
    text << "VideoEngine " << kVersion << "\nBuild: " << __DATE__ << " " << __TIME__ << "\n";
    const std::string whole = text.str();
    // The extra byte copies the terminating zero.
    std::memcpy(version, whole.c_str(), whole.size() + 1);
    return 0;
}

int VideoEngineCaptureImpl::Release()
{
    return Released(references, &m_shared, "VideoEngineCapture released too many times.");
}

// Finds the device and runs the operation on it with the instance lock held throughout, so the
// device cannot be released between lookup and use. An unknown id fails before the operation runs;
// otherwise the operation's own result is returned. Operations that need a particular error code
// call Fail() themselves.
template <typename Operation>
int VideoEngineCaptureImpl::OnDevice(int captureId, Operation operation)
{
    const VideoEngineManagerScoped scope(m_shared.inputManager.InstanceLock());
    VideoEngineCapturer* capturer = m_shared.inputManager.Capturer(captureId);
    if (!capturer)
        return m_shared.Fail(VideoEngineError::CaptureDeviceDoesNotExist);
    return operation(*capturer);
}

int VideoEngineCaptureImpl::NumberOfCaptureDevices()
{
    return m_shared.inputManager.NumberOfCaptureDevices();
}

int VideoEngineCaptureImpl::GetCaptureDevice(std::uint32_t index, char* name, std::uint32_t nameSize, char* uniqueId,
                                             std::uint32_t uniqueIdSize)
{
    return m_shared.inputManager.GetDeviceName(index, name, nameSize, uniqueId, uniqueIdSize);
}

int VideoEngineCaptureImpl::AllocateCaptureDevice(const char* uniqueId, std::uint32_t uniqueIdLength, int& captureId)
{
    // The id is logged before anything has checked it, so null is replaced by an empty text.
    ZTAV_LOG(Info) << "AllocateCaptureDevice " << (uniqueId ? uniqueId : "");
    const int result = m_shared.inputManager.CreateCaptureDevice(uniqueId, uniqueIdLength, captureId);
    if (result == 0)
        return 0;
    // Only a positive result is an error code worth keeping. A negative one fails as well but
    // leaves the last error untouched.
    if (result > 0)
        m_shared.lastError = result;
    return -1;
}

// Any result other than 0 is stored as the last error, unlike for a camera allocated by its unique
// id. The new id is logged only once the manager has set it.
int VideoEngineCaptureImpl::AllocateExternalCaptureDevice(int& captureId, VideoEngineExternalCapture*& external)
{
    const int result = m_shared.inputManager.CreateExternalCaptureDevice(external, captureId);
    if (result != 0) {
        m_shared.lastError = result;
        return -1;
    }
    ZTAV_LOG(Info) << "External capture device allocated: " << captureId;
    return 0;
}

// The module stays the caller's; the device made from it adds a reference of its own.
int VideoEngineCaptureImpl::AllocateCaptureDevice(VideoCaptureModule& module, int& captureId)
{
    const int result = m_shared.inputManager.CreateCaptureDevice(module, captureId);
    if (result != 0) {
        m_shared.lastError = result;
        return -1;
    }
    ZTAV_LOG(Info) << "External capture device, by module, allocated: " << captureId;
    return 0;
}

int VideoEngineCaptureImpl::ConnectCaptureDevice(int captureId)
{
    ZTAV_LOG(Info) << "Connect capture id " << captureId;
    return OnDevice(captureId, [&](VideoEngineCapturer& capturer) {
        // The encoder takes frames from one device at a time. This search covers all devices, so
        // connecting the same device twice is refused just like connecting a second one. It shares
        // the lock with the registration below, so two callers cannot both find the encoder free.
        if (m_shared.inputManager.CapturerOf(m_shared.encoder)) {
            ZTAV_LOG(Error) << "Capture device already set.";
            return m_shared.Fail(VideoEngineError::CaptureAlreadyConnected);
        }
        if (capturer.RegisterFrameCallback(m_shared.encoder) != 0)
            return m_shared.Fail(VideoEngineError::CaptureDeviceFailed);
        return 0;
    });
}

// Needs no capture id, because the device is found through the encoder that is registered with it.
int VideoEngineCaptureImpl::DisconnectCaptureDevice()
{
    ZTAV_LOG(Info) << "UnSetSendCaptureDevice ";
    const VideoEngineManagerScoped scope(m_shared.inputManager.InstanceLock());
    VideoEngineCapturer* capturer = m_shared.inputManager.CapturerOf(m_shared.encoder);
    if (!capturer)
        return m_shared.Fail(VideoEngineError::CaptureNotConnected);
    if (capturer->DeregisterFrameCallback(m_shared.encoder) != 0)
        return m_shared.Fail(VideoEngineError::CaptureDeviceFailed);
    return 0;
}

// The lookup only serves to give an unknown id its own error code. The inner scope gives the lock
// back before the manager is asked to destroy the device, and the manager's result is returned as
// it is.
int VideoEngineCaptureImpl::ReleaseCaptureDevice(int captureId)
{
    ZTAV_LOG(Info) << "ReleaseCaptureDevice " << captureId;
    {
        const VideoEngineManagerScoped scope(m_shared.inputManager.InstanceLock());
        if (!m_shared.inputManager.Capturer(captureId))
            return m_shared.Fail(VideoEngineError::CaptureDeviceDoesNotExist);
    }
    return m_shared.inputManager.DestroyCaptureDevice(captureId);
}

int VideoEngineCaptureImpl::StartCapture(int captureId, const CaptureCapability& capability)
{
    ZTAV_LOG(Info) << "StartCapture " << captureId;
    return OnDevice(captureId, [&](VideoEngineCapturer& capturer) {
        // A device that already runs keeps its current format; it has to be stopped before it can
        // be started with another capability.
        if (capturer.Started())
            return m_shared.Fail(VideoEngineError::CaptureAlreadyStarted);
        if (capturer.Start(capability) != 0)
            return m_shared.Fail(VideoEngineError::CaptureDeviceFailed);
        return 0;
    });
}

int VideoEngineCaptureImpl::StopCapture(int captureId)
{
    ZTAV_LOG(Info) << "StopCapture " << captureId;
    return OnDevice(captureId, [&](VideoEngineCapturer& capturer) {
        // Stopping a device that is not running counts as success, yet the last error still tells
        // the caller that there was nothing to stop.
        if (!capturer.Started()) {
            m_shared.lastError = static_cast<int>(VideoEngineError::CaptureNotCapturing);
            return 0;
        }
        if (capturer.Stop() != 0)
            return m_shared.Fail(VideoEngineError::CaptureDeviceFailed);
        return 0;
    });
}

int VideoEngineCaptureImpl::IsCaptureStarted(int captureId)
{
    // Follows the 0 and -1 convention of the other calls, so 0 means started; it must not be read
    // as a truth value.
    return OnDevice(captureId, [](VideoEngineCapturer& capturer) { return capturer.Started() ? 0 : -1; });
}

int VideoEngineCaptureImpl::GetCaptureRealCapability(int captureId, CaptureCapability& capability)
{
    ZTAV_LOG(Info) << "GetCaptureRealCapability " << captureId;
    return OnDevice(captureId, [&](VideoEngineCapturer& capturer) {
        capturer.CaptureCapabilityOf(capability);
        return 0;
    });
}

int VideoEngineCaptureImpl::SetVideoSize(int captureId, int width, int height)
{
    ZTAV_LOG(Info) << "SetVideoSize " << captureId;
    // The device's result is returned directly, so a refused size does not change the last error,
    // whereas a refused rotation does.
    return OnDevice(captureId, [&](VideoEngineCapturer& capturer) { return capturer.SetVideoSize(width, height); });
}

int VideoEngineCaptureImpl::SetRotateCapturedFrames(int captureId, int degrees)
{
    // This only decides what is logged. For 45 degrees the log shows -1, but 45 is still passed on
    // and the device decides whether to accept it.
    const bool known = degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270;
    ZTAV_LOG(Info) << "SetRotateCaptureFrames for " << captureId << ", rotation " << (known ? degrees : -1);
    return OnDevice(captureId, [&](VideoEngineCapturer& capturer) {
        return capturer.SetRotation(degrees) == 0 ? 0 : m_shared.Fail(VideoEngineError::CaptureDeviceFailed);
    });
}

int VideoEngineCaptureImpl::SetCaptureDelay(int captureId, int delayMs)
{
    ZTAV_LOG(Info) << "SetCaptureDelay " << delayMs << ", for device " << captureId;
    return OnDevice(captureId, [&](VideoEngineCapturer& capturer) {
        capturer.SetCaptureDelay(delayMs);
        return 0;
    });
}

int VideoEngineCaptureImpl::NumberOfCapabilities(const char*, std::uint32_t)
{
    ZTAV_LOG(Error) << "NumberOfCapabilities: API not supported on this platform.";
    return m_shared.Fail(VideoEngineError::CaptureNotSupported);
}

// The capability argument is left as the caller passed it, so its content means nothing after this
// call.
int VideoEngineCaptureImpl::GetCaptureCapability(const char*, std::uint32_t, std::uint32_t, CaptureCapability&)
{
    ZTAV_LOG(Error) << "GetCaptureCapability: API not supported on this platform.";
    return m_shared.Fail(VideoEngineError::CaptureNotSupported);
}

int VideoEngineCaptureImpl::ShowCaptureSettingsDialogBox(const char*, std::uint32_t, const char*)
{
    ZTAV_LOG(Error) << "ShowCaptureSettingsDialogBox: API not supported on this platform.";
    return m_shared.Fail(VideoEngineError::CaptureNotSupported);
}

// Works from the unique id alone, so the camera need not be allocated first.
int VideoEngineCaptureImpl::GetOrientation(const char* uniqueId, int& degrees)
{
    ZTAV_LOG(Info) << "GetOrientation " << (uniqueId ? uniqueId : "");
    if (m_shared.inputManager.GetOrientation(uniqueId, degrees) != 0)
        return m_shared.Fail(VideoEngineError::CaptureDeviceFailed);
    return 0;
}

int VideoEngineCaptureImpl::EnableBrightnessAlarm(int captureId, bool enable)
{
    ZTAV_LOG(Info) << "EnableBrightnessAlarm for device " << captureId << ", status " << enable;
    return OnDevice(captureId, [&](VideoEngineCapturer& capturer) {
        // The device answers -1 when the alarm already is in the wanted state, so switching it on
        // twice reports a device failure the second time.
        return capturer.EnableBrightnessAlarm(enable) == 0 ? 0 : m_shared.Fail(VideoEngineError::CaptureDeviceFailed);
    });
}

int VideoEngineCaptureImpl::RegisterObserver(int captureId, VideoEngineCaptureObserver& observer)
{
    ZTAV_LOG(Info) << "Register capture observer " << captureId;
    return OnDevice(captureId, [&](VideoEngineCapturer& capturer) {
        // A device holds one observer, and the one registered first stays until it is
        // deregistered.
        return capturer.RegisterObserver(observer) == 0
                   ? 0
                   : m_shared.Fail(VideoEngineError::CaptureObserverAlreadyRegistered);
    });
}

int VideoEngineCaptureImpl::DeregisterObserver(int captureId)
{
    return OnDevice(captureId, [&](VideoEngineCapturer& capturer) {
        // Asked first so that a device without an observer gets its own error code. Both steps run
        // under the lock that OnDevice() holds.
        if (!capturer.IsObserverRegistered())
            return m_shared.Fail(VideoEngineError::CaptureObserverNotRegistered);
        return capturer.DeRegisterObserver();
    });
}

VideoEngineFileImpl::VideoEngineFileImpl(VideoEngineSharedData& shared)
    : m_shared(shared)
{
    Trace::Add(ZtTraceLevel::Memory, TraceModule::Video, 0, "VideoEngineFileImpl::VideoEngineFileImpl() - ctor");
}

VideoEngineFileImpl::~VideoEngineFileImpl()
{
    Trace::Add(ZtTraceLevel::Memory, TraceModule::Video, 0, "VideoEngineFileImpl::~VideoEngineFileImpl() - dtor");
}

int VideoEngineFileImpl::Release()
{
    ZTAV_LOG(Info) << "VideoEngineFileImpl::Release.";
    return Released(references, &m_shared, "VideoEngineFileImpl released too many times.");
}

int VideoEngineFileImpl::StartRecordingVideo(int captureId, const char* fileNameUtf8, const AudioCodecInfo& audio,
                                             bool audioPresent, const VideoCodec& video)
{
    // Tracing comes before the check for a null name, so the name is guarded here as well.
    Trace::Add(ZtTraceLevel::ApiCall, TraceModule::Video, 0, "StartRecordingVideo(fileNameUTF8=%s)",
               fileNameUtf8 ? fileNameUtf8 : "");
    // Does its own lookup instead of using OnDevice(), because an unknown device must leave the
    // file interface's error code. A null file name shares that code.
    const VideoEngineManagerScoped scope(m_shared.inputManager.InstanceLock());
    VideoEngineCapturer* capturer = m_shared.inputManager.Capturer(captureId);
    if (!capturer || !fileNameUtf8)
        return m_shared.Fail(VideoEngineError::FileNoDevice);
    VideoEngineFileRecorder& recorder = m_shared.recorder;
    // There is one recorder for all devices, so a recording on camera 1 also blocks a start on
    // camera 2. The second condition catches a recorder that is still attached to a camera
    // although its file is closed.
    if (recorder.IsRecording() || m_shared.inputManager.CapturerOf(recorder)) {
        ZTAV_LOG(Error) << "Record already set.";
        return m_shared.Fail(VideoEngineError::FileNoDevice);
    }
    // The recorder joins the camera only once its file is open, so that a failed start leaves nothing behind.
    if (recorder.StartRecording(fileNameUtf8, audio, audioPresent, video) != 0)
        return -1;
    // If the camera refuses the recorder, the file just opened is closed again and the microphone
    // unhooked, so that a later start finds the recorder free.
    if (capturer->RegisterFrameCallback(recorder) != 0) {
        recorder.StopRecording();
        return m_shared.Fail(VideoEngineError::CaptureDeviceFailed);
    }
    return 0;
}

// Detaches the recorder from the camera before the file is closed, all under the instance lock, so
// the device cannot be released halfway through.
int VideoEngineFileImpl::StopRecordingVideo(int captureId)
{
    Trace::Add(ZtTraceLevel::ApiCall, TraceModule::Video, 0, "StopRecordingVideo()");
    VideoEngineFileRecorder& recorder = m_shared.recorder;
    const VideoEngineManagerScoped scope(m_shared.inputManager.InstanceLock());
    VideoEngineCapturer* capturer = m_shared.inputManager.Capturer(captureId);
    if (!capturer) {
        // A recording whose camera has gone is still completed.
        if (!recorder.IsRecording())
            return m_shared.Fail(VideoEngineError::FileStopNoDevice);
        return recorder.StopRecording();
    }
    // Another device's recording is not this one's to stop.
    if (capturer->DeregisterFrameCallback(recorder) != 0)
        return -1;
    return recorder.StopRecording();
}

bool VideoEngineFileImpl::IsRecordingVideo(int)
{
    Trace::Add(ZtTraceLevel::ApiCall, TraceModule::Video, 0, "IsRecordingVideo()");
    // The id is ignored because the single recorder answers for whichever device it records.
    return m_shared.recorder.IsRecording();
}

std::int64_t VideoEngineFileImpl::RecordingDuration(int)
{
    // In milliseconds, and 0 when nothing records; the id plays no part here either.
    return m_shared.recorder.RecordingDuration();
}

} // namespace ztav
