// The editor's save format, as a courseware file opens.

#include "tests/fuzz/support/courseware_round_trip.h"
#include "tests/fuzz/support/target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckCoursewareRoundTrip(ztcparser::Dialect::Editor, data, size);
    return 0;
}
