#pragma once

#include "media_engine/ztav/movie_engine/movie_primitive.h"

#include <cstdint>
#include <memory>

namespace ztav {

/// Makes a movie, on a worker thread, from the sound of slices and from pictures that the caller pushes. The movie is
/// as long as the slices together, and its sound advances only as far as the pictures have. Called from one thread at
/// a time.
class MovieRecorder : public MoviePrimitive
{
public:
    static std::unique_ptr<MovieRecorder> Create();
    static void Destroy(std::unique_ptr<MovieRecorder> recorder) { recorder.reset(); }

    /// H.264 with AAC, or sound alone for a name that ends in ".mp3". A bit rate of 0 picks a default.
    virtual int OpenFile(const char* path, int width, int height, int frameRate, int audioKbps, int videoKbps) = 0;
    /// Stops the worker and forgets the slices. A movie that is not complete gets no trailer.
    virtual int Close() = 0;
    virtual int IsOpened() const = 0;
    int Opened() const { return IsOpened(); }

    /// Before Start(), whether open or not. Replaces a slice with the same key; a null or empty path makes silence.
    virtual int AddSlice(int key, const char* path, std::int64_t startMs, std::int64_t endMs) = 0;
    virtual int Start() = 0;
    /// Yes from OpenFile() until the movie is complete or has failed.
    virtual int IsRunning() const = 0;
    /// In percent: below 99.9 until the file is complete, then 100. -1 while closed, before Start(), without any slice
    /// and once the job has failed.
    virtual double GetProgress() const = 0;

    /// Queues a copy of a tightly packed picture of the movie's size (blue, green, red, alpha in memory). Times must
    /// not go back. Answers the number of queued pictures, or -1.
    virtual int PutVideoLive(const std::uint8_t* argb, int length, int width, int height, std::int64_t ptsMs) = 0;
    /// Pictures that the worker has not taken yet; -1 unless running.
    virtual int GetPendingVideoNum() const = 0;
};

} // namespace ztav
