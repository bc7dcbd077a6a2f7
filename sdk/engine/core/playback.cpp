/*
 * Runs the read thread that opens a source, starts the audio and video threads, and then fills
 * their packet queues until it is told to stop. A seek from another thread only records a wanted
 * epoch and empties the clock, ring and queues; the read thread notices the new serial and moves
 * the input itself. Serials let work of the old epoch be recognised and dropped without stopping a
 * thread. Once the input ends or fails, the same loop watches the clock until playback gets there
 * and reports the outcome once.
 */
#include "sdk/engine/core/playback.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

extern "C" {
#include <libavutil/display.h>
}

namespace ztmp {
namespace {

using Kind = PacketQueue::Kind;
using Type = Message::Type;

// Applies to both queues together, 15728640 bytes, and holds even while one of them is empty.
constexpr size_t kMostBufferedBytes = 15 << 20;
constexpr Micros kMostBufferedTime = 30 * kSecond;
constexpr Micros kEnoughToResume = kSecond;
/// When the sound is this far ahead and no picture has come, none is about to.
constexpr Micros kLongestInterleave = 3 * kSecond;
constexpr Micros kLongestIdle = 100 * kMillisecond;
constexpr Micros kShortestIdle = 5 * kMillisecond;

int microsSince(std::chrono::steady_clock::time_point start)
{
    using namespace std::chrono;
    // An int holds about 35 minutes of microseconds; longer spans stay at INT_MAX.
    return static_cast<int>(
        std::min<Micros>(duration_cast<microseconds>(steady_clock::now() - start).count(), INT_MAX));
}

/// Clockwise, in degrees.
int rotationOf(const AVStream& stream)
{
    const uint8_t* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    const double angle = matrix ? av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix)) : 0;
    // FFmpeg gives the angle counterclockwise from -180 to 180, so -90 becomes 450 % 360 = 90. A
    // matrix it cannot read an angle from gives NaN, taken as no rotation.
    return std::isnan(angle) ? 0 : static_cast<int>(std::lround(360 - angle) % 360);
}

} // namespace

Playback::Playback(PlayerSetup setup, MessageQueue& messages)
    : m_setup(std::move(setup))
    , m_messages(messages)
    , m_ring(m_setup.format)
    , m_videoOutput(m_setup.display, messages)
    , m_audioDecoder(m_audioPackets, messages, [this] { setBuffering(true); })
    , m_videoDecoder(m_videoPackets, messages, [this] {
        if (!m_audioTrack)
            setBuffering(true);
    })
{}

Playback::~Playback()
{
    shutdown();
}

void Playback::open(DataSource source, Micros start)
{
    m_source = std::move(source);
    m_openedAt = std::chrono::steady_clock::now();
    // The start is an ordinary seek made before the thread exists, so the read thread finds its
    // wanted epoch in place and needs no special first step.
    seek(start, false);
    m_readThread = std::thread(&Playback::run, this);
}

void Playback::shutdown()
{
    {
        // The flag changes under the mutex so that idle() cannot test it, miss the notification
        // below and then sleep.
        const std::lock_guard lock(m_mutex);
        m_aborted = true;
    }
    m_wakeUp.notify_all();
    m_audioPackets.abort();
    m_videoPackets.abort();
    m_ring.abort();
    m_clock.abort();
    // The read thread first, for it starts the others.
    for (std::thread* thread : {&m_readThread, &m_audioThread, &m_videoThread}) {
        if (thread->joinable())
            thread->join();
    }
}

void Playback::setMode(Clock::Mode mode)
{
    m_clock.setMode(mode);
    // A Completed that the player refused while paused has to be posted again after the mode
    // changes.
    m_endReported = false;
    m_wakeUp.notify_all();
}

void Playback::seek(Micros target, bool announce)
{
    // Held throughout, so that two seeks cannot leave the clock, ring and queues on different
    // serials. The video queue comes last because serial() reads it: by the time the read thread
    // sees the new serial there, the others have restarted.
    const std::lock_guard lock(m_mutex);
    const Micros duration = m_duration;
    // Until the duration is known it is 0 and sets no upper limit. With a duration of 60 s, a seek
    // to 70 s goes to 60 s.
    m_wantedEpoch = {m_wantedEpoch.serial + 1, std::clamp<Micros>(target, 0, duration > 0 ? duration : INT64_MAX)};
    m_announceSeek = announce;
    m_bufferedUntil = m_wantedEpoch.start;
    m_clock.restart(m_wantedEpoch);
    m_ring.restart(m_wantedEpoch);
    m_audioPackets.restart(m_wantedEpoch);
    m_videoPackets.restart(m_wantedEpoch);
    m_wakeUp.notify_all();
}

