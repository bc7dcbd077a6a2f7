/*
 * Converts audio frames to one output format and regroups them into frames of the size wanted.
 * Write() sends sound through Convert() and Append() into a FIFO, from which ReadSamples() and
 * ReadRest() take it; silence joins at Append(), being in the output format already. The FIFO
 * lasts from Init() to Release() and marks the object as ready, while the resampler context is
 * replaced whenever the input format changes and dropped after a drain.
 */
#include "media_engine/ztav/movie_engine/codec/audio_resampler.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace ztav {

// The channel mask counts too, so two layouts with equally many channels but different speakers
// are different formats.
bool AudioResampler::Format::operator==(const Format& other) const
{
    return std::tie(sampleFormat, sampleRate, channels, channelMask)
           == std::tie(other.sampleFormat, other.sampleRate, other.channels, other.channelMask);
}

// With a FIFO present this keeps the first output format and answers 0; call Release() first to
// change it. The FIFO is made last, so a failed call can simply be repeated.
int AudioResampler::Init(const MediaInfo& input, const MediaInfo& output)
{
    if (m_fifo)
        return 0;
    // Must be set before SetInput(), which builds the context from it.
    m_output = output;
    if (SetInput(input) != 0)
        return -1;
    // Room for one sample is enough to begin with, as av_audio_fifo_write() enlarges the FIFO when
    // needed.
    m_fifo.reset(av_audio_fifo_alloc(output.sampleFormat, output.channels, 1));
    return m_fifo ? 0 : TraceError("[audio_resample] fifo alloc failed");
}

// Assigning a fresh object frees the context, the FIFO and the frames and puts the other members
// back to their defaults. Write() then answers -1 until the next Init().
int AudioResampler::Release()
{
    *this = {};
    return 0;
}

int AudioResampler::SetInput(const MediaInfo& input)
{
    return Configure({input.sampleFormat, input.sampleRate, input.channels, input.channelLayout});
}

int AudioResampler::Write(const AVFrame& frame)
{
    if (!m_fifo)
        return -1;
    const Format format{static_cast<AVSampleFormat>(frame.format), frame.sample_rate, frame.ch_layout.nb_channels,
                        ChannelMask(frame.ch_layout)};
    // The format is compared for each frame, so a stream may go from 44100 to 48000 Hz midway. A
    // context dropped by Drain() or Clear() is also made anew here.
    const bool configured = m_context && format == m_input;
    return configured || Configure(format) == 0 ? Convert(&frame) : -1;
}

int AudioResampler::WriteSilence(int samples)
{
    if (!m_fifo || m_silence.Prepare(m_output) != 0)
        return -1;
    // Goes in pieces of at most one output frame, the size of the silent frame: with a frame size
    // of 1024, 2500 samples become 1024, 1024 and 452.
    for (; samples > 0; samples -= m_output.frameSize) {
        if (Append(*m_silence.frame(), std::min(samples, m_output.frameSize)) != 0)
            return -1;
    }
    return 0;
}

int AudioResampler::Drain()
{
    // A drained context takes no more sound; the next write makes a new one.
    const int result = m_context && m_fifo ? Convert(nullptr) : 0;
    m_context.reset();
    return result;
}

// Throws away what the resampler holds back and what is queued, where Drain() would keep both.
// m_written is left as it is, so the limit goes on counting.
void AudioResampler::Clear()
{
    m_context.reset();
    if (m_fifo)
        av_audio_fifo_reset(m_fifo.get());
}

// Gives a last, shorter frame too: 1500 queued samples at a frame size of 1024 come out as 1024,
// then 476, then null.
AVFrame* AudioResampler::ReadRest()
{
    return m_fifo ? ReadSamples(std::min(av_audio_fifo_size(m_fifo.get()), m_output.frameSize)) : nullptr;
}

