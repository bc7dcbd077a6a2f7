// The player's start address, as the desktop hands it to the player.

#include "player_app/start_url.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto start = StartUrl::parse(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    if (start)
        FUZZ_CHECK(!start->coursewareId.isEmpty(), "an address without a courseware is accepted");
    return 0;
}
