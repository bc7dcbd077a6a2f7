#pragma once

#include "media_engine/ztav/movie_engine/movie_primitive.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// Joins slices of media files, in the order of their keys, on a worker thread. What a slice lacks is filled with black
/// and silence. Add the slices, Open() it and Resume(). Called from one thread at a time.
class MovieCombiner : public MoviePrimitive
{
public:
    static std::unique_ptr<MovieCombiner> Create();
    static void Destroy(std::unique_ptr<MovieCombiner> combiner) { combiner.reset(); }

    /// H.264 with AAC, or sound alone for a name that ends in ".mp3"; always stereo at 44100 Hz. Bit rates are in
    /// bit/s; a rate of 0 picks a default. The job starts paused.
    virtual int Open(const char* outputPath, int width, int height, int frameRate, int videoBitRate, int audioBitRate,
                     int sampleRate) = 0;
    /// Stops the job, waits for its worker and forgets the slices.
    virtual int Close() = 0;
    /// Also starts the job.
    virtual int Resume() = 0;
    virtual int Pause() = 0;

    virtual int IsOpened() const = 0;
    virtual int IsPaused() const = 0;
    /// Yes from Open() until the job is done or has failed.
    virtual int IsRunning() const = 0;

    /// This and the progress answer -1 while closed.
    virtual std::int64_t GetLeftTimeMs() const = 0;
    /// In percent: below 99.9 until the file is complete, then 100; -1 once the job has failed.
    virtual double GetProgress() const = 0;

    /// Replaces a slice with the same key. A null or empty path makes a filler.
    virtual int AddSlice(int key, const char* path, std::int64_t startMs, std::int64_t endMs) = 0;
    virtual int RemoveSlice(int key) = 0;
    virtual int HasSlice(int key) const = 0;
    virtual int ClearSlices() = 0;
};

} // namespace ztav
