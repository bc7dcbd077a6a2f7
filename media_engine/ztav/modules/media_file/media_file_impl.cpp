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

bool IsPcmRate(int rateHz)
{
    return rateHz == 8000 || rateHz == 16000 || rateHz == 32000;
}

void ClearCodec(AudioCodecInfo& codec)
{
    codec.pltype = -1;
    codec.SetName("");
}

} // namespace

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

bool MediaFileImpl::NotificationDue(std::uint32_t ms)
{
    bool due = false;
    if (m_notificationMs > 0 && ms >= m_notificationMs) {
        m_notificationMs = 0;
        due = true;
    }
    return due || (ms > 0 && ms % kNotificationPeriodMs == 0);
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
