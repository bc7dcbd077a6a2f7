#include "sdk/engine/app_event.h"

#include "sdk/engine/engine_log.h"

#include <cstdio>
#include <initializer_list>
#include <string>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/time.h>
}

namespace ztmp {
namespace {

constexpr int kSegmentFailureWithNumbers = 0x35101;
constexpr int kSegmentFailureWithMessage = 0x35102;
constexpr size_t kLongestMessage = 1023;

const char* orNull(const char* text)
{
    return text ? text : "NULL";
}

EventRecord makeRecord(const void* source, const char* text, std::initializer_list<int64_t> values, const char* message)
{
    EventRecord record;
    record.source = source;
    std::snprintf(record.text, sizeof record.text, "%s", text ? text : "");
    for (const int64_t value : values)
        record.values[record.valueCount++] = value;
    record.message = message;
    return record;
}

void report(const AppContext* context, const void* source, AppEvent what, const char* text,
            std::initializer_list<int64_t> values = {}, const char* message = nullptr)
{
    EventRecord record = makeRecord(source, text, values, message);
    if (source)
        zt_report_common_event(context, what, record);
}

/// The RTMP reports need their text, and end with the current time.
void reportRtmp(const AppContext* context, const void* source, AppEvent what, const char* text,
                std::initializer_list<int64_t> values, const char* message)
{
    EventRecord record = makeRecord(source, text, values, message);
    const int64_t now = av_gettime();
    record.values[record.valueCount++] = now / AV_TIME_BASE;
    record.values[record.valueCount++] = now % AV_TIME_BASE;
    if (source && text)
        zt_report_common_event(context, what, record);
}

std::string joinReasons(const char* reason, std::initializer_list<const char*> details)
{
    std::string joined = orNull(reason);
    for (const char* detail : details)
        joined.append("?").append(orNull(detail));
    return joined.substr(0, kLongestMessage);
}

} // namespace

void zt_report_common_event(const AppContext* context, AppEvent what, EventRecord& record)
{
    if (context && *context)
        (*context)(what, &record, sizeof record);
}

void zt_report_1stRenderTime(const AppContext* context, const void* source, const char* url, int openUs, int renderUs)
{
    ZT_LOG_DEBUG("zt_report:%s %d %d\r\n", __func__, openUs, renderUs);
    report(context, source, AppEvent::FirstRenderTime, url, {openUs, renderUs});
}

void zt_report_1stRenderTs(const AppContext* context, const void* source, const char* url)
{
    ZT_LOG_DEBUG("zt_report:%s %s\r\n", __func__, orNull(url));
    report(context, source, AppEvent::FirstSegment, url);
}

void zt_report_dnsresovle(const AppContext* context, const void* source, int us, const char* host)
{
    ZT_LOG_DEBUG("zt_report:%s %dus %s\r\n", __func__, us, orNull(host));
    report(context, source, AppEvent::DnsResolved, "", {us}, host);
}

void zt_report_laging(const AppContext* context, const void* source, int seconds, int microseconds, int elapsedUs,
                      const char* description)
{
    ZT_LOG_DEBUG("zt_report:%s %ds%dus time elapsed:%d desctiption:%s\r\n", __func__, seconds, microseconds, elapsedUs,
                 orNull(description));
    report(context, source, AppEvent::Lagging, "", {seconds, microseconds, elapsedUs}, description);
}

void zt_report_hlsm3u8_open(const AppContext* context, const void* source, const char* path)
{
    ZT_LOG_DEBUG("zt_report:%s %s\r\n", __func__, orNull(path));
    report(context, source, AppEvent::PlaylistOpenFailed, path);
}

void zt_report_hlsts_open(const AppContext* context, const void* source, const char* url, const char* message, int a,
                          int b, int c)
{
    ZT_LOG_DEBUG("zt_report:%s %s %d %d %d\r\n", __func__, orNull(url), a, b, c);
    if (message)
        report(context, source, AppEvent::SegmentOpenFailed, url, {kSegmentFailureWithMessage}, message);
    else
        report(context, source, AppEvent::SegmentOpenFailed, url, {kSegmentFailureWithNumbers, a, b, c});
}

void zt_report_hlsts_seek(const AppContext* context, const void* source, const char* url, int64_t duration,
                          int64_t timestamp, int64_t seekTimestamp, int64_t timestamp2, int value)
{
    using Long = long long;
    ZT_LOG_DEBUG("zt_report:%s %s %lld %lld %lld %lld %d\r\n", __func__, orNull(url), Long{duration}, Long{timestamp},
                 Long{seekTimestamp}, Long{timestamp2}, value);
    report(context, source, AppEvent::SegmentSeek, url,
           {duration, duration >> 32, timestamp, timestamp >> 32, seekTimestamp, seekTimestamp >> 32, timestamp2,
            timestamp2 >> 32, value});
}

void zt_report_playererror(const AppContext* context, const void* source, int code, int result, long x, long y, long z,
                           const char* function)
{
    ZT_LOG_DEBUG("zt_report:%s %d %d %ld %ld\r\n", __func__, code, result, x, y);
    report(context, source, AppEvent::PlayerError, "", {code, result, x, y, z}, function);
}

void zt_report_error_dnsresovle(const AppContext* context, const void* source, const char* host, int ms)
{
    ZT_LOG_DEBUG("zt_report:%s %s %dms\r\n", __func__, orNull(host), ms);
    reportRtmp(context, source, AppEvent::RtmpDnsError, host, {ms}, nullptr);
}

void zt_report_error_handshake(const AppContext* context, const void* source, const char* url, const char* reason,
                               int code, int stage)
{
    ZT_LOG_DEBUG("zt_report:%s %s:%d %d\r\n", __func__, orNull(url), code, stage);
    reportRtmp(context, source, AppEvent::RtmpHandshakeError, url, {code, stage}, orNull(reason));
}

void zt_report_error_connect(const AppContext* context, const void* source, const char* url, const char* reason,
                             int code, const char* detail)
{
    ZT_LOG_DEBUG("zt_report:%s %s:%d\r\n", __func__, orNull(url), code);
    reportRtmp(context, source, AppEvent::RtmpConnectError, url, {code}, joinReasons(reason, {detail}).c_str());
}

void zt_report_error_createstream(const AppContext* context, const void* source, const char* url, const char* reason,
                                  int code, const char* detail)
{
    ZT_LOG_DEBUG("zt_report:%s %s:%d\r\n", __func__, orNull(url), code);
    reportRtmp(context, source, AppEvent::RtmpCreateStreamError, url, {code}, joinReasons(reason, {detail}).c_str());
}

void zt_report_error_play(const AppContext* context, const void* source, const char* url, const char* reason, int code,
                          int timeMs, int errorCode)
{
    ZT_LOG_DEBUG("zt_report:%s %s:%d %dms\r\n", __func__, orNull(url), code, timeMs);
    reportRtmp(context, source, AppEvent::RtmpPlayError, url, {code, timeMs, errorCode}, orNull(reason));
}

void zt_report_error_error(const AppContext* context, const void* source, const char* url, const char* reason, int code,
                           const char* detail, const char* detail2)
{
    ZT_LOG_DEBUG("zt_report:%s %s\r\n", __func__, orNull(url));
    reportRtmp(context, source, AppEvent::RtmpError, url, {code}, joinReasons(reason, {detail, detail2}).c_str());
}

} // namespace ztmp
