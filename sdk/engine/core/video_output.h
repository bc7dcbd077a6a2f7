#pragma once

#include "sdk/engine/core/message_queue.h"
#include "sdk/engine/ffmpeg.h"

#include <functional>
#include <mutex>
#include <vector>

namespace ztmp {

/// Converts decoded pictures to RGBA and hands them to a callback; no window is involved. Apart from `setSize` it
/// belongs to the video thread.
class VideoOutput
{
public:
    static constexpr int kBytesPerPixel = 4;

    /// Gets rows from top to bottom without gaps, valid during the call.
    using Display = std::function<void(int width, int height, unsigned char* pixels)>;

    VideoOutput(Display display, MessageQueue& messages);

    /// Pictures are centred in frames of this size, on transparent black, and cut if they are larger. Any thread.
    void setSize(int width, int height);

    /// Makes `frame` the picture that `display` shows. False when it cannot be shown.
    bool prepare(const AVFrame& frame);
    void display();

private:
    struct Size
    {
        int width = 0;
        int height = 0;
    };

    void announce(const AVFrame& frame);
    Size frameSizeFor(const AVFrame& frame);
    bool convert(const AVFrame& frame);
    void centre();

    const Display m_display;
    MessageQueue& m_messages;

    std::mutex m_mutex;
    Size m_wantedSize;

    Owned<SwsContext> m_scaler;
    Size m_pictureSize;
    AVRational m_aspect{0, 1};
    int m_stride = 0;
    std::vector<unsigned char> m_picture;
    Size m_frameSize;
    /// Stays unused while the picture already has the layout of the frame.
    std::vector<unsigned char> m_frame;
    unsigned char* m_pixels = nullptr;
};

} // namespace ztmp
