#include "media_engine/ztav/system_wrappers/tick_time.h"

#include "media_engine/ztav/base/time_utils.h"

namespace ztav {

TickTime TickNowNs()
{
    return static_cast<TickTime>(NowNanos());
}

int64_t TickNowMs()
{
    return TickNowNs() / 1'000'000;
}

} // namespace ztav
