#include "media_engine/ztav/modules/video_capture/video_capture_impl.h"

#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/system_wrappers/clock.h"
#include "media_engine/ztav/system_wrappers/log_message.h"
#include "media_engine/ztav/system_wrappers/tick_time.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ztav {
namespace {

constexpr TickTime kNsPerMs = 1'000'000;
constexpr std::int32_t kProcessIntervalMs = 300;
/// How often the frame rate is reported: a little more than a second.
constexpr TickTime kRateReportIntervalNs = 1001 * kNsPerMs;

struct Rotation
{
    int code;
    int degrees;
    const char* name;
};

constexpr Rotation kRotations[] = {
    {0, 0, "kRotateNone"}, {5, 90, "kRotate90"}, {10, 180, "kRotate180"}, {15, 270, "kRotate270"}};

/// Of a picture cut to 16:9: how many columns and rows go, in all.
struct Crop
{
    int width = 0;
    int height = 0;
};

Crop CropTo16By9(int width, int height)
{
    const int wanted = width * 9 / 16;
    if (height > wanted)
        return {0, height - wanted};
    if (height < wanted)
        return {width - height * 16 / 9, 0};
    return {};
}

/// Bytes of one row of the format's first plane, tightly packed.
int PackedRowBytes(RawVideoType type, int width)
{
    switch (type) {
    case RawVideoType::YUY2:
    case RawVideoType::UYVY:
        return width * 2;
    case RawVideoType::RGB24:
        return width * 3;
    case RawVideoType::BGRA:
    case RawVideoType::ARGB:
        return width * 4;
    default:
        return width;
    }
}

/// One plane of a picture: rows of `rowBytes`, `stride` apart as the driver lays them out.
struct PlaneLayout
{
    size_t rowBytes;
    size_t rows;
    size_t stride;
};

/// The planes of a picture whose first plane's rows are `bytesPerLine` apart, or packed when that is less than a row.
/// A driver spaces the rows of every plane alike, except those of the two chroma planes of three-plane 4:2:0, which
/// take half the luma's spacing.
std::vector<PlaneLayout> PlanesOf(RawVideoType type, int width, int height, size_t bytesPerLine)
{
    const auto rowBytes = static_cast<size_t>(PackedRowBytes(type, width));
    const size_t stride = std::max(bytesPerLine, rowBytes);
    const auto rows = static_cast<size_t>(height);
    const auto chromaRows = static_cast<size_t>(ChromaSize(height));
    switch (type) {
    case RawVideoType::NV12:
    case RawVideoType::NV21:
        return {{rowBytes, rows, stride}, {rowBytes, chromaRows, stride}};
    case RawVideoType::I420:
    case RawVideoType::YV12:
    case RawVideoType::IYUV: {
        const auto chromaBytes = static_cast<size_t>(ChromaSize(width));
        const PlaneLayout chroma{chromaBytes, chromaRows, std::max(bytesPerLine / 2, chromaBytes)};
        return {{rowBytes, rows, stride}, chroma, chroma};
    }
    default:
        return {{rowBytes, rows, stride}};
    }
}

} // namespace

VideoCaptureImpl::VideoCaptureImpl(std::int32_t id, const char* uniqueId)
    : m_id(id)
    , m_uniqueId(uniqueId ? uniqueId : "")
    , m_lastProcessNs(TickNowNs())
    , m_lastRateReportNs(m_lastProcessNs)
    , m_ntpToTickMs(RealTimeClock::GetInstance()->NtpNowMs() - RealTimeClock::GetInstance()->NowMs())
{}

std::int32_t VideoCaptureImpl::ChangeUniqueId(std::int32_t id)
{
    m_id = id;
    return 0;
}

std::int32_t VideoCaptureImpl::TimeUntilNextProcess()
{
    const CriticalSectionScope lock(m_callbackLock);
    return kProcessIntervalMs - static_cast<std::int32_t>((TickNowNs() - m_lastProcessNs) / kNsPerMs);
}

