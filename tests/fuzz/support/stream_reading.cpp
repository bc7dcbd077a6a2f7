/*
 * Drives the player's stream source over a medium in memory, under bounds on allocation, time and
 * number of reads. The descriptor and buffer become a data source, the key is added to it, and the
 * source is then opened, read to its end and read again from its middle. A medium that is refused
 * or fails to open ends the run quietly; only a broken property of a packet or endless reading
 * aborts.
 */
#include "tests/fuzz/support/stream_reading.h"

#include "sdk/engine/engine_log.h"
#include "sdk/engine/input/data_source.h"
#include "sdk/engine/input/source.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/deadline.h"
#include "tests/fuzz/support/ffmpeg_limits.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr char kFedProtocols[] = "data";
constexpr std::chrono::milliseconds kMostReadingTime{500};

/// Every read hands out a packet or comes closer to the end, so the bytes bound the reads.
void readToEnd(ztmp::Source& source, std::size_t size)
{
    // A buffer of 20 bytes is allowed 3000 reads; the fixed 1000 leaves room for tiny inputs.
    const std::size_t mostReads = 1000 + 100 * size;
    for (std::size_t read = 0; read < mostReads; ++read) {
        ztmp::Owned<AVPacket> packet;
        // End, error and interruption all end the pass alike, and none counts as a fault.
        if (source.read(packet) < 0)
            return;
        const AVStream* audio = source.audioStream();
        FUZZ_CHECK(packet, "a read handed out no packet");
        FUZZ_CHECK(source.isVideo(*packet) || (audio && packet->stream_index == audio->index),
                   "a packet of a stream that was not chosen");
    }
    FUZZ_CHECK(false, "reading did not come to an end");
}

/// What a host does with the events: it reads them.
void readEvent(ztmp::AppEvent, void* record, std::size_t size)
{
    // Copying touches the full size announced, so a record shorter than that shows up under the
    // address sanitizer.
    if (record) {
        std::vector<char> copy(size);
        std::memcpy(copy.data(), record, size);
    }
}

} // namespace

void readStreamThrough(std::string_view descriptor, std::string_view buffer, std::string_view keyText)
{
    // A host takes over the engine's log; FFmpeg's own would only slow the fuzzer down.
    static int host = 0;
    static const bool logTaken = [] {
        ztmp::ztmp_global_set_log_callback([](void*, DOZErovezLogLeveltag, const char*) {}, &host);
        return true;
    }();
    static_cast<void>(logTaken);
    limitFfmpegAllocations();

    ztmp::InputSetup setup;
    setup.protocols = kFedProtocols;
    setup.events = readEvent;
    std::optional<ztmp::DataSource> medium = ztmp::readDescriptor(descriptor, buffer, &setup.events);
    if (!medium || medium->address.empty())
        return;
    if (!keyText.empty())
        medium->key = ztmp::decodeKey(keyText);

    // Declared before the source, so that the flag outlives it; one deadline covers opening and
    // both passes.
    const Deadline deadline(kMostReadingTime);
    ztmp::Source source(*medium, setup, deadline.passed);
    if (source.open() < 0)
        return;
    readToEnd(source, buffer.size());
    // Without a positive duration there is no middle to seek to, so the second pass is left out.
    if (source.duration() > 0 && source.seek(source.duration() / 2) >= 0)
        readToEnd(source, buffer.size());
}
