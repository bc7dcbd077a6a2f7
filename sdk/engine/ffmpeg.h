/*
 * Ties FFmpeg's C objects to C++ lifetimes, so that each is released by the function that suits
 * its type.
 */
#pragma once

#include <cstdint>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

/// Owning handles of FFmpeg's objects, and the engine's unit of time.
namespace ztmp {

/// Microseconds. Times of a medium count from its first timestamp.
using Micros = int64_t;

constexpr Micros kMillisecond = 1000;
constexpr Micros kSecond = AV_TIME_BASE;
constexpr AVRational kMicrosBase{1, AV_TIME_BASE};

// `unique_ptr` picks the overload by type and never calls it for null.
struct FFmpegDeleter
{
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    // Meant for inputs opened with `avformat_open_input`.
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
    void operator()(AVIOContext* io) const { avio_close(io); }
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

template <typename T>
using Owned = std::unique_ptr<T, FFmpegDeleter>;

/// The options of one FFmpeg call.
class Options
{
public:
    // Copies the entries, so `initial` stays untouched; null gives an empty set.
    explicit Options(const AVDictionary* initial = nullptr) { av_dict_copy(&m_entries, initial, 0); }
    ~Options() { av_dict_free(&m_entries); }
    // A copy would free the same dictionary twice.
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    void set(const char* name, const char* value) { av_dict_set(&m_entries, name, value, 0); }
    void set(const char* name, int64_t value) { av_dict_set_int(&m_entries, name, value, 0); }
    // Empty text stands for a missing entry. The pointer belongs to the dictionary and may dangle
    // once the entry changes.
    const char* get(const char* name) const
    {
        const AVDictionaryEntry* entry = av_dict_get(m_entries, name, nullptr, 0);
        return entry ? entry->value : "";
    }
    // FFmpeg's open functions replace the dictionary with the entries they did not recognise; the
    // destructor frees whatever is left.
    AVDictionary** address() { return &m_entries; }

private:
    AVDictionary* m_entries = nullptr;
};

} // namespace ztmp