std::int32_t VideoCaptureImpl::Process()
{
    using Alarm = VideoCaptureFeedBack::Alarm;
    const CriticalSectionScope lock(m_callbackLock);
    const TickTime now = TickNowNs();
    m_lastProcessNs = now;
    const bool arrived = m_arrivals.Newest() != m_newestAtLastProcess;
    const Alarm wanted = arrived ? Alarm::Cleared : Alarm::Raised;
    if (m_noPictureAlarm && m_feedback && wanted != m_alarm) {
        m_alarm = wanted;
        m_feedback->OnNoPictureAlarm(m_id, m_alarm);
    }
    if (now - m_lastRateReportNs >= kRateReportIntervalNs) {
        if (m_frameRateReports && m_feedback)
            m_feedback->OnCaptureFrameRate(m_id, m_arrivals.Rate(now));
        m_lastRateReportNs = now;
    }
    m_newestAtLastProcess = m_arrivals.Newest();
    return 0;
}

VideoCaptureImpl::~VideoCaptureImpl()
{
    DeRegisterCaptureDataCallback();
}

std::int32_t VideoCaptureImpl::Release()
{
    const std::int32_t count = --m_references;
    if (count == 0)
        delete this;
    return count;
}

template <typename Change>
std::int32_t VideoCaptureImpl::UnderBothLocks(Change change)
{
    const CriticalSectionScope api(m_apiLock);
    const CriticalSectionScope lock(m_callbackLock);
    change();
    return 0;
}

std::int32_t VideoCaptureImpl::RegisterCaptureDataCallback(VideoCaptureDataCallback& callback)
{
    return UnderBothLocks([&] { m_dataCallback = &callback; });
}

std::int32_t VideoCaptureImpl::DeRegisterCaptureDataCallback()
{
    return UnderBothLocks([&] { m_dataCallback = nullptr; });
}

std::int32_t VideoCaptureImpl::RegisterCaptureCallback(VideoCaptureFeedBack& feedback)
{
    return UnderBothLocks([&] { m_feedback = &feedback; });
}

std::int32_t VideoCaptureImpl::DeRegisterCaptureCallback()
{
    return UnderBothLocks([&] { m_feedback = nullptr; });
}

std::int32_t VideoCaptureImpl::EnableFrameRateCallback(bool enable)
{
    return UnderBothLocks([&] {
        m_frameRateReports = enable;
        if (enable)
            m_lastRateReportNs = TickNowNs();
    });
}

std::int32_t VideoCaptureImpl::EnableNoPictureAlarm(bool enable)
{
    return UnderBothLocks([&] { m_noPictureAlarm = enable; });
}

std::int32_t VideoCaptureImpl::StartCapture(const VideoCaptureCapability& capability)
{
    const CriticalSectionScope api(m_apiLock);
    m_requested = capability;
    return -1;
}

std::int32_t VideoCaptureImpl::SetCaptureDelay(std::int32_t delayMs)
{
    const CriticalSectionScope api(m_apiLock);
    m_captureDelay = delayMs;
    return 0;
}

std::int32_t VideoCaptureImpl::CaptureDelay()
{
    const CriticalSectionScope api(m_apiLock);
    return m_reportedDelay;
}

std::int32_t VideoCaptureImpl::SetCaptureRotation(int rotationCode)
{
    const CriticalSectionScope api(m_apiLock);
    const CriticalSectionScope lock(m_callbackLock);
    for (const Rotation& rotation : kRotations) {
        if (rotation.code == rotationCode) {
            Trace::Add(ZtTraceLevel::Info, TraceModule::VideoCapture, m_id, "VideoCaptureImpl::SetCaptureRotation: %s",
                       rotation.name);
            m_rotationDegrees = rotation.degrees;
            return 0;
        }
    }
    return -1;
}

std::int32_t VideoCaptureImpl::SetTargetResolution(std::int32_t width, std::int32_t height)
{
    const CriticalSectionScope api(m_apiLock);
    const CriticalSectionScope lock(m_callbackLock);
    if (width < 1 || height < 1) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::VideoCapture, m_id,
                   "SetTargetResolution Wrong target_width(%d) and/or target_height(%d)", width, height);
        return -1;
    }
    m_targetWidth = width;
    m_targetHeight = height;
    return 0;
}

