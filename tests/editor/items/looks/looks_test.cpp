/*
 * Checks graphics effects by rendering a blue rectangle on a green scene and reading the pixels
 * back. Stage holds the scene and the item, and the item takes over the effect handed in, so a raw
 * pointer to an effect is good for as long as its Stage lives. The wipe tests mostly count blue
 * pixels to tell how much of the item shows, while the shadow tests scan a row for the first
 * column that is not background. The shadow fixture loads the editor's pictures first, and a
 * failure there skips the test body.
 */
#include "editor/items/content/picture_shadow.h"
#include "editor/items/looks/shadow_looks.h"
#include "editor/items/looks/wipe_graphics_effect.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr QRgb kBackground = 0xff00ff00; // green: no look paints it
constexpr int kLongMs = std::numeric_limits<int>::max();

/// A blue rectangle on a green scene, drawn with the effect.
struct Stage
{
    explicit Stage(QGraphicsEffect* effect, const QRectF& rect = {300, 200, 400, 300})
    {
        scene.setSceneRect(0, 0, 1000, 800);
        scene.setBackgroundBrush(QColor(kBackground));
        item = scene.addRect(rect, Qt::NoPen, QBrush(Qt::blue));
        item->setGraphicsEffect(effect);
    }
    QImage render()
    {
        QImage image(1000, 800, QImage::Format_ARGB32);
        image.fill(kBackground);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 1000, 800), QRectF(0, 0, 1000, 800));
        return image;
    }

    QGraphicsScene scene;
    QGraphicsRectItem* item;
};

// Exact blue alone counts, so a blended pixel does not; the default item shown whole gives 400 x
// 300 = 120000.
int bluePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(0, 0, 255);
    return count;
}

TEST(WipeLookTest, AWipeHidesUntilItsEndAndAnUnknownDirectionNeverStopsItself)
{
    for (const char* direction : {"left", "right", "up", "down", "clockwise", "anticlockwise", "sideways"}) {
        SCOPED_TRACE(direction);
        auto* wipe = new WipeGraphicsEffect;
        Stage stage(wipe);
        wipe->start(direction, kLongMs);
        // The duration is so long that next to nothing is uncovered by the time of painting: fewer
        // than 1200 of the 120000 pixels.
        EXPECT_LT(bluePixels(stage.render()), 400 * 300 / 100);
        EXPECT_TRUE(wipe->isRunning());
        // A second start on the same effect replaces the running wipe, and a duration of 0 shows
        // the item whole at the next paint, for the unknown direction too.
        wipe->start(direction, 0);
        EXPECT_EQ(bluePixels(stage.render()), 400 * 300);
    }
}

TEST(WipeLookTest, AStraightWipeStopsOnceItIsCompleteAndPainted)
{
    auto* wipe = new WipeGraphicsEffect;
    Stage stage(wipe);
    wipe->start("right", 1);
    // Painted here because the wait itself paints nothing: this scene has no view. qWaitFor() does
    // run the event loop, for up to 5 seconds.
    stage.render();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wipe->isRunning(); }, 5000));
    EXPECT_EQ(bluePixels(stage.render()), 400 * 300);
}

TEST(WipeLookTest, AFinishedWipeShowsTheItemInItsPlaceOnAZoomedScrolledView)
{
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        auto* wipe = new WipeGraphicsEffect;
        Stage stage(wipe, {300, 200, 100, 80});
        QGraphicsView view(&stage.scene);
        view.resize(400, 300);
        view.scale(zoom, zoom);
        // This is the item's centre, 300 + 100 / 2 by 200 + 80 / 2. The scene is larger than the
        // view at both zooms, so the view has to scroll to it.
        view.centerOn(350, 240);
        view.show();
        // The reference is the same view with the effect switched off, so a shift or a rescaling
        // by the finished wipe shows up as a difference.
        const QImage plain = [&] {
            stage.item->graphicsEffect()->setEnabled(false);
            QImage image = view.viewport()->grab().toImage();
            stage.item->graphicsEffect()->setEnabled(true);
            return image;
        }();
        wipe->start("down", 0);
        EXPECT_EQ(view.viewport()->grab().toImage(), plain);
    }
}

class ShadowLookTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(items_test::loadEditorPictures()); }

    /// The first column left of the picture, on its middle row, that the look paints.
    static int frameLeft(const QImage& image, int row = 350)
    {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, row) != kBackground)
                return x;
        }
        // Reached when the whole row is background, the item included.
        return -1;
    }
};