void Playback::pull(int16_t* samples, int frames)
{
    if (m_audioPull)
        m_audioPull->pull(samples, frames);
}

void Playback::run()
{
    Source source(m_source, m_setup, m_aborted);
    if (const int result = prepare(source); result < 0) {
        m_messages.post({Type::OpenFailed, result});
        return;
    }
    m_messages.post({Type::Prepared});
    startTracks(source);

    while (!m_aborted) {
        if (m_epoch.serial != serial()) {
            reposition(source);
        } else if (m_endResult < 0) {
            setBuffering(false);
            watchForEnd();
            idle();
        } else if (isBufferFull()) {
            setBuffering(false);
            watchForGaps(true);
            idle();
        } else {
            readPacket(source);
            watchForGaps(false);
        }
    }
}

int Playback::prepare(Source& source)
{
    if (const int result = source.open(); result < 0)
        return result;
    m_openUs = microsSince(m_openedAt);
    m_duration = source.duration();

    const AVStream* audio = source.audioStream();
    const AVStream* video = source.videoStream();
    const bool hasAudio = audio && m_audioDecoder.open(*audio);
    if (hasAudio && m_setup.withSound) {
        m_audioTrack.emplace(m_audioDecoder, m_ring, m_setup.format,
                             [this] { onFirstRendering(Type::AudioRenderingStart); });
        m_audioPull.emplace(m_ring, m_clock, m_setup.format, m_setup.events);
    }
    if (video && m_videoDecoder.open(*video))
        m_videoTrack.emplace(m_videoDecoder, m_clock, m_videoOutput,
                             [this] { onFirstRendering(Type::VideoRenderingStart); });
    // Sound that can be decoded makes the medium playable even when withSound is false and no
    // audio track exists.
    return hasAudio || m_videoTrack ? 0 : AVERROR_DECODER_NOT_FOUND;
}

void Playback::startTracks(const Source& source)
{
    if (m_audioTrack)
        m_audioThread = std::thread([this] { m_audioTrack->run(); });
    if (m_videoTrack) {
        m_messages.post({Type::VideoRotationChanged, rotationOf(*source.videoStream())});
        m_videoThread = std::thread([this] { m_videoTrack->run(); });
    }
}

void Playback::reposition(Source& source)
{
    std::unique_lock lock(m_mutex);
    m_epoch = m_wantedEpoch;
    const bool announce = m_announceSeek;
    lock.unlock();

    m_endResult = 0;
    m_endReported = false;
    m_videoGapMarked = false;
    if (!m_videoTrack)
        m_clock.release(m_epoch.serial);
    // A seek that reports the end of the file would otherwise end as Completed at once. As invalid
    // data it is posted as an Error.
    if (const int result = source.seek(m_epoch.start); result < 0)
        endInput(result == AVERROR_EOF ? AVERROR_INVALIDDATA : result, m_epoch.start);
    if (announce)
        m_messages.post({Type::SeekComplete, 0, 0, m_epoch.serial});
}

void Playback::readPacket(Source& source)
{
    Owned<AVPacket> packet;
    if (const int result = source.read(packet); result < 0) {
        endInput(result, source.reached());
        return;
    }
    // By its start, not its end: a still picture that lasts for minutes says nothing of the sound.
    const Micros time = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    const bool isVideo = source.isVideo(*packet);
    // Packets of a stream that has no track are dropped here, for nothing would take them out of a
    // queue.
    if (isVideo ? m_videoTrack.has_value() : m_audioTrack.has_value())
        (isVideo ? m_videoPackets : m_audioPackets).push(m_epoch.serial, Kind::Packet, std::move(packet));

    if (!m_audioTrack)
        m_clock.extend(m_epoch.serial, source.reached());
    if (m_bufferedUntil - m_clock.now() >= kEnoughToResume)
        setBuffering(false);
    // A seek may have come since the packet was read. Without the lock and the serial check, the
    // old packet's time would overwrite the position that seek() has just set.
    const std::lock_guard lock(m_mutex);
    if (m_epoch.serial == m_wantedEpoch.serial)
        m_bufferedUntil = std::max<Micros>(m_bufferedUntil, time);
}

