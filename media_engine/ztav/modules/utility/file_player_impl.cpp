#include "media_engine/ztav/modules/utility/file_player_impl.h"

#include "media_engine/ztav/common_audio/audio_frame_ops.h"
#include "media_engine/ztav/system_wrappers/log_message.h"

#include <algorithm>

namespace ztav {

namespace {

/// What Get10msAudioFromFile() can deliver: 10 ms of 48 kHz stereo.
constexpr int kMaxOutputSamples = 1920;
constexpr float kMaxScaling = 2.0f;

} // namespace

std::unique_ptr<FilePlayer> FilePlayer::Create(std::int32_t id, FileFormat format)
{
    if (!IsPlayableFileFormat(static_cast<int>(format)))
        return nullptr;
    return std::make_unique<FilePlayerImpl>(id, format);
}

FilePlayerImpl::FilePlayerImpl(std::int32_t id, FileFormat format)
    : m_format(format)
    , m_mediaFile(MediaFile::Create(id))
    , m_coder(id)
{
    m_codec.plfreq = 0;
}

bool FilePlayerImpl::PcmCodec(FileFormat format, AudioCodecInfo& codec)
{
    int rateHz = 0;
    int packet = 0;
    switch (format) {
    case FileFormat::Pcm16kHz:
        rateHz = 16000;
        packet = 160;
        break;
    case FileFormat::Pcm8kHz:
        rateHz = 8000;
        packet = 80;
        break;
    case FileFormat::Pcm32kHz:
        rateHz = 32000;
        packet = 160;
        break;
    default:
        return false;
    }
    codec = {};
    codec.SetName("L16");
    codec.pltype = 93;
    codec.channels = 1;
    codec.plfreq = rateHz;
    codec.pacsize = packet;
    codec.rate = rateHz * 16;
    return true;
}

int FilePlayerImpl::RegisterModuleFileCallback(FileCallback* callback)
{
    return m_mediaFile->SetModuleFileCallback(callback);
}

int FilePlayerImpl::StartPlayingFile(const char* fileName, bool loop, std::uint32_t startMs, float volumeScaling,
                                     std::uint32_t notificationMs, std::uint32_t stopMs, const AudioCodecInfo* codec)
{
    AudioCodecInfo pcm;
    if (PcmCodec(m_format, pcm)) {
        if (m_mediaFile->StartPlayingAudioFile(fileName, notificationMs, loop, m_format, &pcm, startMs, stopMs) != 0) {
            ZTAV_LOG(Warning) << "StartPlayingFile() failed to initialize "
                              << "pcm file " << fileName;
            return -1;
        }
    } else if (m_format == FileFormat::PreEncoded) {
        if (m_mediaFile->StartPlayingAudioFile(fileName, notificationMs, loop, m_format, codec, 0, 0) != 0) {
            ZTAV_LOG(Warning) << "StartPlayingFile() failed to initialize "
                              << "pre-encoded file " << fileName;
            return -1;
        }
    } else if (m_mediaFile->StartPlayingAudioFile(fileName, notificationMs, loop, m_format, nullptr, startMs, stopMs)
               != 0) {
        ZTAV_LOG(Warning) << "StartPlayingFile() failed to initialize file " << fileName;
        return -1;
    }
    if (m_format != FileFormat::PreEncoded)
        SetAudioScaling(volumeScaling);
    // A ZTM file names its codec in its tags, which are read as it plays.
    if (m_format != FileFormat::Ztm && SetUpAudioDecoder() != 0) {
        StopPlayingFile();
        return -1;
    }
    return 0;
}

int FilePlayerImpl::StartPlayingFile(ReadStream& stream, std::uint32_t startMs, float volumeScaling,
                                     std::uint32_t notificationMs, std::uint32_t stopMs, const AudioCodecInfo* codec)
{
    AudioCodecInfo pcm;
    const bool isPcm = PcmCodec(m_format, pcm);
    const bool preEncoded = m_format == FileFormat::PreEncoded;
    const AudioCodecInfo* record = isPcm ? &pcm : preEncoded ? codec : nullptr;
    if (m_mediaFile->StartPlayingAudioStream(stream, notificationMs, m_format, record, preEncoded ? 0 : startMs,
                                             preEncoded ? 0 : stopMs)
        != 0) {
        ZTAV_LOG(Error) << "StartPlayingFile() failed to initialize stream "
                        << "playout.";
        return -1;
    }
    SetAudioScaling(volumeScaling);
    if (SetUpAudioDecoder() != 0) {
        StopPlayingFile();
        return -1;
    }
    return 0;
}

int FilePlayerImpl::SetUpAudioDecoder()
{
    if (m_mediaFile->codec_info(m_codec) != 0) {
        ZTAV_LOG(Warning) << "Failed to retrieve codec info of file data.";
        return -1;
    }
    if (m_codec.NameIs("L16"))
        return 0;
    if (m_coder.SetDecodeCodec(m_codec) != 0) {
        ZTAV_LOG(Warning) << "SetUpAudioDecoder() codec " << m_codec.plname << " not supported.";
        return -1;
    }
    return 0;
}

int FilePlayerImpl::StopPlayingFile()
{
    m_codec = {};
    m_codec.plfreq = 0;
    return m_mediaFile->StopPlaying();
}

bool FilePlayerImpl::IsPlayingFile() const
{
    return m_mediaFile->IsPlaying();
}

int FilePlayerImpl::GetPlayoutPosition(std::uint32_t& positionMs)
{
    return m_mediaFile->PlayoutPositionMs(positionMs);
}

int FilePlayerImpl::AudioCodec(AudioCodecInfo& codec) const
{
    codec = m_codec;
    return 0;
}

int FilePlayerImpl::Frequency() const
{
    switch (m_codec.plfreq) {
    case 0:
        return -1;
    case 11000:
        return 16000;
    case 22000:
    case 44000:
    case 48000:
        return 32000;
    default:
        return m_codec.plfreq;
    }
}

int FilePlayerImpl::SetAudioScaling(float factor)
{
    if (factor < 0.0f || factor > kMaxScaling) {
        ZTAV_LOG(Warning) << "SetAudioScaling() non-allowed scale factor.";
        return -1;
    }
    m_scaling = factor;
    return 0;
}

int FilePlayerImpl::ReadFrame(AudioFrame& frame)
{
    std::uint32_t length = sizeof m_payload;
    if (!m_codec.NameIs("L16")) {
        if (m_coder.PlayoutData(frame))
            return 0;
        AudioCodecInfo record;
        if (m_mediaFile->PlayoutAudioData(reinterpret_cast<std::int8_t*>(m_payload.data()), length, &record) != 0)
            return -1;
        if (length > 0)
            m_coder.SetDecodeCodec(record);
        return m_coder.Decode(frame, m_payload.data(), static_cast<int>(length));
    }

    // The media file delivers WAV and raw PCM as mono.
    length = static_cast<std::uint32_t>(frame.samples.size() * sizeof(std::int16_t));
    if (m_mediaFile->PlayoutAudioData(reinterpret_cast<std::int8_t*>(frame.samples.data()), length) != 0)
        return -1;
    frame.sampleRateHz = m_codec.plfreq;
    frame.channels = 1;
    frame.samplesPerChannel = static_cast<int>(length / 2);
    return 0;
}

int FilePlayerImpl::Get10msAudioFromFile(std::int16_t* samples, int& count, int wantedRateHz)
{
    count = 0;
    if (m_codec.plfreq == 0 && m_format != FileFormat::Ztm) {
        ZTAV_LOG(Warning) << "Get10msAudioFromFile() playing not started!"
                          << " codec freq = " << m_codec.plfreq << ", wanted freq = " << wantedRateHz;
        return -1;
    }
    m_frame = AudioFrame();
    if (ReadFrame(m_frame) != 0)
        return -1;
    if (m_frame.samplesPerChannel == 0)
        return 0;
    if (m_frame.channels == 2)
        AudioFrameOps::StereoToMonoFrame(m_frame);
    // The short last piece of a raw file is made a whole block.
    const int block = m_frame.sampleRateHz / 100;
    if (m_frame.samplesPerChannel < block) {
        std::fill(m_frame.samples.begin() + m_frame.samplesPerChannel, m_frame.samples.begin() + block, 0);
        m_frame.samplesPerChannel = block;
    }

    if (m_resampler.InitializeIfNeeded(m_frame.sampleRateHz, wantedRateHz, 1) != 0) {
        ZTAV_LOG(Warning) << "Get10msAudioFromFile() unexpected codec.";
        count = std::clamp(wantedRateHz / 100, 0, kMaxOutputSamples);
        std::fill_n(samples, count, std::int16_t{0});
        return 0;
    }
    const int produced =
        m_resampler.Resample(m_frame.samples.data(), m_frame.samplesPerChannel, samples, kMaxOutputSamples);
    if (produced < 0)
        return -1;
    count = produced;
    if (m_scaling != 1.0f) {
        for (int i = 0; i < count; ++i)
            samples[i] = static_cast<std::int16_t>(std::clamp(static_cast<int>(samples[i] * m_scaling), -32768, 32767));
    }
    return 0;
}

} // namespace ztav
