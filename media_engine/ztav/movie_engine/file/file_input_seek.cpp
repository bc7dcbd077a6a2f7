#include "media_engine/ztav/movie_engine/file/file_input.h"

#include "media_engine/ztav/movie_engine/movie_trace.h"

#include <algorithm>
#include <utility>

namespace ztav {

namespace {

constexpr std::int64_t kMaxFirstBackOffMs = 3000;
// Audio decoders need a few frames before the one that is wanted.
constexpr std::int64_t kAudioPreRollUs = 200'000;
// The first packets are decoded before the media's start, and some containers seek by that time.
constexpr std::int64_t kBeforeStartUs = 1'000'000;

/// Whether `time`, or else `fallback`, is known and later than `limitUs`.
bool IsAfter(std::int64_t time, std::int64_t fallback, const AVStream& stream, std::int64_t limitUs)
{
    const std::int64_t known = time != AV_NOPTS_VALUE ? time : fallback;
    return known != AV_NOPTS_VALUE && av_compare_ts(known, stream.time_base, limitUs, kMicroseconds) > 0;
}

} // namespace

int FileInput::Seek(std::int64_t positionMs)
{
    if (!IsOpened())
        return TraceError("[file_input] Seek already release");
    if (!IsSeekable()) {
        TraceNote("[file_input] live state, Seek skipped");
        return 0;
    }
    if (m_startUs < m_startSeekUs)
        TraceNote("[file_input] Seek to ahead of start_seek_timestamp (%lf<%lf)", ToMs(m_startUs), ToMs(m_startSeekUs));

    std::int64_t offsetUs = positionMs * kUsPerMs;
    if (m_info.hasVideo && m_info.videoDurationMs > 0)
        offsetUs = std::min(offsetUs, m_info.totalDurationMs * kUsPerMs - FrameIntervalUs());
    return SeekTo(m_startSeekUs + std::max<std::int64_t>(offsetUs, 0), m_info.hasVideo);
}

int FileInput::SeekAudio(std::int64_t timeMs)
{
    if (!IsOpened())
        return TraceError("[file_input] SeekAudio already release");
    if (!IsSeekable()) {
        TraceNote("[file_input] live state, SeekAudio skipped");
        return 0;
    }
    return SeekTo(timeMs * kUsPerMs, false);
}

int FileInput::SkipTo(std::int64_t positionMs, bool withVideo)
{
    if (!IsOpened())
        return TraceError("[file_input] Seek already release");
    const std::int64_t targetUs = m_startUs + positionMs * kUsPerMs;
    if (IsSeekable() && SeekTo(targetUs, withVideo && m_info.hasVideo) == 0)
        return 0;
    if (targetUs < m_currentUs)
        return -1;
    SkipFramesBefore(targetUs);
    return 0;
}

int FileInput::SeekTo(std::int64_t targetUs, bool withVideo)
{
    SelectVideo(withVideo);
    std::int64_t backOffUs = kAudioPreRollUs;
    if (withVideo)
        backOffUs = std::max(backOffUs, std::min<std::int64_t>(GetVoideGopMS(), kMaxFirstBackOffMs) * kUsPerMs);
    // Not every container lets a seek go beyond its end.
    const std::int64_t lastUs = m_info.totalDurationMs > 0 ? m_startUs + m_info.totalDurationMs * kUsPerMs : targetUs;

    // A container without an index lands anywhere, so go further back until a key frame comes in time.
    for (;; backOffUs *= 2) {
        const std::int64_t pointUs = std::min(targetUs, lastUs) - backOffUs;
        if (const int result = MoveTo(pointUs); result < 0) {
            return TraceError("[file_input] seek falied(destms_double:%lf,real_destms=%lf),%s", ToMs(targetUs),
                              ToMs(pointUs), AvErrorString(result).c_str());
        }
        if (!withVideo || pointUs <= m_startSeekUs || ReadAheadTo(targetUs))
            break;
    }
    FlushBuffers();
    SkipFramesBefore(targetUs);
    return 0;
}

int FileInput::MoveTo(std::int64_t timeUs)
{
    m_readAhead.clear();
    m_readAheadFailure.reset();
    if (timeUs > m_startSeekUs) {
        m_atBeginning = false;
        return m_demuxer->Seek(timeUs);
    }
    if (m_atBeginning)
        return 0;

    // Containers differ in which of these they take for their beginning and which they refuse.
    int result = 0;
    for (const std::int64_t beginningUs : {m_startUs - kBeforeStartUs, m_startUs, m_startSeekUs}) {
        result = m_demuxer->Seek(beginningUs);
        if (result >= 0 || result == AVERROR_EXIT)
            break;
    }
    return result;
}

/// Reads up to the target and keeps only the pictures from the last key frame before it, so that no others have to be
/// decoded. False if the search has to go on further back.
bool FileInput::ReadAheadTo(std::int64_t targetUs)
{
    std::deque<AvPtr<AVPacket>> packets;
    const auto isPicture = [this](const auto& packet) { return packet->stream_index == m_video.stream->index; };
    bool hasKeyFrame = false;
    for (bool arrived = false; !arrived;) {
        AvPtr<AVPacket> packet(av_packet_alloc());
        bool isVideo = false;
        const ReadResult result = packet ? ReadPacket(*packet, isVideo) : ReadResult::Error;
        if (result != ReadResult::Ok) {
            if (result != ReadResult::End)
                m_readAheadFailure = result;
            break;
        }

        const AVStream& stream = *(isVideo ? m_video : m_audio).stream;
        if (isVideo && (packet->flags & AV_PKT_FLAG_KEY) && !IsAfter(packet->pts, packet->dts, stream, targetUs)) {
            packets.erase(std::remove_if(packets.begin(), packets.end(), isPicture), packets.end());
            hasKeyFrame = true;
        }
        arrived = (isVideo || hasKeyFrame) && IsAfter(packet->dts, packet->pts, stream, targetUs);
        packets.push_back(std::move(packet));
    }
    m_readAhead = std::move(packets);
    return hasKeyFrame || m_readAheadFailure;
}

void FileInput::SkipFramesBefore(std::int64_t timeUs)
{
    for (Track* track : {&m_audio, &m_video}) {
        track->fromUs = timeUs;
        track->nextUs = timeUs;
    }
    m_currentUs = timeUs;
}

} // namespace ztav
