// The camera half of the capture interface. This build has no video engine, so it lists no camera: every camera
// operation answers as it does for an index with no device, after its trace line.
#include "media_engine/ztav/facade/media_capture_impl.h"

#include "media_engine/ztav/movie_engine/av_trace.h"

namespace ztav {
namespace {

/// Clears the low four bits, which gives the multiple of 16 that the encoder needs.
constexpr std::int32_t DownToMultipleOf16(std::int32_t side)
{
    return side & ~15;
}

} // namespace

int MediaCaptureImpl::StartVideoCapture(std::int32_t width, std::int32_t height)
{
    AvNote("[api]StartVideoCapture() width=%d, height=%d", width, height);
    width = DownToMultipleOf16(width);
    height = DownToMultipleOf16(height);
    AvNote("[api]StartVideoCapture() processed width=%d, height=%d", width, height);
    const CriticalSectionScope lock(m_core.lock);
    m_width = width;
    m_height = height;
    char name[VideoDeviceInfo::kNameSize]{};
    char uniqueId[VideoDeviceInfo::kUniqueIdSize]{};
    return GetVideoDevice(m_videoDevice, name, uniqueId);
}

int MediaCaptureImpl::StopVideoCapture()
{
    AvNote("[api]StopVideoCapture()");
    return -1;
}

bool MediaCaptureImpl::VideoCapturing()
{
    return false;
}

int MediaCaptureImpl::AddVideoRenderer(std::int32_t renderId, void*, std::uint32_t zOrder, float left, float top,
                                       float right, float bottom)
{
    AvNote("[api]AddVideoRenderer(%d, %u, %f, %f, %f, %f)", renderId, zOrder, static_cast<double>(left),
           static_cast<double>(top), static_cast<double>(right), static_cast<double>(bottom));
    return -1;
}

int MediaCaptureImpl::AddVideoExternalRenderer(std::int32_t renderId, ZtExternalRenderer*)
{
    AvNote("[api]AddVideoExternalRenderer(%d)", renderId);
    return -1;
}

int MediaCaptureImpl::RemoveVideoRenderer(std::int32_t renderId)
{
    AvNote("[api]RemoveVideoRenderer(%d)", renderId);
    return -1;
}

int MediaCaptureImpl::SetVideoPreviewJPG(const char* fileNameUtf8)
{
    AvNote("[api]SetVideoPreviewJPG(%s)", fileNameUtf8 ? fileNameUtf8 : "NULL");
    return -1;
}

int MediaCaptureImpl::GetVideoDevice(std::int32_t, char*, char*)
{
    return -1;
}

int MediaCaptureImpl::NumberOfVideoDevices()
{
    return 0;
}

int MediaCaptureImpl::GetVideoDeviceInfo(std::int32_t index, VideoDeviceInfo& info)
{
    return GetVideoDevice(index, info.name, info.uniqueId);
}

int MediaCaptureImpl::CurrentVideoDevice()
{
    AvNote("[api]CurrentVideoDevice()");
    const CriticalSectionScope lock(m_core.lock);
    return m_videoDevice;
}

int MediaCaptureImpl::SetVideoDevice(std::int32_t index)
{
    AvNote("[api]SetVideoDevice(%d)", index);
    const CriticalSectionScope lock(m_core.lock);
    char name[VideoDeviceInfo::kNameSize]{};
    char uniqueId[VideoDeviceInfo::kUniqueIdSize]{};
    if (GetVideoDevice(index, name, uniqueId) < 0)
        return -1;
    m_videoDevice = index;
    return 0;
}

int MediaCaptureImpl::StartRecordingVideo(const char*, bool withAudio)
{
    AvNote("[api]StartRecordingVideo(%s)", BoolName(withAudio));
    return -1;
}

int MediaCaptureImpl::StopRecordingVideo()
{
    return 0;
}

bool MediaCaptureImpl::IsRecordingVideo()
{
    return false;
}

std::int32_t MediaCaptureImpl::RecordingVideoDurationMs()
{
    return 0;
}

int MediaCaptureImpl::PauseRecordingVideo()
{
    return -1;
}

int MediaCaptureImpl::ResumeRecordingVideo()
{
    return -1;
}

bool MediaCaptureImpl::IsRecordingVideoPaused()
{
    return false;
}

} // namespace ztav