std::int32_t VideoCaptureImpl::IncomingFrame(const std::uint8_t* data, std::int32_t length,
                                             const VideoCaptureCapability& frameInfo, std::int64_t captureTime,
                                             bool keyFrame)
{
    const CriticalSectionScope api(m_apiLock);
    const CriticalSectionScope lock(m_callbackLock);
    Trace::Add(ZtTraceLevel::Debug, TraceModule::VideoCapture, m_id, "VideoCaptureImpl::IncomingFrame, %dX%d,rotate=%d",
               frameInfo.width, frameInfo.height, m_rotationDegrees);
    if (frameInfo.codecType == VideoCaptureCapability::kH264Codec)
        return IncomingEncodedFrame(data, length, frameInfo, keyFrame);
    if (frameInfo.codecType != VideoCaptureCapability::kRawCodec)
        return -1;
    return IncomingRawFrame(data, length, frameInfo, captureTime);
}

std::int32_t VideoCaptureImpl::IncomingEncodedFrame(const std::uint8_t* data, std::int32_t length,
                                                    const VideoCaptureCapability& frameInfo, bool keyFrame)
{
    if (!data || length < 0)
        return -1;
    EncodedImage image;
    image.encodedWidth = static_cast<std::uint32_t>(frameInfo.width);
    image.encodedHeight = static_cast<std::uint32_t>(std::abs(frameInfo.height));
    image.renderTimeMs = RealTimeClock::GetInstance()->NowMs();
    image.frameType = keyFrame ? VideoFrameType::Key : VideoFrameType::Delta;
    // The callback copies what it keeps.
    image.buffer = const_cast<std::uint8_t*>(data);
    image.length = image.size = static_cast<std::uint32_t>(length);
    image.completeFrame = true;
    if (m_dataCallback)
        m_dataCallback->OnIncomingEncodedFrame(m_id, image);
    return 0;
}

std::int32_t VideoCaptureImpl::IncomingRawFrame(const std::uint8_t* data, std::int32_t length,
                                                const VideoCaptureCapability& frameInfo, std::int64_t captureTime)
{
    const int width = frameInfo.width;
    const int height = frameInfo.height;
    if (!data || width < 2 || height == 0)
        return -1;
    const VideoType type = RawVideoTypeToVideoType(frameInfo.rawType);
    const int expected = CalcBufferSize(type, width, std::abs(height));
    if (length != expected && frameInfo.rawType != RawVideoType::MJPEG) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::VideoCapture, m_id,
                   "IncomingFrame Wrong incoming frame length,format=%d,width=%d,height=%d,calc_size=%d,"
                   "frame_length=%d",
                   static_cast<int>(frameInfo.rawType), width, height, expected, length);
        return -1;
    }
    const bool sideways = m_rotationDegrees == 90 || m_rotationDegrees == 270;
    const int outWidth = sideways ? std::abs(height) : width;
    const int outHeight = sideways ? width : std::abs(height);
    const Crop crop = CropTo16By9(outWidth, outHeight);
    const int croppedWidth = outWidth - crop.width;
    const int croppedHeight = outHeight - crop.height;
    if (m_captureFrame.CreateEmptyFrame(croppedWidth, croppedHeight, croppedWidth, (croppedWidth + 1) / 2,
                                        (croppedWidth + 1) / 2)
        != 0) {
        ZTAV_LOG(Error) << "Failed to create empty frame, this should only happen due to bad parameters.";
        return -1;
    }
    if (ConvertToI420(type, data, crop.width / 2, crop.height / 2, width, height, static_cast<std::size_t>(length),
                      m_rotationDegrees, m_captureFrame)
        != 0) {
        ZTAV_LOG(Error) << "Failed to convert capture frame from type " << static_cast<int>(frameInfo.rawType)
                        << "to I420.";
        return -1;
    }
    const int targetWidth = m_targetWidth > 0 ? m_targetWidth : croppedWidth;
    const int targetHeight = m_targetHeight > 0 ? m_targetHeight : croppedHeight;
    if (croppedWidth != targetWidth || croppedHeight != targetHeight) {
        if (m_scaler.Set(croppedWidth, croppedHeight, targetWidth, targetHeight, VideoType::I420, VideoType::I420,
                         ScaleFilter::Box)
            != 0) {
            Trace::Add(ZtTraceLevel::Error, TraceModule::VideoCapture, m_id, "Scale Set(%d,%d,%d,%d,...) failed",
                       croppedWidth, croppedHeight, targetWidth, targetHeight);
            return -1;
        }
        if (m_scaler.Scale(m_captureFrame, m_scaledFrame) != 0) {
            Trace::Add(ZtTraceLevel::Error, TraceModule::VideoCapture, m_id, "Scale frame %dx%d --> %dx%d failed",
                       croppedWidth, croppedHeight, targetWidth, targetHeight);
            return -1;
        }
        m_captureFrame.SwapFrame(m_scaledFrame);
    }
    DeliverCapturedFrame(m_captureFrame, captureTime);
    return 0;
}

