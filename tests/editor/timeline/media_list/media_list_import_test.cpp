/*
 * Runs real sound and video files, generated for each test, through the media list: import,
 * refusal, pictures, preview, the video popup and saving a cut. Answers to modal dialogs are set
 * up before the call that opens them, because that call does not return until the dialog is
 * closed. Results that arrive later are awaited with spinUntil, and drainEvents runs what is
 * pending before the items or an unchanged library are checked.
 */
#include "tests/editor/timeline/media_list/media_list_fixture.h"

#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/user_settings.h"
#include "editor/widgets/dialogs/task_time_dialog.h"
#include "tests/editor/timeline/support/kept_warning.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

using media_list_test::MediaList;

namespace {

QString made(const std::filesystem::path& path)
{
    return test_support::toQString(path);
}

QString tone(const std::string& name)
{
    return made(test_support::makeTone(name, {1.0}));
}

// The default of 25 frames per second is within the import limit of 30; a test passes a higher
// rate to be refused.
QString clip(const std::string& name, int framesPerSecond = 25)
{
    test_support::Clip clip;
    clip.seconds = 1;
    clip.framesPerSecond = framesPerSecond;
    return made(test_support::makeFlashAndBeepClip(name, clip));
}

} // namespace

TEST(MediaResourceListImport, ChosenFilesLandTogetherInTheirOrderAndUndoTakesExactlyThem)
{
    MediaList list({"A", "B"});
    // Ten characters over the 40 that an entry's name may have, so the import has to cut it.
    const std::string longName(50, 'x');
    const QStringList files{tone("third.mp3"), clip("first.mp4"), tone(longName + ".wav")};
    test_support::ModalAnswers answers;
    QString warning;
    test_support::keepWarning(answers, warning);
    list.view->importFiles(files);
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    // The import finishes after importFiles() has returned; five is the two entries from the start
    // plus the three files.
    ASSERT_TRUE(test_support::spinUntil([&] { return list.library().count() == 5; }));
    const QString cut = QString::fromStdString(longName.substr(0, 40));
    // With nothing selected the files go to the front, in the order they were chosen, sounds and
    // videos mixed. Names lose their extension.
    EXPECT_EQ(list.libraryNames(), QStringList({"third", "first", cut, "A", "B"}));
    EXPECT_EQ(list.library().at(0).type(), ztc::MediaType::Audio);
    EXPECT_EQ(list.library().at(1).type(), ztc::MediaType::Video);
    for (int i = 0; i < 3; ++i) {
        const MediaResource entry = list.library().at(i);
        // The length of an encoded file can differ a little from the second asked for, so 900 to
        // 1100 ms pass.
        EXPECT_NEAR(double(entry.endTime()), 1000, 100) << i;
        // The entry covers its whole file: nothing is left behind its end to extend it into.
        EXPECT_EQ(entry.maxEndTime(), entry.endTime());
        EXPECT_TRUE(QFile::exists(list.document.courseware().resourceLocalFileName(entry.refResId()))) << i;
    }
    test_support::drainEvents();
    EXPECT_EQ(list.itemNames(), list.libraryNames());
    EXPECT_EQ(list.document.stack().count(), 1);
    list.document.stack().undo();
    EXPECT_EQ(list.libraryNames(), QStringList({"A", "B"}));
}

