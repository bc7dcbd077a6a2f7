#pragma once

#include "sdk/engine/core/message_queue.h"
#include "sdk/engine/core/packet_queue.h"

#include <functional>

namespace ztmp {

/// Turns the packets of a queue into frames. A damaged packet is skipped; a long run of them fails the medium.
class Decoder
{
public:
    enum class Result { Frame, Gap, End, Stopped };

    /// `onStarved` is called, on the decoding thread, when the input does not keep up.
    Decoder(PacketQueue& packets, MessageQueue& messages, std::function<void()> onStarved);

    /// A failure is also posted as a codec error.
    bool open(const AVStream& stream);
    /// Waits for what comes next. A frame's `best_effort_timestamp` is in `Micros`.
    Result next(AVFrame& frame);
    /// The epoch of the last result.
    const Epoch& epoch() const { return m_epoch; }
    bool isStarved() const { return m_packets.isEmpty(); }

private:
    /// False once the failures are too many to go on.
    bool tolerate(int error);

    PacketQueue& m_packets;
    MessageQueue& m_messages;
    const std::function<void()> m_onStarved;
    Owned<AVCodecContext> m_codec;
    Epoch m_epoch;
    int m_failuresInARow = 0;
};

} // namespace ztmp
