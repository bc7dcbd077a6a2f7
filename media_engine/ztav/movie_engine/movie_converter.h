#pragma once

#include "media_engine/ztav/movie_engine/movie_primitive.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// Converts time ranges of a media file on a worker thread: to H.264 with AAC if it has pictures, otherwise to MP3.
/// Open() it, add a range and Resume(). Called from one thread at a time.
class MovieConverter : public MoviePrimitive
{
public:
    static std::unique_ptr<MovieConverter> Create();
    static void Destroy(std::unique_ptr<MovieConverter> converter) { converter.reset(); }

    /// `source` is a path, a URL or playlist text; the output's name picks the container. The job starts paused.
    virtual int Open(const char* source, const char* outputPath) = 0;
    /// Stops the job and waits for its worker. The ranges stay.
    virtual int Close() = 0;
    virtual int Resume() = 0;
    virtual int Pause() = 0;

    virtual int IsOpened() const = 0;
    virtual int IsPaused() const = 0;
    /// Yes from Open() until the job is done or has failed.
    virtual int IsRunning() const = 0;

    /// Of the source. This and the next two answer -1 while closed.
    virtual std::int64_t GetDurationMs() const = 0;
    virtual std::int64_t GetLeftTimeMs() const = 0;
    /// In percent: below 99.9 until the file is complete, then 100; -1 once the job has failed.
    virtual double GetProgress() const = 0;

    /// No for a source that cannot be opened.
    virtual int HasVideo(const char* source) const = 0;
    virtual int HasAudio(const char* source) const = 0;

    /// The ranges that are listed at the first Resume() follow one another in the output. Refuses a listed range.
    virtual int AddRange(std::int64_t startMs, std::int64_t endMs) = 0;
    virtual int RemoveRange(std::int64_t startMs, std::int64_t endMs) = 0;
    virtual int HasRange(std::int64_t startMs, std::int64_t endMs) const = 0;
    virtual int ClearRanges() = 0;
};

} // namespace ztav
