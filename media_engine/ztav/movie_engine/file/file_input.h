#pragma once

#include "media_engine/ztav/movie_engine/codec/decoder.h"
#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"
#include "media_engine/ztav/movie_engine/file/demuxer.h"
#include "media_engine/ztav/movie_engine/records/media_info.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace ztav {

enum class ReadResult {
    Ok,
    End,
    Error,       ///< Reading on may work.
    Interrupted, ///< Cancelled, or the source has stalled.
};

/// A frame that belongs to the input until its next read or seek. Its pts is the media's own time in µs.
struct DecodedFrame
{
    AVFrame* frame = nullptr;
    bool isVideo = false;
    std::int64_t endUs = 0;
};

/// Reads and decodes at most one video and one audio stream of a path, a URL or playlist text, on one thread at a time.
/// Results of type int are 0 or -1, and failures are traced.
class FileInput
{
public:
    explicit FileInput(const InputLimits& limits = {})
        : m_limits(limits)
    {}

    int Init(const char* source);
    int Release();
    bool IsOpened() const { return m_demuxer != nullptr; }
    /// Live media are not, and seeking in them does nothing.
    bool IsSeekable() const { return !m_demuxer || !m_demuxer->IsLive(); }
    const MediaInfo& info() const { return m_info; }
    /// The source as it may appear in traces.
    const char* name() const { return m_demuxer ? m_demuxer->name() : ""; }

    /// The next frame of either stream, including those that the decoders hold back at the end. Packets that cannot be
    /// decoded are skipped. Without `decodeVideo` the pictures are not even read.
    ReadResult ReadFrame(DecodedFrame& frame, bool decodeVideo = true);
    /// Gives up reading packets until the next seek, and hands out the frames that the decoders still hold.
    ReadResult ReadFrameBuffers(DecodedFrame& frame);
    /// The next packet of either stream, undecoded.
    ReadResult ReadPacket(AVPacket& packet, bool& isVideo);

    /// After any of these seeks no frame from before the position is handed out, and sound starts at its very sample.
    /// The exception is a picture that is still on show at the position.
    /// The position counts from the time at which all streams have begun, and is held to the last frame.
    int Seek(std::int64_t positionMs);
    /// For reading without pictures; takes the media's own time.
    int SeekAudio(std::int64_t timeMs);
    /// The position counts from the media's start. Media that cannot seek are read up to it.
    int SkipTo(std::int64_t positionMs, bool withVideo);
    /// Forgets all that was decoded; pictures go on at the next key frame.
    void FlushBuffers();

    /// The media's own time of the frame read last, or of the last seek.
    std::int64_t GetCurrentTimeMS() const;
    /// The media's own time of a frame of this input, in ms.
    static std::int64_t GetOffsetTime(const AVFrame& frame) { return frame.pts / kUsPerMs; }
    /// When the earliest stream starts.
    double GetStartTimeMS() const { return ToMs(m_startUs); }
    std::int64_t startUs() const { return m_startUs; }
    /// A guess at the distance between key frames.
    int GetVoideGopMS() const;
    /// In bytes; -1 if unknown and 0 while closed.
    std::int64_t GetFileSize() const;

private:
    struct Track
    {
        AVStream* stream = nullptr;
        std::int64_t nextUs = 0;            ///< Stands in for a missing timestamp.
        std::optional<std::int64_t> fromUs; ///< Set by a seek until a frame has reached it.
    };

    // file_input_open.cpp
    int OpenStreams();
    void FindStartTimes();
    void ChooseStreams();
    void UpdateVideoInfo();
    void UpdateAudioInfo();
    std::int64_t GuessDurationMs() const;

    // file_input.cpp
    void SelectVideo(bool selected);
    void Decode(const AVPacket& packet, bool isVideo);
    void EndDecoding();
    bool TakeSound(DecodedFrame& frame);
    bool TakePicture(DecodedFrame& frame);
    void HandOutPicture(DecodedFrame& frame);
    void Stamp(Track& track, std::int64_t durationUs);
    std::int64_t FrameIntervalUs() const;

    // file_input_seek.cpp
    int SeekTo(std::int64_t targetUs, bool withVideo);
    int MoveTo(std::int64_t timeUs);
    bool ReadAheadTo(std::int64_t targetUs);
    void SkipFramesBefore(std::int64_t timeUs);

    InputLimits m_limits;
    std::unique_ptr<Demuxer> m_demuxer;
    MediaInfo m_info;
    std::int64_t m_startUs = 0;
    std::int64_t m_startSeekUs = 0; ///< When the latest stream starts.

    Track m_audio;
    Track m_video;
    AudioDecoder m_audioDecoder;
    VideoDecoder m_videoDecoder;
    AvPtr<AVPacket> m_packet;
    AvPtr<AVFrame> m_frame;
    std::deque<AvPtr<AVPacket>> m_readAhead;      ///< Read by a seek, and still to be decoded.
    std::optional<ReadResult> m_readAheadFailure; ///< What stopped that reading; reported in its turn.
    AvPtr<AVFrame> m_skippedPicture;              ///< The last one before the position of a seek.
    AvPtr<AVFrame> m_deferredPicture;             ///< Waits while the skipped one is handed out.
    std::int64_t m_currentUs = 0;
    bool m_atBeginning = true;
    bool m_awaitsKeyFrame = true;
    bool m_packetsEnded = false;
};

} // namespace ztav
