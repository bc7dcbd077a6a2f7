// An HLS playlist as the player library gets it from the player: the descriptor of a playlist in memory
// ("playmode=1") with the platform's base address and the course, the playlist text as its buffer, and the
// content's key text. The stream source reads it through and again from the middle. Segments and keys that the text
// itself carries ("data:" addresses, in the clear or under AES-128) are read; whatever it names elsewhere stays out of
// reach.

#include "tests/fuzz/support/stream_reading.h"
#include "tests/fuzz/support/target.h"

#include <string_view>

namespace {

constexpr std::string_view kDescriptor = "url=????prefix=http://127.0.0.1:8686/hls/????playmode=1????courseid=7????";
/// The key of the segments that the seeds carry, as a content reply hands it over.
constexpr std::string_view kKeyText = "AJEis0TVZvcImQq7TN1u/w==";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    readStreamThrough(kDescriptor, {reinterpret_cast<const char*>(data), size}, kKeyText);
    return 0;
}