/// What was read before a failure is still played, and the failure is reported when playback gets there.
void Playback::endInput(int result, Micros reached)
{
    m_endResult = result;
    m_endTime = reached;
    m_audioPackets.push(m_epoch.serial, Kind::End);
    m_videoPackets.push(m_epoch.serial, Kind::End);
    if (!m_audioTrack)
        m_clock.extend(m_epoch.serial, INT64_MAX);

    const std::lock_guard lock(m_mutex);
    // At a regular end everything up to the stated duration counts as buffered, even if the last
    // packet starts earlier. After a failure the value stays at what was really read.
    if (result == AVERROR_EOF && m_epoch.serial == m_wantedEpoch.serial)
        m_bufferedUntil = std::max<Micros>(m_bufferedUntil, m_duration);
}

bool Playback::isBufferFull() const
{
    if (m_audioPackets.bytes() + m_videoPackets.bytes() >= kMostBufferedBytes)
        return true;
    // An empty queue keeps reading going past 30 s of the other stream, since its next packet may
    // lie further on in the file.
    const bool starved = (m_audioTrack && m_audioPackets.isEmpty()) || (m_videoTrack && m_videoPackets.isEmpty());
    return !starved && m_bufferedUntil - m_clock.now() >= kMostBufferedTime;
}

/// A stream that pauses or ends early must not hold up the other one.
void Playback::watchForGaps(bool bufferFull)
{
    // Sound may get a gap mark each time its queue has run empty, while pictures get one per
    // epoch.
    if (bufferFull && m_audioTrack && m_audioPackets.isEmpty())
        m_audioPackets.push(m_epoch.serial, Kind::Gap);
    // For an epoch that starts at 10 s, sound read up to 14 s is 4 s ahead, so an empty video
    // queue is marked.
    const bool farAhead = bufferFull || m_bufferedUntil - m_epoch.start > kLongestInterleave;
    if (farAhead && !m_videoGapMarked && m_videoTrack && m_videoPackets.isEmpty()) {
        m_videoPackets.push(m_epoch.serial, Kind::Gap);
        m_videoGapMarked = true;
    }
}

void Playback::watchForEnd()
{
    const Micros now = m_clock.now();
    const bool soundEnded = !m_audioTrack || now >= m_ring.endTime().value_or(INT64_MAX);
    const bool picturesEnded = !m_videoTrack || m_videoTrack->hasEnded(m_epoch.serial);
    // The exchange stands last so that the flag is set only when all other conditions hold. Any
    // earlier and an early check would use up the one report.
    if (!m_clock.isRunning() || now < m_endTime || !soundEnded || !picturesEnded || m_endReported.exchange(true))
        return;
    if (m_endResult == AVERROR_EOF)
        m_messages.post({Type::Completed, 0, 0, m_epoch.serial});
    else
        m_messages.post({Type::Error, m_endResult, 0, m_epoch.serial});
}

void Playback::idle()
{
    Micros time = kLongestIdle;
    // Sleeps just until the end is due: 40 ms of medium at rate 2 take 20 ms. The limits keep the
    // sleep between 5 and 100 ms.
    if (m_endResult < 0 && m_clock.isRunning())
        time = std::clamp(static_cast<Micros>((m_endTime - m_clock.now()) / m_clock.rate()), kShortestIdle, time);
    std::unique_lock lock(m_mutex);
    // seek() notifies with this mutex held, so a seek made before the wait shows in the serial and
    // one made during it wakes the thread.
    if (!m_aborted && m_epoch.serial == m_wantedEpoch.serial)
        m_wakeUp.wait_for(lock, std::chrono::microseconds(time));
}

void Playback::setBuffering(bool buffering)
{
    if (buffering && !m_clock.isRunning())
        return;
    const std::lock_guard lock(m_mutex);
    // Only a change is posted, and under the lock, so starts and ends reach the queue in turn
    // however many threads call.
    if (std::exchange(m_buffering, buffering) != buffering)
        m_messages.post({buffering ? Type::BufferingStart : Type::BufferingEnd});
}

void Playback::onFirstRendering(Message::Type type)
{
    // The first picture sets the reported time, or the first sound when there is no video track.
    // Sound that starts before the picture is posted with 0.
    if (type == Type::VideoRenderingStart || !m_videoTrack) {
        m_firstRenderingUs = microsSince(m_openedAt);
        zt_report_1stRenderTime(&m_setup.events, this, m_source.address.c_str(), m_openUs, m_firstRenderingUs);
    }
    m_messages.post({type, m_firstRenderingUs});
}

} // namespace ztmp
