/*
 * Runs audio, video and wordpad items with a live media engine, a silent output and media files
 * made by the tests. media() lays out the page, MediaItemsTest holds the engine and the scene, and
 * giveMedium() puts a file behind an element. Players learn about a medium while events run, so
 * the tests change the model, tell the element or its item, and spin the event loop until a
 * duration or a frame has come before they check it. beginToSave() is the step that writes what
 * the player found back into the model.
 */
#include "base/widgets/slider.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/items/media/audio_player_widget.h"
#include "editor/items/media/element_audio_item.h"
#include "editor/items/media/element_video_item.h"
#include "editor/items/media/element_wordpad_item.h"
#include "editor/items/media/video_player_widget.h"
#include "media/media_engine.h"
#include "media/media_video_surface.h"
#include "media/video_frame_sink.h"
#include "model/elements/element_audio.h"
#include "model/elements/element_video.h"
#include "model/elements/element_wordpad.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace items_test;
using namespace test_support;

namespace {

constexpr Id kAudio = 101;
constexpr Id kMissingAudio = 102;
constexpr Id kVideo = 103;
constexpr Id kWordpad = 104;
constexpr Id kBareWordpad = 105;
constexpr Id kAudioWithDuration = 106;

void media(ztc::Courseware&, ztc::Page& page)
{
    place(builder::Add<ztc::ElementAudio>(page, kAudio), 20, 20, 405, 60);
    auto& missing = builder::Add<ztc::ElementAudio>(page, kMissingAudio);
    place(missing, 20, 100, 405, 60);
    // Neither this id nor the one below is added as a resource here. The other element differs in
    // its stored duration, 5000 ms, which a save has to keep.
    missing.SetResId("0123456789abcdef0123456789abcdef");
    auto& known = builder::Add<ztc::ElementAudio>(page, kAudioWithDuration);
    place(known, 20, 180, 405, 60);
    known.SetResId("fedcba9876543210fedcba9876543210");
    known.SetDuration(5000);
    place(builder::Add<ztc::ElementVideo>(page, kVideo), 500, 20, 320, 240);
    auto& wordpad = builder::Add<ztc::ElementWordpad>(page, kWordpad);
    place(wordpad, 20, 300, 200, 200);
    // This is a reference into the element, so the assignments below change the wordpad itself.
    // Colours put alpha first: #ff0000ff is opaque blue and #ffff0000 opaque red.
    ztc::PropertyShape& shape = *wordpad.GetShapeProperty();
    shape.lineType = ztc::LineType::Solid;
    shape.thickness = 5;
    shape.color = "#ff0000ff";
    shape.fillColor = "#ffff0000";
    auto& bare = builder::Add<ztc::ElementWordpad>(page, kBareWordpad);
    place(bare, 300, 300, 200, 200);
    bare.GetShapeProperty()->lineType = ztc::LineType::None;
    bare.GetShapeProperty()->fillColor = "#ff00ff00";
}

// Keeps the engine up for as long as the object lives. The silent output is chosen before init(),
// and the destructor shuts the engine down even when a test stops at a failed ASSERT.
class EngineOn
{
public:
    EngineOn()
    {
        useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
    }
    ~EngineOn() { ztcm::MediaEngine::uninit(); }
};

class MediaItemsTest : public ::testing::Test
{
protected:
    /// Gives the element a medium of its own and tells it so.
    template <class Model>
    void giveMedium(Id id, const std::filesystem::path& file)
    {
        const Resource resource =
            fixture.courseware().resourceManager()->add(toQString(file), ztc::ResourceLocation::Local);
        // The id goes into the model before the notice, so that whoever is told finds the new one
        // there. The cast is unchecked: Model has to match the element's kind.
        static_cast<Model&>(*fixture.element(id).model()).SetResId(resource.id().toStdString());
        fixture.element(id).notifyChanged(int(element_change::ResourceReplaced));
    }

    /// The id of a red picture of that size among the courseware's resources, as a video's cover.
    std::string redCover(const QSize& size)
    {
        QImage cover(size, QImage::Format_RGB32);
        cover.fill(Qt::red);
        EXPECT_TRUE(cover.save(scratchPath("cover.png")));
        return fixture.courseware()
            .resourceManager()
            ->add(scratchPath("cover.png"), ztc::ResourceLocation::Local)
            .id()
            .toStdString();
    }

    // Declared before the fixture, so that the engine runs before the items are built and is shut
    // down after they are gone: members are destroyed in reverse order.
    EngineOn engine;
    SceneFixture fixture{media};
};

} // namespace

