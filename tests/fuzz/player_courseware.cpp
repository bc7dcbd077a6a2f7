// The published format, as the player loads a courseware.

#include "tests/fuzz/support/courseware_round_trip.h"
#include "tests/fuzz/support/target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckCoursewareRoundTrip(ztcparser::Dialect::Player, data, size);
    return 0;
}