TEST(MediaResourceListImport, OneRefusedFileStopsTheWholeImport)
{
    const QString good = tone("good.mp3");
    // The name ends like a sound file but the content is text, so the refusal has to come from
    // opening the file, not from its extension.
    QFile junk(made(test_support::scratchDir() / "junk.mp3"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a sound at all");
    junk.close();
    struct Case
    {
        QStringList files;
        QString warning;
    };
    // In both cases good files stand before the refused one, so an import that added files one by
    // one would leave some of them in the library.
    const Case cases[] = {
        {{good, clip("fast.mp4", 31)},
         "The video's frame rate (31 frames per second) is too high to import. It must be 30 or less."},
        {{good, tone("also.mp3"), junk.fileName()}, "junk.mp3 can't be opened, so it can't be imported."},
    };
    // Both cases share the list, since a refused import must leave the library and the undo stack
    // as they were.
    MediaList list({"A"});
    for (const Case& c : cases) {
        test_support::ModalAnswers answers;
        QString warning;
        test_support::keepWarning(answers, warning);
        list.view->importFiles(c.files);
        EXPECT_TRUE(answers.allAnswered());
        EXPECT_EQ(warning, c.warning);
        test_support::drainEvents();
        EXPECT_EQ(list.libraryNames(), QStringList({"A"}));
        EXPECT_EQ(list.document.stack().count(), 0);
    }
}

TEST(MediaResourceListImport, AVideoShowsItsPictureOnceItIsSeenAndASoundTheMusicPicture)
{
    // The empty list is passed on purpose: without an argument the fixture would add "A", "B" and
    // "C".
    MediaList list(QStringList{});
    ResourceManager& resources = *list.document.courseware().resourceManager();
    const QString video = resources.add(clip("seen.mp4"), ztc::ResourceLocation::Local).id();
    const QString sound = resources.add(tone("heard.mp3"), ztc::ResourceLocation::Local).id();
    list.addEntry(QStringLiteral("Seen"), ztc::MediaType::Video, video);
    list.addEntry(QStringLiteral("Heard"), ztc::MediaType::Audio, sound);
    ASSERT_TRUE(test_support::spinUntil([&] { return !list.item(0).grabbedPicture().isNull(); }));
    // At the full width of 40 the height is 40 * 9 / 16 = 22.5, cut to 22; filling the height of
    // 26 would need a width of 46.
    EXPECT_EQ(list.item(0).grabbedPicture().size(), QSize(40, 22)); // 16:9, fitted into 40 x 26
    // Equal cache keys mean that the label shows this very pixmap, not merely one of the same
    // size.
    EXPECT_EQ(list.item(0).snapshotLabel()->pixmap(Qt::ReturnByValue).cacheKey(),
              list.item(0).grabbedPicture().cacheKey());
    EXPECT_EQ(list.item(1).snapshotLabel()->pixmap(Qt::ReturnByValue).size(), QSize(40, 26));
    test_support::grab(*list.view, QStringLiteral("media_list"));
}

TEST(MediaResourceListImport, OnePreviewPlaysAtATime)
{
    MediaList list(QStringList{});
    ResourceManager& resources = *list.document.courseware().resourceManager();
    list.addEntry(QStringLiteral("One"), ztc::MediaType::Audio,
                  resources.add(tone("one.mp3"), ztc::ResourceLocation::Local).id());
    list.addEntry(QStringLiteral("Two"), ztc::MediaType::Audio,
                  resources.add(tone("two.mp3"), ztc::ResourceLocation::Local).id());
    QPushButton* first = list.item(0).playButton();
    first->click();
    EXPECT_EQ(list.view->currentIndex(), 0);
    EXPECT_TRUE(list.item(0).snapshotLabel()->movie());
    // Starting the second preview has to stop the first without a click on its button: the button
    // pops up and its label loses the movie.
    list.item(1).playButton()->click();
    EXPECT_EQ(list.view->currentIndex(), 1);
    EXPECT_FALSE(first->isChecked());
    EXPECT_FALSE(list.item(0).snapshotLabel()->movie());
    EXPECT_TRUE(list.item(1).snapshotLabel()->movie());
    // The end of the sound stops the preview.
    ASSERT_TRUE(test_support::spinUntil([&] { return !list.item(1).playButton()->isChecked(); }));
    EXPECT_FALSE(list.item(1).snapshotLabel()->movie());
}

TEST(MediaResourceListImport, TheVideoPopupTakesTheCoursewaresShape)
{
    struct Case
    {
        AspectRatioMode mode;
        QSize popup;
        QSize video;
    };
    // The video is 192 wide in both shapes: 192 * 9 / 16 = 108 for wide, 192 * 16 / 9 = 341 for
    // portrait. The popup adds 12 to the width and 16 to the height, which gives 204 x 124 and 204
    // x 357.
    for (const Case& c : {Case{AspectRatioMode::Wide, {204, 124}, {192, 108}},
                          Case{AspectRatioMode::Portrait, {204, 357}, {192, 341}}}) {
        MediaList list({"A"});
        list.document.courseware().setAspectRatioMode(c.mode);
        list.view->showVideoWidget(0);
        ASSERT_TRUE(list.view->videoPopup());
        EXPECT_EQ(list.view->videoPopup()->size(), c.popup);
        auto* video = list.view->videoPopup()->findChild<ztcp::VideoWidget*>();
        ASSERT_TRUE(video);
        EXPECT_EQ(video->size(), c.video);
        // Right above the item, 5 pixels further left.
        const QPoint item = list.item(0).mapToGlobal(list.item(0).contentsRect().topLeft());
        const QRect popup(list.view->videoPopup()->mapToGlobal(QPoint()), c.popup);
        // QRect::bottomLeft() lies on the popup's last pixel row, so one pixel further down is the
        // first row of the item.
        EXPECT_EQ(popup.bottomLeft() + QPoint(5, 1), item);
    }
}

TEST(MediaResourceListImport, SavesAnEntrysCutAsAFileThatPlays)
{
    MediaList list(QStringList{});
    ResourceManager& resources = *list.document.courseware().resourceManager();
    test_support::Clip source;
    source.seconds = 2;
    const QString video =
        resources.add(made(test_support::makeFlashAndBeepClip("source.mp4", source)), ztc::ResourceLocation::Local)
            .id();
    ztc::MediaResource cut = builder::Slice(video.toStdString(), 500, 1500, ztc::MediaType::Video);
    cut.genRes.clear();
    // The source lasts 2000 ms, while the entry uses 500 to 1500 of it; the saved file must hold
    // just that second.
    cut.maxEndTime = 2000;
    cut.name = "Cut";
    list.library().add(cut);

    const QString target = made(test_support::scratchDir() / "saved.mp4");
    test_support::ModalAnswers answers;
    answers.answerDialog([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        // A fatal assertion would return without a value, which this lambda cannot do, so the
        // pointer is checked again below.
        EXPECT_TRUE(files);
        if (files) {
            EXPECT_EQ(files->windowTitle(), QStringLiteral("Save Media As"));
            test_support::choosePath(*files, target);
            // QFileDialog declares accept() protected; through the base class it is public and
            // still reaches the override.
            static_cast<QDialog*>(files)->accept();
        }
        return nullptr;
    });
    list.view->saveAs(&list.item(0));
    EXPECT_TRUE(answers.allAnswered());
    // The file can exist while it is still being written, so the wait also asks for the progress
    // dialog to be gone before the length is read.
    ASSERT_TRUE(
        test_support::spinUntil([&] { return QFileInfo::exists(target) && !list.view->findChild<TaskTimeDialog*>(); }));
    EXPECT_NEAR(test_support::probeSeconds(test_support::scratchDir() / "saved.mp4"), 1.0, 0.15);
    EXPECT_EQ(UserSettings::instance()->previousDir, test_support::toQString(test_support::scratchDir()));
}
