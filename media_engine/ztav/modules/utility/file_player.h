#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"
#include "media_engine/ztav/modules/media_file/media_file.h"
#include "media_engine/ztav/system_wrappers/streams.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// Plays an audio file as 10 ms of mono sound at any rate: a stereo source is mixed down. Driven by one audio thread
/// while a control thread starts and stops it. Results are 0 or -1.
class FilePlayer
{
public:
    /// Null for a format that cannot be played.
    static std::unique_ptr<FilePlayer> Create(std::int32_t id, FileFormat format);
    static void Destroy(std::unique_ptr<FilePlayer> player) { player.reset(); }

    virtual ~FilePlayer() = default;

    /// `samples` holds 1920; `count` gets the samples delivered, 0 while nothing is due.
    virtual int Get10msAudioFromFile(std::int16_t* samples, int& count, int wantedRateHz) = 0;
    virtual int RegisterModuleFileCallback(FileCallback* callback) = 0;
    /// Formats 4 and 7-9 need the codec record. Positions are in ms, 0 for none; volume scaling lies in 0-2.
    virtual int StartPlayingFile(const char* fileName, bool loop, std::uint32_t startMs, float volumeScaling,
                                 std::uint32_t notificationMs, std::uint32_t stopMs, const AudioCodecInfo* codec) = 0;
    /// Borrows the stream. A ZTM stream cannot start: its codec is known only once its first tag has been read.
    virtual int StartPlayingFile(ReadStream& stream, std::uint32_t startMs, float volumeScaling,
                                 std::uint32_t notificationMs, std::uint32_t stopMs, const AudioCodecInfo* codec) = 0;
    virtual int StopPlayingFile() = 0;
    virtual bool IsPlayingFile() const = 0;
    virtual int GetPlayoutPosition(std::uint32_t& positionMs) = 0;
    virtual int AudioCodec(AudioCodecInfo& codec) const = 0;
    /// The rate to mix the file at: -1 before it plays.
    virtual int Frequency() const = 0;
    /// 0-2; -1 keeps the factor as it was.
    virtual int SetAudioScaling(float factor) = 0;
};

/// Records 10 ms frames into an audio file, matching its channels and encoding or resampling them. Driven by one
/// audio thread while a control thread starts and stops it. Results are 0 or -1.
class FileRecorder
{
public:
    /// Null for a format that cannot be recorded.
    static std::unique_ptr<FileRecorder> Create(std::int32_t id, FileFormat format);
    static void Destroy(std::unique_ptr<FileRecorder> recorder) { recorder.reset(); }

    virtual ~FileRecorder() = default;

    virtual int RegisterModuleFileCallback(FileCallback* callback) = 0;
    virtual FileFormat RecordingFileFormat() const = 0;
    virtual int StartRecordingAudioFile(const char* fileName, const AudioCodecInfo& codec,
                                        std::uint32_t notificationMs) = 0;
    /// Borrows the stream.
    virtual int StartRecordingAudioFile(WriteStream& stream, const AudioCodecInfo& codec,
                                        std::uint32_t notificationMs) = 0;
    /// -1 when the file could not be finished; the recording has ended either way.
    virtual int StopRecording() = 0;
    virtual bool IsRecording() const = 0;
    virtual int codec_info(AudioCodecInfo& codec) const = 0;
    virtual int RecordAudioToFile(const AudioFrame& frame, std::uint32_t timestamp) = 0;
    virtual int WriteEncodedAudioData(const std::int8_t* data, std::uint16_t length, std::uint16_t ms,
                                      std::uint32_t timestamp) = 0;
};

} // namespace ztav
