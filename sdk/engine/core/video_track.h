#pragma once

#include "sdk/engine/core/clock.h"
#include "sdk/engine/core/decoder.h"
#include "sdk/engine/core/video_output.h"

#include <atomic>
#include <chrono>
#include <functional>

namespace ztmp {

/// The work of the video thread: decodes pictures and shows each when the clock reaches it. An epoch opens with the
/// picture that covers its start, and the clock is released only when that one is ready.
class VideoTrack
{
public:
    VideoTrack(Decoder& decoder, Clock& clock, VideoOutput& output, std::function<void()> onFirstPicture);

    /// Returns when the decoder stops.
    void run();
    /// Whether the last picture of that epoch has been shown. Any thread.
    bool hasEnded(int serial) const { return m_endedSerial == serial; }

private:
    void accept(AVFrame& frame);
    /// Shows the picture that the epoch opens with, if there is one.
    void openEpoch();
    void present(const AVFrame& frame, Micros time);
    bool isTooLate(Micros time) const;
    void display();

    Decoder& m_decoder;
    Clock& m_clock;
    VideoOutput& m_output;
    std::function<void()> m_onFirstPicture;

    Epoch m_epoch;
    bool m_opened = false;
    /// The latest picture that is not after the epoch's start. Only the next one tells whether it is the opening one.
    const Owned<AVFrame> m_candidate{av_frame_alloc()};
    Micros m_nextTime = 0;
    std::chrono::steady_clock::time_point m_shownAt;
    std::atomic<int> m_endedSerial{-1};
};

} // namespace ztmp
