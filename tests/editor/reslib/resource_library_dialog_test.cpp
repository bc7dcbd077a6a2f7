/*
 * Runs ResourceLibraryDialog against a platform started for each test and checks pulling, pushing,
 * merging, importing and closing. The dialog takes no library argument: it works on
 * ResourceLibrary::instance_, which is the library made last, so a test creates its library before
 * the dialog and the other editor's library before its own. Work runs in the event loop, so a test
 * starts an action, waits until the dialog is idle and then looks at the library, the toasts and
 * the platform. A second editor is played by another library object with its own pull and push
 * tasks.
 */
#include "base/deployment.h"
#include "editor/document/resources/resource_library.h"
#include "editor/packaging/library/pull_resource_library_task.h"
#include "editor/packaging/library/push_resource_library_task.h"
#include "editor/reslib/resource_dir_widget.h"
#include "editor/reslib/resource_library_dialog.h"
#include "editor/reslib/resource_list_view.h"
#include "editor/reslib/resource_list_view_item.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "editor/widgets/text/line_edit.h"
#include "media/media_engine.h"
#include "model/libraries/resource_dir.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/reslib/reslib_fixture.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/editor/widgets/views/empty_notes.h"
#include "tests/support/ear.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace reslib_test;
using namespace test_support;

namespace {

// Files of exactly this size are still imported; one byte more leaves a file out.
constexpr qint64 kFiveMiB = 5 * 1024 * 1024;

QString libraryId()
{
    // Read from the settings at each call, so it follows the platform set by the fixture.
    return GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
}

/// The local platform with the editor's settings and transport naming it, and a signed-in editor of the shared
/// libraries whose folder is the shared resource folder.
class ResourceLibraryDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    ResourceLibraryDialogTest()
    {
        useLocalPlatform(platformProcess, transport);
        // Comes after useLocalPlatform, whose reset would replace the user again.
        UserSettings::instance()->editorUser = QString::number(kEditor);
        useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
    }
    ~ResourceLibraryDialogTest() override
    {
        // The transport is a member and dies after this body, so the singleton must let go of it
        // here.
        Transport::singleton = nullptr;
        ztcm::MediaEngine::uninit();
    }

    static std::unique_ptr<ResourceLibrary> newLibrary()
    {
        // The new library becomes ResourceLibrary::instance_. Making a second one takes that place
        // from the first.
        auto library = std::make_unique<ResourceLibrary>();
        library->setRootDir(GlobalSettings::resDir().absolutePath());
        library->setTempDir(GlobalSettings::tempDir().absolutePath());
        return library;
    }
    /// Shows the dialog, which pulls or reloads, and waits until it is idle.
    static void open(ResourceLibraryDialog& dialog)
    {
        // A fixed size keeps the screenshots comparable.
        dialog.resize(1200, 600);
        dialog.show();
        waitIdle(dialog);
    }
    static void waitIdle(ResourceLibraryDialog& dialog)
    {
        EXPECT_TRUE(spinUntil([&] { return !dialog.isBusy(); }));
        // Lets the events queued by the end of the work run, so toasts and views are up to date.
        drainEvents();
    }
    static QString menuText(ResourceLibraryDialog& dialog, int index)
    {
        // The texts are set when the menu is about to show; emitting the signal refreshes them
        // without opening a popup. The index must name an existing entry.
        emit dialog.toolMenu()->aboutToShow();
        return dialog.toolMenu()->actions().value(index)->text();
    }
    /// A new folder at the top of the tree, named as typed.
    static ztc::ResourceDir* newFolder(ResourceLibraryDialog& dialog, const QString& name)
    {
        ResourceDirWidget* dirs = dialog.dirWidget();
        // New makes a sub-folder of the current folder, and a tree that takes the focus makes its first row current.
        dirs->tree()->clearSelection();
        // Clearing the selection leaves the current item, so both are reset to get a top-level
        // folder.
        dirs->tree()->setCurrentItem(nullptr);
        dirs->create();
        auto* edit = dirs->tree()->findChild<LineEdit*>("name_edit");
        // A function that returns a value cannot use ASSERT, hence the expectation followed by the
        // early return.
        EXPECT_NE(edit, nullptr);
        if (!edit)
            return nullptr;
        edit->setText(name);
        emit edit->editingFinished();
        drainEvents();
        // Null if the typed name was not accepted, so callers that go on using the folder check
        // it.
        return ResourceLibrary::instance_->value()->GetDir().GetSub(name.toStdString());
    }
    /// Saves text as the library's newest version, as another editor would.
    void saveAsAnotherEditor(const QString& content)
    {
        // Saving needs the user's sign for the library. Without one, a pull is started just to
        // fetch it; it gets no library, so no test data changes.
        if (UserSettings::instance()->userSign(libraryId()).isEmpty()) {
            PullResourceLibraryTask signing(nullptr);
            signing.start();
            ASSERT_TRUE(spinUntil([&] { return !UserSettings::instance()->userSign(libraryId()).isEmpty(); }));
        }
        bool saved = false;
        // The save is sent from the reply to the kick, so the two requests reach the platform in
        // this order.
        transport.kickCoursewareEditor(libraryId(), {&transport, [&](const ztcb::Request&, const ztcb::Response&) {
                                                         transport.saveEditorCourseware(
                                                             libraryId(), content, "manual",
                                                             {&transport, [&](auto&, auto&) { saved = true; }});
                                                     }});
        ASSERT_TRUE(spinUntil([&] { return saved; }));
    }
    static void run(ztcb::Task* task)
    {
        bool ended = false;
        // Both ends finish the wait. A failure also fails the test and reports its code and
        // message, so callers need no check of their own.
        QObject::connect(task, &ztcb::Task::finished, [&] { ended = true; });
        QObject::connect(task, &ztcb::Task::failed, [&](int code, const QString& message) {
            ADD_FAILURE() << code << " " << message.toStdString();
            ended = true;
        });
        task->start();
        EXPECT_TRUE(spinUntil([&] { return ended; }));
    }

