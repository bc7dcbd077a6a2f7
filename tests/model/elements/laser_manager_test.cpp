/*
 * Replays recorded laser tracks and asks where the pointer is at a given time. Nodes carry a start
 * time, a page index and points; ResetLaserTime runs after they are added and gets the page
 * manager. The fixture also has a node on an unknown page and one without points.
 */
#include "model/elements/laser_manager.h"

#include "model/page_manager.h"

#include <gtest/gtest.h>

namespace ztc {
namespace {

class LaserTest : public testing::Test
{
protected:
    LaserTest()
    {
        laser.AddLaserNode({1000, 0, false, {{1, 1}, {2, 2}, {3, 3}}});
        laser.AddLaserNode({2000, 7, false, {{8, 8}}}); // On a page that does not exist.
        laser.AddLaserNode({3000, 1, false, {{5, 5}}});
        laser.AddLaserNode({4000, 1, false, {}});
        laser.ResetLaserTime(&pages);
    }

    PageManager pages{nullptr};
    // Two pages exist, so indexes 0 and 1 are valid and 7 is not. The order of the members
    // matters, as this initializer uses the manager above.
    PagePtr held[2]{pages.NewPage(0), pages.NewPage(0)};
    LaserManager laser;
};

TEST_F(LaserTest, ThePointerFollowsTheSamplesAndRestsOnTheLast)
{
    // Samples are 16 apart: 1015 still shows the first and 1016 the second. At 2500 the node of
    // page 7 is passed over, so the last point of page 0 remains; the empty node at 4000 hides the
    // pointer.
    const std::pair<int, PointF> positions[] = {
        {999, LaserManager::kNoPointer},
        {1000, {1, 1}},
        {1015, {1, 1}},
        {1016, {2, 2}},
        {2500, {3, 3}},
        {3000, {5, 5}},
        {4000, LaserManager::kNoPointer},
    };
    for (const auto& [time, position] : positions)
        EXPECT_EQ(laser.GetLaserPosition(time), position) << time;
}

TEST_F(LaserTest, RescalesOnePageOnce)
{
    laser.ResetPonits(0, 2, 3, 10, 20);
    laser.ResetPonits(0, 2, 3, 10, 20);
    // (1, 1) becomes (1 * 2 + 10, 1 * 3 + 20) = (12, 23); the repeated call must not scale again.
    EXPECT_EQ(laser.GetLaserPosition(1000), (PointF{12, 23}));
    EXPECT_EQ(laser.GetLaserPosition(3000), (PointF{5, 5}));
}

TEST_F(LaserTest, OnlyClearNodesRemovesTheTrack)
{
    laser.Clear();
    EXPECT_EQ(laser.GetLaserPosition(1000), (PointF{1, 1}));
    laser.ClearNodes();
    EXPECT_EQ(laser.GetLaserCount(), 0);
    EXPECT_EQ(laser.GetLaserPosition(1000), LaserManager::kNoPointer);
}

} // namespace
} // namespace ztc
