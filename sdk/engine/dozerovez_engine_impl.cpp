/*
 * Routes the host's calls to streams by id and mixes their sound into one audio device. Most calls
 * go through `forward`, which holds `m_mutex` for the length of the operation; the device's
 * callback takes the same mutex, pulls PCM from the streams and adds it up. Stopping a stream and
 * starting the device happen outside that mutex, because both may wait for other threads. Log
 * lines travel separately, from FFmpeg's hook to the observer under `m_logMutex`.
 */
#include "sdk/engine/dozerovez_engine_impl.h"

#include "sdk/engine/tyv_stream_impl.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kReady = 1;
constexpr int kFailed = -1;
constexpr int kLargestDeviceBuffer = 11025;

/// Adds the 16-bit samples of `source` to `target`, with saturation.
void mixPcmData_16LS(unsigned char* target, const unsigned char* source, int length)
{
    auto* sums = reinterpret_cast<int16_t*>(target);
    const auto* samples = reinterpret_cast<const int16_t*>(source);
    // `length` counts bytes, so an odd last byte is left alone. The sum is formed in `int`: 30000
    // + 10000 gives 40000 and is cut to 32767, where 16 bits would wrap to -25536.
    for (int i = 0; i < length / 2; ++i)
        sums[i] = static_cast<int16_t>(std::clamp(sums[i] + samples[i], INT16_MIN, INT16_MAX));
}

} // namespace

DOZErovezEngineImpl::DOZErovezEngineImpl() = default;

DOZErovezEngineImpl::~DOZErovezEngineImpl()
{
    // A callback that begins after this returns silence at once and no longer asks for the mutex.
    m_closing = true;
    // Not under the mutex: closing waits for the callback, which may be waiting for the mutex.
    if (m_initialised)
        closeAduioDevice();

    // Moved into a local map so that `stop`, which joins threads, runs without the mutex.
    decltype(m_streams) streams;
    {
        const std::lock_guard lock(m_mutex);
        streams.swap(m_streams);
    }
    for (const auto& [id, stream] : streams)
        stream->stop();
    // The streams go while the log hook is still set, so their last lines can reach the observer.
    // The hook holds `this` and has to be gone before the members are.
    streams.clear();

    if (m_initialised)
        ztmp::ztmp_global_unset_log_callback();
}

int DOZErovezEngineImpl::init()
{
    // Held to the end, so that a second caller waits while the device is being opened. It is taken
    // before `m_mutex`.
    const std::lock_guard initialising(m_initMutex);
    // The flag goes up before the attempt: a device that fails is not tried again, and the
    // destructor still removes the log hook.
    if (std::exchange(m_initialised, true))
        return kReady;
    ztmp::ztmp_global_set_log_callback(logCallbackFunc, this);
    std::unique_lock lock(m_mutex);
    bool opened = openAudioDevice();
    // SDL holds its own lock while the callback waits for the engine's: the device must not be started under it.
    lock.unlock();
    opened = opened && startAudioDevice();
    lock.lock();
    m_deviceFailed = !opened;
    if (m_deviceFailed)
        ZT_LOG_ERROR("%s(%d) openAudioDevice failed", "player/player_engine_impl", 102);
    return m_deviceFailed ? kFailed : kReady;
}

bool DOZErovezEngineImpl::registerCallBack(DOZErovezEngineObserver* observer)
{
    const std::lock_guard lock(m_logMutex);
    if (!m_observer)
        m_observer = observer;
    return true;
}

bool DOZErovezEngineImpl::unregisterCallBack()
{
    const std::lock_guard lock(m_logMutex);
    m_observer = nullptr;
    return true;
}

int DOZErovezEngineImpl::createStream(TYVStreamObserver* observer, DOZErovezEngineUser user, int positionIntervalMs)
{
    const std::lock_guard lock(m_mutex);
    // The stream learns the same number that `insertTYVStreamIntoList` files it under, since the
    // mutex is held across both. If its `init` fails, the number is left for the next stream.
    auto stream = std::make_unique<TYVStreamImpl>(m_nextId, m_format, !m_deviceFailed);
    if (!stream->init(observer, user, positionIntervalMs)) {
        ZT_LOG_ERROR("DOZErovezEngineImpl::createStream init failed");
        return -1;
    }
    return insertTYVStreamIntoList(std::move(stream));
}

// The mutex is kept during the call because `stop` takes streams out under it, so the pointer
// cannot dangle meanwhile. The separate packs let arguments convert to the operation's own
// parameter types.
template <typename Result, typename... Parameters, typename... Arguments>
Result DOZErovezEngineImpl::forward(int streamId, Result missing, Result (TYVStreamImpl::*operation)(Parameters...),
                                    Arguments... arguments)
{
    const std::lock_guard lock(m_mutex);
    TYVStreamImpl* stream = findTYVStreamIntoList(streamId);
    return stream ? (stream->*operation)(arguments...) : missing;
}

bool DOZErovezEngineImpl::setDataSource(int streamId, const char* source, unsigned char* data, int dataLength,
                                        int seekAtStartMs, bool startOnPrepared, char* hlsKey, int hlsKeySize)
{
    return forward(streamId, false, &TYVStreamImpl::setDataSource, source, data, dataLength, seekAtStartMs,
                   startOnPrepared, hlsKey, hlsKeySize);
}

bool DOZErovezEngineImpl::start(int streamId)
{
    ZT_LOG_INFO("[API]:start[streamid:%d]", streamId);
    // `init` locks `m_mutex` itself and so must come before `forward`. A failed device is only
    // logged; the stream is started all the same.
    if (init() < 0)
        ZT_LOG_ERROR("DOZErovezEngineImpl::start=>init audio device failed");
    return forward(streamId, false, &TYVStreamImpl::start);
}

