// What a stream tells its observer: the player's messages, the reports of its input, and the pictures.

#include "sdk/engine/core/player.h"
#include "sdk/engine/engine_log.h"
#include "sdk/engine/tyv_stream_impl.h"

#include <cstdio>

using ztmp::AppEvent;

namespace {

constexpr int kFirstHttpError = 400;
constexpr int kLastHttpError = 505;
constexpr size_t kAddressBytes = 128;

} // namespace

void TYVStreamImpl::onHandlePlayerMessager(const ztmp::Message& message)
{
    using Type = ztmp::Message::Type;
    const int first = message.first;
    const int second = message.second;
    switch (message.type) {
    case Type::Flush:
        ZT_LOG_INFO("received messager, type: KIT_MSG_FLUSH: [streamid:%d]", m_id);
        m_observer->onFlush(0);
        break;
    case Type::Error:
        ZT_LOG_INFO("received messager, type: KIT_MSG_ERROR:%d  [streamid:%d]", first, m_id);
        m_observer->onError(first);
        break;
    case Type::Prepared:
    case Type::OpenFailed: {
        ZT_LOG_INFO("received messager, type: KIT_MSG_PREPARED:%d  [streamid:%d]", first, m_id);
        const TYVStreamState outcome = message.type == Type::Prepared ? TYVStatePrepared : TYVStateError;
        // A start or a stop may have come first.
        TYVStreamState preparing = TYVStatePreparing;
        m_state.compare_exchange_strong(preparing, outcome);
        m_observer->onPrepared(outcome);
        if (outcome == TYVStatePrepared && m_user == TYVUserPlayer)
            playerSetupNotifyCurPosThread();
        break;
    }
    case Type::Completed:
        ZT_LOG_INFO("received messager, type: KIT_MSG_COMPLETED [streamid:%d]", m_id);
        m_observer->onCompleted(true);
        break;
    case Type::VideoSizeChanged:
        ZT_LOG_INFO("received messager, type:KIT_MSG_VIDEO_SIZE_CHANGED %d, %d [streamid:%d]", first, second, m_id);
        m_observer->onVideoSizeChanged(first, second);
        break;
    case Type::SarChanged:
        ZT_LOG_INFO("received messager, type:KIT_MSG_SAR_CHANGED %d, %d [streamid:%d]", first, second, m_id);
        m_observer->onSarChanged(first, second);
        break;
    case Type::VideoRenderingStart:
        ZT_LOG_INFO("received messager, type:KIT_MSG_VIDEO_RENDERING_START,time:%d [streamid:%d]", first, m_id);
        m_observer->onVideoRenderingStart(first);
        break;
    case Type::AudioRenderingStart:
        ZT_LOG_INFO("received messager, type:KIT_MSG_AUDIO_RENDERING_START,time:%d [streamid:%d]", first, m_id);
        m_observer->onAudioRenderingStart(first);
        break;
    case Type::VideoRotationChanged:
        ZT_LOG_INFO("received messager, type:KIT_MSG_VIDEO_ROTATION_CHANGED %d [streamid:%d]", first, m_id);
        break;
    case Type::BufferingStart:
        ZT_LOG_INFO("received messager, type:KIT_MSG_BUFFERING_START [streamid:%d]", m_id);
        m_observer->onBufferingStart();
        break;
    case Type::BufferingEnd:
        ZT_LOG_INFO("received messager, type:KIT_MSG_BUFFERING_END [streamid:%d]", m_id);
        m_observer->onBufferingEnd();
        break;
    case Type::SeekComplete:
        ZT_LOG_INFO("received messager, type:KIT_MSG_SEEK_COMPLETE [streamid:%d]", m_id);
        m_observer->onSeekComplete();
        break;
    case Type::CodecError:
        ZT_LOG_INFO("received messager, type:KIT_MSG_MEDIACODEC_ERROR %d [streamid:%d]", first, m_id);
        m_observer->onCodecError(first);
        break;
    }
}

void TYVStreamImpl::onHandleAVAppEvent(AppEvent what, void* data, size_t size)
{
    if (what == AppEvent::DidHttpOpen)
        onHttpOpened(*static_cast<ztmp::HttpEvent*>(data));
    else if (what == AppEvent::WillTcpOpen || what == AppEvent::WillHttpOpen || what == AppEvent::WillLiveOpen)
        static_cast<ztmp::IoControl*>(data)->handled = 0;
    else if (size == sizeof(ztmp::EventRecord))
        onReport(what, *static_cast<ztmp::EventRecord*>(data));
}

