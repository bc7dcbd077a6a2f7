#pragma once

#include "media_engine/ztav/movie_engine/codec/ffmpeg.h"
#include "media_engine/ztav/movie_engine/codec/fill_frame.h"
#include "media_engine/ztav/movie_engine/records/media_info.h"

#include <cstdint>
#include <limits>

namespace ztav {

/// Converts sound to one format and regroups it into frames of one size. After each write, read until there is no
/// frame. Counts are samples per channel at the output rate; results are 0 or -1.
class AudioResampler
{
public:
    static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

    /// Changes nothing while ready; Release() first.
    int Init(const MediaInfo& input, const MediaInfo& output);
    int Release();
    /// Goes on with another source after the sound converted so far.
    int SetInput(const MediaInfo& input);

    /// Follows the frame's own format if that has changed.
    int Write(const AVFrame& frame);
    int WriteSilence(int samples);
    /// Appends the few samples that the rate conversion holds back at the end of a source.
    int Drain();
    /// Drops all sound that has not been read.
    void Clear();

    /// One whole frame, valid until the next read; null while there is none.
    AVFrame* Read() { return ReadSamples(m_output.frameSize); }
    /// At the end: what is left, up to a whole frame.
    AVFrame* ReadRest();

    /// Sound that would take written() past this count is dropped.
    void SetLimit(std::int64_t samples) { m_limit = samples; }
    /// Samples appended since Init().
    std::int64_t written() const { return m_written; }
    /// The length of the sound that was written and not yet read.
    std::int64_t PendingUs() const;

private:
    struct Format
    {
        bool operator==(const Format& other) const;

        AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
        int sampleRate = 0;
        int channels = 0;
        std::uint64_t channelMask = 0;
    };

    int Configure(const Format& input);
    int Convert(const AVFrame* frame);
    int Append(const AVFrame& frame, int samples);
    AVFrame* ReadSamples(int samples);
    AvPtr<AVFrame> AllocFrame(int samples) const;

    Format m_input;
    MediaInfo m_output;
    AvPtr<SwrContext> m_context;
    AvPtr<AVAudioFifo> m_fifo; ///< Null while not ready.
    AvPtr<AVFrame> m_converted;
    AvPtr<AVFrame> m_outputFrame;
    FillFrame m_silence{FillFrame::Kind::Audio};
    std::int64_t m_written = 0;
    std::int64_t m_limit = kNoLimit;
};

} // namespace ztav