// Adds the delay inside the resampler to the sound in the FIFO, which is counted at the output
// rate: 480 queued samples at 48000 Hz are 10000 microseconds.
std::int64_t AudioResampler::PendingUs() const
{
    if (!m_fifo)
        return 0;
    const std::int64_t heldBackUs = m_context ? swr_get_delay(m_context.get(), kMicroseconds.den) : 0;
    return heldBackUs + av_rescale(av_audio_fifo_size(m_fifo.get()), kMicroseconds.den, m_output.sampleRate);
}

int AudioResampler::Configure(const Format& input)
{
    // Sound of the old format has to reach the FIFO before its context goes, or it would be lost
    // at the change.
    Drain();
    AVChannelLayout from = MakeChannelLayout(input.channelMask, input.channels);
    AVChannelLayout to = MakeChannelLayout(m_output.channelLayout, m_output.channels);
    SwrContext* allocated = nullptr;
    swr_alloc_set_opts2(&allocated, &to, m_output.sampleFormat, m_output.sampleRate, &from, input.sampleFormat,
                        input.sampleRate, 0, nullptr);
    AvPtr<SwrContext> context(allocated);
    if (!context)
        return TraceError("[audio_resample] swr alloc failed");
    if (const int result = swr_init(context.get()); result < 0)
        return TraceError("[audio_resample] swr init failed, %s", AvErrorString(result).c_str());
    // Stored only after swr_init() succeeded. After a failure there is no context, so the next
    // Write() tries again.
    m_context = std::move(context);
    m_input = input;
    return 0;
}

int AudioResampler::Convert(const AVFrame* frame)
{
    const int inputSamples = frame ? frame->nb_samples : 0;
    // An upper bound that includes samples held back from earlier calls. The minimum of 1 avoids
    // allocating an empty frame and also covers a negative error result.
    const int room = std::max(swr_get_out_samples(m_context.get(), inputSamples), 1);
    // The buffer is reused between calls and replaced only when it is too small.
    if (!m_converted || m_converted->nb_samples < room)
        m_converted = AllocFrame(room);
    if (!m_converted)
        return -1;

    // Null input with a count of 0 tells swr_convert() to flush what it holds back.
    const auto** input = frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr;
    const int converted = swr_convert(m_context.get(), m_converted->extended_data, room, input, inputSamples);
    return converted < 0 ? TraceError("[audio_resample] swr convert failed") : Append(*m_converted, converted);
}

int AudioResampler::Append(const AVFrame& frame, int samples)
{
    // Samples beyond the limit are dropped without an error: with a limit of 1000 and 900 written,
    // 300 new samples leave 100, and later calls keep 0.
    const auto kept = static_cast<int>(std::clamp<std::int64_t>(m_limit - m_written, 0, samples));
    if (av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void**>(frame.extended_data), kept) < kept)
        return TraceError("[audio_resample] could not write data to FIFO");
    m_written += kept;
    return 0;
}

AVFrame* AudioResampler::ReadSamples(int samples)
{
    // Too few samples give null and stay queued for a later call.
    if (!m_fifo || samples <= 0 || av_audio_fifo_size(m_fifo.get()) < samples)
        return nullptr;
    // An encoder may still refer to the frame that was handed out last.
    if (!m_outputFrame || !av_frame_is_writable(m_outputFrame.get()))
        m_outputFrame = AllocFrame(m_output.frameSize);
    if (!m_outputFrame)
        return nullptr;

    if (av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void**>(m_outputFrame->extended_data), samples) < samples) {
        TraceError("[audio_resample] could not read data from FIFO");
        return nullptr;
    }
    // The frame has room for m_output.frameSize samples, so the count must not exceed that. It is
    // set on each read because a short read may have lowered it before.
    m_outputFrame->nb_samples = samples;
    return m_outputFrame.get();
}

AvPtr<AVFrame> AudioResampler::AllocFrame(int samples) const
{
    auto frame = AllocAudioFrame(m_output.sampleFormat, MakeChannelLayout(m_output.channelLayout, m_output.channels),
                                 m_output.sampleRate, samples);
    if (!frame)
        TraceError("[audio_resample] alloc frame failed");
    return frame;
}

} // namespace ztav