bool DOZErovezEngineImpl::setPlaybackRate(int streamId, float rate)
{
    ZT_LOG_INFO("[API]:setPlaybackRate [streamid:%d] ", streamId);
    return forward(streamId, false, &TYVStreamImpl::setPlaybackRate, rate);
}

bool DOZErovezEngineImpl::pause(int streamId)
{
    ZT_LOG_INFO("[API]:pause [streamid:%d] ", streamId);
    return forward(streamId, false, &TYVStreamImpl::pause);
}

bool DOZErovezEngineImpl::stop(int streamId)
{
    ZT_LOG_INFO("[API]:stop [streamid:%d]  ", streamId);
    std::unique_lock lock(m_mutex);
    // From here the id is unknown to other calls, so a second stop gives false. The stream is
    // deleted when this function returns.
    const std::unique_ptr<TYVStreamImpl> stream = extractTYVStreamFromList(streamId);
    // Stopping joins threads, and the other streams must be mixed meanwhile.
    lock.unlock();
    return stream && stream->stop();
}

bool DOZErovezEngineImpl::seek(int streamId, int positionMs)
{
    ZT_LOG_INFO("[API]:seek [streamid:%d]  ", streamId);
    // An unknown id counts as success here, unlike in the other operations.
    return forward(streamId, true, &TYVStreamImpl::seek, positionMs);
}

int DOZErovezEngineImpl::getDuration(int streamId)
{
    return forward(streamId, -1, &TYVStreamImpl::getDuration);
}

int DOZErovezEngineImpl::getPlayableDuration(int streamId)
{
    return forward(streamId, -1, &TYVStreamImpl::getPlayableDuration);
}

int DOZErovezEngineImpl::getCurrentPosition(int streamId)
{
    return forward(streamId, -1, &TYVStreamImpl::getCurrentPosition);
}

int DOZErovezEngineImpl::getState(int streamId)
{
    // `Result` is spelled out because the enumerator would otherwise be deduced as
    // `TYVStreamState`, in conflict with the operation's `int`.
    return forward<int>(streamId, TYVStateNone, &TYVStreamImpl::getState);
}

bool DOZErovezEngineImpl::setVideoOutputParam(int streamId, int width, int height, DOZErovezEngineVideoFormat format)
{
    return forward(streamId, false, &TYVStreamImpl::setVideoOutputParam, width, height, format);
}

bool DOZErovezEngineImpl::setStreamMute(int streamId, bool mute)
{
    return forward(streamId, false, &TYVStreamImpl::setStreamMute, mute);
}

TYVStreamImpl* DOZErovezEngineImpl::findTYVStreamIntoList(int id) const
{
    const auto found = m_streams.find(id);
    return found == m_streams.end() ? nullptr : found->second.get();
}

int DOZErovezEngineImpl::insertTYVStreamIntoList(std::unique_ptr<TYVStreamImpl> stream)
{
    m_streams.emplace(m_nextId, std::move(stream));
    return m_nextId++;
}

std::unique_ptr<TYVStreamImpl> DOZErovezEngineImpl::extractTYVStreamFromList(int id)
{
    // An unknown id yields an empty node, and so a null pointer.
    auto node = m_streams.extract(id);
    return node ? std::move(node.mapped()) : nullptr;
}

bool DOZErovezEngineImpl::openAudioDevice()
{
    const int bufferSize = m_device.open(audioPlayThread, this, m_format);
    // Sizes from 1 to 11025 bytes are accepted; anything else closes the device again.
    if (bufferSize < 1 || bufferSize > kLargestDeviceBuffer) {
        ZT_LOG_ERROR("find the ztmp_open_audio_device buffer size:%d ", bufferSize);
        m_device.close();
        return false;
    }
    m_mixBuffer.resize(bufferSize);
    return true;
}

bool DOZErovezEngineImpl::startAudioDevice()
{
    if (m_device.start())
        return true;
    m_device.close();
    return false;
}

void DOZErovezEngineImpl::closeAduioDevice()
{
    m_device.close();
    ZT_LOG_INFO("DOZErovezEngineImpl::closeAduioDevice() exit ");
}

int DOZErovezEngineImpl::audioPlayThread(void* opaque, unsigned char* buffer, int length)
{
    return static_cast<DOZErovezEngineImpl*>(opaque)->onAudioPlayThread(buffer, length);
}

int DOZErovezEngineImpl::onAudioPlayThread(unsigned char* buffer, int length)
{
    // Silence is the base that streams are added to, and what remains where none delivers.
    std::memset(buffer, 0, length);
    if (m_closing)
        return 0;

    const std::lock_guard lock(m_mutex);
    // A request beyond the mix buffer is filled only up to its size; the tail stays silent.
    const int mixed = std::min(length, static_cast<int>(m_mixBuffer.size()));
    for (const auto& [id, stream] : m_streams) {
        // A stream that cannot fill the whole stretch is left out of this round. Saturation
        // follows each addition, so the order of ids can matter: 30000, 10000 and -20000 give
        // 12767, not 20000.
        if (stream->getPcmData(m_mixBuffer.data(), mixed) == mixed)
            mixPcmData_16LS(buffer, m_mixBuffer.data(), mixed);
    }
    return length;
}

void DOZErovezEngineImpl::logCallbackFunc(void* opaque, DOZErovezLogLeveltag, const char* text)
{
    static_cast<DOZErovezEngineImpl*>(opaque)->onLogCallbackFunc(text);
}

void DOZErovezEngineImpl::onLogCallbackFunc(const char* text)
{
    const std::lock_guard lock(m_logMutex);
    // Hosts rely on getting every line with this one level.
    if (m_repeatFilter.RemoveDup(text) >= 0 && m_observer)
        m_observer->onPrintLog(TYVLogWarn, text);
}