    /// The platform's own first user, who edits the shared libraries.
    static constexpr int kEditor = ztcb::Deployment::kLocalDefaultUserId;

    static ztcb::Deployment withEditor()
    {
        // Copies the current deployment and adds the editor to it. Static, because it runs while
        // the members are still being built.
        ztcb::Deployment deployment = ztcb::Deployment::current();
        deployment.libraryEditors.insert(kEditor);
        return deployment;
    }

    // Members are built from top to bottom and destroyed in reverse, so the transport goes before
    // the platform it talks to.
    RunningPlatform platformProcess;
    ztcb::ScopedDeployment deployment{withEditor()};
    Transport transport;
};

TEST_F(ResourceLibraryDialogTest, AnImportedFolderIsPushedAndAnotherEditorSeesItsTreeAndPictures)
{
    // Follows one library through import, push, a second opening with an empty cache and a third
    // with a full one.
    auto mine = newLibrary();
    auto dialog = std::make_unique<ResourceLibraryDialog>();
    dialog->resize(1200, 600);
    dialog->show();
    // Checked right after show(), before any event has run: the pull must have begun within it.
    EXPECT_TRUE(dialog->isBusy()) << "the pull covers the window";
    grab(*dialog, "reslib-dialog-pulling");
    waitIdle(*dialog);
    // The platform's first version holds an empty library: the dialog offers a first folder, current.
    EXPECT_EQ(mine->baseVersion, 1);
    ztc::ResourceDir& root = mine->value()->GetDir();
    // The dialog itself made this folder, because the pulled library had none.
    ASSERT_EQ(root.GetSubCount(), 1);
    EXPECT_EQ(root.GetSubAt(0)->GetName(), "Folder");
    EXPECT_EQ(dialog->listView()->dir(), root.GetSubAt(0));
    EXPECT_EQ(dialog->dirWidget()->tree()->selectedItems().size(), 1);
    grab(*dialog, "reslib-dialog-empty");
    EXPECT_EQ(shownNotes(*dialog), QStringList({"This folder is empty. Drop pictures, sounds or videos here, or "
                                                "right-click and choose Add Files."}));

    const QString disk = scratchPath("lesson");
    QDir().mkpath(disk + "/animals");
    writePicture(disk + "/sky.png", {400, 200}, kFiveMiB, Qt::blue);
    writePicture(disk + "/too_large.png", {40, 30}, kFiveMiB + 1);
    writePicture(disk + "/animals/cat.png", {100, 400}, -1, Qt::yellow);
    makeFlashAndBeepClip((disk + "/animals/run.mp4").toStdString(), {1});
    // A link from animals back to its parent; the zero sub-folders checked below show that it is
    // not walked.
    ASSERT_TRUE(QFile::link(disk, disk + "/animals/up"));
    dialog->importDir(root.GetSubAt(0), disk);
    waitIdle(*dialog);
    ztc::ResourceDir* animals = root.GetSubAt(0)->GetSub("animals");
    ASSERT_NE(animals, nullptr);
    EXPECT_EQ(animals->GetSubCount(), 0);
    // cat.png and run.mp4. sky.png goes into "Folder" itself, and too_large.png is left out for
    // its one extra byte.
    EXPECT_EQ(animals->GetFileCount(), 2);
    EXPECT_EQ(root.GetSubAt(0)->GetFileCount(), 1);
    // The list already shows the target folder, so it must pick up the new picture without being
    // set again.
    EXPECT_EQ(dialog->listView()->items().size(), 1);
    EXPECT_TRUE(mine->modified);
    dialog->dirWidget()->setCurrentDir(animals);
    drainEvents();
    grab(*dialog, "reslib-dialog-folders");

    // Not forced: the platform takes it because the library still rests on the newest version, 1,
    // and the result is version 2.
    dialog->push(false);
    waitIdle(*dialog);
    EXPECT_FALSE(mine->modified);
    EXPECT_EQ(mine->baseVersion, 2);
    // Covers the poster too, which is a resource of its own and must be uploaded like the rest.
    for (const ztc::Resource* resource : mine->value()->GetAll())
        EXPECT_FALSE(resource->url.empty()) << resource->id;
    // The folder set current before the push, written as names joined by backslashes from the root
    // down.
    const QString storedPath = "\\root\\Folder\\animals";
    EXPECT_EQ(UserSettings::instance()->resLibCurrentPath, storedPath);

    // A second editor with an empty cache opens the folder it was in and gets the pictures and the poster.
    QStringList ids;
    // The names are collected while the library exists; they are needed after it is gone.
    for (const ztc::Resource* resource : mine->value()->GetAll())
        ids << QString::fromStdString(resource->id + "." + resource->extension);
    // The dialog goes before the library it works on.
    dialog.reset();
    mine.reset();
    // With the local files removed, those found later must have come from the platform.
    for (const QString& name : ids)
        QFile::remove(GlobalSettings::resDir().absoluteFilePath(name));
    // The second opening must also fetch a sign of its own. The remembered folder path stays in
    // the settings and decides where it starts.
    UserSettings::instance()->setUserSign(libraryId(), {});
    auto theirs = newLibrary();
    auto second = std::make_unique<ResourceLibraryDialog>();
    open(*second);
    ztc::ResourceDir* pulled = theirs->dirByPath(storedPath);
    ASSERT_NE(pulled, nullptr);
    EXPECT_EQ(second->listView()->dir(), pulled);
    ASSERT_EQ(second->listView()->items().size(), 2);
    for (const ztc::ResourceFile& file : pulled->GetFiles()) {
        // For a video the list needs the poster and not the clip, so the poster's file is the one
        // that must be there.
        const QString shown = QString::fromStdString(file.snapshot.empty() ? file.res : file.snapshot);
        EXPECT_TRUE(QFileInfo::exists(theirs->resourceLocalFileName(shown))) << shown.toStdString();
    }
    for (ResourceListViewItem* item : second->listView()->items()) {
        // Not every item has such a label; those that do must show a loaded picture.
        if (auto* picture = item->findChild<QLabel*>("img")) {
            EXPECT_FALSE(picture->pixmap(Qt::ReturnByValue).isNull()) << item->id().toStdString();
        }
    }
    grab(*second, "reslib-dialog-pulled");

    // A third opening finds every file and downloads nothing.
    second.reset();
    auto third = std::make_unique<ResourceLibraryDialog>();
    // Set back before the dialog is shown, while the files from the second opening stay on disk.
    theirs->baseVersion = 0;
    third->resize(1200, 600);
    third->show();
    // Waits for the two items and not for idle, then checks that the folder is ready.
    ASSERT_TRUE(spinUntil([&] { return third->listView()->items().size() == 2; }));
    EXPECT_TRUE(third->isDirReady(theirs->dirByPath(storedPath)));
}

