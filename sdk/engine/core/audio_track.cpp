/*
 * Puts each decoded frame at the position that its timestamp gives, counted in device frames from
 * the epoch's start. `run` takes results from the decoder, `place` converts a frame and compares
 * its position with `m_written`, and `write` passes silence or sound to the ring and moves that
 * count.
 */
#include "sdk/engine/core/audio_track.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ztmp {
namespace {

/// Timestamps waver; following every small step would click.
constexpr int kJitterMs = 60;
constexpr int kGapMs = 250;

} // namespace

AudioTrack::AudioTrack(Decoder& decoder, PcmRing& ring, AudioFormat format, std::function<void()> onFirstFrame)
    : m_decoder(decoder)
    , m_ring(ring)
    , m_format(format)
    , m_onFirstFrame(std::move(onFirstFrame))
{}

AudioTrack::~AudioTrack()
{
    av_channel_layout_uninit(&m_sourceLayout);
}

void AudioTrack::run()
{
    const Owned<AVFrame> frame(av_frame_alloc());
    while (frame) {
        const Decoder::Result result = m_decoder.next(*frame);
        // Comes before the result is handled, since a gap or an end can be the first result of a
        // new epoch. Dropping the resampler discards the sound that it still holds from before the
        // seek.
        if (m_decoder.epoch().serial != m_epoch.serial) {
            m_epoch = m_decoder.epoch();
            m_written = m_decodedUpTo = 0;
            m_resampler.reset();
        }
        switch (result) {
        case Decoder::Result::Frame:
            if (const auto notify = std::exchange(m_onFirstFrame, nullptr))
                notify();
            place(*frame);
            break;
        case Decoder::Result::Gap:
            // At 44100 Hz this is 11025 frames. They count as written, so sound that arrives late
            // for that stretch is cut.
            write(nullptr, m_format.sampleRate * kGapMs / 1000);
            break;
        case Decoder::Result::End:
            m_ring.finish(m_epoch.serial);
            break;
        case Decoder::Result::Stopped:
            return;
        }
    }
}

void AudioTrack::place(const AVFrame& frame)
{
    const int64_t frames = convert(frame);
    const Micros time = frame.best_effort_timestamp;
    const int64_t position =
        time == AV_NOPTS_VALUE ? m_decodedUpTo : av_rescale(time - m_epoch.start, m_format.sampleRate, kSecond);
    m_decodedUpTo = position + frames;

    int64_t offset = position - m_written;
    // The first sound of an epoch gets no such tolerance. With a start at 10 s and 44100 Hz, a
    // frame of 1024 at 9.98 s has position -882, so 882 frames are cut and 142 written. Later,
    // offsets below 2646 frames are ignored.
    if (m_written > 0 && std::abs(offset) < m_format.sampleRate * kJitterMs / 1000)
        offset = 0;
    if (offset > 0)
        write(nullptr, offset);
    const int64_t cut = std::clamp<int64_t>(-offset, 0, frames);
    write(m_converted.data() + cut * m_format.channels, frames - cut);
}

int AudioTrack::convert(const AVFrame& frame)
{
    if (!prepareResampler(frame))
        return 0;
    // An upper bound that includes what the resampler holds back; the count returned below is what
    // it really produced.
    const int room = std::max(swr_get_out_samples(m_resampler.get(), frame.nb_samples), 0);
    m_converted.resize(static_cast<size_t>(room) * m_format.channels);
    auto* target = reinterpret_cast<uint8_t*>(m_converted.data());
    const auto** planes = const_cast<const uint8_t**>(frame.extended_data);
    return std::max(swr_convert(m_resampler.get(), &target, room, planes, frame.nb_samples), 0);
}

bool AudioTrack::prepareResampler(const AVFrame& frame)
{
    if (m_resampler && frame.format == m_sourceFormat && frame.sample_rate == m_sourceRate
        && av_channel_layout_compare(&frame.ch_layout, &m_sourceLayout) == 0)
        return true;
    m_sourceFormat = frame.format;
    m_sourceRate = frame.sample_rate;
    av_channel_layout_copy(&m_sourceLayout, &frame.ch_layout);

    AVChannelLayout layout{};
    av_channel_layout_default(&layout, m_format.channels);
    SwrContext* resampler = nullptr;
    swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, m_format.sampleRate, &m_sourceLayout,
                        static_cast<AVSampleFormat>(m_sourceFormat), m_sourceRate, 0, nullptr);
    m_resampler.reset(resampler);
    // The source fields are already set, but the null resampler makes the next frame try again.
    if (m_resampler && swr_init(resampler) < 0)
        m_resampler.reset();
    return m_resampler != nullptr;
}

void AudioTrack::write(const int16_t* samples, int64_t frames)
{
    if (m_ring.write(m_epoch.serial, samples, frames))
        m_written += frames;
}

} // namespace ztmp
