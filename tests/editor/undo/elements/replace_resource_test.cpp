/*
 * Checks the steps that swap the file behind a picture, sound or video, from a file on disk to the
 * resource id stored in the element and back. The fixture gives a picture the record "before"; the
 * tests write real files into the scratch folder, push a replacement and compare the id, the size,
 * the stored length and cover, the change notices and the modified flags. The ids must survive
 * undo and redo even when Clean() has dropped a record in between, because the elements refer to
 * their resources by id.
 */
#include "editor/document/resources/resource_manager.h"
#include "editor/undo/elements/replace_image_resource_command.h"
#include "editor/undo/elements/replace_media_resource_command.h"
#include "model/elements/element_audio.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_video.h"
#include "model/resource_manager.h"
#include "tests/editor/undo/elements/element_page.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/probed_media_facts.h"

#include <QImage>

namespace {

// The format is given to save() by name, so the content is PNG whatever suffix the name has. A
// failed write is reported as a test failure, but the path is still returned.
QString pictureFile(const QString& name, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = test_support::scratchPath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

struct Replacing : undo_test::ElementPage
{
    Replacing()
    {
        // The 10 comes back as the record's size, by which a later test tells that undo restored
        // this record and not an empty one with the same id.
        records.Add("before", "png", "before", {}, 10, {}, "image", ztc::ResourceLocation::Local);
        picture = add("image");
        picture->setRect(100, 100, 200, 100);
        picture->model()->As<ztc::ElementPic>()->SetResId("before");
        picture->model()->As<ztc::ElementPic>()->SetOriginResId("before");
        settle();
    }

    const std::string& resourceOf(const Element& element) const
    {
        return element.model()->As<ztc::ElementPic>()->GetResId();
    }

    // Initialised before the constructor body runs, though written below it, so the body can
    // already add to the records.
    ztc::ResourceManager& records = *courseware.resourceManager()->model();
    Element* picture = nullptr;
};

/// The media files are read as the editor's media engine reads them.
struct ReplacingMedia : Replacing
{
    static QString film(const test_support::Clip& clip)
    {
        return test_support::toQString(
            test_support::makeFlashAndBeepClip(test_support::scratchPath("film.mp4").toStdString(), clip));
    }
    static QString tone()
    {
        return test_support::toQString(test_support::makeTone(test_support::scratchPath("tone.wav").toStdString()));
    }

    const test_support::ProbedMediaFacts media;
};

} // namespace

TEST_F(Replacing, AnAdjustedPictureFitsIntoTheFrameCentred)
{
    stack.push(new undo_cmds::ReplaceImageResourceCommand(*picture, pictureFile("square.png", {400, 400}), true));
    // 400 x 400 scaled into the 200 x 100 frame gives 100 x 100, and the 100 left over in width is
    // split evenly: x = 100 + 50.
    EXPECT_EQ(picture->rect(), QRect(150, 100, 100, 100));
    EXPECT_DOUBLE_EQ(picture->aspectRatio(), 1.0);
    EXPECT_NE(resourceOf(*picture), "before");
    EXPECT_TRUE(records.Contains(resourceOf(*picture)));
    EXPECT_EQ(kindsOf(picture).first(), element_change::ResourceReplaced);
    EXPECT_TRUE(page->isModified());

    stack.undo();
    EXPECT_EQ(picture->rect(), QRect(100, 100, 200, 100));
    EXPECT_EQ(resourceOf(*picture), "before");
    EXPECT_EQ(picture->model()->As<ztc::ElementPic>()->GetOriginResId(), "before");
    EXPECT_FALSE(page->isModified());
}

TEST_F(Replacing, APictureTooLargeForTheCoursewareShrinksToIt)
{
    stack.push(new undo_cmds::ReplaceImageResourceCommand(*picture, pictureFile("wide.png", {3000, 1000}), false));
    // The width is the tighter bound: 1000 * 1280 / 3000 = 426.67, cut to 426. The tall picture
    // below is bound by its height, 720 / 1440 = 0.5, which gives 250 x 720.
    EXPECT_EQ(QSize(picture->width(), picture->height()), QSize(1280, 426));
    stack.push(new undo_cmds::ReplaceImageResourceCommand(*picture, pictureFile("tall.png", {500, 1440}), false));
    EXPECT_EQ(QSize(picture->width(), picture->height()), QSize(250, 720));
}

TEST_F(Replacing, UndoAfterASaveDroppedTheOldRecordKeepsTheOldId)
{
    const QString file = pictureFile("new.png", {40, 20});
    stack.push(new undo_cmds::ReplaceImageResourceCommand(*picture, file, false));
    const std::string replaced = resourceOf(*picture);
    // The picture now uses the new id, so nothing holds "before" and Clean() drops it; undo has to
    // add the record back from what the step kept.
    records.Clean(nullptr, false);
    ASSERT_FALSE(records.Contains("before"));

    stack.undo();
    EXPECT_EQ(resourceOf(*picture), "before");
    EXPECT_EQ(records.GetById("before")->size, 10);

    // The same the other way round: the new record is unused after the undo, and redo must bring
    // it back under the id it had at first.
    records.Clean(nullptr, false);
    stack.redo();
    EXPECT_EQ(resourceOf(*picture), replaced);
    EXPECT_TRUE(records.Contains(replaced));
}

TEST_F(Replacing, AFileThatCannotBeTakenChangesNothing)
{
    // The path is never written, so the step is pushed but has nothing to take; it must not even
    // send a notice.
    stack.push(new undo_cmds::ReplaceImageResourceCommand(*picture, test_support::scratchPath("missing.png"), true));
    EXPECT_EQ(resourceOf(*picture), "before");
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(page->isModified());
}

TEST_F(ReplacingMedia, AnAudioElementWithoutResourceGetsNoneBackOnUndo)
{
    Element* audio = add("audio");
    audio->setModified(false);
    settle();

    stack.push(new undo_cmds::ReplaceAudioResourceCommand(*audio, tone()));
    const std::string taken = audio->model()->As<ztc::ElementAudio>()->GetResId();
    EXPECT_FALSE(taken.empty());
    EXPECT_TRUE(audio->isModified());
    stack.undo();
    EXPECT_EQ(audio->model()->As<ztc::ElementAudio>()->GetResId(), "");
    EXPECT_FALSE(audio->isModified());
    EXPECT_EQ(kindsOf(audio), QList<int>({element_change::ResourceReplaced, element_change::ResourceReplaced}));
    stack.redo();
    EXPECT_EQ(audio->model()->As<ztc::ElementAudio>()->GetResId(), taken);
}

TEST_F(ReplacingMedia, AVideoTakesItsProportionsAndAFileWithoutPictureKeepsTheSize)
{
    Element* video = add("video");
    video->setRect(0, 0, 400, 400);
    video->setAspectRatio(1.0);
    test_support::Clip clip;
    clip.seconds = 1;
    clip.width = 320;
    clip.height = 160;
    settle();

    stack.push(new undo_cmds::ReplaceVideoResourceCommand(*video, film(clip)));
    // The width stays and the height follows the clip: 320 : 160 is 2.0, so 400 wide becomes 200
    // high.
    EXPECT_EQ(QSize(video->width(), video->height()), QSize(400, 200));
    EXPECT_DOUBLE_EQ(video->aspectRatio(), 2.0);
    EXPECT_TRUE(kindsOf(video).contains(element_change::ResourceReplaced));

    changes.clear();
    stack.push(new undo_cmds::ReplaceVideoResourceCommand(*video, tone()));
    EXPECT_EQ(QSize(video->width(), video->height()), QSize(400, 200));
    EXPECT_DOUBLE_EQ(video->aspectRatio(), 2.0);
    EXPECT_EQ(kindsOf(video), QList<int>({element_change::ResourceReplaced}));

    stack.undo();
    stack.undo();
    EXPECT_EQ(video->model()->As<ztc::ElementVideo>()->GetResId(), "");
    // Undo takes back the resource here, not the size: it stays at 400 x 200 and does not return
    // to the 400 x 400 of the setup.
    EXPECT_EQ(QSize(video->width(), video->height()), QSize(400, 200));
}

// What an element stores of the file that it plays is the step's: the new file's length as it reads and no cover, and
// after the undo the length and cover that were stored, on whatever page is shown then.
TEST_F(ReplacingMedia, TheStepCarriesTheLengthAndTheCoverOfTheFile)
{
    records.Add("cover", "png", "cover", {}, 10, {}, "image", ztc::ResourceLocation::Local);
    Element* video = add("video");
    auto& model = *video->model()->As<ztc::ElementVideo>();
    model.SetDuration(9000);
    model.SetSnapshot("cover");
    Element* audio = add("audio");
    audio->model()->As<ztc::ElementAudio>()->SetDuration(7000);
    test_support::Clip clip;
    clip.seconds = 2;
    settle();

    stack.push(new undo_cmds::ReplaceVideoResourceCommand(*video, film(clip)));
    stack.push(new undo_cmds::ReplaceAudioResourceCommand(*audio, tone()));
    // Lengths are in milliseconds: two seconds of clip read as about 2000, with a margin of 100
    // because the length is read from an encoded file and need not be exact.
    EXPECT_NEAR(model.GetDuration(), 2000, 100);
    EXPECT_EQ(model.GetSnapshot(), "");
    EXPECT_GT(audio->model()->As<ztc::ElementAudio>()->GetDuration(), 0);
    EXPECT_NE(audio->model()->As<ztc::ElementAudio>()->GetDuration(), 7000);
    stack.undo();
    stack.undo();
    EXPECT_EQ(model.GetDuration(), 9000);
    EXPECT_EQ(model.GetSnapshot(), "cover");
    EXPECT_EQ(audio->model()->As<ztc::ElementAudio>()->GetDuration(), 7000);
    stack.redo();
    EXPECT_NEAR(model.GetDuration(), 2000, 100);
    EXPECT_EQ(model.GetSnapshot(), "");
}