TEST_F(ResourceLibraryDialogTest, APushOverAnotherEditorsIsRefusedOnceAndAMergeKeepsBoth)
{
    auto theirs = newLibrary(); // made first, so that the dialog works on mine
    auto mine = newLibrary();
    ResourceLibraryDialog dialog;
    open(dialog);
    // Both libraries now rest on version 1. The push below makes version 2, which mine knows
    // nothing of.
    PullResourceLibraryTask firstPull(theirs.get());
    run(&firstPull);
    theirs->value()->GetDir().AddSub("Theirs");
    run(new PushResourceLibraryTask(theirs.get(), false));

    newFolder(dialog, "Mine");
    // Refused, since mine still rests on version 1. The library keeps its changes and stays marked
    // as modified.
    dialog.push(false);
    waitIdle(dialog);
    EXPECT_TRUE(toasts(dialog).contains("The library could not be saved to the platform."));
    EXPECT_TRUE(mine->modified);
    // The number tells how far the platform is ahead: version 2 against 1 gives 1. After the merge
    // the number is gone.
    EXPECT_EQ(menuText(dialog, 0), "Merge with Platform's Copy(1)");
    EXPECT_EQ(menuText(dialog, 1), "Replace with Platform's Copy(1)");
    grab(dialog, "reslib-dialog-push-refused");

    // The merge brings in "Theirs", keeps "Mine" and moves the library on to the platform's
    // version, so the next push is accepted.
    dialog.merge();
    waitIdle(dialog);
    grab(dialog, "reslib-dialog-merged");
    EXPECT_TRUE(mine->value()->GetDir().ContainsSub("Theirs"));
    EXPECT_TRUE(mine->value()->GetDir().ContainsSub("Mine"));
    EXPECT_EQ(menuText(dialog, 0), "Merge with Platform's Copy");
    dialog.push(false);
    waitIdle(dialog);
    EXPECT_FALSE(mine->modified);
    EXPECT_TRUE(toasts(dialog).contains("The library is saved to the platform."));
    PullResourceLibraryTask secondPull(theirs.get());
    run(&secondPull);
    EXPECT_TRUE(theirs->value()->GetDir().ContainsSub("Theirs"));
    EXPECT_TRUE(theirs->value()->GetDir().ContainsSub("Mine"));

    // A forced push replaces what the platform has.
    theirs->value()->GetDir().AddSub("Later");
    run(new PushResourceLibraryTask(theirs.get(), false));
    // Changed directly in the model, which marks nothing, so the flag is set by hand.
    mine->value()->GetDir().RemoveSub("Theirs");
    mine->modified = true;
    // Forced, so the version is not held against it. "Later" is lost although this library never
    // saw it, and "Theirs" goes because it was removed here.
    dialog.push(true);
    waitIdle(dialog);
    PullResourceLibraryTask thirdPull(theirs.get());
    run(&thirdPull);
    EXPECT_FALSE(theirs->value()->GetDir().ContainsSub("Theirs"));
    EXPECT_FALSE(theirs->value()->GetDir().ContainsSub("Later"));
    EXPECT_TRUE(theirs->value()->GetDir().ContainsSub("Mine"));
}