TEST_F(ShadowLookTest, EachTypeFramesAPictureWideEnough)
{
    picture_looks::install();
    for (const int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        QObject owner;
        picture_shadow::ShadowEffect* look = picture_shadow::make(type, &owner);
        ASSERT_NE(look, nullptr);
        // The item is about to own the effect, so the effect is first taken from its parent and
        // has a single owner.
        look->setParent(nullptr);
        Stage stage(look);
        const QImage picture = test_support::keep(stage.render(), QString("shadow-look-%1").arg(type));
        const int left = frameLeft(picture);
        // The frame may reach at most 30 pixels out from the picture's edge at 300, and has to
        // reach at least one.
        EXPECT_GE(left, 270);
        EXPECT_LT(left, 300);
        // It shows plainly just beside the picture, as a frame that the eye sees.
        const QColor beside = picture.pixelColor(296, 350);
        const QColor page(kBackground);
        // The differences of the three channels are added up, so 60 is for instance 20 in each,
        // out of at most 765.
        const int contrast = std::abs(beside.red() - page.red()) + std::abs(beside.green() - page.green())
                             + std::abs(beside.blue() - page.blue());
        EXPECT_GE(contrast, 60) << beside.name().toStdString();
    }
    QObject owner;
    EXPECT_EQ(picture_shadow::make(0, &owner), nullptr);
    EXPECT_EQ(picture_shadow::make(4, &owner), nullptr);
}

TEST_F(ShadowLookTest, NarrowPicturesLoseTheFrameOrThinIt)
{
    // The frame is the picture with the look's margins: 40 + 2 x 14 is below the black look's 70, 30 + 2 x 14
    // above the white look's 50, and 20 + 2 x 14 below it.
    Stage black(new ShadowBlackEffect, {300, 200, 40, 300});
    EXPECT_EQ(frameLeft(black.render()), 300);
    // 44 + 28 = 72 passes the black look's 70, so four more pixels of picture bring the frame
    // back.
    Stage widerBlack(new ShadowBlackEffect, {300, 200, 44, 300});
    EXPECT_LT(frameLeft(widerBlack.render()), 300);
    Stage white(new ShadowWhiteEffect, {300, 200, 30, 300});
    EXPECT_LT(frameLeft(white.render()), 300);
    Stage thinWhite(new ShadowWhiteEffect, {300, 200, 20, 300});
    EXPECT_EQ(frameLeft(thinWhite.render()), 300);

    Stage wideFlip(new FlipGraphicsEffect);
    Stage thinFlip(new FlipGraphicsEffect, {300, 200, 100, 300});
    // These are the frame's widths on the left, beside pictures 400 and 100 wide.
    const int wide = 300 - frameLeft(wideFlip.render());
    const int thin = 300 - frameLeft(thinFlip.render());
    EXPECT_GT(thin, 0);
    EXPECT_LT(thin, wide);
}

TEST_F(ShadowLookTest, RenderedIntoAPictureALookPaintsItsItemWithTheFrame)
{
    // As a picture's item grabs itself for a ghost or a thumbnail: outside the scene's painting.
    for (auto* look : std::initializer_list<FramedShadowEffect*>{new ShadowBlackEffect, new FlipGraphicsEffect,
                                                                 new ShadowWhiteEffect}) {
        Stage stage(look);
        stage.render();
        QImage picture(1000, 800, QImage::Format_ARGB32);
        picture.fill(kBackground);
        {
            QPainter painter(&picture);
            look->render(&painter);
        }
        SCOPED_TRACE(look->metaObject()->className());
        EXPECT_EQ(picture.pixel(500, 350), qRgb(0, 0, 255)) << "the item itself";
        EXPECT_LT(frameLeft(picture), 300) << "and its frame";
    }
}

TEST_F(ShadowLookTest, PaddingMovesTheFrameInwardByItself)
{
    auto* look = new ShadowBlackEffect;
    Stage stage(look);
    // A picture that draws nothing, so that the frame shows where it lies over it.
    stage.item->setBrush(Qt::NoBrush);
    const int left = frameLeft(stage.render());
    // The first value is the left side. The moved edge may lie inside the picture, where a blue
    // fill would have ended the scan at 300.
    look->setEffectPadding(20, 0, 0, 0);
    EXPECT_EQ(frameLeft(stage.render()), left + 20);
}

TEST(LookGeometryTest, TheThirdPointTurnsFromTheLine)
{
    // The result lies 5 away from the first point. With y growing downwards, the negative quarter
    // turn from the line points down the screen, to (0, 5).
    const QPointF p = picture_looks::caculateThirdPtFromTwoPoint({0, 0}, {10, 0}, 5, -M_PI / 2);
    EXPECT_NEAR(p.x(), 0, 1e-9);
    EXPECT_NEAR(p.y(), 5, 1e-9);
}

} // namespace