TEST_F(MediaItemsTest, AnAudioBarBecomesASquareIconAndBack)
{
    Element& audio = fixture.element(kAudio);
    auto& model = static_cast<ztc::ElementAudio&>(*audio.model());
    AudioPlayerWidget& player = *fixture.itemAs<ElementAudioItem>(kAudio).playerWidget();
    EXPECT_FALSE(audio.isHorizontallyResizable());
    EXPECT_EQ(player.contentsMargins(), QMargins(8, 5, 24, 5));

    // The mode's step gives the element its size; the item follows both.
    model.SetModeType(ztc::AudioModeType::Compact);
    audio.notifyChanged(element_change::AudioPlayMode);
    EXPECT_EQ(audio.rect(), QRect(20, 20, 405, 60)) << "the item sized the element itself";
    audio.setSize(60, 60);
    EXPECT_EQ(fixture.itemAs<ElementAudioItem>(kAudio).rect(), QRectF(0, 0, 60, 60));
    EXPECT_TRUE(audio.isHorizontallyResizable());
    EXPECT_TRUE(audio.isSameRatio());
    EXPECT_TRUE(player.isCompactMode());
    EXPECT_EQ(player.contentsMargins(), QMargins());
    // Points are in the item's own coordinates: (30, 30) is the middle of the 60 x 60 icon, while
    // (3, 30) lies close to its left edge, outside the interactive part.
    EXPECT_TRUE(fixture.itemAs<ElementAudioItem>(kAudio).isInteractiveArea({30, 30}));
    EXPECT_FALSE(fixture.itemAs<ElementAudioItem>(kAudio).isInteractiveArea({3, 30}));

    model.SetModeType(ztc::AudioModeType::Standard);
    audio.notifyChanged(element_change::AudioPlayMode);
    audio.setSize(405, 60);
    EXPECT_FALSE(audio.isVerticallyResizable());
    audio.setSize(214, 60);
    // On a bar 214 wide the side margins are half of the 8 and 24 at 405, and those above and
    // below drop to 0.
    EXPECT_EQ(player.contentsMargins(), QMargins(4, 0, 12, 0));
}

TEST_F(MediaItemsTest, SavingWritesAProbedDurationAndKeepsAStoredOneForAMissingFile)
{
    giveMedium<ztc::ElementAudio>(kAudio, makeTone("tone.wav", {1.5}));
    AudioPlayerWidget& player = *fixture.itemAs<ElementAudioItem>(kAudio).playerWidget();
    // The length is measured while events run, so the save has to wait for it; a tone of 1.5
    // seconds then gives about 1500 ms.
    ASSERT_TRUE(spinUntil([&] { return player.duration() > 0; }));
    fixture.itemAs<ElementAudioItem>(kAudio).beginToSave();
    EXPECT_NEAR(static_cast<ztc::ElementAudio&>(*fixture.element(kAudio).model()).GetDuration(), 1500, 60);

    // A file that cannot be opened measures 0, which is not written over what the element had.
    auto& missing = static_cast<ztc::ElementAudio&>(*fixture.element(kMissingAudio).model());
    // Starting from -1 makes a wrongly written 0 visible.
    missing.SetDuration(-1);
    fixture.element(kMissingAudio).notifyChanged(int(element_change::ResourceReplaced));
    AudioPlayerWidget& silent = *fixture.itemAs<ElementAudioItem>(kMissingAudio).playerWidget();
    EXPECT_FALSE(silent.playButton()->isEnabled());
    fixture.itemAs<ElementAudioItem>(kMissingAudio).beginToSave();
    EXPECT_EQ(missing.GetDuration(), -1);
    fixture.itemAs<ElementAudioItem>(kAudioWithDuration).beginToSave();
    EXPECT_EQ(static_cast<ztc::ElementAudio&>(*fixture.element(kAudioWithDuration).model()).GetDuration(), 5000);
}

TEST_F(MediaItemsTest, ALockedAudioCannotPlay)
{
    giveMedium<ztc::ElementAudio>(kAudio, makeTone("tone.wav", {1.5}));
    AudioPlayerWidget& player = *fixture.itemAs<ElementAudioItem>(kAudio).playerWidget();
    // Checked before locking, so that the disabled button below can be put down to the lock.
    EXPECT_TRUE(player.playButton()->isEnabled());
    fixture.element(kAudio).setLocked(true);
    EXPECT_TRUE(player.isLocked());
    EXPECT_FALSE(player.playButton()->isEnabled());
    EXPECT_EQ(player.slider()->value(), 0);
}

