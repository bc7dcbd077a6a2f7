#pragma once

#include "sdk/engine/ffmpeg.h"
#include "sdk/engine/input/input_opener.h"

#include <deque>

namespace ztmp {

/// Reads the packets of a medium's best audio and video stream, with their times in `Micros`. Results are FFmpeg codes.
/// It belongs to one thread.
class Source
{
public:
    /// The arguments must outlive the source. Setting `aborted` interrupts whatever it is doing.
    Source(const DataSource& source, const InputSetup& setup, const std::atomic<bool>& aborted);

    int open();
    /// Null when there is none. Valid until the next seek.
    const AVStream* audioStream() const { return stream(m_audio); }
    const AVStream* videoStream() const { return stream(m_video); }
    bool isVideo(const AVPacket& packet) const { return packet.stream_index == m_video.index; }
    /// 0 when unknown.
    Micros duration() const { return m_duration; }

    /// `AVERROR_EOF` only at the medium's true end: one that is cut or lacks a segment ends in another code.
    int read(Owned<AVPacket>& packet);
    /// Goes to a key frame at or before `target`.
    int seek(Micros target);
    /// The end of the latest packet read.
    Micros reached() const { return m_reached; }

private:
    struct Track
    {
        int index = -1;
        Micros lastDts = AV_NOPTS_VALUE;
    };

    const AVStream* stream(const Track& track) const;
    int openFormat();
    void selectStreams();
    void measure();

    int demux(Owned<AVPacket>& packet);
    void retime(AVPacket& packet);
    void bridgeDiscontinuity(Track& track, Micros dts);
    int endOfInput(int result) const;

    bool landsBefore(Micros aim, Micros target);
    void forgetPosition();

    const DataSource& m_source;
    const InputSetup& m_setup;
    const std::atomic<bool>& m_aborted;
    InputOpener m_opener;
    Owned<AVFormatContext> m_format;

    Track m_audio;
    Track m_video;
    Micros m_firstTimestamp = 0;
    Micros m_duration = 0;
    /// Where the selected streams must end by the container's word; 0 when that is only an estimate.
    Micros m_statedEnd = 0;
    Micros m_shift = 0; ///< Keeps times continuous where the timestamps jump.
    Micros m_reached = 0;
    bool m_atBeginning = true;
    std::deque<Owned<AVPacket>> m_readAhead;
};

} // namespace ztmp
