#include "media_engine/ztav/video_engine/video_engine_capturer.h"

#include "media_engine/ztav/system_wrappers/log_message.h"
#include "media_engine/ztav/system_wrappers/trace.h"

namespace ztav {
namespace {

/// How long the capture thread waits for a frame before it looks whether it should end.
constexpr std::uint32_t kCaptureWaitMs = 100;

/// The size, rate and types that a capture without a request starts with.
constexpr int kDefaultWidth = 352;
constexpr int kDefaultHeight = 288;
constexpr int kDefaultFps = 30;

VideoCaptureCapability ModuleCapability(const CaptureCapability& capability)
{
    VideoCaptureCapability module;
    module.width = capability.width;
    module.height = capability.height;
    module.maxFPS = capability.maxFPS;
    module.rawType = capability.rawType;
    module.codecType = capability.codecType;
    module.interlaced = capability.interlaced;
    return module;
}

} // namespace

std::unique_ptr<VideoEngineCapturer> VideoEngineCapturer::CreateForCamera(int captureId, const char* uniqueId)
{
    VideoCaptureModule* module = VideoCaptureFactory::Create(captureId, uniqueId);
    if (!module)
        return nullptr;
    return std::unique_ptr<VideoEngineCapturer>(new VideoEngineCapturer(captureId, module, nullptr));
}

std::unique_ptr<VideoEngineCapturer> VideoEngineCapturer::CreateExternal(int captureId)
{
    VideoCaptureExternal* external = nullptr;
    VideoCaptureModule* module = VideoCaptureFactory::Create(captureId, external);
    return std::unique_ptr<VideoEngineCapturer>(new VideoEngineCapturer(captureId, module, external));
}

std::unique_ptr<VideoEngineCapturer> VideoEngineCapturer::CreateForModule(int captureId, VideoCaptureModule& module)
{
    return std::unique_ptr<VideoEngineCapturer>(new VideoEngineCapturer(captureId, &module, nullptr));
}

VideoEngineCapturer::VideoEngineCapturer(int captureId, VideoCaptureModule* module, VideoCaptureExternal* external)
    : VideoEngineFrameProviderBase(captureId)
    , m_module(module)
    , m_external(external)
{
    m_module->AddRef();
    m_module->RegisterCaptureDataCallback(*this);
    m_thread = PosixThread::Create([this] { return CaptureStep(); }, "VideoEngineCaptureThread");
    m_thread->Start();
    m_thread->SetPriority(ThreadPriority::High);
}

VideoEngineCapturer::~VideoEngineCapturer()
{
    {
        const CriticalSectionScope deliver(m_deliverLock);
        const CriticalSectionScope capture(m_captureLock);
        m_alive = false;
        // So that the thread ends now rather than after its wait.
        m_captureEvent->Set();
    }
    // The thread runs the module's periodic step, so it ends before the module can go.
    m_thread->Stop();
    m_module->StopCapture();
    m_module->EnableFrameRateCallback(false);
    m_module->EnableNoPictureAlarm(false);
    m_module->DeRegisterCaptureCallback();
    m_module->DeRegisterCaptureDataCallback();
    m_module->Release();
}

int VideoEngineCapturer::Start(const CaptureCapability& capability)
{
    m_requested = capability;
    VideoCaptureCapability wanted = ModuleCapability(capability);
    wanted.expectedCaptureDelay = 0;
    if (wanted.width != 0 && wanted.height != 0 && wanted.maxFPS != 0)
        return m_module->StartCapture(wanted);
    return StartAtBestFormat();
}

int VideoEngineCapturer::StartAtBestFormat()
{
    VideoCaptureCapability wanted;
    GetBestFormat(wanted.width, wanted.height, wanted.maxFPS);
    wanted.width = wanted.width != 0 ? wanted.width : kDefaultWidth;
    wanted.height = wanted.height != 0 ? wanted.height : kDefaultHeight;
    wanted.maxFPS = wanted.maxFPS != 0 ? wanted.maxFPS : kDefaultFps;
    wanted.rawType = RawVideoType::I420;
    wanted.codecType = VideoCaptureCapability::kRawCodec;
    return m_module->StartCapture(wanted);
}

void VideoEngineCapturer::ResetRequested()
{
    m_requested = {};
    m_requested.rawType = RawVideoType::I420;
}

int VideoEngineCapturer::Stop()
{
    ResetRequested();
    return m_module->StopCapture();
}

void VideoEngineCapturer::FrameCallbackChanged()
{
    if (!m_module->CaptureStarted())
        return;
    VideoCaptureCapability current;
    m_module->CaptureSettings(current);
    int width = 0;
    int height = 0;
    int frameRate = 0;
    GetBestFormat(width, height, frameRate);
    if (width == 0 || height == 0 || frameRate == 0)
        return;
    if (width == current.width && height == current.height && frameRate == current.maxFPS
        && current.codecType == VideoCaptureCapability::kRawCodec) {
        SetVideoSize(width, height);
        return;
    }
    ResetRequested();
    m_module->StopCapture();
    StartAtBestFormat();
}

bool VideoEngineCapturer::Started()
{
    return m_module->CaptureStarted();
}

int VideoEngineCapturer::CaptureCapabilityOf(CaptureCapability& capability)
{
    VideoCaptureCapability settings;
    if (m_module->CaptureSettings(settings) != 0)
        return -1;
    capability.width = settings.width;
    capability.height = settings.height;
    capability.maxFPS = settings.maxFPS;
    capability.rawType = settings.rawType;
    capability.codecType = settings.codecType;
    capability.interlaced = settings.interlaced;
    return 0;
}

int VideoEngineCapturer::SetCaptureDelay(int delayMs)
{
    return m_module->SetCaptureDelay(delayMs);
}

int VideoEngineCapturer::SetRotation(int degrees)
{
    const int code = degrees == 90 ? 5 : degrees == 180 ? 10 : degrees == 270 ? 15 : 0;
    return m_module->SetCaptureRotation(code);
}

int VideoEngineCapturer::SetVideoSize(int width, int height)
{
    m_cropTarget = CropTarget{width, height};
    return 0;
}

const char* VideoEngineCapturer::CurrentDeviceName() const
{
    return m_module->CurrentDeviceName();
}

int VideoEngineCapturer::IncomingFrame(const std::uint8_t* buffer, std::int32_t length, std::uint16_t width,
                                       std::uint16_t height, RawVideoType type, std::int64_t captureTime)
{
    if (!m_external)
        return -1;
    VideoCaptureCapability capability;
    capability.width = width;
    capability.height = height;
    capability.rawType = type;
    return m_external->IncomingFrame(buffer, length, capability, captureTime);
}

int VideoEngineCapturer::IncomingFrameI420(const VideoFrameI420& frame, std::int64_t captureTime)
{
    if (!m_external)
        return -1;
    const CriticalSectionScope lock(m_incomingLock);
    const int chromaRows = (frame.height + 1) / 2;
    if (m_incomingFrame.CreateFrame(frame.yPitch * frame.height, frame.yPlane, frame.uPitch * chromaRows, frame.uPlane,
                                    frame.vPitch * chromaRows, frame.vPlane, frame.width, frame.height, frame.yPitch,
                                    frame.uPitch, frame.vPitch)
        != 0) {
        ZTAV_LOG(Error) << "IncomingFrameI420: Could not create I420Frame.";
        return -1;
    }
    return m_external->IncomingFrameI420(m_incomingFrame, captureTime);
}

int VideoEngineCapturer::SwapFrame(I420VideoFrame& frame)
{
    if (!m_external)
        return -1;
    const int result = m_external->IncomingFrameI420(frame, frame.render_time_ms());
    frame.set_timestamp(0);
    frame.set_ntp_time_ms(0);
    frame.set_render_time_ms(0);
    return result;
}

void VideoEngineCapturer::OnIncomingCapturedFrame(std::int32_t, I420VideoFrame& frame)
{
    // The picture was taken that much before the camera handed it over.
    frame.set_render_time_ms(frame.render_time_ms() - FrameDelay());
    const CriticalSectionScope capture(m_captureLock);
    Trace::Add(ZtTraceLevel::Debug, TraceModule::Video, Id(), "%s: %dx%d, rendertime=%lld", "OnIncomingCapturedFrame",
               frame.width(), frame.height(), static_cast<long long>(frame.render_time_ms()));
    // Only the newest frame waits; one that the capture thread has not taken yet is dropped.
    m_capturedFrame.SwapFrame(frame);
    m_captureEvent->Set();
}

void VideoEngineCapturer::OnIncomingEncodedFrame(std::int32_t, const EncodedImage& image)
{
    const CriticalSectionScope capture(m_captureLock);
    const std::int64_t renderTimeMs = image.renderTimeMs - FrameDelay();
    Trace::Add(ZtTraceLevel::Debug, TraceModule::Video, Id(), "%s: %dx%d, rendertime=%lld, length=%d",
               "OnIncomingEncodedFrame", static_cast<int>(image.encodedWidth), static_cast<int>(image.encodedHeight),
               static_cast<long long>(renderTimeMs), static_cast<int>(image.length));
    m_capturedEncoded.CopyFrom(image);
    m_capturedEncoded.image.renderTimeMs = renderTimeMs;
    m_captureEvent->Set();
}

void VideoEngineCapturer::OnCaptureFrameRate(std::int32_t, std::uint32_t frameRate)
{
    const CriticalSectionScope lock(m_observerLock);
    if (m_observer)
        m_observer->CapturedFrameRate(Id(), static_cast<std::uint8_t>(std::min<std::uint32_t>(frameRate, 255)));
}

void VideoEngineCapturer::OnNoPictureAlarm(std::int32_t, VideoCaptureFeedBack::Alarm alarm)
{
    ZTAV_LOG(Warning) << "OnNoPictureAlarm " << Id();
    const CriticalSectionScope lock(m_observerLock);
    if (m_observer) {
        m_observer->NoPictureAlarm(Id(), alarm == VideoCaptureFeedBack::Alarm::Raised
                                             ? VideoEngineCaptureObserver::NoPicture::Raised
                                             : VideoEngineCaptureObserver::NoPicture::Cleared);
    }
}

void VideoEngineCapturer::OnCaptureDelayChanged(std::int32_t id, std::int32_t delayMs)
{
    ZTAV_LOG(Info) << "Capture delayed change to " << delayMs << " for device " << id;
    SetFrameDelay(delayMs);
}

bool VideoEngineCapturer::CaptureStep()
{
    if (m_captureEvent->Wait(kCaptureWaitMs) == EventResult::Signalled)
        DeliverWaiting();
    if (!m_alive)
        return false;
    // Nothing else schedules the module's step, which watches the pictures' rate and their absence.
    if (m_module->TimeUntilNextProcess() <= 0)
        m_module->Process();
    ReportBrightness();
    return true;
}

void VideoEngineCapturer::DeliverWaiting()
{
    const CriticalSectionScope deliver(m_deliverLock);
    if (!m_alive)
        return;
    bool swapped = false;
    bool encoded = false;
    {
        const CriticalSectionScope capture(m_captureLock);
        if (!m_capturedFrame.IsZeroSize()) {
            m_deliverFrame.SwapFrame(m_capturedFrame);
            m_capturedFrame.ResetSize();
            swapped = true;
        }
        if (m_capturedEncoded.image.length != 0) {
            m_deliverEncoded.CopyFrom(m_capturedEncoded.image);
            m_capturedEncoded.Clear();
            encoded = true;
        }
    }
    if (swapped)
        DeliverI420Frame(m_deliverFrame);
    if (encoded)
        DeliverEncodedFrame(m_deliverEncoded.image);
}

void VideoEngineCapturer::ReportBrightness()
{
    const VideoEngineCaptureObserver::Brightness current = m_currentBrightness;
    if (current == m_reportedBrightness)
        return;
    const CriticalSectionScope lock(m_observerLock);
    if (m_observer) {
        m_observer->BrightnessAlarm(Id(), current);
        m_reportedBrightness = current;
    }
}

void VideoEngineCapturer::MeasureBrightness(const I420VideoFrame& frame)
{
    using Brightness = VideoEngineCaptureObserver::Brightness;
    if (VideoProcessingModule::GetFrameStats(&m_brightnessStats, frame) != 0) {
        ZTAV_LOG(Error) << "DeliverI420Frame: Could not get frame stats.";
        return;
    }
    switch (
        static_cast<VideoProcessingModule::Brightness>(m_processing->BrightnessDetection(frame, m_brightnessStats))) {
    case VideoProcessingModule::Brightness::Normal:
        m_currentBrightness = Brightness::Normal;
        break;
    case VideoProcessingModule::Brightness::Dark:
        m_currentBrightness = Brightness::Dark;
        break;
    case VideoProcessingModule::Brightness::Bright:
        m_currentBrightness = Brightness::Bright;
        break;
    }
}

int VideoEngineCapturer::EnableBrightnessAlarm(bool enable)
{
    const CriticalSectionScope deliver(m_deliverLock);
    if (enable == (m_processing != nullptr))
        return -1;
    if (enable) {
        m_processing = VideoProcessingModule::Create(Id());
        VideoProcessingModule::ClearFrameStats(&m_brightnessStats);
    } else {
        m_processing.reset();
    }
    return 0;
}

int VideoEngineCapturer::RegisterObserver(VideoEngineCaptureObserver& observer)
{
    {
        const CriticalSectionScope lock(m_observerLock);
        if (m_observer) {
            ZTAV_LOG(Error) << "RegisterObserver: Observer already registered.";
            return -1;
        }
        m_observer = &observer;
    }
    m_module->RegisterCaptureCallback(*this);
    m_module->EnableFrameRateCallback(true);
    m_module->EnableNoPictureAlarm(true);
    return 0;
}

int VideoEngineCapturer::DeRegisterObserver()
{
    m_module->EnableFrameRateCallback(false);
    m_module->EnableNoPictureAlarm(false);
    m_module->DeRegisterCaptureCallback();
    const CriticalSectionScope lock(m_observerLock);
    m_observer = nullptr;
    return 0;
}

bool VideoEngineCapturer::IsObserverRegistered()
{
    const CriticalSectionScope lock(m_observerLock);
    return m_observer != nullptr;
}

void VideoEngineCapturer::DeliverI420Frame(I420VideoFrame& frame)
{
    I420VideoFrame* cropped = nullptr;
    const CropTarget crop = m_cropTarget;
    I420VideoFrame& delivered =
        crop.width > 0 && crop.height > 0 && m_cropper.CropToAspect(frame, &cropped, crop.width, crop.height) == 0
            ? *cropped
            : frame;
    if (m_processing)
        MeasureBrightness(delivered);
    DeliverFrame(delivered);
}

} // namespace ztav
