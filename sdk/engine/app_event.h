#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

/// Reports of connections, playlists and playback, raised on the thread that detects them. A builder with a null
/// context or source, or an RTMP builder without its text, only logs.
namespace ztmp {

enum class AppEvent {
    DidHttpOpen = 2,       ///< Carries an `HttpEvent`.
    WillTcpOpen = 0x20003, ///< This and the next two carry an `IoControl`.
    WillHttpOpen = 0x20005,
    WillLiveOpen = 0x20007,
    FirstRenderTime = 0x31000, ///< This and all that follow carry an `EventRecord`.
    FirstSegment = 0x31001,
    DnsResolved = 0x32000,
    Lagging = 0x33000,
    PlaylistOpenFailed = 0x35000,
    SegmentOpenFailed = 0x35100,
    SegmentSeek = 0x35200,
    PlayerError = 0x36000,
    RtmpDnsError = 0x37000,
    RtmpHandshakeError = 0x37001,
    RtmpConnectError = 0x37002,
    RtmpCreateStreamError = 0x37003,
    RtmpPlayError = 0x37004,
    RtmpError = 0x37005,
};

struct EventRecord
{
    const void* source = nullptr; ///< The object that reports.
    char text[4096] = {};         ///< A URL, host name or path.
    int64_t values[10] = {};
    int32_t valueCount = 0;
    const char* message = nullptr;
};

struct HttpEvent
{
    const char* url = "";
    const char* host = "";
    int httpCode = 0; ///< 0 when no answer came.
};

struct IoControl
{
    int handled = 0;
};

/// Receives the events of one player. The record lives only during the call.
using AppContext = std::function<void(AppEvent what, void* record, size_t size)>;

void zt_report_common_event(const AppContext* context, AppEvent what, EventRecord& record);

void zt_report_1stRenderTime(const AppContext* context, const void* source, const char* url, int openUs, int renderUs);
void zt_report_1stRenderTs(const AppContext* context, const void* source, const char* url);
void zt_report_dnsresovle(const AppContext* context, const void* source, int us, const char* host);
/// `seconds` and `microseconds` are the wall-clock time at which the stall began.
void zt_report_laging(const AppContext* context, const void* source, int seconds, int microseconds, int elapsedUs,
                      const char* description);
void zt_report_hlsm3u8_open(const AppContext* context, const void* source, const char* path);
void zt_report_hlsts_open(const AppContext* context, const void* source, const char* url, const char* message, int a,
                          int b, int c);
void zt_report_hlsts_seek(const AppContext* context, const void* source, const char* url, int64_t duration,
                          int64_t timestamp, int64_t seekTimestamp, int64_t timestamp2, int value);
void zt_report_playererror(const AppContext* context, const void* source, int code, int result, long x, long y, long z,
                           const char* function);

void zt_report_error_dnsresovle(const AppContext* context, const void* source, const char* host, int ms);
void zt_report_error_handshake(const AppContext* context, const void* source, const char* url, const char* reason,
                               int code, int stage);
void zt_report_error_connect(const AppContext* context, const void* source, const char* url, const char* reason,
                             int code, const char* detail);
void zt_report_error_createstream(const AppContext* context, const void* source, const char* url, const char* reason,
                                  int code, const char* detail);
void zt_report_error_play(const AppContext* context, const void* source, const char* url, const char* reason, int code,
                          int timeMs, int errorCode);
void zt_report_error_error(const AppContext* context, const void* source, const char* url, const char* reason, int code,
                           const char* detail, const char* detail2);

} // namespace ztmp
