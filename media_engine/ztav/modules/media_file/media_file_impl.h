#pragma once

#include "media_engine/ztav/modules/media_file/media_file.h"
#include "media_engine/ztav/modules/media_file/module_file_utility.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/engine_file.h"

#include <memory>

namespace ztav {

class MediaFileImpl final : public MediaFile
{
public:
    explicit MediaFileImpl(std::int32_t id);
    ~MediaFileImpl() override;

    std::int32_t ChangeUniqueId(std::int32_t id) override;
    std::int32_t TimeUntilNextProcess() override { return 1000; }
    std::int32_t Process() override { return 0; }

    std::int32_t PlayoutAudioData(std::int8_t* buffer, std::uint32_t& length, AudioCodecInfo* codec) override;
    std::int32_t PlayoutStereoData(std::int8_t* left, std::int8_t* right, std::uint32_t& length) override;
    std::int32_t StartPlayingAudioFile(const char* fileName, std::uint32_t notificationMs, bool loop, FileFormat format,
                                       const AudioCodecInfo* codec, std::uint32_t startMs,
                                       std::uint32_t stopMs) override;
    std::int32_t StartPlayingVideoFile(const char* fileName, bool loop, bool videoOnly, FileFormat format) override;
    std::int32_t StartPlayingAudioStream(ReadStream& stream, std::uint32_t notificationMs, FileFormat format,
                                         const AudioCodecInfo* codec, std::uint32_t startMs,
                                         std::uint32_t stopMs) override;
    std::int32_t StopPlaying() override;
    bool IsPlaying() override;
    std::int32_t PlayoutPositionMs(std::uint32_t& positionMs) const override;

    std::int32_t IncomingAudioData(const std::int8_t* buffer, std::uint32_t length) override;
    std::int32_t IncomingVideoData(const std::int8_t* buffer, std::uint32_t length) override;
    std::int32_t StartRecordingAudioFile(const char* fileName, FileFormat format, const AudioCodecInfo& codec,
                                         std::uint32_t notificationMs, std::uint32_t maxSizeBytes) override;
    std::int32_t StartRecordingVideoFile(const char* fileName, FileFormat format, const AudioCodecInfo& codec,
                                         const VideoCodec& videoCodec, bool videoOnly) override;
    std::int32_t StartRecordingAudioStream(WriteStream& stream, FileFormat format, const AudioCodecInfo& codec,
                                           std::uint32_t notificationMs) override;
    std::int32_t StopRecording() override;
    bool IsRecording() override;
    std::int32_t RecordDurationMs(std::uint32_t& durationMs) override;

    bool IsStereo() override;
    std::int32_t SetModuleFileCallback(FileCallback* callback) override;
    std::int32_t FileDurationMs(const char* fileName, std::uint32_t& durationMs, FileFormat format,
                                std::uint32_t frequencyHz) const override;
    std::int32_t codec_info(AudioCodecInfo& codec) const override;
    std::int32_t VideoCodecInfo(VideoCodec& codec) const override;

private:
    static bool IsPcmRate(int rateHz);
    static void ClearCodec(AudioCodecInfo& codec);
    static bool ValidFileName(const char* fileName);
    static bool ValidFileFormat(FileFormat format, const AudioCodecInfo* codec);
    static bool ValidFilePositions(std::uint32_t startMs, std::uint32_t stopMs);
    std::int32_t InitReading(ReadStream& stream, FileFormat format, const AudioCodecInfo* codec, std::uint32_t startMs,
                             std::uint32_t stopMs);
    std::int32_t InitWriting(WriteStream& stream, FileFormat format, const AudioCodecInfo& codec);
    /// The bytes read, 0 when nothing is due, -1 on an error.
    int ReadUnit(std::int8_t* buffer, std::uint32_t size);
    /// Whether a notification is due for a position or duration, clearing the caller's one-shot time once reached.
    bool NotificationDue(std::uint32_t ms);
    /// Outside the state lock, so that the callback may call the module.
    void ReportPlaying(bool notify, std::uint32_t positionMs, bool ended);
    std::int32_t StopPlayingLocked();
    std::int32_t StopRecordingLocked();
    /// -1 when a file that the module opened could not be finished.
    std::int32_t IncomingData(const std::int8_t* buffer, std::uint32_t length, bool video);

    void Log(ZtTraceLevel level, const char* format, ...) const __attribute__((format(printf, 3, 4)));

    std::int32_t m_id;
    mutable CriticalSection m_stateLock;
    mutable CriticalSection m_callbackLock;
    std::unique_ptr<ModuleFileUtility> m_utility;
    AudioCodecInfo m_codec{};
    ReadStream* m_inStream = nullptr;
    WriteStream* m_outStream = nullptr;
    /// The file that the module opened itself, behind one of the two streams.
    std::unique_ptr<EngineFile> m_ownFile;
    FileFormat m_format = static_cast<FileFormat>(-1);
    std::uint32_t m_recordDurationMs = 0;
    std::uint32_t m_playoutPositionMs = 0;
    std::uint32_t m_notificationMs = 0;
    bool m_playing = false;
    bool m_recording = false;
    bool m_stereo = false;
    bool m_openFile = false;
    char m_fileName[512] = {};
    FileCallback* m_callback = nullptr;
};

} // namespace ztav
