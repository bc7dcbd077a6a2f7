#pragma once

#include <cstdint>

namespace ztav {

/// Channels that each join slices of media files into one file: add the slices, OpenFile(), Start(). Any thread may
/// call it. Operations answer 0 or -1, and questions 0 for yes and -1 for no. An unknown channel gives -1.
class MediaCombine
{
public:
    /// Gives back a reference to the engine, and answers how many are left.
    virtual int Release() = 0;

    /// Ids start at 0 and are never reused.
    virtual int CreateChannel() = 0;
    virtual int DestoryChannel(int channel) = 0;
    virtual int Init(int channel) = 0;
    virtual int Terminate(int channel) = 0;

    /// Bit rates are in bit/s; a rate of 0 picks a default. A name that ends in ".mp3" makes sound alone.
    virtual int OpenFile(int channel, const char* outputPath, int width, int height, int frameRate, int videoBitRate,
                         int audioBitRate, int sampleRate) = 0;
    /// Stops the job and waits for it.
    virtual int CloseFile(int channel) = 0;
    virtual int Start(int channel) = 0;
    virtual int Pause(int channel) = 0;
    virtual int Resume(int channel) = 0;

    virtual int Opened(int channel) = 0;
    virtual int Paused(int channel) = 0;
    virtual int Running(int channel) = 0;
    virtual std::int64_t GetLeftTimeMS(int channel) = 0;
    /// In percent: 100 once the file is complete, -1 while closed and once the job has failed.
    virtual double GetProgress(int channel) = 0;

    /// Slices are joined by ascending key. A null or empty path makes black pictures and silence.
    virtual int AddSlice(int channel, int key, const char* path, int startMs, int endMs) = 0;
    virtual int RemoveSlice(int channel, int key) = 0;
    virtual int FindSlice(int channel, int key) = 0;
    virtual int ClearSlices(int channel) = 0;

protected:
    virtual ~MediaCombine() = default;
};

} // namespace ztav