void TYVStreamImpl::onHttpOpened(const ztmp::HttpEvent& event)
{
    {
        const std::lock_guard lock(m_hostMutex);
        m_host = event.host;
    }
    if (event.httpCode != 0 && (event.httpCode < kFirstHttpError || event.httpCode > kLastHttpError))
        return;
    const char* source = m_player->sourceName();
    ZT_LOG_INFO("received the app event from player ZT_EVENT_DID_HTTP_OPEN, file_name:%s, url:%s, ip:%s, arg:%d  "
                "[streamid:%d]",
                source, event.url, event.host, event.httpCode, m_id);
    m_observer->onHttpOpen(source, event.url, event.host, event.httpCode);
}

void TYVStreamImpl::onReport(AppEvent what, const ztmp::EventRecord& record)
{
    const char* source = m_player->sourceName();
    const int code = static_cast<int>(what);
    const int first = static_cast<int>(record.values[0]);
    switch (what) {
    case AppEvent::FirstRenderTime:
        ZT_LOG_INFO("received the app event from player ZT_EVENT_CON_1stRENDERTIME, file_name:%s,url:%s, arg:%d  "
                    "[streamid:%d]",
                    source, record.text, first, m_id);
        m_observer->onFirstRenderTime(source, record.text, first);
        break;
    case AppEvent::DnsResolved:
    case AppEvent::PlaylistOpenFailed:
    case AppEvent::SegmentOpenFailed:
    case AppEvent::SegmentSeek: {
        const char* handler = "onHandleAVAppEvent";
        const int count = record.valueCount;
        if (*source)
            ZT_LOG_INFO("inject_callback:%s %s what=%d %d  [streamid:%d]", handler, source, code, count, m_id);
        if (record.message)
            ZT_LOG_INFO("inject_callback:%s what=%d %s %d  [streamid:%d]", handler, code, record.message, count, m_id);
        else
            ZT_LOG_INFO("inject_callback:%s what=%d %d  [streamid:%d]", handler, code, count, m_id);
        m_observer->onAppError(source);
        break;
    }
    case AppEvent::Lagging: {
        // Raised by the device's callback, which must not allocate.
        char host[kAddressBytes];
        std::unique_lock lock(m_hostMutex);
        std::snprintf(host, sizeof host, "%s", m_host.c_str());
        lock.unlock();
        ZT_LOG_INFO("received the app event from player ZT_EVENT_CON_LAGING, file_name:%s,ip:%s, arg:%d  [streamid:%d]",
                    source, host, first, m_id);
        m_observer->onLagging(source, host, first);
        break;
    }
    case AppEvent::PlayerError:
        ZT_LOG_INFO("received the app event from player ZT_EVENT_CON_PLAYERERROR, file_name:%s, arg:%d  [streamid:%d] ",
                    source, first, m_id);
        break;
    default:
        onRtmpReport(what, record);
    }
}

void TYVStreamImpl::onRtmpReport(AppEvent what, const ztmp::EventRecord& record)
{
    const char* url = record.text;
    const char* reason = record.message ? record.message : "NULL";
    const int second = static_cast<int>(record.values[1]);
    const int third = static_cast<int>(record.values[2]);
    char detail[sizeof record.text * 2];
    switch (what) {
    case AppEvent::RtmpDnsError:
        std::snprintf(detail, sizeof detail, "DNS_ERROR url:%s", url);
        break;
    case AppEvent::RtmpHandshakeError:
        std::snprintf(detail, sizeof detail, "HANDSHAKE_ERROR stage:%d url:%s", second, url);
        break;
    case AppEvent::RtmpConnectError:
        std::snprintf(detail, sizeof detail, "CONNECT_ERROR url:%s,reason:%s", url, reason);
        break;
    case AppEvent::RtmpCreateStreamError:
        std::snprintf(detail, sizeof detail, "CREATESTREAM_ERROR url:%s reason:%s", url, reason);
        break;
    case AppEvent::RtmpPlayError:
        std::snprintf(detail, sizeof detail, "PLAY_ERROR error_code:%d time:%d url:%s", third, second, url);
        break;
    case AppEvent::RtmpError:
        std::snprintf(detail, sizeof detail, "CONMMON_ERROR url:%s reason:%s", url, reason);
        break;
    default:
        return;
    }
    ZT_LOG_INFO("received the app event from playerid:%d, type: ZT_EVENT_CON_RTMP_%s  [streamid:%d]", m_id, detail,
                m_id);
    if (what == AppEvent::RtmpPlayError)
        m_observer->onError(third);
}

void TYVStreamImpl::displayVideoFrame(int width, int height, unsigned char* pixels)
{
    const std::lock_guard lock(m_mutex);
    if (const TYVStreamState state = m_state; state != TYVStatePrepared && state != TYVStatePlaying) {
        ZT_LOG_INFO("displayVideoFrame impl->mState:%d line:%d [streamid:%d]", state, 548, m_id);
        return;
    }
    int lineSize = width * ztmp::VideoOutput::kBytesPerPixel;
    m_observer->onVideoFrame(width, height, TYVVideoFormatRGBA, &pixels, &lineSize);
}
