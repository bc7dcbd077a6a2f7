#pragma once

#include "media_engine/ztav/common_audio/push_resampler.h"
#include "media_engine/ztav/modules/utility/audio_coder.h"
#include "media_engine/ztav/modules/utility/file_player.h"

#include <array>

namespace ztav {

class FilePlayerImpl final : public FilePlayer
{
public:
    FilePlayerImpl(std::int32_t id, FileFormat format);

    int Get10msAudioFromFile(std::int16_t* samples, int& count, int wantedRateHz) override;
    int RegisterModuleFileCallback(FileCallback* callback) override;
    int StartPlayingFile(const char* fileName, bool loop, std::uint32_t startMs, float volumeScaling,
                         std::uint32_t notificationMs, std::uint32_t stopMs, const AudioCodecInfo* codec) override;
    int StartPlayingFile(ReadStream& stream, std::uint32_t startMs, float volumeScaling, std::uint32_t notificationMs,
                         std::uint32_t stopMs, const AudioCodecInfo* codec) override;
    int StopPlayingFile() override;
    bool IsPlayingFile() const override;
    int GetPlayoutPosition(std::uint32_t& positionMs) override;
    int AudioCodec(AudioCodecInfo& codec) const override;
    int Frequency() const override;
    int SetAudioScaling(float factor) override;

private:
    /// The record of a raw PCM format, or none.
    static bool PcmCodec(FileFormat format, AudioCodecInfo& codec);
    int SetUpAudioDecoder();
    /// Fills the frame with the next 10 ms of the file, or leaves it empty. -1 on a read error.
    int ReadFrame(AudioFrame& frame);

    FileFormat m_format;
    std::unique_ptr<MediaFile> m_mediaFile;
    AudioCoder m_coder;
    AudioCodecInfo m_codec;
    PushResampler m_resampler;
    float m_scaling = 1.0f;
    AudioFrame m_frame;
    std::array<std::uint8_t, AudioFrame::kMaxSamples> m_payload{};
};

class FileRecorderImpl final : public FileRecorder
{
public:
    FileRecorderImpl(std::int32_t id, FileFormat format);

    int RegisterModuleFileCallback(FileCallback* callback) override;
    FileFormat RecordingFileFormat() const override { return m_format; }
    int StartRecordingAudioFile(const char* fileName, const AudioCodecInfo& codec,
                                std::uint32_t notificationMs) override;
    int StartRecordingAudioFile(WriteStream& stream, const AudioCodecInfo& codec,
                                std::uint32_t notificationMs) override;
    int StopRecording() override;
    bool IsRecording() const override;
    int codec_info(AudioCodecInfo& codec) const override;
    int RecordAudioToFile(const AudioFrame& frame, std::uint32_t timestamp) override;
    int WriteEncodedAudioData(const std::int8_t* data, std::uint16_t length, std::uint16_t ms,
                              std::uint32_t timestamp) override;

private:
    /// 7680 bytes.
    static constexpr int kEncodeBufferSamples = AudioFrame::kMaxSamples;

    int SetUpAudioEncoder();

    FileFormat m_format;
    std::unique_ptr<MediaFile> m_mediaFile;
    AudioCodecInfo m_codec;
    std::array<std::int16_t, kEncodeBufferSamples> m_encodeBuffer{};
    AudioCoder m_coder;
    PushResampler m_resampler;
    AudioFrame m_matched;
};

} // namespace ztav