TEST_F(ResourceLibraryDialogTest, ClosingWithChangesPushesAndClosesAndAFailedPushKeepsItOpen)
{
    auto mine = newLibrary();
    ResourceLibraryDialog dialog;
    open(dialog);
    newFolder(dialog, "Unsaved");
    // Another editor saves first: the push that closing starts is refused.
    saveAsAnotherEditor(mine->toXml());
    ModalAnswers answers;
    // Queued before close(), because the question is modal and close() would not return without an
    // answer.
    answers.answer(QMessageBox::Yes);
    dialog.close();
    waitIdle(dialog);
    EXPECT_TRUE(answers.allAnswered());
    // The refused push leaves the dialog open, so the user can still see the changes and try
    // again.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(toasts(dialog).contains("The library could not be saved to the platform."));

    // The second try goes through (the refusal taught the version), and the dialog closes.
    bool pushed = false;
    // Connected before closing, so the signal cannot be missed.
    QObject::connect(&dialog, &ResourceLibraryDialog::closePushFinished, [&] { pushed = true; });
    answers.answer(QMessageBox::Yes);
    dialog.close();
    ASSERT_TRUE(spinUntil([&] { return pushed; }));
    drainEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(mine->modified);
}

TEST_F(ResourceLibraryDialogTest, EscapeAsksAsClosingDoes)
{
    auto mine = newLibrary();
    ResourceLibraryDialog dialog;
    open(dialog);
    newFolder(dialog, "Unsaved");
    ModalAnswers answers;
    // No closes without an upload and leaves the library modified in memory.
    answers.answer(QMessageBox::No);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    drainEvents();
    EXPECT_TRUE(answers.allAnswered()) << "Escape must not pass the question to upload";
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(mine->modified) << "the changes stay for the next opening";
}

