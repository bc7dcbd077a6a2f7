/*
 * Keeps the state machine that the owner sees and turns its calls into seeks and clock modes of
 * the playback. Calls change the state under the mutex; what happens in the playback threads comes
 * back as messages, which the message thread checks against state and serial, applies, and then
 * hands to the handler. A data source must be set before prepareAsync(), and the other controls
 * need the prepared state, except seekTo(), which may come earlier.
 */
#include "sdk/engine/core/player.h"

#include "sdk/engine/engine_log.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace ztmp {
namespace {

constexpr int kWrongStateReport = 0x36002;

int toMs(Micros time)
{
    return static_cast<int>(std::clamp<Micros>(time / kMillisecond, 0, INT_MAX));
}

} // namespace

Player::Player(PlayerSetup setup, MessageHandler handler)
    : m_handler(std::move(handler))
    , m_playback(std::move(setup), m_messages)
{}

Player::~Player()
{
    shutdown();
}

int Player::setDataSource(const char* descriptor, const char* data, int dataLength)
{
    if (!descriptor)
        return kNoAddress;
    const std::string_view buffer = data && dataLength > 0 ? std::string_view(data, dataLength) : std::string_view();
    std::optional<DataSource> source = readDescriptor(descriptor, buffer, &m_playback.setup().events);
    if (!source)
        return 0;
    if (source->address.empty())
        return kNoAddress;

    const std::lock_guard lock(m_mutex);
    if (m_state != State::Idle)
        return refuse("ztmp_set_data_source_l");
    m_source = std::move(*source);
    m_state = State::Initialised;
    return 0;
}

int Player::prepareAsync(const char* keyText, int keySize, int startMs, bool startOnPrepared)
{
    ZT_LOG_DEBUG("ztmp_prepare_async() ");
    const std::lock_guard lock(m_mutex);
    if (m_state != State::Initialised) {
        ZT_LOG_ERROR("ztmp_prepare_async()=%d ", kWrongState);
        return refuse("ztmp_prepare_async_l");
    }
    // A copy, because sourceName() hands out a pointer into m_source. The key goes into the copy
    // alone.
    DataSource source = m_source;
    if (keySize >= 0)
        ZT_LOG_ERROR("use ourself key,size is %d ", keySize);
    if (keyText && keySize > 0)
        source.key = decodeKey({keyText, static_cast<size_t>(keySize)});

    m_state = State::Preparing;
    m_startOnPrepared = startOnPrepared;
    m_messages.post({Message::Type::Flush});
    m_messageThread = std::thread(&Player::runMessageLoop, this);
    m_playback.open(std::move(source), startMs * kMillisecond);
    ZT_LOG_DEBUG("ztmp_prepare_async()=%d ", 0);
    return 0;
}

int Player::start()
{
    const std::lock_guard lock(m_mutex);
    if (!isReady())
        return kWrongState;
    // Starting after the end means playing again from 0, without a SeekComplete.
    if (m_state == State::Completed)
        m_playback.seek(0, false);
    enter(State::Started);
    return 0;
}

int Player::pause()
{
    const std::lock_guard lock(m_mutex);
    if (!isReady())
        return kWrongState;
    enter(State::Paused);
    return 0;
}

int Player::seekTo(int positionMs)
{
    const std::lock_guard lock(m_mutex);
    if (!isReady() && m_state != State::Preparing)
        return kWrongState;
    // While preparing, this only replaces the wanted epoch; the read thread gets to it once the
    // source is open. Until the duration is known the target is not cut to it.
    m_playback.seek(positionMs * kMillisecond, true);
    if (m_state == State::Completed)
        enter(State::Paused);
    return 0;
}

void Player::shutdown()
{
    {
        // The lock is given up before the joins below: the message thread may be waiting for it in
        // accept(), and would never end.
        const std::lock_guard lock(m_mutex);
        m_state = State::Stopped;
    }
    m_messages.abort();
    m_playback.shutdown();
    if (m_messageThread.joinable())
        m_messageThread.join();
}

