// A medium held in memory, as the player library's stream opens it: the data-source descriptor of a buffer
// ("playmode=4") with the bytes as its buffer, read by the stream source through its own I/O. It reads the medium
// through and again from the middle.

#include "tests/fuzz/support/stream_reading.h"
#include "tests/fuzz/support/target.h"

#include <string_view>

namespace {

constexpr std::string_view kDescriptor = "url=????prefix=http://127.0.0.1:8686/media/????playmode=4????";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    readStreamThrough(kDescriptor, {reinterpret_cast<const char*>(data), size}, {});
    return 0;
}
