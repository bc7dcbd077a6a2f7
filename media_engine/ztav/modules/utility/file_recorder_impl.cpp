#include "media_engine/ztav/common_audio/audio_frame_ops.h"
#include "media_engine/ztav/modules/utility/file_player_impl.h"
#include "media_engine/ztav/system_wrappers/log_message.h"

namespace ztav {

std::unique_ptr<FileRecorder> FileRecorder::Create(std::int32_t id, FileFormat format)
{
    if (!IsPlayableFileFormat(static_cast<int>(format)))
        return nullptr;
    return std::make_unique<FileRecorderImpl>(id, format);
}

FileRecorderImpl::FileRecorderImpl(std::int32_t id, FileFormat format)
    : m_format(format)
    , m_mediaFile(MediaFile::Create(id))
    , m_coder(id)
{
    m_codec.plfreq = 0;
}

int FileRecorderImpl::RegisterModuleFileCallback(FileCallback* callback)
{
    return m_mediaFile ? m_mediaFile->SetModuleFileCallback(callback) : -1;
}

int FileRecorderImpl::StartRecordingAudioFile(const char* fileName, const AudioCodecInfo& codec,
                                              std::uint32_t notificationMs)
{
    if (!m_mediaFile)
        return -1;
    m_codec = codec;
    int result = m_mediaFile->StartRecordingAudioFile(fileName, m_format, codec, notificationMs, 0);
    if (result == 0)
        result = SetUpAudioEncoder();
    if (result != 0) {
        ZTAV_LOG(Warning) << "Failed to initialize file " << fileName << " for recording.";
        if (m_mediaFile->IsRecording())
            m_mediaFile->StopRecording();
    }
    return result;
}

int FileRecorderImpl::StartRecordingAudioFile(WriteStream& stream, const AudioCodecInfo& codec,
                                              std::uint32_t notificationMs)
{
    if (!m_mediaFile)
        return -1;
    m_codec = codec;
    int result = m_mediaFile->StartRecordingAudioStream(stream, m_format, codec, notificationMs);
    if (result == 0)
        result = SetUpAudioEncoder();
    if (result != 0) {
        ZTAV_LOG(Warning) << "Failed to initialize outStream for recording.";
        if (m_mediaFile->IsRecording())
            m_mediaFile->StopRecording();
    }
    return result;
}

int FileRecorderImpl::SetUpAudioEncoder()
{
    if (m_codec.NameIs("L16") && m_format != FileFormat::PreEncoded)
        return 0;
    if (m_coder.SetEncodeCodec(m_codec) != 0) {
        ZTAV_LOG(Error) << "SetUpAudioEncoder() codec " << m_codec.plname << " not supported.";
        return -1;
    }
    return 0;
}

int FileRecorderImpl::StopRecording()
{
    m_codec = {};
    m_codec.plfreq = 0;
    return m_mediaFile->StopRecording();
}

bool FileRecorderImpl::IsRecording() const
{
    return m_mediaFile->IsRecording();
}

int FileRecorderImpl::codec_info(AudioCodecInfo& codec) const
{
    if (m_codec.plfreq == 0)
        return -1;
    codec = m_codec;
    return 0;
}

int FileRecorderImpl::RecordAudioToFile(const AudioFrame& frame, std::uint32_t timestamp)
{
    if (m_codec.plfreq == 0) {
        ZTAV_LOG(Warning) << "RecordAudioToFile() recording audio is not "
                          << "turned on.";
        return -1;
    }

    const AudioFrame* source = &frame;
    const bool fileIsStereo = m_mediaFile->IsStereo();
    if (frame.channels == 2 && !fileIsStereo) {
        m_matched = AudioFrame();
        m_matched.sampleRateHz = frame.sampleRateHz;
        m_matched.samplesPerChannel = frame.samplesPerChannel;
        m_matched.channels = 1;
        for (int i = 0; i < frame.samplesPerChannel; ++i)
            m_matched.samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(
                (frame.samples[static_cast<size_t>(2 * i)] + frame.samples[static_cast<size_t>(2 * i + 1)] + 1) >> 1);
        source = &m_matched;
    } else if (frame.channels == 1 && fileIsStereo && 2 * frame.samplesPerChannel <= AudioFrame::kMaxSamples) {
        m_matched = AudioFrame();
        m_matched.sampleRateHz = frame.sampleRateHz;
        m_matched.samplesPerChannel = frame.samplesPerChannel;
        m_matched.channels = 2;
        AudioFrameOps::MonoToStereo(frame.samples.data(), frame.samplesPerChannel, m_matched.samples.data());
        source = &m_matched;
    }

    std::uint32_t length = 0;
    auto* buffer = reinterpret_cast<std::uint8_t*>(m_encodeBuffer.data());
    if (m_format == FileFormat::PreEncoded || !m_codec.NameIs("L16")) {
        if (m_coder.Encode(*source, buffer, sizeof m_encodeBuffer, length) != 0) {
            ZTAV_LOG(Warning) << "RecordAudioToFile() codec " << m_codec.plname
                              << " not supported or failed to encode stream.";
            return -1;
        }
    } else {
        if (m_resampler.InitializeIfNeeded(source->sampleRateHz, m_codec.plfreq, source->channels) != 0)
            return -1;
        const int produced = m_resampler.Resample(source->samples.data(), source->SampleCount(), m_encodeBuffer.data(),
                                                  kEncodeBufferSamples);
        if (produced < 0)
            return -1;
        length = static_cast<std::uint32_t>(produced) * 2;
    }
    if (length == 0)
        return 0;
    const int msOfAudio = source->sampleRateHz >= 1000 ? source->samplesPerChannel / (source->sampleRateHz / 1000) : 0;
    return WriteEncodedAudioData(reinterpret_cast<const std::int8_t*>(buffer), static_cast<std::uint16_t>(length),
                                 static_cast<std::uint16_t>(msOfAudio), timestamp)
                   < 0
               ? -1
               : 0;
}

int FileRecorderImpl::WriteEncodedAudioData(const std::int8_t* data, std::uint16_t length, std::uint16_t, std::uint32_t)
{
    return m_mediaFile->IncomingAudioData(data, length);
}

} // namespace ztav