TEST_F(ResourceLibraryDialogTest, ARefusedSignUncoversTheDialogAndTheNextPullFetchesANewOne)
{
    auto mine = newLibrary();
    ResourceLibraryDialog dialog;
    open(dialog);
    ASSERT_FALSE(UserSettings::instance()->userSign(libraryId()).isEmpty());
    // Somebody who may not have a sign: the sign step fails, the frame goes and the toast tells.
    UserSettings::instance()->setUserSign(libraryId(), {});
    // This user is not among the deployment's library editors, so no sign is given out.
    UserSettings::instance()->editorUser = "2";
    dialog.merge();
    waitIdle(dialog);
    EXPECT_TRUE(toasts(dialog).contains("The platform's copy could not be merged."));
    EXPECT_TRUE(UserSettings::instance()->userSign(libraryId()).isEmpty());

    UserSettings::instance()->editorUser = QString::number(kEditor);
    // The pull with this text fails and clears it. It does not fetch a new sign by itself; that
    // happens in the next pull, which finds none stored.
    UserSettings::instance()->setUserSign(libraryId(), "not-a-sign-of-this-platform");
    dialog.pull();
    waitIdle(dialog);
    EXPECT_TRUE(UserSettings::instance()->userSign(libraryId()).isEmpty()) << "a refused sign is cleared";
    dialog.pull();
    waitIdle(dialog);
    EXPECT_FALSE(UserSettings::instance()->userSign(libraryId()).isEmpty());
}

TEST_F(ResourceLibraryDialogTest, StoredTextThatIsNoLibraryOrNamesFilesOutsideChangesNothingOutside)
{
    auto mine = newLibrary();
    ResourceLibraryDialog dialog;
    open(dialog);
    newFolder(dialog, "Kept");
    dialog.push(false);
    waitIdle(dialog);
    // Opening gave version 1 and the push made 2, the version that the failed pull below must
    // leave alone.
    ASSERT_EQ(mine->baseVersion, 2);

    saveAsAnotherEditor("<not a library");
    ModalAnswers answers;
    answers.answer(QMessageBox::Yes);
    dialog.pull();
    waitIdle(dialog);
    EXPECT_TRUE(toasts(dialog).contains("The platform's copy could not be loaded."));
    // The text was refused before anything was replaced: folders, version and the shown folder are
    // as they were.
    EXPECT_TRUE(mine->value()->GetDir().ContainsSub("Kept"));
    EXPECT_EQ(mine->baseVersion, 2);
    EXPECT_NE(dialog.dirWidget()->dir(), nullptr);

    // A library whose entries name "../x": nothing is fetched beside the resource folder.
    {
        // Making this library takes over ResourceLibrary::instance_, so the instance is set back
        // to mine before this one goes out of scope.
        ResourceLibrary hostile;
        // With its extension this id names "../x.png", a path beside the resource folder.
        ztc::Resource* outside = hostile.value()->Add("../x");
        outside->extension = "png";
        outside->url = "/local/res/x.png";
        outside->size = 10;
        hostile.value()->GetDir().AddSub("Odd")->AddFile("../x", "../x", {});
        ResourceLibrary::instance_ = mine.get();
        saveAsAnotherEditor(hostile.toXml());
    }
    // Makes the pull show "Odd", so the dialog has reason to ask for the files of its entry.
    UserSettings::instance()->resLibCurrentPath = "\\root\\Odd";
    mine->modified = false;
    dialog.pull();
    waitIdle(dialog);
    ztc::ResourceDir* odd = mine->dirByPath("\\root\\Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(dialog.listView()->dir(), odd);
    // The folder counts as ready although its entry has no file, so the dialog does not wait for
    // it forever.
    EXPECT_TRUE(dialog.isDirReady(odd));
    const QDir folder(mine->rootDir());
    EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath("../x.png")));
    // Nor may the name be shortened to "x.png" and stored inside.
    EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath("x.png")));
}

