#pragma once

#include <cstdint>

namespace ztav {

/// Channels that each make a movie from slices of sound and pushed pictures. Any thread may call it. Operations answer
/// 0 or -1, and questions 0 for yes and -1 for no. An unknown channel gives -1.
class MediaRecording
{
public:
    /// Gives back a reference to the engine, and answers how many are left.
    virtual int Release() = 0;

    /// Ids start at 0 and are never reused.
    virtual int CreateChannel() = 0;
    virtual int DestoryChannel(int channel) = 0;

    /// A bit rate of 0 picks a default.
    virtual int OpenFile(int channel, const char* outputPath, int width, int height, int frameRate, int audioKbps,
                         int videoKbps) = 0;
    /// Abandons a movie that is not complete.
    virtual int CloseFile(int channel) = 0;
    /// Before Start(). Slices are joined by ascending key; a null or empty path makes silence.
    virtual int AddSlice(int channel, int key, const char* path, int startMs, int endMs) = 0;
    virtual int Start(int channel) = 0;

    virtual int Opened(int channel) = 0;
    virtual int Running(int channel) = 0;
    /// In percent: 100 once the file is complete, -1 before Start() and once the job has failed.
    virtual double GetProgress(int channel) = 0;

    /// Copies a picture of the movie's size, whose time must not go back. Answers the number of queued pictures.
    virtual int PutVideoLive(int channel, const std::uint8_t* argb, int length, int width, int height,
                             std::int64_t timeMs) = 0;
    virtual int GetPendingVideoNum(int channel) = 0;

protected:
    virtual ~MediaRecording() = default;
};

} // namespace ztav
