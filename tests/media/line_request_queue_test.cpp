/*
 * Pushes short runs of requests into the queue under both thinning settings and checks which of
 * them can still be taken. Each request carries its push index as its position, so the positions
 * that come out name the survivors. One table row holds the results of the same run for both
 * settings.
 */
#include "media/line_request_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace ztcm {
namespace {

using Kind = LineRequest::Kind;
using Thinning = LineRequestQueue::Thinning;

/// Which of the pushed requests are left, by their index.
std::vector<qint64> survivors(Thinning thinning, const std::vector<Kind>& kinds)
{
    LineRequestQueue queue(thinning);
    qint64 index = 0;
    for (const Kind kind : kinds)
        queue.push({kind, index++});
    std::vector<qint64> left;
    while (const auto request = queue.take())
        left.push_back(request->position);
    return left;
}

TEST(LineRequestQueueTest, RemovesWhatANewRequestSupersedes)
{
    // Neither setting always keeps more. In the second row the last Seek removes request 0 only
    // under WholeQueue, as a Play stands between them. In the fifth row Tail drops the leading
    // Stop, which WholeQueue keeps.
    const struct
    {
        std::vector<Kind> pushed;
        std::vector<qint64> tail;
        std::vector<qint64> wholeQueue;
    } cases[] = {
        {{Kind::Seek, Kind::Seek, Kind::Seek}, {2}, {2}},
        {{Kind::Seek, Kind::Play, Kind::Seek}, {0, 1, 2}, {1, 2}},
        {{Kind::Play, Kind::Resume, Kind::Pause}, {2}, {2}},
        {{Kind::Pause, Kind::Seek, Kind::Resume}, {0, 1, 2}, {1, 2}},
        {{Kind::Stop, Kind::Preload, Kind::Play, Kind::Open}, {3}, {0, 3}},
        {{Kind::Open, Kind::Preload, Kind::Stop}, {2}, {2}},
        {{Kind::Preload, Kind::Play, Kind::Preload}, {1, 2}, {1, 2}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        EXPECT_EQ(survivors(Thinning::Tail, each.pushed), each.tail);
        EXPECT_EQ(survivors(Thinning::WholeQueue, each.pushed), each.wholeQueue);
    }
}

} // namespace
} // namespace ztcm
