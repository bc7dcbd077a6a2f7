/*
 * Turns packets into timestamped frames, one per call. ReadFrame() asks the decoders first, sound
 * before pictures, and reads another packet when neither has a frame; once the packets end, it has
 * the decoders give out what they still hold. Both streams share m_frame, so the next read
 * replaces the frame handed out. After a seek, fromUs in each track makes early frames be dropped
 * or trimmed, and the skipped and deferred pictures settle which picture is shown at the position.
 */
#include "media_engine/ztav/movie_engine/file/file_input.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>
#include <utility>

namespace ztav {

namespace {

// Timestamps of damaged files are held to a range in which sums and differences cannot overflow.
constexpr std::int64_t kMaxTimeUs = std::int64_t{1} << 52;

std::int64_t ToUs(std::int64_t time, const AVStream& stream)
{
    return std::clamp(av_rescale_q(time, stream.time_base, kMicroseconds), -kMaxTimeUs, kMaxTimeUs);
}

/// Removes the samples before `timeUs`. False if none are left.
bool TrimFront(AVFrame& sound, std::int64_t timeUs)
{
    // For a target 10,000 µs after the frame's start at 48,000 Hz this is 480 samples, so a frame
    // of 1024 keeps 544.
    const std::int64_t excess = av_rescale(timeUs - sound.pts, sound.sample_rate, kMicroseconds.den);
    if (excess <= 0)
        return true;
    if (excess >= sound.nb_samples || av_frame_make_writable(&sound) < 0)
        return false;

    sound.nb_samples -= static_cast<int>(excess);
    av_samples_copy(sound.extended_data, sound.extended_data, 0, static_cast<int>(excess), sound.nb_samples,
                    sound.ch_layout.nb_channels, static_cast<AVSampleFormat>(sound.format));
    sound.pts = timeUs;
    return true;
}

} // namespace

ReadResult FileInput::ReadFrame(DecodedFrame& frame, bool decodeVideo)
{
    if (!IsOpened()) {
        TraceError("[file_input] ReadFrame already release");
        return ReadResult::Error;
    }
    SelectVideo(decodeVideo);

    while (!TakeSound(frame) && !TakePicture(frame)) {
        if (m_packetsEnded)
            return ReadResult::End;

        bool isVideo = false;
        const ReadResult result = ReadPacket(*m_packet, isVideo);
        if (result == ReadResult::End)
            EndDecoding();
        else if (result != ReadResult::Ok)
            return result;
        else if (decodeVideo || !isVideo)
            Decode(*m_packet, isVideo);
    }
    m_currentUs = frame.frame->pts;
    return ReadResult::Ok;
}

ReadResult FileInput::ReadFrameBuffers(DecodedFrame& frame)
{
    if (!IsOpened()) {
        TraceError("[file_input] ReadFrameBuffers already release");
        return ReadResult::Error;
    }
    EndDecoding();
    // The current choice of video is passed on, as a change would make SelectVideo() flush the
    // decoder and lose the pictures wanted here. With the packets marked as ended, ReadFrame()
    // returns before reading another.
    return ReadFrame(frame, m_video.stream && m_video.stream->discard != AVDISCARD_ALL);
}

ReadResult FileInput::ReadPacket(AVPacket& packet, bool& isVideo)
{
    if (!IsOpened()) {
        TraceError("[file_input] ReadPacket already release");
        return ReadResult::Error;
    }
    m_atBeginning = false;

    for (;;) {
        av_packet_unref(&packet);
        // Packets kept by a seek come before the failure that stopped it, and both before new
        // ones, so the order of the source is kept.
        if (!m_readAhead.empty()) {
            av_packet_move_ref(&packet, m_readAhead.front().get());
            m_readAhead.pop_front();
        } else if (m_readAheadFailure) {
            return *std::exchange(m_readAheadFailure, std::nullopt);
        } else if (const int result = m_demuxer->Read(packet); result == AVERROR_EOF) {
            return ReadResult::End;
        } else if (result < 0) {
            TraceError("[file_input] read packet failed(%s)", AvErrorString(result).c_str());
            return result == AVERROR_EXIT ? ReadResult::Interrupted : ReadResult::Error;
        }

        const AVStream* stream = m_demuxer->context().streams[packet.stream_index];
        isVideo = stream == m_video.stream;
        if (isVideo || stream == m_audio.stream)
            return ReadResult::Ok;
        // Streams passed over at opening are marked as discarded and stay silent; one that turned
        // up later is not, and gets the warning.
        if (stream->discard != AVDISCARD_ALL)
            TraceWarning("[file_input] fail to identify %d,%s", packet.stream_index, m_demuxer->name());
    }
}

// Leaves m_readAhead as it is, because SeekTo() calls this after filling it. Clearing
// m_packetsEnded lets reading go on after a drain.
void FileInput::FlushBuffers()
{
    m_audioDecoder.Flush();
    m_videoDecoder.Flush();
    m_skippedPicture.reset();
    m_deferredPicture.reset();
    m_awaitsKeyFrame = true;
    m_packetsEnded = false;
}

std::int64_t FileInput::GetCurrentTimeMS() const
{
    if (!IsOpened())
        TraceError("[file_input] GetCurrentTimeMS already release");
    return m_currentUs / kUsPerMs;
}

void FileInput::SelectVideo(bool selected)
{
    const AVDiscard discard = selected ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    // A repeated choice leaves the decoder alone. After a change, pictures are missing between the
    // old and the new packets, hence the restart at a key frame.
    if (!m_video.stream || std::exchange(m_video.stream->discard, discard) == discard)
        return;
    m_videoDecoder.Flush();
    m_skippedPicture.reset();
    m_deferredPicture.reset();
    m_awaitsKeyFrame = true;
}

void FileInput::Decode(const AVPacket& packet, bool isVideo)
{
    // A decoder would take an empty packet for the end of its stream.
    if (packet.size == 0)
        return;
    if (!isVideo) {
        m_audioDecoder.Decode(&packet);
    } else if (!m_awaitsKeyFrame || (packet.flags & AV_PKT_FLAG_KEY)) {
        m_awaitsKeyFrame = false;
        m_videoDecoder.Decode(&packet);
    }
}

void FileInput::EndDecoding()
{
    // A null packet asks a decoder for all it holds; the flag keeps it from being sent twice
    // without a flush between.
    if (std::exchange(m_packetsEnded, true))
        return;
    if (m_audio.stream)
        m_audioDecoder.Decode(nullptr);
    if (m_video.stream)
        m_videoDecoder.Decode(nullptr);
}

bool FileInput::TakeSound(DecodedFrame& frame)
{
    while (m_audioDecoder.TakeFrame(*m_frame)) {
        if (m_frame->sample_rate <= 0)
            continue;
        Stamp(m_audio, av_rescale(m_frame->nb_samples, kMicroseconds.den, m_frame->sample_rate));
        // Stamp() has already set nextUs from the whole frame, so the end stays right when samples
        // are cut from its front.
        if (m_audio.fromUs && !TrimFront(*m_frame, *m_audio.fromUs))
            continue;
        m_audio.fromUs.reset();
        frame = {m_frame.get(), false, m_audio.nextUs};
        return true;
    }
    return false;
}

bool FileInput::TakePicture(DecodedFrame& frame)
{
    if (m_deferredPicture) {
        m_frame = std::move(m_deferredPicture);
        HandOutPicture(frame);
        return true;
    }

    while (m_videoDecoder.TakeFrame(*m_frame)) {
        Stamp(m_video, m_frame->pkt_duration > 0 ? ToUs(m_frame->pkt_duration, *m_video.stream) : FrameIntervalUs());
        if (m_video.fromUs && m_frame->pts < *m_video.fromUs) {
            // A clone is kept because m_frame is filled again by the next decode. At 24 frames per
            // second and a position of 1,000,000 µs, a next picture at 1,500,000 is later than one
            // interval of 41,667, so this one is shown first; one at 1,020,000 takes its place.
            m_skippedPicture.reset(av_frame_clone(m_frame.get()));
            m_info.lastVideoFrame = AvPtr<AVFrame>(av_frame_clone(m_frame.get()));
            continue;
        }
        // In a still stretch of a variable frame rate, the picture at the position is the one before it.
        if (m_skippedPicture && m_frame->pts - *m_video.fromUs > FrameIntervalUs())
            m_deferredPicture = std::exchange(m_frame, std::move(m_skippedPicture));
        HandOutPicture(frame);
        return true;
    }

    // So it is beyond the last picture.
    if (!m_packetsEnded || !m_skippedPicture)
        return false;
    m_frame = std::move(m_skippedPicture);
    HandOutPicture(frame);
    return true;
}

void FileInput::HandOutPicture(DecodedFrame& frame)
{
    m_video.fromUs.reset();
    m_skippedPicture.reset();
    if (AvPtr<AVFrame> kept{av_frame_clone(m_frame.get())})
        m_info.lastVideoFrame = std::move(kept);
    else
        TraceError("[file_input] store video frame failed (ignored)");
    frame = {m_frame.get(), true, m_video.nextUs};
}

void FileInput::Stamp(Track& track, std::int64_t durationUs)
{
    const std::int64_t time = m_frame->best_effort_timestamp;
    // Without a timestamp the frame starts where the one before it ended, or at the target just
    // after a seek.
    m_frame->pts = time == AV_NOPTS_VALUE ? track.nextUs : ToUs(time, *track.stream);
    track.nextUs = m_frame->pts + durationUs;
}

std::int64_t FileInput::FrameIntervalUs() const
{
    return av_rescale(kMicroseconds.den, m_info.frameRate.den, m_info.frameRate.num);
}

} // namespace ztav