TEST_F(MediaItemsTest, AVideoShowsItsFirstFrameOnTheCanvasAndSavesItAsCover)
{
    Element& video = fixture.element(kVideo);
    EXPECT_EQ(video.minimumSize(), QSizeF(120, 80)) << "no poster yet";
    giveMedium<ztc::ElementVideo>(kVideo, makeFlashAndBeepClip("clip.mp4", {1, 160, 120}));
    VideoPlayerWidget& player = *fixture.itemAs<ElementVideoItem>(kVideo).playerWidget();
    ASSERT_TRUE(spinUntil([&] { return !player.posterFrame().data.isEmpty(); }));
    EXPECT_EQ(fixture.itemAs<ElementVideoItem>(kVideo).resolution(), QSize(160, 120));

    video.setAspectRatio(2.0);
    fixture.itemAs<ElementVideoItem>(kVideo).updateMinimumSize();
    // The minimum is the smallest size of the given ratio that covers 120 x 80. At ratio 2 a width
    // of 120 would give a height of 60, so the height of 80 decides and the width becomes 160. At
    // ratio 1 a height of 80 would give a width of 80, so the width of 120 decides.
    EXPECT_EQ(video.minimumSize(), QSizeF(160, 80));
    video.setAspectRatio(1.0);
    fixture.itemAs<ElementVideoItem>(kVideo).updateMinimumSize();
    EXPECT_EQ(video.minimumSize(), QSizeF(120, 120));

    fixture.itemAs<ElementVideoItem>(kVideo).beginToSave();
    auto& model = static_cast<ztc::ElementVideo&>(*video.model());
    ASSERT_FALSE(model.GetSnapshot().empty());
    // The saved cover has the clip's own size, not the size of the element on the page.
    EXPECT_EQ(QImage(fixture.courseware().resourceLocalFileName(QString::fromStdString(model.GetSnapshot()))).size(),
              QSize(160, 120));
    EXPECT_NEAR(model.GetDuration(), 1000, 60);

    // A cover is the picture until playing starts, in the rendered scene as on the screen.
    model.SetSnapshot(redCover({160, 80}));
    // The snapshot was written straight into the model, so the item has to be told to read it.
    fixture.itemAs<ElementVideoItem>(kVideo).updateFromElement();
    const QImage page = keep(fixture.render(), "media_items");
    EXPECT_TRUE(isNear(page.pixelColor(660, 140), Qt::red));
    // The 2:1 cover fills the width of the 320 x 240 box as 320 x 160, which leaves bars of 40
    // above and below. The upper one spans y = 20 to 59.
    EXPECT_TRUE(isNear(page.pixelColor(660, 30), Qt::black)) << "the bars of a wider picture";
    EXPECT_TRUE(isNear(fixture.itemAs<ElementVideoItem>(kVideo).grab().toImage().pixelColor(160, 120), Qt::red));
}

TEST_F(MediaItemsTest, AVideoOfAKnownLengthWithoutACoverShowsItsFirstFrameToo)
{
    // As a video is once inserted: its length was measured on the way in.
    const Resource clip = fixture.courseware().resourceManager()->add(
        toQString(makeFlashAndBeepClip("clip.mp4", {1, 160, 120})), ztc::ResourceLocation::Local);
    auto& model = static_cast<ztc::ElementVideo&>(*fixture.element(kVideo).model());
    model.SetResId(clip.id().toStdString());
    // With the length known there is nothing left to measure, yet the clip still has to be opened
    // for its first frame.
    model.SetDuration(1000);
    fixture.itemAs<ElementVideoItem>(kVideo).updateFromElement();

    VideoPlayerWidget& player = *fixture.itemAs<ElementVideoItem>(kVideo).playerWidget();
    ASSERT_TRUE(spinUntil([&] { return !player.posterFrame().data.isEmpty(); }));
    EXPECT_EQ(player.posterFrame().size, QSize(160, 120));
    EXPECT_EQ(player.lastFrame().size, QSize(160, 120)) << "on the canvas";
    fixture.itemAs<ElementVideoItem>(kVideo).beginToSave();
    EXPECT_FALSE(model.GetSnapshot().empty()) << "saved with a cover";
}