TEST_F(ResourceLibraryDialogTest, DeletingTheFolderOnShowShowsItsParent)
{
    auto mine = newLibrary();
    ResourceLibraryDialog dialog;
    open(dialog);
    ztc::ResourceDir* top = newFolder(dialog, "Top");
    ASSERT_NE(top, nullptr);
    // newFolder leaves Top selected but not current; being current is what makes the next folder
    // go inside it.
    dialog.dirWidget()->tree()->setCurrentItem(dialog.dirWidget()->itemOf(top)); // as a click on Top leaves it
    dialog.dirWidget()->create();                                                // inside Top, selected
    drainEvents();
    ztc::ResourceDir* inner = top->GetSubAt(0);
    ASSERT_NE(inner, nullptr);
    // The list follows the new folder at once, while its name editor is still open.
    EXPECT_EQ(dialog.listView()->dir(), inner);
    dialog.dirWidget()->del();
    // The list must move to the parent, because the folder it showed is destroyed.
    EXPECT_EQ(dialog.listView()->dir(), top);
    dialog.dirWidget()->del();
    ztc::ResourceDir& root = mine->value()->GetDir();
    EXPECT_EQ(dialog.listView()->dir(), &root) << "a top-level folder's parent is the root";
    drainEvents();
    // The library still holds the folder that showing it made: deleting it too leaves it without folders.
    ASSERT_EQ(root.GetSubCount(), 1);
    dialog.dirWidget()->tree()->setCurrentItem(dialog.dirWidget()->itemOf(root.GetSubAt(0)));
    dialog.dirWidget()->del();
    drainEvents();
    EXPECT_EQ(root.GetSubCount(), 0);
    // Two notes at once: the tree has no folders, and the list shows the empty root.
    EXPECT_EQ(shownNotes(dialog),
              QStringList({"There are no folders yet. Right-click here and choose New Folder.",
                           "This folder is empty. Drop pictures, sounds or videos here, or right-click and choose "
                           "Add Files."}));

    // Shown again with its changes, as after closing without pushing: the remembered root is no folder to start
    // from, so the new first folder is current.
    ResourceLibraryDialog again;
    open(again);
    // Opening made a first folder again in the library that had none.
    ASSERT_EQ(root.GetSubCount(), 1);
    EXPECT_EQ(again.listView()->dir(), root.GetSubAt(0));
    EXPECT_EQ(again.dirWidget()->tree()->selectedItems().size(), 1);
    EXPECT_EQ(shownNotes(again), QStringList({"This folder is empty. Drop pictures, sounds or videos here, or "
                                              "right-click and choose Add Files."}));
}

