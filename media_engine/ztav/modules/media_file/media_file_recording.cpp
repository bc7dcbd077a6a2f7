#include "media_engine/ztav/modules/media_file/media_file_impl.h"

#include "media_engine/ztav/system_wrappers/trace.h"

#include <cstring>

namespace ztav {

std::int32_t MediaFileImpl::StartRecordingAudioFile(const char* fileName, FileFormat format,
                                                    const AudioCodecInfo& codec, std::uint32_t notificationMs,
                                                    std::uint32_t maxSizeBytes)
{
    if (!ValidFileName(fileName))
        return -1;
    auto file = EngineFile::Create();
    if (format != FileFormat::Refused && file->OpenFile(fileName, false) != 0) {
        Log(ZtTraceLevel::Error, "Could not open output file '%s' for writing!", fileName);
        return -1;
    }
    if (maxSizeBytes != 0)
        file->SetMaxFileSize(maxSizeBytes);
    if (StartRecordingAudioStream(*file, format, codec, notificationMs) != 0)
        return -1;
    CriticalSectionScope lock(m_stateLock);
    m_ownFile = std::move(file);
    m_openFile = true;
    std::strncpy(m_fileName, fileName, sizeof m_fileName - 1);
    return 0;
}

std::int32_t MediaFileImpl::StartRecordingVideoFile(const char* fileName, FileFormat format,
                                                    const AudioCodecInfo& codec, const VideoCodec&, bool)
{
    return StartRecordingAudioFile(fileName, format, codec, 0, 0);
}

std::int32_t MediaFileImpl::InitWriting(WriteStream& stream, FileFormat format, const AudioCodecInfo& codec)
{
    ModuleFileUtility& utility = *m_utility;
    const char* failure = nullptr;
    switch (format) {
    case FileFormat::Wav:
        if (utility.InitWavWriting(stream, codec) != 0)
            failure = "Failed to initialize WAV file!";
        break;
    case FileFormat::CompressedIlbc:
        if (utility.InitCompressedWriting(stream, codec) != 0)
            failure = "Failed to initialize Compressed file!";
        break;
    case FileFormat::PreEncoded:
        if (utility.InitPreEncodedWriting(stream, codec) != 0)
            failure = "Failed to initialize Pre-Encoded file!";
        break;
    case FileFormat::Mp3:
        if (utility.InitMp3Writing(stream, codec) != 0)
            failure = "Failed to initialize MP3 file!";
        break;
    case FileFormat::Ztm:
        if (utility.InitZtmWriting(stream, codec) != 0)
            failure = "Failed to initialize ztm file!";
        break;
    case FileFormat::Pcm8kHz:
    case FileFormat::Pcm16kHz:
        if (!IsPcmRate(codec.plfreq))
            Log(ZtTraceLevel::Error, "Frequency should be 8000, 16000 or 32000 (Hz)");
        if (!IsPcmRate(codec.plfreq) || utility.InitPCMWriting(stream, static_cast<std::uint32_t>(codec.plfreq)) != 0)
            failure = "Failed to initialize 8 or 16KHz PCM file!";
        break;
    default:
        Log(ZtTraceLevel::Error, "Invalid file format %d specified!", static_cast<int>(format));
        return -1;
    }
    if (!failure)
        return 0;
    Log(ZtTraceLevel::Error, "%s", failure);
    return -1;
}

std::int32_t MediaFileImpl::StartRecordingAudioStream(WriteStream& stream, FileFormat format,
                                                      const AudioCodecInfo& codec, std::uint32_t notificationMs)
{
    CriticalSectionScope lock(m_stateLock);
    if (m_recording || m_playing) {
        Log(ZtTraceLevel::Error, "StartRecording called, but already recording or playing file %s!", m_fileName);
        return -1;
    }
    if (m_utility) {
        Log(ZtTraceLevel::Error, "StartRecording called, but fileUtilityObj already exists!");
        StopRecordingLocked();
        return -1;
    }
    m_utility = std::make_unique<ModuleFileUtility>(m_id);
    if (InitWriting(stream, format, codec) != 0) {
        m_utility.reset();
        return -1;
    }
    const bool stereo = codec.channels == 2;
    const char* refusal = nullptr;
    if (stereo && format == FileFormat::Wav && !codec.NameIs("L16") && !codec.NameIs("PCMU") && !codec.NameIs("PCMA"))
        refusal = "Stereo is only allowed for codec PCMU, PCMA and L16 ";
    else if (stereo && format != FileFormat::Wav && format != FileFormat::Mp3)
        refusal = "Stereo is only allowed for WAV/MP3 files";
    if (refusal) {
        Log(ZtTraceLevel::Warning, "%s", refusal);
        m_utility.reset();
        return -1;
    }
    m_stereo = stereo;
    m_codec = codec;
    m_format = format;
    m_recording = true;
    m_outStream = &stream;
    m_notificationMs = notificationMs;
    m_recordDurationMs = 0;
    return 0;
}

std::int32_t MediaFileImpl::IncomingAudioData(const std::int8_t* buffer, std::uint32_t length)
{
    return IncomingData(buffer, length, false);
}

std::int32_t MediaFileImpl::IncomingVideoData(const std::int8_t* buffer, std::uint32_t length)
{
    return IncomingData(buffer, length, true);
}

std::int32_t MediaFileImpl::IncomingData(const std::int8_t* buffer, std::uint32_t length, bool video)
{
    Log(ZtTraceLevel::Stream, "MediaFile::IncomingData(buffer= 0x%p, bufLen= %u", static_cast<const void*>(buffer),
        length);
    if (!buffer || length == 0) {
        Log(ZtTraceLevel::Error, "Buffer pointer or length is NULL!");
        return -1;
    }
    bool notify = false;
    bool ended = false;
    std::uint32_t duration = 0;
    {
        CriticalSectionScope lock(m_stateLock);
        if (!m_recording) {
            Log(ZtTraceLevel::Warning, "Not currently recording!");
            return -1;
        }
        if (!m_outStream) {
            Log(ZtTraceLevel::Error, "Recording is active, but output stream is NULL!");
            return -1;
        }
        WriteStream& out = *m_outStream;
        std::uint32_t samples = static_cast<std::uint32_t>(m_codec.pacsize);
        int written = -1;
        if (!m_utility) {
            written = out.Write(buffer, length) ? static_cast<int>(length) : -1;
        } else {
            switch (m_format) {
            case FileFormat::Wav:
                written = m_utility->WriteWavData(out, buffer, length);
                if (m_codec.NameIs("L16"))
                    samples = length / 2 / static_cast<std::uint32_t>(m_stereo ? 2 : 1);
                break;
            case FileFormat::CompressedIlbc:
                written = m_utility->WriteCompressedData(out, buffer, length);
                break;
            case FileFormat::PreEncoded:
                written = m_utility->WritePreEncodedData(out, buffer, length);
                break;
            case FileFormat::Mp3:
                written = m_utility->WriteMp3Data(out, buffer, length);
                break;
            case FileFormat::Ztm:
                written = m_utility->WriteZtmData(out, buffer, length);
                break;
            case FileFormat::Pcm8kHz:
            case FileFormat::Pcm16kHz:
            case FileFormat::Pcm32kHz:
                written = m_utility->WritePCMData(out, buffer, length);
                samples = length / 2;
                break;
            default:
                Log(ZtTraceLevel::Error, "Invalid file format: %d", static_cast<int>(m_format));
                break;
            }
        }
        if (!video && m_codec.plfreq >= 1000)
            m_recordDurationMs += samples / static_cast<std::uint32_t>(m_codec.plfreq / 1000);
        duration = m_recordDurationMs;
        notify = NotificationDue(duration);
        if (written < static_cast<int>(length)) {
            Log(ZtTraceLevel::Warning, "Failed to write all requested bytes!");
            StopRecordingLocked();
            ended = true;
        }
    }
    CriticalSectionScope lock(m_callbackLock);
    if (m_callback && notify)
        m_callback->RecordNotification(m_id, duration);
    if (ended) {
        if (m_callback)
            m_callback->RecordFileEnded(m_id);
        return -1;
    }
    return 0;
}

std::int32_t MediaFileImpl::StopRecording()
{
    CriticalSectionScope lock(m_stateLock);
    if (!m_recording) {
        Log(ZtTraceLevel::Warning, "recording is not active!");
        return -1;
    }
    return StopRecordingLocked();
}

std::int32_t MediaFileImpl::StopRecordingLocked()
{
    int result = 0;
    m_stereo = false;
    if (m_utility && m_outStream) {
        if (m_format == FileFormat::Ztm)
            result |= m_utility->CloseZtmWriting();
        else if (m_format == FileFormat::Wav)
            result |= m_utility->UpdateWavHeader(*m_outStream);
    }
    m_utility.reset();
    m_outStream = nullptr;
    if (m_openFile) {
        if (m_ownFile && m_ownFile->Flush() != 0)
            result = -1;
        m_ownFile.reset();
        m_openFile = false;
    }
    m_recording = false;
    ClearCodec(m_codec);
    m_fileName[0] = '\0';
    return result == 0 ? 0 : -1;
}

bool MediaFileImpl::IsRecording()
{
    Log(ZtTraceLevel::Stream, "MediaFileImpl::IsRecording()");
    CriticalSectionScope lock(m_stateLock);
    return m_recording;
}

std::int32_t MediaFileImpl::RecordDurationMs(std::uint32_t& durationMs)
{
    CriticalSectionScope lock(m_stateLock);
    durationMs = m_recording ? m_recordDurationMs : 0;
    return m_recording ? 0 : -1;
}

} // namespace ztav
