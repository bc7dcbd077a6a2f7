/*
 * Reads audio and video packets from a medium, with their times in microseconds counted from the
 * medium's first timestamp. open() comes first: it opens the format, picks the streams and
 * measures the length that later checks rely on. demux() drops packets of other streams and
 * corrects the times of the rest, while read() first hands out what a seek has queued. seek()
 * tries positions ever further before the target and, if none will do, opens the medium again. The
 * time shift, the last timestamps and the queue belong to one uninterrupted run and are reset
 * together.
 */
#include "sdk/engine/input/source.h"

#include <algorithm>

namespace ztmp {
namespace {

/// Audio decoders need some packets before their output is right.
constexpr Micros kAudioPreroll = 100 * kMillisecond;
/// How far apart streams may lie in a file, and how far a stated length may be from the truth.
constexpr Micros kSlack = kSecond;
// Bounds two things: how far the sound may jump ahead before it counts as a discontinuity, and how
// far a timestamp may exceed the duration before it is dropped.
constexpr Micros kLongestGap = 10 * kSecond;

} // namespace

Source::Source(const DataSource& source, const InputSetup& setup, const std::atomic<bool>& aborted)
    : m_source(source)
    , m_setup(setup)
    , m_aborted(aborted)
    , m_opener(source, setup, aborted)
{}

int Source::open()
{
    if (const int result = openFormat(); result < 0)
        return result;
    // Measured on this first open and not when seek() reopens the medium, so the zero point of the
    // timeline stays the same.
    measure();
    return 0;
}

const AVStream* Source::stream(const Track& track) const
{
    return m_format && track.index >= 0 ? m_format->streams[track.index] : nullptr;
}

int Source::openFormat()
{
    int result = m_opener.openFormat(m_format);
    if (result >= 0)
        result = avformat_find_stream_info(m_format.get(), nullptr);
    if (result >= 0)
        selectStreams();
    if (result >= 0 && !audioStream() && !videoStream())
        result = AVERROR_STREAM_NOT_FOUND;
    // A failed open leaves no format behind. A later seek() then skips its attempts and goes
    // straight to opening again.
    if (result < 0)
        m_format.reset();
    forgetPosition();
    m_atBeginning = result >= 0;
    return result;
}

void Source::selectStreams()
{
    // Without a video stream this is a negative error code, so tests of the index must ask for its
    // sign and not for -1.
    m_video.index = av_find_best_stream(m_format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A cover picture is marked as a video stream but is no moving picture, so it must not lead
    // the seeking.
    if (videoStream() && (videoStream()->disposition & AV_DISPOSITION_ATTACHED_PIC))
        m_video.index = -1;
    // The video stream is passed as the related one, so that sound belonging to it is preferred;
    // max() turns an error code into -1, meaning none.
    m_audio.index =
        av_find_best_stream(m_format.get(), AVMEDIA_TYPE_AUDIO, -1, std::max(m_video.index, -1), nullptr, 0);
    for (int index = 0; index < static_cast<int>(m_format->nb_streams); ++index) {
        if (index != m_audio.index && index != m_video.index)
            m_format->streams[index]->discard = AVDISCARD_ALL;
    }
}

void Source::measure()
{
    m_firstTimestamp = m_format->start_time == AV_NOPTS_VALUE ? 0 : m_format->start_time;
    // An unknown duration is a large negative number and becomes 0.
    m_duration = std::max<Micros>(m_format->duration, 0);
    // Returns before m_statedEnd is set, so these lengths do not feed the checks for a medium that
    // ends too early.
    if (m_opener.isPlaylist() || m_format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return;
    for (const AVStream* each : {audioStream(), videoStream()}) {
        if (each) {
            const Micros length =
                each->duration > 0 ? av_rescale_q(each->duration, each->time_base, kMicrosBase) : m_duration;
            // Takes the longest chosen stream, but no more than the whole: with 60 s of video, 58
            // s of audio and a duration of 61 s, the result is 60 s.
            m_statedEnd = std::max(m_statedEnd, std::min(length, m_duration));
        }
    }
}

int Source::read(Owned<AVPacket>& packet)
{
    // Packets queued while seeking were demuxed earlier, so they must go out before new ones.
    if (m_readAhead.empty())
        return demux(packet);
    packet = std::move(m_readAhead.front());
    m_readAhead.pop_front();
    return 0;
}

int Source::demux(Owned<AVPacket>& packet)
{
    packet.reset(av_packet_alloc());
    if (!packet)
        return AVERROR(ENOMEM);
    m_atBeginning = false;
    while (!m_aborted) {
        const int result = av_read_frame(m_format.get(), packet.get());
        if (result == AVERROR(EAGAIN))
            continue;
        if (result < 0)
            return endOfInput(result);
        if (packet->stream_index == m_audio.index || isVideo(*packet)) {
            retime(*packet);
            return 0;
        }
        av_packet_unref(packet.get());
    }
    return AVERROR_EXIT;
}

void Source::retime(AVPacket& packet)
{
    // The conversion comes first because everything below counts in microseconds.
    av_packet_rescale_ts(&packet, m_format->streams[packet.stream_index]->time_base, kMicrosBase);
    if (packet.dts != AV_NOPTS_VALUE && (m_format->iformat->flags & AVFMT_TS_DISCONT))
        bridgeDiscontinuity(isVideo(packet) ? m_video : m_audio, packet.dts);

    for (int64_t* time : {&packet.pts, &packet.dts}) {
        if (*time == AV_NOPTS_VALUE)
            continue;
        *time = av_sat_add64(*time, m_shift - m_firstTimestamp);
        // A damaged timestamp must not make playback wait for hours.
        if (m_statedEnd > 0 && *time > m_duration + kLongestGap)
            *time = AV_NOPTS_VALUE;
    }
    const Micros time = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (m_statedEnd > 0)
        packet.duration = std::min(packet.duration, m_duration);
    // A packet without a time extends the reached position by its duration alone.
    m_reached = std::max(m_reached, av_sat_add64(time != AV_NOPTS_VALUE ? time : m_reached, packet.duration));
}

void Source::bridgeDiscontinuity(Track& track, Micros dts)
{
    if (track.lastDts != AV_NOPTS_VALUE) {
        // If the last time was 95 s and the new one is 2 s, the step is -93 s and the shift grows
        // by 93 s, which puts the packet at 95 s. The shift is shared by both tracks, so the other
        // one stays in step when it makes the same jump.
        const Micros step = dts + m_shift - track.lastDts;
        // A still picture may last any time, so only the sound can be said to jump ahead.
        if (step < -kSlack || (&track == &m_audio && step > kLongestGap))
            m_shift -= step;
    }
    track.lastDts = dts + m_shift;
}

int Source::endOfInput(int result) const
{
    // A recorded open or read failure explains an end better than the demuxer's code, so it is
    // checked first, then the error on the medium's own context.
    if (m_opener.failure() < 0)
        return m_opener.failure();
    if (m_format->pb->error < 0)
        return m_format->pb->error;
    // Allows for 2 percent plus one second: a medium stated as 100 s must reach 97 s, or its end
    // counts as damage.
    if (m_statedEnd > 0 && m_reached < m_statedEnd - m_statedEnd / 50 - kSlack)
        return result == AVERROR_EOF ? AVERROR_INVALIDDATA : result;
    // Junk after a complete medium is no failure.
    return result == AVERROR_INVALIDDATA && avio_feof(m_format->pb) ? AVERROR_EOF : result;
}

int Source::seek(Micros target)
{
    // Nothing has been read since the open, so a target within the first second needs no seek.
    if (m_atBeginning && target <= kSlack)
        return 0;

    // Demuxers without an index land only near their aim, or on the key frame after it. Step back until it is right.
    const Micros firstAim = target - (m_audio.index >= 0 ? kAudioPreroll : 0);
    // The step back runs 0, 1, 4, 16 seconds and so on. For a target of 10 s with sound, the aims
    // are 9.9, 8.9, 5.9 and finally 0.
    for (Micros back = 0; m_format && !m_aborted; back = std::max(back * 4, kSlack)) {
        const Micros aim = std::max<Micros>(firstAim - back, 0);
        if (landsBefore(aim, target))
            return 0;
        if (aim == 0)
            break;
    }

    // As a last resort the medium is opened anew, which leaves reading at its beginning and not
    // near the target.
    const int result = m_aborted ? AVERROR_EXIT : openFormat();
    if (result < 0 && !m_aborted && m_opener.isPlaylist())
        zt_report_hlsts_seek(&m_setup.events, this, m_source.address.c_str(), m_duration, m_firstTimestamp,
                             m_firstTimestamp + target, target, result);
    return result;
}

bool Source::landsBefore(Micros aim, Micros target)
{
    const int leading = m_video.index >= 0 ? m_video.index : m_audio.index;
    // The aim counts from zero, so the first timestamp is added back: 2 s in a medium that starts
    // at 1.4 s is 3.4 s, or 306000 in units of 1/90000 s.
    const int64_t timestamp = av_rescale_q(m_firstTimestamp + aim, kMicrosBase, m_format->streams[leading]->time_base);
    // The I/O context keeps its error until it is cleared, and endOfInput() would take an old one
    // for a new failure.
    m_format->pb->error = 0;
    if (av_seek_frame(m_format.get(), leading, timestamp, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Cleared after the seek, since seeking can close inputs and close() may then record their
    // errors.
    m_opener.clearFailure();
    forgetPosition();

    for (Owned<AVPacket> packet;;) {
        if (demux(packet) < 0) {
            // A segment that is missing here would be missing on any other way to the target, too.
            return m_opener.failure() < 0 && aim >= target - kAudioPreroll;
        }
        const Micros time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        // Decoding can start at a key frame of the leading stream. Video before it is useless and
        // dropped, while sound is queued for read().
        const bool isEntry = packet->stream_index == leading && (packet->flags & AV_PKT_FLAG_KEY);
        if (isEntry || !isVideo(*packet))
            m_readAhead.push_back(std::move(packet));
        // The first picture may come a little after the medium's first timestamp.
        if (isEntry)
            return time != AV_NOPTS_VALUE && time <= std::max(target, aim == 0 ? kAudioPreroll : 0);
        // Gives up on this landing if no entry point came within a second after the target. A
        // missing time is a large negative number and lets the search go on.
        if (time > target + kSlack)
            return false;
    }
}

void Source::forgetPosition()
{
    // Queued packets and the shift were computed for the old position and would be wrong at the
    // new one.
    m_readAhead.clear();
    m_audio.lastDts = m_video.lastDts = AV_NOPTS_VALUE;
    m_shift = 0;
    m_reached = 0;
}

} // namespace ztmp
