/*
 * Checks how picture elements are fitted, replaced, reloaded, animated and grouped, mostly by
 * reading colours off the opened page. The tests with a late file share the resource name "late":
 * addLateResource() registers it without bytes, deliver() writes the image to its path, and
 * onResourceReady() is then called on the item to make it look again.
 */
#include "player/core/runtime/element.h"
#include "player/scene/items/image_element_item.h"
#include "tests/player/support/page_test.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"

#include <QFile>
#include <QSignalSpy>

using namespace ztcp;

namespace {

class PictureItems : public player_test::PageTest
{
protected:
    /// A resource whose file is not there until deliver() brings it.
    std::string addLateResource() { return course.addResource("late", "png", {}); }

    // The format decides the bytes only; the path stays that of the "png" resource. Needs an open
    // player, whose courseware knows the path.
    void deliver(const QColor& color, const char* format = "PNG")
    {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(player->courseware()->resourceAbsoluteFilePath("late"), format));
    }

    ztc::Page& page = course.addPage();
};

TEST_F(PictureItems, AnAdjustedPictureIsFittedToThePage)
{
    auto& tall = course.addPicture(page, Qt::red, {0, 0, 400, 300});
    auto& wide = course.addPicture(page, Qt::blue, {0, 0, 1600, 400});
    tall.GetLayout().isAutoAdjust = wide.GetLayout().isAutoAdjust = true;
    open();

    // The smaller of both ratios is used and the rest split evenly: min(1280 / 400, 720 / 300) =
    // 2.4 gives 960 by 720 at x = (1280 - 960) / 2 = 160. For the wide one 0.8 gives 1280 by 320
    // at y = 200.
    EXPECT_EQ(itemOf<ImageElementItem>(tall)->imageRect(), QRectF(160, 0, 960, 720));
    EXPECT_EQ(itemOf<ImageElementItem>(wide)->imageRect(), QRectF(0, 200, 1280, 320));
    EXPECT_TRUE(shows({1100, 100}, Qt::red));
    EXPECT_TRUE(shows({1200, 360}, Qt::blue));
}

TEST_F(PictureItems, AMissingPictureGivesWayToTheErrorPictureAndIsAskedForOnAClick)
{
    auto& image = course.add<ztc::ElementPic>(page, {100, 100, 200, 200});
    image.SetResId(addLateResource());
    image.SetEnlargeable(true);
    open();
    auto* item = itemOf<ImageElementItem>(image);
    // Cuts the item's signals off from their receivers, so that nothing answers the reload
    // request; the spies connect afterwards and keep working.
    item->disconnect();
    QSignalSpy reloads(item, &ImageElementItem::reloadResourceRequested);
    QSignalSpy views(item, &ImageElementItem::viewImageRequested);

    item->onResourceReady();
    item->onResourceReady();
    EXPECT_TRUE(shows({200, 185}, "#999999"));
    EXPECT_EQ(reloads.size(), 0);

    click({200, 200});
    // A second click while the first request is unanswered asks for nothing more.
    click({200, 200});
    EXPECT_EQ(reloads.size(), 1);
    EXPECT_EQ(views.size(), 0);

    // JPEG bytes under a png name must load as well.
    deliver(Qt::green, "JPEG");
    item->onResourceReady();
    EXPECT_TRUE(shows({110, 290}, Qt::green));
    click({200, 200});
    EXPECT_EQ(views.size(), 1);
}

TEST_F(PictureItems, RenderedPicturesShowWhenTheirFilesArriveLate)
{
    const std::string late = addLateResource();
    auto& shape = course.add<ztc::ElementStar>(page, {100, 100, 100, 100});
    auto& table = course.add<ztc::ElementTable>(page, {300, 100, 100, 100});
    auto& pad = course.add<ztc::ElementWordpad>(page, {500, 100, 100, 100});
    shape.SetResId(late);
    table.SetResId(late);
    pad.SetResId(late);
    open();
    EXPECT_TRUE(shows({150, 150}, Qt::white));

    deliver(Qt::green);
    for (const ztc::Element* element : std::vector<ztc::Element*>{&shape, &table, &pad})
        itemOf(*element)->onResourceReady();
    EXPECT_TRUE(shows({150, 150}, Qt::green));
    // 60 of 100 pixels, centred, leave 20 free on every side, so (110, 110) is bare.
    EXPECT_TRUE(shows({110, 110}, Qt::white)) << "a shape's picture keeps its size";
    EXPECT_TRUE(shows({310, 110}, Qt::green));
    EXPECT_TRUE(shows({510, 110}, Qt::green));
}

TEST_F(PictureItems, AGifPlays)
{
    const std::string gif =
        test_support::ffmpeg({"-f", "lavfi", "-i", "color=red:s=16x16:r=5:d=0.2", "-f", "lavfi", "-i",
                              "color=blue:s=16x16:r=5:d=0.2", "-filter_complex", "concat", "-f", "gif", "-"});
    course.add<ztc::ElementPic>(page).SetResId(course.addResource("moving", "gif", QByteArray::fromStdString(gif)));
    open();

    // Blue is the second frame and is awaited first; red after it shows that the picture starts
    // over.
    EXPECT_TRUE(test_support::spinUntil([&] { return shows({90, 90}, Qt::blue); }));
    EXPECT_TRUE(test_support::spinUntil([&] { return shows({90, 90}, Qt::red); }));
}

TEST_F(PictureItems, AGroupShowsItsVisibleChildrenUnderItsOwnCursor)
{
    auto& group = course.add<ztc::ElementGroup>(page, {100, 100, 300, 100});
    builder::AddTrigger(group.GetTriggers());
    const auto& shown = course.addPicture(group, Qt::red);
    auto& hidden = course.addPicture(group, Qt::blue);
    hidden.SetVisible(false);
    open();

    // A child that is invisible in the course gets no item.
    EXPECT_EQ(itemOf(hidden), nullptr);
    // The child has no trigger of its own: both the cursor and the click event come from the
    // group.
    EXPECT_EQ(itemOf(shown)->cursor().shape(), Qt::PointingHandCursor);
    click(itemOf(shown)->sceneRect().center().toPoint());
    EXPECT_TRUE(hasRaised(EventType::Click, group));
}

} // namespace
