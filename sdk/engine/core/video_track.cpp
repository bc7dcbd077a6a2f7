#include "sdk/engine/core/video_track.h"

#include <utility>

namespace ztmp {
namespace {

/// Seek targets are whole milliseconds; timestamps are not.
constexpr Micros kRounding = kMillisecond;
constexpr Micros kUsualDuration = 40 * kMillisecond;
constexpr Micros kLongestDelay = 100 * kMillisecond;
/// Even a machine that cannot keep up shows a picture this often.
constexpr std::chrono::milliseconds kLongestFreeze{200};

} // namespace

VideoTrack::VideoTrack(Decoder& decoder, Clock& clock, VideoOutput& output, std::function<void()> onFirstPicture)
    : m_decoder(decoder)
    , m_clock(clock)
    , m_output(output)
    , m_onFirstPicture(std::move(onFirstPicture))
{}

void VideoTrack::run()
{
    const Owned<AVFrame> frame(av_frame_alloc());
    while (frame && m_candidate) {
        const Decoder::Result result = m_decoder.next(*frame);
        if (result == Decoder::Result::Stopped)
            return;
        if (m_decoder.epoch().serial != m_epoch.serial) {
            m_epoch = m_decoder.epoch();
            m_opened = false;
            m_nextTime = 0;
            av_frame_unref(m_candidate.get());
        }
        if (result == Decoder::Result::Frame) {
            accept(*frame);
            continue;
        }
        if (!m_opened)
            openEpoch();
        if (result == Decoder::Result::End)
            m_endedSerial = m_epoch.serial;
    }
}

void VideoTrack::accept(AVFrame& frame)
{
    const Micros time = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : m_nextTime;
    m_nextTime = av_sat_add64(time, frame.pkt_duration > 0 ? frame.pkt_duration : kUsualDuration);

    if (!m_opened) {
        const bool isDue = time <= m_epoch.start + kRounding;
        // A video that begins later than the sound opens with its first picture all the same.
        if (isDue || !m_candidate->data[0]) {
            av_frame_unref(m_candidate.get());
            av_frame_move_ref(m_candidate.get(), &frame);
            if (!isDue)
                openEpoch();
            return;
        }
        openEpoch();
    }
    present(frame, time);
}

void VideoTrack::openEpoch()
{
    m_opened = true;
    const bool ready = m_candidate->data[0] && m_output.prepare(*m_candidate);
    av_frame_unref(m_candidate.get());
    m_clock.release(m_epoch.serial);

    // After a preview the picture is shown once more: whoever watches the playback may not have been there for it.
    for (Clock::Wake wake = Clock::Wake::Cancelled; ready && wake != Clock::Wake::Due;) {
        wake = m_clock.waitUntil(m_epoch.serial, m_epoch.start, wake != Clock::Wake::Preview);
        if (wake == Clock::Wake::Cancelled)
            return;
        display();
    }
}

void VideoTrack::present(const AVFrame& frame, Micros time)
{
    if (!isTooLate(time) && m_output.prepare(frame)
        && m_clock.waitUntil(m_epoch.serial, time, false) == Clock::Wake::Due)
        display();
}

bool VideoTrack::isTooLate(Micros time) const
{
    return time < m_clock.now() - kLongestDelay && !m_decoder.isStarved()
           && std::chrono::steady_clock::now() - m_shownAt < kLongestFreeze;
}

void VideoTrack::display()
{
    m_output.display();
    m_shownAt = std::chrono::steady_clock::now();
    if (const auto notify = std::exchange(m_onFirstPicture, nullptr))
        notify();
}

} // namespace ztmp