bool Player::setPlaybackRate(float rate)
{
    // Written this way round, the test also refuses NaN. A rate of 20 passes and is cut to
    // kFastest, 8.
    if (!(rate > 0))
        return false;
    m_playback.setRate(std::clamp<double>(rate, tempo::TempoChanger::kSlowest, tempo::TempoChanger::kFastest));
    return true;
}

void Player::getPcmData(unsigned char* buffer, int length)
{
    std::memset(buffer, 0, length);
    // Started is reached only after Prepared, when the tracks exist. The state is read without the
    // mutex, so the device's thread does not wait for a control call.
    if (m_state == State::Started)
        m_playback.pull(reinterpret_cast<int16_t*>(buffer), length / m_playback.setup().format.bytesPerFrame());
    // Muted sound is still pulled and then wiped, so that the ring keeps draining while playback
    // goes on.
    if (m_muted)
        std::memset(buffer, 0, length);
}

int Player::positionMs() const
{
    const std::lock_guard lock(m_mutex);
    const int position = toMs(m_playback.position());
    const int duration = durationMs();
    // With a duration of 60000 ms the position stops at 59999 until the state is Completed. An
    // unknown duration sets no limit.
    if (duration == 0)
        return position;
    // Owners take the duration for the end, and a stated duration can be too short: only completion reaches it.
    return m_state == State::Completed ? duration : std::min(position, duration - 1);
}

int Player::durationMs() const
{
    return toMs(m_playback.duration());
}

int Player::playableMs() const
{
    const int buffered = toMs(m_playback.bufferedUntil());
    return durationMs() > 0 ? std::min(buffered, durationMs()) : buffered;
}

void Player::runMessageLoop()
{
    while (const std::optional<Message> message = m_messages.take()) {
        if (!accept(*message))
            continue;
        // Called without the mutex, so the handler can itself call start(), pause() or seekTo().
        m_handler(*message);
        if (message->type == Message::Type::Prepared)
            onPreparedHandled();
    }
}

bool Player::accept(const Message& message)
{
    const std::lock_guard lock(m_mutex);
    // Serial 0 marks a message that belongs to no epoch. Any other must match the current one, so
    // a Completed posted just before a seek does not end the playback after it.
    if (m_state == State::Stopped || (message.serial && message.serial != m_playback.serial()))
        return false;
    switch (message.type) {
    case Message::Type::Prepared:
        m_state = State::Prepared;
        return true;
    case Message::Type::Completed:
        // After a pause it comes again when playback resumes.
        if (m_state != State::Started)
            return false;
        enter(State::Completed);
        return true;
    case Message::Type::OpenFailed:
    case Message::Type::Error:
        if (m_state == State::Error)
            return false;
        enter(State::Error);
        return true;
    default:
        return true;
    }
}

/// Pictures wait until the owner knows that the player is prepared.
void Player::onPreparedHandled()
{
    const std::lock_guard lock(m_mutex);
    // The handler has just run and may have called start() or pause(). Its choice stands, and
    // startOnPrepared no longer applies.
    if (m_state != State::Prepared)
        return;
    if (m_startOnPrepared)
        enter(State::Started);
    else
        m_playback.setMode(Clock::Mode::Previewing);
}

bool Player::isReady() const
{
    const State state = m_state;
    // Relies on the order of the enum: 3 to 6 are Prepared, Started, Paused and Completed.
    return state >= State::Prepared && state <= State::Completed;
}

void Player::enter(State state)
{
    m_state = state;
    m_playback.setMode(state == State::Started ? Clock::Mode::Playing : Clock::Mode::Paused);
}

int Player::refuse(const char* function)
{
    const auto state = static_cast<long>(m_state.load());
    zt_report_playererror(&m_playback.setup().events, this, kWrongStateReport, kWrongState, state, state, 0, function);
    return kWrongState;
}

} // namespace ztmp