std::int32_t VideoCaptureImpl::IncomingPaddedFrame(const std::uint8_t* data, size_t length, std::uint32_t bytesPerLine,
                                                   const VideoCaptureCapability& frameInfo)
{
    // A compressed picture has no rows, and one without a size is IncomingFrame()'s to refuse.
    if (frameInfo.rawType == RawVideoType::MJPEG || frameInfo.width <= 0 || frameInfo.height == 0)
        return IncomingFrame(data, static_cast<std::int32_t>(length), frameInfo);
    const auto planes = PlanesOf(frameInfo.rawType, frameInfo.width, std::abs(frameInfo.height), bytesPerLine);
    size_t spaced = 0;
    size_t packed = 0;
    bool padded = false;
    for (const PlaneLayout& plane : planes) {
        spaced += plane.stride * plane.rows;
        packed += plane.rowBytes * plane.rows;
        padded = padded || plane.stride > plane.rowBytes;
    }
    // A picture shorter than its rows is left whole, for IncomingFrame() to refuse; what a buffer holds beyond the
    // picture is not part of it.
    if (length < spaced)
        return IncomingFrame(data, static_cast<std::int32_t>(length), frameInfo);
    if (!padded)
        return IncomingFrame(data, static_cast<std::int32_t>(packed), frameInfo);
    m_packed.resize(packed);
    std::uint8_t* target = m_packed.data();
    for (const PlaneLayout& plane : planes) {
        for (size_t row = 0; row < plane.rows; ++row, target += plane.rowBytes)
            std::memcpy(target, data + row * plane.stride, plane.rowBytes);
        data += plane.stride * plane.rows;
    }
    return IncomingFrame(m_packed.data(), static_cast<std::int32_t>(m_packed.size()), frameInfo);
}

std::int32_t VideoCaptureImpl::IncomingFrameI420(const I420VideoFrame& frame, std::int64_t captureTime)
{
    const CriticalSectionScope api(m_apiLock);
    const CriticalSectionScope lock(m_callbackLock);
    if (m_captureFrame.CopyFrame(frame) != 0)
        return -1;
    DeliverCapturedFrame(m_captureFrame, captureTime);
    return 0;
}

std::int32_t VideoCaptureImpl::DeliverCapturedFrame(I420VideoFrame& frame, std::int64_t captureTime)
{
    m_arrivals.Add(TickNowNs());
    const bool delayChanged = m_captureDelay != m_reportedDelay;
    m_reportedDelay = m_captureDelay;
    const std::int64_t renderTimeMs =
        captureTime != 0 ? captureTime - m_ntpToTickMs : RealTimeClock::GetInstance()->NowMs();
    if (renderTimeMs == m_lastRenderTimeMs)
        return -1;
    m_lastRenderTimeMs = renderTimeMs;
    frame.set_render_time_ms(renderTimeMs);
    if (m_dataCallback) {
        if (delayChanged)
            m_dataCallback->OnCaptureDelayChanged(m_id, m_reportedDelay);
        m_dataCallback->OnIncomingCapturedFrame(m_id, frame);
    }
    return 0;
}

} // namespace ztav