TEST_F(ResourceLibraryDialogTest, WhileAnImportRunsTheKeysChangeNoFolder)
{
    auto mine = newLibrary();
    ResourceLibraryDialog dialog;
    open(dialog);
    ztc::ResourceDir* target = newFolder(dialog, "Target");
    ASSERT_NE(target, nullptr);
    dialog.dirWidget()->setCurrentDir(target);
    dialog.activateWindow();
    // The window must be active for the focus check after the import to mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.dirWidget()->tree()->setFocus();
    const QString disk = scratchPath("lesson");
    QDir().mkpath(disk);
    writePicture(disk + "/sky.png", {400, 200}, -1, Qt::blue);
    makeFlashAndBeepClip((disk + "/run.mp4").toStdString(), {1});

    dialog.importDir(target, disk);
    // importDir returns while the task is still running, which gives the keys below something to
    // disturb.
    ASSERT_TRUE(dialog.isBusy());
    // The keys of the tree, pressed while the import writes into the selected folder.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Delete, Qt::NoModifier},
                                         {Qt::Key_N, Qt::ControlModifier},
                                         {Qt::Key_F2, Qt::NoModifier},
                                         {Qt::Key_Return, Qt::NoModifier}})
        QTest::keyClick(dialog.dirWidget()->tree(), key, modifiers);
    waitIdle(dialog);
    // Compared by address and asserted, because the next lines read through the pointer, which
    // would dangle had the folder been deleted.
    ASSERT_EQ(mine->value()->GetDir().GetSub("Target"), target) << "Delete took the folder that the import fills";
    EXPECT_EQ(target->GetSubCount(), 0);
    // sky.png and run.mp4: the import finished in full despite the keys.
    EXPECT_EQ(target->GetFileCount(), 2);
    EXPECT_EQ(dialog.dirWidget()->tree()->findChild<LineEdit*>("name_edit"), nullptr);
    EXPECT_TRUE(dialog.dirWidget()->tree()->hasFocus()) << "the keys go back to the tree";

    // Idle again, the same keys act.
    QTest::keyClick(dialog.dirWidget()->tree(), Qt::Key_Delete);
    // Shows that the keys were held back by the import and not by a missing selection or focus.
    EXPECT_EQ(mine->value()->GetDir().GetSub("Target"), nullptr);
}

TEST_F(ResourceLibraryDialogTest, AnImportOnAFullDiskSaysThatFilesWereLeftOut)
{
    auto mine = newLibrary();
    ResourceLibraryDialog dialog;
    open(dialog);
    ztc::ResourceDir* target = newFolder(dialog, "Target");
    ASSERT_NE(target, nullptr);
    const QString disk = scratchPath("lesson");
    QDir().mkpath(disk);
    writePicture(disk + "/sky.png", {400, 200}, 64 * 1024, Qt::blue);
    {
        // Starts after the source picture is written and lasts until the dialog is idle, because
        // the files are stored while the event loop runs.
        const FileSizeLimit fullDisk(16);
        dialog.importDir(target, disk);
        waitIdle(dialog);
    }
    EXPECT_EQ(target->GetFileCount(), 0);
    // Compares the whole list, so the import shows this one toast and no message of success beside
    // it.
    EXPECT_EQ(toasts(dialog), QStringList{"Some files could not be stored and were left out of the library."});
    grab(dialog, "reslib-dialog-import-full-disk");
}

TEST_F(ResourceLibraryDialogTest, AUserWithoutTheRightCannotPush)
{
    // Replaces the editor that the fixture set, before the dialog exists. Pulling still works for
    // this user.
    UserSettings::instance()->editorUser = QStringLiteral("-1");
    auto mine = newLibrary();
    ResourceLibraryDialog dialog;
    open(dialog);
    // The entries are enabled or disabled when the menu is about to show, so the signal comes
    // first.
    emit dialog.toolMenu()->aboutToShow();
    EXPECT_FALSE(dialog.toolMenu()->actions().at(3)->isEnabled());
    EXPECT_FALSE(dialog.toolMenu()->actions().at(4)->isEnabled());
    // Set by hand, so a lack of changes cannot be the reason that nothing is pushed.
    mine->modified = true;
    dialog.push(false);
    // Checked right after the call: no work may have been started at all.
    EXPECT_FALSE(dialog.isBusy());
    // Closing offers no upload.
    ModalAnswers answers;
    // Prepared so that an unwanted question would be answered and listed in titles() instead of
    // blocking the test; the empty list proves that none came.
    answers.answer(QMessageBox::Yes);
    dialog.close();
    drainEvents();
    EXPECT_TRUE(answers.titles().isEmpty());
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