// A video without a cover shows black until its first frame comes: a picture of the page waits for it, and for no
// longer than the medium takes to give none.
TEST_F(MediaItemsTest, AVideoWithoutACoverIsLoadingUntilItsFirstFrameComesOrCannot)
{
    auto& item = fixture.itemAs<ElementVideoItem>(kVideo);
    EXPECT_FALSE(item.isLoading()) << "no medium";
    // The spy is in place before the first medium, so that no signal is missed; it is cleared
    // after each round to count one wait at a time.
    QSignalSpy settled(&item, &ElementItem::urlLoadFinished);
    const Resource clip = fixture.courseware().resourceManager()->add(
        toQString(makeFlashAndBeepClip("clip.mp4", {1, 160, 120})), ztc::ResourceLocation::Local);
    auto& model = static_cast<ztc::ElementVideo&>(*fixture.element(kVideo).model());
    // The wait has to end in the same way whether the length is stored or, at -1, still unknown.
    for (const qint64 duration : {qint64(1000), qint64(-1)}) {
        model.SetResId(clip.id().toStdString());
        model.SetDuration(duration);
        // Without a snapshot the item has to wait for a frame; with one it is not loading, as the
        // end of this test shows.
        model.SetSnapshot({});
        item.updateFromElement();
        EXPECT_TRUE(item.isLoading()) << duration;
        ASSERT_TRUE(spinUntil([&] { return !item.isLoading(); })) << duration;
        EXPECT_FALSE(item.playerWidget()->posterFrame().data.isEmpty()) << duration;
        EXPECT_EQ(settled.count(), 1) << duration;
        settled.clear();
    }

    // A picture of the clip still on its way to the widget as the medium changes, as one of the last probe's can be
    // on a busy machine, is no picture of the next medium.
    auto* surface = item.playerWidget()->findChild<ztcm::MediaVideoSurface*>();
    ASSERT_NE(surface, nullptr);
    QImage late(160, 120, QImage::Format_RGB32);
    late.fill(Qt::green);
    // deliver() gets bare bytes, so the size has to be set first. The test does not spin the event
    // loop again until the medium has changed, which is what makes this green picture a late one.
    surface->sink()->setFrameSize(late.size());
    surface->sink()->deliver(late.constBits(), int(late.sizeInBytes()));

    // A file that is no video gives no frame; the wait ends all the same.
    QFile broken(scratchPath("broken.mp4"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a video");
    // Closed so that the text is on disk before the file is added as a resource.
    broken.close();
    const Resource brokenResource =
        fixture.courseware().resourceManager()->add(broken.fileName(), ztc::ResourceLocation::Local);
    model.SetResId(brokenResource.id().toStdString());
    model.SetDuration(1000);
    item.updateFromElement();
    EXPECT_TRUE(item.isLoading());
    ASSERT_TRUE(spinUntil([&] { return !item.isLoading(); }));
    // This covers two things: the broken file gave no frame, and the late green picture was not
    // taken for one.
    EXPECT_TRUE(item.playerWidget()->posterFrame().data.isEmpty());
    EXPECT_EQ(settled.count(), 1);

    // A cover is shown at once.
    model.SetResId(clip.id().toStdString());
    model.SetSnapshot(redCover({160, 120}));
    item.updateFromElement();
    EXPECT_FALSE(item.isLoading());
}

TEST_F(MediaItemsTest, AWordpadInsetsItsFillByItsBorder)
{
    const QImage page = fixture.render();
    // The box starts at x = 20 with a border of 5, so columns 20 to 24 are blue and the red fill
    // starts at 25. Row 400 is halfway down.
    EXPECT_TRUE(isNear(page.pixelColor(22, 400), Qt::blue));
    EXPECT_TRUE(isNear(page.pixelColor(27, 400), Qt::red));
    EXPECT_TRUE(isNear(page.pixelColor(301, 400), Qt::green)) << "no border: the fill takes the whole rectangle";
    EXPECT_FALSE(fixture.itemAs<ElementWordpadItem>(kWordpad).isInteractiveArea({100, 100}));
    EXPECT_EQ(fixture.element(kWordpad).minimumSize(), QSizeF(100, 100));
}

// The canvas draws antialiased, as the player does: a border of an odd width there keeps to the whole pixels inside
// the box, as the player draws it, with no seam before the fill.
TEST_F(MediaItemsTest, AWordpadsBorderKeepsToWholePixelsInsideItsBoxOnTheCanvas)
{
    // The colours below are compared exactly. A stroke 5 wide fills columns 20 to 24 when it runs
    // along x = 22.5; along a whole number it would half cover a column on either side, and
    // antialiasing would blend those.
    const QImage page = fixture.render(1.0, 0, QPainter::Antialiasing);
    // Columns 10 and 230 lie beside the elements in this row, so they give the colour of the bare
    // page.
    EXPECT_EQ(page.pixelColor(19, 400), page.pixelColor(10, 400)) << "outside the box";
    EXPECT_EQ(page.pixelColor(20, 400), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(24, 400), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(25, 400), QColor(Qt::red));
    // The box ends at 20 + 200 = 220, so 219 is the last column of the border.
    EXPECT_EQ(page.pixelColor(219, 400), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(220, 400), page.pixelColor(230, 400)) << "outside the box";
}
