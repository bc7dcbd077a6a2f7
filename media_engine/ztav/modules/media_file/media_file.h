#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"
#include "media_engine/ztav/modules/media_file/file_format.h"
#include "media_engine/ztav/modules/module.h"
#include "media_engine/ztav/system_wrappers/streams.h"

#include <cstdint>
#include <memory>

namespace ztav {

struct VideoCodec;

/// Hears of a media file module's progress, on the thread that plays or records, and never under its state lock, so
/// that it may call the module.
class FileCallback
{
public:
    virtual ~FileCallback() = default;

    virtual void PlayNotification(std::int32_t id, std::uint32_t positionMs) = 0;
    virtual void RecordNotification(std::int32_t id, std::uint32_t durationMs) = 0;
    virtual void PlayFileEnded(std::int32_t id) = 0;
    virtual void RecordFileEnded(std::int32_t id) = 0;
};

/// Plays audio out of a file or stream, or records audio into one, in the formats of FileFormat: one unit of 10 ms of
/// PCM or one encoded frame at a time. Besides the caller's one notification, it notifies at every whole multiple
/// of 240 ms. The audio threads play and record while a control thread starts, stops and asks. Results are 0 or -1.
class MediaFile : public Module
{
public:
    static std::unique_ptr<MediaFile> Create(std::int32_t id);
    static void Destroy(std::unique_ptr<MediaFile> module) { module.reset(); }

    /// `length` is the room in, and the bytes delivered out; 0 bytes and a result of 0 while nothing is due.
    virtual std::int32_t PlayoutAudioData(std::int8_t* buffer, std::uint32_t& length, AudioCodecInfo* codec) = 0;
    std::int32_t PlayoutAudioData(std::int8_t* buffer, std::uint32_t& length)
    {
        return PlayoutAudioData(buffer, length, nullptr);
    }
    /// 10 ms of a stereo WAV file, split.
    virtual std::int32_t PlayoutStereoData(std::int8_t* left, std::int8_t* right, std::uint32_t& length) = 0;

    /// Formats 4 and 7-9 need the codec record; positions are in ms of the file, 0 for none.
    virtual std::int32_t StartPlayingAudioFile(const char* fileName, std::uint32_t notificationMs, bool loop,
                                               FileFormat format, const AudioCodecInfo* codec = nullptr,
                                               std::uint32_t startMs = 0, std::uint32_t stopMs = 0) = 0;
    virtual std::int32_t StartPlayingVideoFile(const char* fileName, bool loop, bool videoOnly, FileFormat format) = 0;
    /// Borrows the stream.
    virtual std::int32_t StartPlayingAudioStream(ReadStream& stream, std::uint32_t notificationMs, FileFormat format,
                                                 const AudioCodecInfo* codec = nullptr, std::uint32_t startMs = 0,
                                                 std::uint32_t stopMs = 0) = 0;
    virtual std::int32_t StopPlaying() = 0;
    virtual bool IsPlaying() = 0;
    virtual std::int32_t PlayoutPositionMs(std::uint32_t& positionMs) const = 0;

    /// Writes one unit handed over by the recorder. A failed write ends the recording and answers -1.
    virtual std::int32_t IncomingAudioData(const std::int8_t* buffer, std::uint32_t length) = 0;
    virtual std::int32_t IncomingVideoData(const std::int8_t* buffer, std::uint32_t length) = 0;
    /// A non-zero `maxSizeBytes` limits the file.
    virtual std::int32_t StartRecordingAudioFile(const char* fileName, FileFormat format, const AudioCodecInfo& codec,
                                                 std::uint32_t notificationMs = 0, std::uint32_t maxSizeBytes = 0) = 0;
    virtual std::int32_t StartRecordingVideoFile(const char* fileName, FileFormat format, const AudioCodecInfo& codec,
                                                 const VideoCodec& videoCodec, bool videoOnly = false) = 0;
    /// Borrows the stream.
    virtual std::int32_t StartRecordingAudioStream(WriteStream& stream, FileFormat format, const AudioCodecInfo& codec,
                                                   std::uint32_t notificationMs = 0) = 0;
    /// Finishes the file (a WAV header, the closing ZTM tag): -1 when that fails, and the recording is still ended.
    virtual std::int32_t StopRecording() = 0;
    virtual bool IsRecording() = 0;
    virtual std::int32_t RecordDurationMs(std::uint32_t& durationMs) = 0;

    virtual bool IsStereo() = 0;
    /// Borrows the callback; null switches notifications off.
    virtual std::int32_t SetModuleFileCallback(FileCallback* callback) = 0;
    virtual std::int32_t FileDurationMs(const char* fileName, std::uint32_t& durationMs, FileFormat format,
                                        std::uint32_t frequencyHz = 16000) const = 0;
    virtual std::int32_t codec_info(AudioCodecInfo& codec) const = 0;
    /// This module plays and records no video: -1.
    virtual std::int32_t VideoCodecInfo(VideoCodec& codec) const = 0;
};

} // namespace ztav
