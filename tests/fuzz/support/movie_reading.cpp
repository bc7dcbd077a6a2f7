#include "tests/fuzz/support/movie_reading.h"

#include "media_engine/ztav/movie_engine/file/file_input.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/deadline.h"
#include "tests/fuzz/support/ffmpeg_limits.h"

#include <chrono>
#include <cstddef>

namespace {

/// Playlist text, segments and keys reach the input in memory ("data:"), and encrypted segments through the
/// decrypting protocol over them.
constexpr char kFedProtocols[] = "crypto,data";
/// Like the movie player, which gives up after as many failed reads in a row.
constexpr int kMostFailedReads = 3;
constexpr std::chrono::milliseconds kMostReadingTime{500};

/// Every read hands out a frame or comes closer to the end, so the bytes bound the reads.
void readToEnd(ztav::FileInput& input, std::size_t sourceSize)
{
    const std::size_t mostReads = 1000 + 100 * sourceSize;
    int failedReads = 0;
    for (std::size_t read = 0; read < mostReads; ++read) {
        ztav::DecodedFrame frame;
        switch (input.ReadFrame(frame)) {
        case ztav::ReadResult::Ok:
            FUZZ_CHECK(frame.frame, "a read handed out no frame");
            failedReads = 0;
            break;
        case ztav::ReadResult::Error:
            if (++failedReads == kMostFailedReads)
                return;
            break;
        case ztav::ReadResult::End:
        case ztav::ReadResult::Interrupted:
            return;
        }
    }
    FUZZ_CHECK(false, "reading did not come to an end");
}

void drain(ztav::FileInput& input)
{
    ztav::DecodedFrame frame;
    for (int held = 0; input.ReadFrameBuffers(frame) == ztav::ReadResult::Ok; ++held)
        FUZZ_CHECK(held < 1000, "the decoders hand out frames without end");
}

} // namespace

void readMovieThrough(const std::string& source)
{
    limitFfmpegAllocations();
    const Deadline deadline(kMostReadingTime);
    ztav::InputLimits limits;
    limits.cancelled = &deadline.passed;
    limits.protocols = kFedProtocols;
    ztav::FileInput input(limits);
    if (input.Init(source.c_str()) != 0)
        return;
    readToEnd(input, source.size());
    if (input.IsSeekable() && input.Seek(input.info().totalDurationMs / 2) == 0)
        readToEnd(input, source.size());
    drain(input);
    input.Release();
}
