/*
 * Plays audio and video clips on a page and checks how they pause or resume the story and which
 * events they raise. Media files are generated and added to the course as resources before open().
 * The story must be playing before a clip starts, or its being paused would prove nothing.
 * Playback runs on its own time, so the checks poll until an event or a colour appears.
 */
#include "media/video_frame.h"
#include "player/scene/items/video_surface_element_item.h"
#include "tests/player/support/page_test.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"

using namespace ztcp;
using test_support::spinUntil;

namespace {

class ClipItems : public player_test::PageTest
{
protected:
    using Events = std::vector<Raised>;

    std::string addMedia(const std::filesystem::path& file)
    {
        // substr(1) drops the dot, ".mp3" giving "mp3"; a file without an extension would make it
        // throw.
        return course.addResource(file.stem(), file.extension().string().substr(1),
                                  QByteArray::fromStdString(test_support::readFile(file)));
    }

    ztc::ElementAudio& addAudio(double seconds)
    {
        auto& audio = course.add<ztc::ElementAudio>(page, {100, 100, 300, 48});
        audio.SetResId(addMedia(test_support::makeTone("tone.mp3", {seconds})));
        // Seconds become milliseconds: 120 gives 120000.
        audio.SetDuration(seconds * 1000);
        return audio;
    }

    // A failed assertion leaves only this function; the calling test goes on.
    void playStory()
    {
        player->play();
        ASSERT_TRUE(spinUntil([&] { return player->isPlaying(); }));
    }

    bool awaits(EventType type, const ztc::Element& element)
    {
        return spinUntil([&] { return hasRaised(type, element); });
    }

    ztc::Page& page = course.addPage(600'000);
};

TEST_F(ClipItems, AnAudioClipPausesTheStoryAndStopsWhenHidden)
{
    const auto& audio = addAudio(120);
    const int id = audio.GetId();
    open();
    playStory();

    click({128, 124});
    ASSERT_TRUE(awaits(EventType::MediaPlay, audio));
    EXPECT_FALSE(player->isPlaying());
    click({128, 124});
    EXPECT_EQ(takeEvents(),
              (Events{{EventType::AudioBegan, id}, {EventType::MediaPlay, id}, {EventType::MediaPause, id}}));

    // takeEvents() has emptied the list, so the wait below can only end with a new MediaPlay.
    itemOf(audio)->play();
    ASSERT_TRUE(awaits(EventType::MediaPlay, audio));
    itemOf(audio)->hide();
    EXPECT_FALSE(itemOf(audio)->isPlaying());
}

TEST_F(ClipItems, TheEndOfAClipIsNoPauseAndLeavesTheStoryPaused)
{
    const auto& audio = addAudio(1);
    open();
    playStory();

    itemOf(audio)->play();
    ASSERT_TRUE(awaits(EventType::MediaStop, audio));
    EXPECT_FALSE(hasRaised(EventType::MediaPause, audio));
    // Unlike the video below, which has auto flip set, the audio clip does not start the story
    // again.
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipItems, AVideoShowsItsCoverThenItsFramesAndFlipsOn)
{
    test_support::Clip clip;
    clip.seconds = 4;
    clip.color = "blue";
    auto& video = course.add<ztc::ElementVideo>(page, {100, 100, 320, 180});
    video.SetResId(addMedia(test_support::makeFlashAndBeepClip("clip.mp4", clip)));
    video.SetSnapshot(course.addPictureResource(Qt::red));
    video.SetAutoFlip(true);
    video.SetControlBarVisible(false);
    open();
    playStory();
    EXPECT_TRUE(shows({260, 130}, Qt::red));

    itemOf(video)->play();
    ASSERT_TRUE(awaits(EventType::VideoBegan, video));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(spinUntil([&] { return shows({260, 130}, Qt::blue); }));

    ASSERT_TRUE(awaits(EventType::MediaStop, video));
    EXPECT_TRUE(spinUntil([&] { return player->isPlaying(); }));
    EXPECT_FALSE(hasRaised(EventType::MediaPause, video));
}

TEST_F(ClipItems, AVideoSurfaceTakesFramesOnlyWhileItCanBeSeen)
{
    const auto& surface = course.add<ztc::ElementVideoSurface>(page, {100, 100, 200, 200});
    open();
    auto* item = itemOf<VideoSurfaceElementItem>(surface);
    const auto frame = [](const char* pixel) {
        // Four bytes per pixel times 16 gives the 64 bytes of a 4 by 4 picture.
        return ztcm::VideoFrame{ztcm::VideoFrame::Format::Rgba, QByteArray::fromHex(pixel).repeated(16), {4, 4}};
    };

    item->setVideoFrame(frame("ff0000ff"));
    // At this opacity a frame is dropped, not kept for later: once the item is opaque again, the
    // red one still shows.
    item->setOpacity(0.05);
    item->setVideoFrame(frame("0000ffff"));
    item->setOpacity(1);
    EXPECT_TRUE(shows({200, 200}, Qt::red));
}

} // namespace
