#pragma once

#include "media_engine/ztav/movie_engine/file/file_input.h"
#include "media_engine/ztav/movie_engine/file/file_output.h"
#include "media_engine/ztav/movie_engine/records/slice.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace ztav {

enum class SliceResult {
    Done,
    Unusable,  ///< The source cannot be opened or converted.
    ReadError, ///< What came before the error has been written.
    Stopped,   ///< The checkpoint said so, or a write has failed.
};

/// Lays ranges of sources end to end on an output's timeline, keeping sound and pictures in step.
class SliceWriter
{
public:
    enum class Streams { All, SoundOnly };
    /// Called between writes with the output's position in ms. It may block, and answers false to stop.
    using Checkpoint = std::function<bool(std::int64_t)>;

    /// `tag` marks the trace lines. `cancelled` interrupts the inputs that the writer opens.
    SliceWriter(FileOutput& output, Streams streams, const char* tag, const std::atomic<bool>& cancelled,
                Checkpoint checkpoint);

    /// Appends as much of the range as the input has.
    SliceResult WriteRange(FileInput& input, TimeRange range);
    /// Appends the slice at its full length: black and silence stand in for whatever it lacks.
    SliceResult WriteSlice(const Slice& slice);
    /// Finishes the file. A stopped job gets a trailer but not the frames that the encoders hold back.
    bool Finish();

    /// Where the next range goes.
    std::int64_t positionMs() const { return m_positionMs; }

private:
    /// The state of one WriteRange().
    struct Copy
    {
        bool pictures = false;
        bool sound = false;
        std::int64_t endMs = 0;
        std::int64_t shiftUs = 0;     ///< From the source's time to the output's.
        std::int64_t sourceEndMs = 0; ///< How far the frames read so far reach, in the output's time.
        bool soundBegun = false;
    };

    bool Prepare(const FileInput& input, const Copy& copy);
    SliceResult CopyFrames(FileInput& input, Copy& copy);
    bool WritePicture(AVFrame& picture, const Copy& copy);
    bool WriteSound(const AVFrame& sound, Copy& copy);
    bool IsComplete(const Copy& copy) const;
    void SetEnd(std::int64_t endMs);
    bool FillTo(std::int64_t endMs, bool pictures, bool sound);
    bool PassCheckpoint();

    FileOutput& m_output;
    const bool m_pictures;
    const char* m_tag;
    const std::atomic<bool>& m_cancelled;
    Checkpoint m_checkpoint;
    std::int64_t m_positionMs = 0;
};

} // namespace ztav
