#include "media_engine/ztav/modules/media_file/media_file_impl.h"

#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstring>

namespace ztav {

std::int32_t MediaFileImpl::StartPlayingAudioFile(const char* fileName, std::uint32_t notificationMs, bool loop,
                                                  FileFormat format, const AudioCodecInfo* codec, std::uint32_t startMs,
                                                  std::uint32_t stopMs)
{
    if (!ValidFileName(fileName) || !ValidFileFormat(format, codec) || !ValidFilePositions(startMs, stopMs))
        return -1;
    if (startMs != 0 && stopMs != 0 && !loop && notificationMs > stopMs - startMs) {
        Log(ZtTraceLevel::Error, "specified notification time is longer than amount of ms that will be played");
        return -1;
    }
    auto file = EngineFile::Create();
    if (format != FileFormat::Refused && file->OpenFile(fileName, true, loop) != 0) {
        Log(ZtTraceLevel::Error, "Could not open input file %s", fileName);
        return -1;
    }
    if (StartPlayingAudioStream(*file, notificationMs, format, codec, startMs, stopMs) != 0)
        return -1;
    CriticalSectionScope lock(m_stateLock);
    m_ownFile = std::move(file);
    m_openFile = true;
    std::strncpy(m_fileName, fileName, sizeof m_fileName - 1);
    return 0;
}

std::int32_t MediaFileImpl::StartPlayingVideoFile(const char* fileName, bool loop, bool, FileFormat format)
{
    return StartPlayingAudioFile(fileName, 0, loop, format, nullptr, 0, 0);
}

std::int32_t MediaFileImpl::InitReading(ReadStream& stream, FileFormat format, const AudioCodecInfo* codec,
                                        std::uint32_t startMs, std::uint32_t stopMs)
{
    ModuleFileUtility& utility = *m_utility;
    switch (format) {
    case FileFormat::Wav:
        if (utility.InitWavReading(stream, startMs, stopMs) == 0)
            return 0;
        Log(ZtTraceLevel::Error, "Not a valid WAV file!");
        return -1;
    case FileFormat::CompressedIlbc:
        if (utility.InitCompressedReading(stream, startMs, stopMs) == 0)
            return 0;
        Log(ZtTraceLevel::Error, "Not a valid Compressed file!");
        return -1;
    case FileFormat::PreEncoded:
        if (utility.InitPreEncodedReading(stream, *codec) == 0)
            return 0;
        Log(ZtTraceLevel::Error, "Not a valid PreEncoded file!");
        return -1;
    case FileFormat::Ztm:
        if (utility.InitZtmReading(stream) == 0)
            return 0;
        Log(ZtTraceLevel::Error, "Not a valid ztm file!");
        return -1;
    case FileFormat::Pcm8kHz:
    case FileFormat::Pcm16kHz:
    case FileFormat::Pcm32kHz:
        if (!IsPcmRate(codec->plfreq)) {
            Log(ZtTraceLevel::Error, "Frequency should be 8000, 16000 or 32000 (Hz)");
        } else if (utility.InitPCMReading(stream, startMs, stopMs, static_cast<std::uint32_t>(codec->plfreq)) == 0) {
            return 0;
        }
        Log(ZtTraceLevel::Error, "Not a valid raw 8 or 16 KHz PCM file!");
        return -1;
    case FileFormat::Refused:
        Log(ZtTraceLevel::Error, "Invalid file format: %d", static_cast<int>(format));
        return -1;
    default:
        return -1;
    }
}

std::int32_t MediaFileImpl::StartPlayingAudioStream(ReadStream& stream, std::uint32_t notificationMs, FileFormat format,
                                                    const AudioCodecInfo* codec, std::uint32_t startMs,
                                                    std::uint32_t stopMs)
{
    if (!ValidFileFormat(format, codec) || !ValidFilePositions(startMs, stopMs))
        return -1;
    CriticalSectionScope lock(m_stateLock);
    if (m_playing || m_recording) {
        Log(ZtTraceLevel::Error, "StartPlaying called, but already playing or recording file %s",
            m_fileName[0] ? m_fileName : "(name not set)");
        return -1;
    }
    if (m_utility) {
        Log(ZtTraceLevel::Error, "StartPlaying called, but FileUtilityObj already exists!");
        StopPlayingLocked();
        return -1;
    }
    if (!IsPlayableFileFormat(static_cast<int>(format)) && format != FileFormat::Refused)
        return -1;

    m_utility = std::make_unique<ModuleFileUtility>(m_id);
    if (InitReading(stream, format, codec, startMs, stopMs) != 0) {
        StopPlayingLocked();
        return -1;
    }
    if (m_utility->codec_info(m_codec) != 0) {
        Log(ZtTraceLevel::Error, "Failed to retrieve codec info!");
        StopPlayingLocked();
        return -1;
    }
    m_stereo = m_codec.channels == 2;
    if (m_stereo && format != FileFormat::Wav) {
        Log(ZtTraceLevel::Warning, "Stereo is only allowed for WAV files");
        StopPlayingLocked();
        return -1;
    }
    m_format = format;
    m_playing = true;
    m_playoutPositionMs = m_utility->PlayoutPositionMs();
    m_inStream = &stream;
    m_notificationMs = notificationMs;
    return 0;
}

int MediaFileImpl::ReadUnit(std::int8_t* buffer, std::uint32_t size)
{
    ReadStream& in = *m_inStream;
    switch (m_format) {
    case FileFormat::Wav:
        return m_utility->ReadWavDataAsMono(in, buffer, size);
    case FileFormat::CompressedIlbc:
        return m_utility->ReadCompressedData(in, buffer, size);
    case FileFormat::PreEncoded:
        return m_utility->ReadPreEncodedData(in, buffer, size);
    case FileFormat::Ztm:
        return m_utility->ReadZtmData(in, buffer, size);
    case FileFormat::Pcm8kHz:
    case FileFormat::Pcm16kHz:
    case FileFormat::Pcm32kHz:
        return m_utility->ReadPCMData(in, buffer, size);
    default:
        Log(ZtTraceLevel::Error, "Invalid file format: %d", static_cast<int>(m_format));
        return -1;
    }
}

std::int32_t MediaFileImpl::PlayoutAudioData(std::int8_t* buffer, std::uint32_t& length, AudioCodecInfo* codec)
{
    Log(ZtTraceLevel::Stream, "MediaFileImpl::PlayoutData(buffer= 0x%p, bufLen= %u)", static_cast<void*>(buffer),
        length);
    const std::uint32_t size = length;
    length = 0;
    if (!buffer || size == 0) {
        Log(ZtTraceLevel::Error, "Buffer pointer or length is NULL!");
        return -1;
    }

    bool notify = false;
    bool ended = false;
    std::uint32_t position = 0;
    {
        CriticalSectionScope lock(m_stateLock);
        if (!m_playing) {
            Log(ZtTraceLevel::Debug, "Not currently playing!");
            return -1;
        }
        if (!m_utility) {
            Log(ZtTraceLevel::Error, "Playing, but no FileUtility object!");
            StopPlayingLocked();
            return -1;
        }
        const int bytes = ReadUnit(buffer, size);
        if (bytes > 0) {
            length = static_cast<std::uint32_t>(bytes);
            if (codec)
                codec_info(*codec);
            if (m_format == FileFormat::PreEncoded)
                return 0;
            m_playoutPositionMs = m_utility->PlayoutPositionMs();
            position = m_playoutPositionMs;
            notify = NotificationDue(position);
        } else {
            // A ZTM reader delivers nothing while it waits for data; it has ended at its end or once it failed,
            // for it never recovers.
            ended = m_format != FileFormat::Ztm || bytes < 0 || m_utility->ZtmAtEnd();
        }
        if (ended)
            StopPlayingLocked();
    }
    ReportPlaying(notify, position, ended);
    return 0;
}

std::int32_t MediaFileImpl::PlayoutStereoData(std::int8_t* left, std::int8_t* right, std::uint32_t& length)
{
    const std::uint32_t size = length;
    length = 0;
    if (!left || !right || size == 0) {
        Log(ZtTraceLevel::Error, "A buffer pointer or the length is NULL!");
        return -1;
    }
    bool notify = false;
    bool ended = false;
    std::uint32_t position = 0;
    {
        CriticalSectionScope lock(m_stateLock);
        if (!m_playing || !m_stereo) {
            Log(ZtTraceLevel::Warning, "Not currently playing stereo!");
            return -1;
        }
        if (!m_utility) {
            Log(ZtTraceLevel::Error, "Playing stereo, but the FileUtility objects is NULL!");
            StopPlayingLocked();
            return -1;
        }
        int bytes = 0;
        if (m_format == FileFormat::Wav)
            bytes = m_utility->ReadWavDataAsStereo(*m_inStream, left, right, size);
        else
            Log(ZtTraceLevel::Error, "Trying to read non-WAV as stereo audio (not supported)");
        if (bytes > 0) {
            length = static_cast<std::uint32_t>(bytes);
            m_playoutPositionMs = m_utility->PlayoutPositionMs();
            position = m_playoutPositionMs;
            if (m_notificationMs > 0 && position >= m_notificationMs) {
                m_notificationMs = 0;
                notify = true;
            }
        } else {
            ended = true;
            StopPlayingLocked();
        }
    }
    ReportPlaying(notify, position, ended);
    return 0;
}

void MediaFileImpl::ReportPlaying(bool notify, std::uint32_t positionMs, bool ended)
{
    CriticalSectionScope lock(m_callbackLock);
    if (m_callback && notify)
        m_callback->PlayNotification(m_id, positionMs);
    if (m_callback && ended)
        m_callback->PlayFileEnded(m_id);
}

std::int32_t MediaFileImpl::StopPlaying()
{
    CriticalSectionScope lock(m_stateLock);
    return StopPlayingLocked();
}

std::int32_t MediaFileImpl::StopPlayingLocked()
{
    m_stereo = false;
    m_utility.reset();
    m_inStream = nullptr;
    if (m_openFile) {
        m_ownFile.reset();
        m_openFile = false;
    }
    ClearCodec(m_codec);
    m_playing = false;
    m_fileName[0] = '\0';
    return 0;
}

bool MediaFileImpl::IsPlaying()
{
    Log(ZtTraceLevel::Stream, "MediaFileImpl::IsPlaying()");
    CriticalSectionScope lock(m_stateLock);
    return m_playing;
}

std::int32_t MediaFileImpl::PlayoutPositionMs(std::uint32_t& positionMs) const
{
    CriticalSectionScope lock(m_stateLock);
    positionMs = m_playing ? m_playoutPositionMs : 0;
    return m_playing ? 0 : -1;
}

} // namespace ztav
