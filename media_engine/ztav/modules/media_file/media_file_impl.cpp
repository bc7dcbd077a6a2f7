#include "media_engine/ztav/modules/media_file/media_file_impl.h"

#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstdarg>
#include <cstring>

namespace ztav {

namespace {

/// Besides the caller's notification, the position or duration is told at each multiple of this.
constexpr std::uint32_t kNotificationPeriodMs = 240;
constexpr std::uint32_t kMinPlayDurationMs = 20;

bool IsPcm(FileFormat format)
{
    return format == FileFormat::Pcm8kHz || format == FileFormat::Pcm16kHz || format == FileFormat::Pcm32kHz;
}

} // namespace

bool MediaFileImpl::IsPcmRate(int rateHz)
{
    return rateHz == 8000 || rateHz == 16000 || rateHz == 32000;
}

void MediaFileImpl::ClearCodec(AudioCodecInfo& codec)
{
    codec.pltype = -1;
    codec.SetName("");
}

std::unique_ptr<MediaFile> MediaFile::Create(std::int32_t id)
{
    Trace::Add(ZtTraceLevel::Memory, TraceModule::File, id, "Created");
    return std::make_unique<MediaFileImpl>(id);
}

MediaFileImpl::MediaFileImpl(std::int32_t id)
    : m_id(id)
{}

MediaFileImpl::~MediaFileImpl()
{
    Log(ZtTraceLevel::Memory, "~MediaFileImpl()");
    CriticalSectionScope lock(m_stateLock);
    if (m_playing)
        StopPlayingLocked();
    if (m_recording)
        StopRecordingLocked();
}

void MediaFileImpl::Log(ZtTraceLevel level, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    Trace::AddV(level, TraceModule::File, m_id, format, arguments);
    va_end(arguments);
}

std::int32_t MediaFileImpl::ChangeUniqueId(std::int32_t id)
{
    m_id = id;
    return 0;
}

bool MediaFileImpl::ValidFileName(const char* fileName)
{
    if (fileName && fileName[0] != '\0')
        return true;
    Trace::Add(ZtTraceLevel::Error, TraceModule::File, -1, "FileName not specified!");
    return false;
}

bool MediaFileImpl::ValidFileFormat(FileFormat format, const AudioCodecInfo* codec)
{
    if (codec || (format != FileFormat::PreEncoded && !IsPcm(format)))
        return true;
    Trace::Add(ZtTraceLevel::Error, TraceModule::File, -1, "Codec info required for file format specified!");
    return false;
}

bool MediaFileImpl::ValidFilePositions(std::uint32_t startMs, std::uint32_t stopMs)
{
    if (stopMs == 0)
        return true;
    if (startMs >= stopMs) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::File, -1, "startPointMs must be less than stopPointMs!");
        return false;
    }
    if (stopMs - startMs < kMinPlayDurationMs) {
        Trace::Add(ZtTraceLevel::Error, TraceModule::File, -1, "minimum play duration for files is 20 ms!");
        return false;
    }
    return true;
}

bool MediaFileImpl::NotificationDue(std::uint32_t ms)
{
    bool due = false;
    if (m_notificationMs > 0 && ms >= m_notificationMs) {
        m_notificationMs = 0;
        due = true;
    }
    return due || (ms > 0 && ms % kNotificationPeriodMs == 0);
}

bool MediaFileImpl::IsStereo()
{
    Log(ZtTraceLevel::Stream, "MediaFileImpl::IsStereo()");
    CriticalSectionScope lock(m_stateLock);
    return m_stereo;
}

std::int32_t MediaFileImpl::SetModuleFileCallback(FileCallback* callback)
{
    CriticalSectionScope lock(m_callbackLock);
    m_callback = callback;
    return 0;
}

std::int32_t MediaFileImpl::FileDurationMs(const char* fileName, std::uint32_t& durationMs, FileFormat format,
                                           std::uint32_t frequencyHz) const
{
    if (!ValidFileName(fileName))
        return -1;
    if (!IsPcmRate(static_cast<int>(frequencyHz))) {
        Log(ZtTraceLevel::Error, "Frequency should be 8000, 16000 or 32000 (Hz)");
        return -1;
    }
    ModuleFileUtility utility(m_id);
    const int duration = utility.FileDurationMs(fileName, static_cast<int>(format), frequencyHz);
    durationMs = duration < 0 ? 0 : static_cast<std::uint32_t>(duration);
    return duration < 0 ? -1 : 0;
}

std::int32_t MediaFileImpl::codec_info(AudioCodecInfo& codec) const
{
    CriticalSectionScope lock(m_stateLock);
    if (!m_playing && !m_recording) {
        Log(ZtTraceLevel::Error, "Neither playout nor recording has been initialized!");
        return -1;
    }
    AudioCodecInfo current = m_codec;
    if (m_utility)
        m_utility->codec_info(current);
    if (current.pltype == -1 && current.plname[0] == '\0') {
        Log(ZtTraceLevel::Error, "The CodecInst for %s is unknown!", m_playing ? "Playback" : "Recording");
        return -1;
    }
    codec = current;
    return 0;
}

std::int32_t MediaFileImpl::VideoCodecInfo(VideoCodec&) const
{
    CriticalSectionScope lock(m_stateLock);
    if (!m_playing && !m_recording)
        Log(ZtTraceLevel::Error, "Neither playout nor recording has been initialized!");
    return -1;
}

} // namespace ztav
