/*
 * Plays recorded whiteboard drawings and laser tracks and checks that they show at the right time
 * and place. The drawing tests feed JSON nodes through a course resource, seek, and compare pixels
 * at points mapped from the recording to the page. The laser dot is tested once as a bare item
 * driven by time, and once on a page after the track is loaded into a running courseware. A last
 * test checks the curve sampling by its numbers alone.
 */
#include "model/elements/laser_manager.h"
#include "player/core/runtime/courseware.h"
#include "player/scene/items/whiteboard/catmull_rom.h"
#include "player/scene/items/whiteboard/white_board_container_item.h"
#include "player/scene/items/whiteboard/white_board_laser_item.h"
#include "tests/player/support/page_test.h"

using namespace ztcp;

namespace {

class WhiteBoard : public player_test::PageTest
{
protected:
    /// Where a point of the drawing, which was recorded at 630 x 495, lies on a page without pictures.
    static QPoint onPage(int x, int y) { return {160 + x * 960 / 630, y * 720 / 495}; }

    // Takes the nodes as a comma-separated list of JSON objects and wraps them in the array that
    // the board reads from its resource.
    ztc::ElementWhiteBoard& addBoard(const QByteArray& nodes)
    {
        auto& board = course.add<ztc::ElementWhiteBoard>(page);
        board.SetResId(course.addResource("drawing", "json", R"({"whiteBoardPen":[)" + nodes + "]}"));
        return board;
    }

    ztc::Page& page = course.addPage();
};

TEST_F(WhiteBoard, NodesComeAndGoOnTimeInBothDirections)
{
    // The line has no erase time and so stays; the box shows from 2 s up to and including 3 s. The
    // node of type 9 between them must not keep the later one from showing.
    const auto& board = addBoard(R"(
        {"type":3,"drawtime":"00:01.000","color":"#ff0000","pen":8,"points":"10,100|200,100"},
        {"type":9,"drawtime":"00:01.000","points":"0,0|9,9"},
        {"type":4,"drawtime":"00:02.000","erasetime":"00:03.000","color":"#0000ff","pen":8,
         "points":"400,300|300,200"})");
    open();
    EXPECT_EQ(itemOf(board)->boundingRect(), QRectF(160, 0, 960, 720));

    // The times run forwards and then back: 3000 still shows the box and 3001 does not, 2000
    // brings it back, and 500 takes both away.
    const struct
    {
        int time;
        bool line;
        bool box;
    } steps[] = {{999, false, false}, {1000, true, false}, {3000, true, true}, {3001, true, false},
                 {2000, true, true},  {500, false, false}, {9000, true, false}};
    for (const auto& step : steps) {
        seek(step.time);
        EXPECT_TRUE(shows(onPage(100, 100), step.line ? Qt::red : Qt::white)) << step.time;
        // The box is given from its lower right corner to its upper left one, so 300, 250 is the
        // middle of its left edge.
        EXPECT_TRUE(shows(onPage(300, 250), step.box ? Qt::blue : Qt::white)) << step.time;
    }
}

TEST_F(WhiteBoard, AStrokeFollowsThePressureAtUpToTwiceItsRecordedWidth)
{
    addBoard(R"({"type":2,"drawtime":"00:00.000","color":"#ff0000","pen":1,"brushsize":10,"canvaswidth":320,
                 "points":"100,100|200,100|300,100","pressures":"0.4|2"})");
    open();
    seek(100);

    // At the low pressure the stroke reaches less than 8 px from its middle; near the end, at
    // pressure 2, it reaches past 17 but not as far as 24.
    EXPECT_TRUE(shows(onPage(150, 100), Qt::red));
    EXPECT_TRUE(shows(onPage(150, 100) + QPoint(0, 8), Qt::white));
    EXPECT_TRUE(shows(onPage(299, 100) + QPoint(0, 17), Qt::red));
    EXPECT_TRUE(shows(onPage(299, 100) + QPoint(0, 24), Qt::white));
}

TEST_F(WhiteBoard, TheLaserDotIsCentredOnThePointerWhileThereIsOne)
{
    ztc::LaserManager track;
    track.AddLaserNode({1000, 0, false, {{100, 200}, {300, 400}}});
    track.ResetLaserTime(&course.model().GetPageManager());
    WhiteBoardLaserItem dot(&track, nullptr);

    // The second point is due 16 ms after the node starts at 1000.
    dot.currentTimeChange(1016);
    EXPECT_TRUE(dot.isVisible());
    EXPECT_EQ(dot.sceneBoundingRect().center(), QPointF(300, 400));
    dot.currentTimeChange(999);
    EXPECT_FALSE(dot.isVisible());
}

TEST_F(WhiteBoard, TheLaserDotShowsOnThePageOnTimeAlsoAfterASeekBack)
{
    // 16 ms for each point: at 300, 200 from 2 s, at 700, 400 from 2.016 s on.
    course.addResource("track", "json",
                       R"({"laserPen":[{"drawtime":"00:02.000","page":1,"points":"300,200|700,400"}]})");
    course.addPage();
    open();
    // What loading a courseware from the platform does, in its order. The next page item has the dot.
    Courseware& courseware = *player->courseware();
    courseware.setLaserResId("track");
    courseware.initLaserDatas();
    courseware.laserManager()->ResetLaserTime(courseware.pageManager());
    // Moves on to the second page, so that the seek back to the first builds its item with the
    // track loaded.
    seek(15000);
    // The red ring around the dot's light centre.
    const QColor dot("#ff2030");
    const QPoint ring(4, 0);

    seek(1000);
    EXPECT_FALSE(shows(QPoint(300, 200) + ring, dot));
    // Still before 2.016 s, so the dot is at the first point.
    seek(2005);
    EXPECT_TRUE(shows(QPoint(300, 200) + ring, dot));
    // The dot stays at the last point after the track has run out of points.
    seek(5000);
    EXPECT_TRUE(shows(QPoint(700, 400) + ring, dot));
    EXPECT_FALSE(shows(QPoint(300, 200) + ring, dot));
    seek(1500);
    EXPECT_FALSE(shows(QPoint(700, 400) + ring, dot)) << "gone again before its time";
}

TEST(CatmullRom, SamplesFromTheSecondPointTowardsTheThird)
{
    const QPolygonF samples = CatmullRom::getPolygonCatmullRom({0, 0}, {0, 100}, {100, 100}, {100, 0}, 2);
    // Two samples lie at 0 and one half of the way, so the third point itself is not among them.
    // The curve rises 7.5 above the straight line, as tangents of 0.3 times the distance between
    // the neighbouring points give: (30 + 30) / 8.
    EXPECT_EQ(samples, QPolygonF() << QPointF(0, 100) << QPointF(50, 107.5));
}

} // namespace
