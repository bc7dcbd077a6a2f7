#pragma once

#include <cstdint>

namespace ztav {

/// Reads the peak levels of a file's sound. The engine has one such reader, for one thread at a time. Operations answer
/// 0 or -1.
class MediaWaveForm
{
public:
    /// Gives back a reference to the engine, and answers how many are left.
    virtual int Release() = 0;

    /// Replaces the open file.
    virtual int OpenFile(const char* source) = 0;
    virtual void CloseFile() = 0;
    virtual bool IsOpened() = 0;
    virtual int Seek(std::int64_t positionMs) = 0;
    virtual int GetCurrentTimeMS(int& ms) = 0;
    virtual int GetDurationMS(int& ms) = 0;

    /// Reads on for `lengthMs`, and gives the first channel's peak, 0 to 32768, in each whole block. The values are
    /// valid until the next read or close. False if there are none.
    virtual bool ReadFrame(std::int64_t blockMs, std::int64_t lengthMs, const float*& levels, int& levelCount) = 0;
    /// The same as vertical lines in an area of this size: two points, each an x and a y, for every level.
    virtual bool ReadFrame(int width, int height, std::int64_t blockMs, std::int64_t lengthMs, const float*& points,
                           int& pointCount) = 0;

protected:
    virtual ~MediaWaveForm() = default;
};

} // namespace ztav
