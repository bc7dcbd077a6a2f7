/*
 * Runs the effect library dialog against a local platform, from loading and editing to pushing,
 * merging and closing. Two users are played by two EffectLibrary objects: the dialog works on the
 * one constructed last, and the other is driven by bare pull and push tasks or replaced by a
 * direct save through the transport. Requests are asynchronous, so a test waits for the dialog to
 * be idle, or for a flag set in a callback, before it checks anything. Versions tie the steps
 * together: a push is accepted when it builds on the platform's newest version, and it then raises
 * baseVersion.
 */
#include "base/deployment.h"
#include "base/widgets/toast_label.h"
#include "editor/effects/library/effect_library.h"
#include "editor/effects/library/effect_library_platform.h"
#include "editor/effects/library/pull_effect_library_task.h"
#include "editor/effects/library/push_effect_library_task.h"
#include "editor/effects/library_dialog/composite_effect_edit.h"
#include "editor/effects/library_dialog/composite_effect_list_widget.h"
#include "editor/effects/library_dialog/composite_effect_tree_widget.h"
#include "editor/effects/library_dialog/effect_dir_widget.h"
#include "editor/effects/library_dialog/effect_library_dialog.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "editor/widgets/text/line_edit.h"
#include "model/effects/composite_effect.h"
#include "model/effects/effect.h"
#include "model/effects/effect_node.h"
#include "model/libraries/effect_dir.h"
#include "model/libraries/effect_library.h"
#include "tests/editor/effects/support/effects_platform.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/editor/widgets/views/empty_notes.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace test_support;
namespace platform = effect_library_platform;

namespace {

/// The local platform with the editor's settings and transport naming it, and a signed-in editor of the shared
/// libraries.
class EffectLibraryDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    // The members are complete before this body runs, so the process and the transport can be
    // joined here. The user is signed in before a test builds its dialog.
    EffectLibraryDialogTest()
    {
        effects_test::useLocalPlatform(platformProcess, transport);
        UserSettings::instance()->editorUser = QString::number(kEditor);
    }

    // Adds the test's user to a copy of the current deployment and keeps the editors already in
    // it. Nothing changes until the ScopedDeployment member installs the copy.
    static ztcb::Deployment withEditor()
    {
        ztcb::Deployment deployment = ztcb::Deployment::current();
        deployment.libraryEditors.insert(kEditor);
        return deployment;
    }
    // Runs before the members are destroyed, so the singleton never points at a transport that is
    // gone.
    ~EffectLibraryDialogTest() override { Transport::singleton = nullptr; }

    /// Shows the dialog, which pulls or reloads, and waits until it is idle.
    static void open(EffectLibraryDialog& dialog)
    {
        dialog.resize(1200, 600);
        dialog.show();
        EXPECT_TRUE(spinUntil([&] { return !dialog.isBusy(); }));
    }
    // Also drains the events left after the last request, so that what was posted at its end has
    // happened before the checks.
    static void waitIdle(EffectLibraryDialog& dialog)
    {
        EXPECT_TRUE(spinUntil([&] { return !dialog.isBusy(); }));
        drainEvents();
    }
    // Collects the text of every toast that is still a child of the window. Earlier toasts may be
    // among them, so the tests ask whether a text is contained and do not compare the whole list.
    static QStringList toasts(QWidget& window)
    {
        QStringList texts;
        for (const ztcb::ToastLabel* toast : window.findChildren<ztcb::ToastLabel*>())
            texts << toast->text();
        return texts;
    }
    // Setting the text by code does not make a line edit report that editing is finished, so the
    // signal is emitted by hand.
    static void typeName(QWidget& host, const QString& text)
    {
        auto* edit = host.findChild<LineEdit*>("name_edit");
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        emit edit->editingFinished();
        drainEvents();
    }
    /// Runs a task to its end; one that deletes itself is handed over.
    static void run(ztcb::Task* task)
    {
        // Either signal ends the wait. A failure is recorded at once with its code and message
        // instead of showing up as a timeout.
        bool ended = false;
        QObject::connect(task, &ztcb::Task::finished, [&] { ended = true; });
        QObject::connect(task, &ztcb::Task::failed, [&](int code, const QString& message) {
            ADD_FAILURE() << code << " " << message.toStdString();
            ended = true;
        });
        task->start();
        EXPECT_TRUE(spinUntil([&] { return ended; }));
    }
    // Reads an entry without opening the menu: its texts are brought up to date on aboutToShow, so
    // that signal must come first. The index must exist, since value() gives a null action past
    // the end.
    static QString menuText(EffectLibraryDialog& dialog, int index)
    {
        emit dialog.toolMenu()->aboutToShow();
        return dialog.toolMenu()->actions().value(index)->text();
    }
    /// A new folder at the top of the tree, named as typed.
    static ztc::EffectDir* newFolder(EffectLibraryDialog& dialog, const QString& name)
    {
        EffectDirWidget* dirs = dialog.dirWidget();
        // With no current item the folder is made at the top; otherwise it would land inside the
        // current folder.
        dirs->tree()->setCurrentItem(nullptr);
        dirs->create();
        typeName(*dirs->tree(), name);
        // The new folder is selected but not made current, so it is found through the selection.
        return dirs->dirOf(dirs->tree()->selectedItems().value(0));
    }

    /// The platform's own first user, who edits the shared libraries.
    static constexpr int kEditor = ztcb::Deployment::kLocalDefaultUserId;

    // Destroyed in reverse order: the transport goes first, while the platform it talks to is
    // still there.
    RunningPlatform platformProcess;
    ztcb::ScopedDeployment deployment{withEditor()};
    Transport transport;
};

// Follows one library through two sessions. The first builds folders, an effect with a sound and a
// published copy, then pushes; the second starts from the platform's copy alone and must show the
// same tree and fetch the sound when it is needed.
TEST_F(EffectLibraryDialogTest, AnEditorBuildsAndPushesATreeThatAnotherPullsWithItsSound)
{
    auto mine = std::make_unique<EffectLibrary>();
    auto dialog = std::make_unique<EffectLibraryDialog>();
    open(*dialog);
    // The platform's first version holds an empty library.
    EXPECT_EQ(mine->baseVersion, 1);
    EXPECT_EQ(dialog->dirWidget()->dir(), &mine->value()->GetDir());

    ztc::EffectDir* motion = newFolder(*dialog, "Motion");
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(dialog->effectList()->currentDir(), motion);
    // Each empty pane says what it lacks and how to add it.
    EXPECT_EQ(shownNotes(*dialog),
              QStringList({"This folder has no effects yet. Right-click here and choose New Effect.",
                           "Choose an effect in the list to edit it here."}));
    dialog->effectList()->create();
    EXPECT_EQ(shownNotes(*dialog), QStringList({"Right-click here and choose Add Effect to build it.",
                                                "Choose an effect under Structure to set it here."}));
    ASSERT_EQ(motion->GetEffectCount(), 1);
    ztc::CompositeEffect* composite = motion->GetEffectAt(0);

    CompositeEffectTreeWidget* tree = dialog->effectEdit()->tree();
    tree->setCurrentItem(nullptr);
    tree->createNode();
    typeName(*tree, "Together");
    QTreeWidgetItem* group = tree->topLevelItem(0);
    // Adding an effect makes it the current item, so the group is chosen again each time to keep
    // the three as siblings.
    for (auto type : {ztc::EffectActionType::FadeIn, ztc::EffectActionType::Spark, ztc::EffectActionType::Move}) {
        tree->setCurrentItem(group);
        tree->addEffect(type);
    }
    ASSERT_EQ(composite->GetRoot().GetChildAt(0)->GetChildCount(), 3);

    // The first effect plays a sound of the library's.
    const QString source = scratchPath("chime.mp3");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content is never played; its length of 4096 bytes is what the end of the test
    // recognises.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const QString soundId = mine->add(source, ztc::ResourceLocation::Local).id();
    // The effect holds just the id. The file and its record belong to the library, which is why a
    // push has to carry both.
    composite->GetRoot().GetChildAt(0)->GetChildAt(0)->GetEffect()->resId = soundId.toStdString();

    dialog->effectList()->publish();
    EXPECT_EQ(mine->value()->GetPublishedDir()->GetEffectCount(), 1);
    ASSERT_NE(newFolder(*dialog, "Empty"), nullptr);
    test_support::grab(*dialog, "effect-library-dialog");
    dialog->push(false);
    waitIdle(*dialog);
    EXPECT_FALSE(mine->modified);
    EXPECT_EQ(mine->baseVersion, 2);

    // Another editor, with an empty cache and no sign yet, starts in the folder it last used, which needs no file.
    dialog.reset();
    // The dialog went first because it works on this library. Both are gone before the second
    // session builds its own pair.
    mine.reset();
    const QString stored = QDir(courseware_folders::coursewareResDir()).absoluteFilePath(soundId + ".mp3");
    // With the stored copy removed, a file found under this name later can only have been fetched
    // from the platform.
    ASSERT_TRUE(QFile::remove(stored));
    UserSettings::instance()->setUserSign(platform::libraryId(), QString());
    // The dialog starts in the folder this path names. "Empty" has no effects, so opening it must
    // not fetch the sound yet.
    UserSettings::instance()->resLibCurrentPath = QStringLiteral("root\\Empty");
    EffectLibrary theirs;
    EffectLibraryDialog theirDialog;
    open(theirDialog);
    EXPECT_EQ(theirDialog.effectList()->currentDir(), theirs.dirByPath("root\\Empty"));
    EXPECT_FALSE(QFileInfo::exists(stored));
    // Choosing the folder of the effect with the sound fetches the sound.
    ztc::EffectDir* pulled = theirs.dirByPath("root\\Motion");
    ASSERT_NE(pulled, nullptr);
    QTreeWidget& folders = *theirDialog.dirWidget()->tree();
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the tree.
    QTest::mouseClick(folders.viewport(), Qt::LeftButton, Qt::NoModifier,
                      folders.visualItemRect(theirDialog.dirWidget()->itemByDir(pulled)).center());
    ASSERT_EQ(pulled->GetEffectCount(), 1);
    const ztc::EffectNode& together = *pulled->GetEffectAt(0)->GetRoot().GetChildAt(0);
    EXPECT_EQ(together.GetName(), "Together");
    EXPECT_EQ(together.GetChildCount(), 3);
    EXPECT_EQ(theirDialog.effectList()->currentDir(), pulled);
    // Waits for the full size, since a file may exist before all of it is written.
    EXPECT_TRUE(spinUntil([&] { return QFileInfo(stored).size() == 4096; }));
}

TEST_F(EffectLibraryDialogTest, APushOverAnotherEditorsIsRefusedOnceAndAMergeKeepsBoth)
{
    EffectLibrary theirs; // made first, so that the dialog works on mine
    EffectLibrary mine;
    EffectLibraryDialog dialog;
    open(dialog);
    // Both libraries now stand on version 1. The push below makes version 2 from theirs, which
    // leaves mine one version behind.
    PullEffectLibraryTask firstPull(&theirs);
    run(&firstPull);
    theirs.addSubDir(&theirs.value()->GetDir(), "Theirs");
    run(new PushEffectLibraryTask(&theirs, false));

    newFolder(dialog, "Mine");
    dialog.push(false);
    waitIdle(dialog);
    EXPECT_TRUE(toasts(dialog).contains("The library could not be saved to the platform."));
    EXPECT_TRUE(mine.modified);
    // The number in the entry appears after the refusal and matches the one version pushed since
    // mine was loaded. The merge below takes it away again.
    EXPECT_EQ(menuText(dialog, 0), "Merge with Platform's Copy(1)");
    test_support::grab(dialog, "effect-library-dialog-push-refused");
    dialog.toolMenu()->popup(dialog.mapToGlobal(QPoint(10, 30)));
    ASSERT_TRUE(spinUntil([&] { return dialog.toolMenu()->isVisible(); }));
    test_support::grab(*dialog.toolMenu(), "effect-library-tool-menu");
    dialog.toolMenu()->close();

    dialog.merge();
    waitIdle(dialog);
    EXPECT_TRUE(mine.value()->GetDir().ContainsSub("Theirs"));
    EXPECT_TRUE(mine.value()->GetDir().ContainsSub("Mine"));
    EXPECT_EQ(menuText(dialog, 0), "Merge with Platform's Copy");
    // The merge changed the local library alone. It now builds on the platform's newest version,
    // so the same push that was refused goes through.
    dialog.push(false);
    waitIdle(dialog);
    EXPECT_FALSE(mine.modified);
    EXPECT_TRUE(toasts(dialog).contains("The library is saved to the platform."));

    // The other side sees the merged library only after another pull; both folders show that the
    // push replaced nothing of theirs.
    PullEffectLibraryTask secondPull(&theirs);
    run(&secondPull);
    EXPECT_TRUE(theirs.value()->GetDir().ContainsSub("Theirs"));
    EXPECT_TRUE(theirs.value()->GetDir().ContainsSub("Mine"));
}

TEST_F(EffectLibraryDialogTest, AUserWithoutTheRightCannotPush)
{
    // This id is not among the deployment's library editors. It is set before the dialog is built.
    UserSettings::instance()->editorUser = QStringLiteral("-1");
    EffectLibrary mine;
    EffectLibraryDialog dialog;
    open(dialog);
    mine.addSubDir(&mine.value()->GetDir(), "Local");
    mine.modified = true;
    emit dialog.toolMenu()->aboutToShow();
    // The entries are found by position, so a change in the menu's order has to be followed here.
    EXPECT_FALSE(dialog.toolMenu()->actions().at(3)->isEnabled());
    EXPECT_FALSE(dialog.toolMenu()->actions().at(4)->isEnabled());
    // The right is checked in push itself and not just by the disabled entry: no request starts,
    // so the dialog is idle at once.
    dialog.push(false);
    EXPECT_FALSE(dialog.isBusy());
    // Closing offers no upload.
    ModalAnswers answers;
    // The prepared Yes would accept an upload if the dialog asked. The empty list of titles shows
    // that no question came.
    answers.answer(QMessageBox::Yes);
    dialog.close();
    drainEvents();
    EXPECT_TRUE(answers.titles().isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(mine.modified);
}

TEST_F(EffectLibraryDialogTest, ContentThatDoesNotReadChangesNothing)
{
    EffectLibrary mine;
    EffectLibraryDialog dialog;
    open(dialog);
    newFolder(dialog, "Kept");
    dialog.push(false);
    waitIdle(dialog);
    ASSERT_EQ(mine.baseVersion, 2);

    // Another editor saves text that is no library at all.
    bool saved = false;
    // The save is sent from the reply to the kick, so the other editor has taken over before it
    // writes.
    transport.kickCoursewareEditor(platform::libraryId(), {&dialog, [&](const ztcb::Request&, const ztcb::Response&) {
                                                               transport.saveEditorCourseware(
                                                                   platform::libraryId(), "<not a library", "manual",
                                                                   {&dialog, [&](auto&, auto&) { saved = true; }});
                                                           }});
    ASSERT_TRUE(spinUntil([&] { return saved; }));
    ModalAnswers answers;
    answers.answer(QMessageBox::Yes);
    dialog.pull();
    // pull returns while its request is still running, so the busy state can be checked and
    // pictured here.
    EXPECT_TRUE(dialog.isBusy());
    test_support::grab(dialog, "effect-library-dialog-loading");
    waitIdle(dialog);
    EXPECT_TRUE(toasts(dialog).contains("The platform's copy could not be loaded."));
    EXPECT_TRUE(mine.value()->GetDir().ContainsSub("Kept"));
    // The platform has a newer version by now, but a copy that could not be read must not count as
    // the base of the local library.
    EXPECT_EQ(mine.baseVersion, 2);
    EXPECT_NE(dialog.dirWidget()->dir(), nullptr);
}

TEST_F(EffectLibraryDialogTest, AResourceNamedOutsideTheFolderIsNeitherFetchedNorWritten)
{
    // Another editor's library names a sound "../x" with an address.
    QString content;
    {
        // The other library lives in this block alone, so that the one built further down is the
        // one the dialog finds. Its text is all that is kept.
        EffectLibrary theirs;
        theirs.addSubDir(&theirs.value()->GetDir(), "Odd");
        ztc::Resource* hostile = theirs.value()->Add("../x");
        hostile->extension = "mp3";
        // With an address and a size the record looks like one that can be fetched, so the name is
        // the only reason to leave it alone.
        hostile->url = "/local/res/x.mp3";
        hostile->size = 10;
        auto composite = std::make_unique<ztc::CompositeEffect>(ztc::Effect::GenNewId());
        composite->name = "Odd one";
        auto inner = std::make_unique<ztc::Effect>(ztc::Effect::GenNewId());
        inner->resId = "../x";
        composite->NewNode(std::move(inner));
        theirs.dirByPath("root\\Odd")->AddEffect(std::move(composite));
        content = theirs.toXml();
    }
    bool saved = false;
    // Run for its side effect: the pull fetches the sign that the save below needs. The wait is
    // for the stored sign, not for the end of the task.
    PullEffectLibraryTask signing(nullptr);
    signing.start();
    ASSERT_TRUE(spinUntil([&] { return !UserSettings::instance()->userSign(platform::libraryId()).isEmpty(); }));
    transport.kickCoursewareEditor(
        platform::libraryId(), {&transport, [&](const ztcb::Request&, const ztcb::Response&) {
                                    transport.saveEditorCourseware(platform::libraryId(), content, "manual",
                                                                   {&transport, [&](auto&, auto&) { saved = true; }});
                                }});
    ASSERT_TRUE(spinUntil([&] { return saved; }));

    // Makes the dialog open in the folder whose effect uses the sound, which is when a fetch would
    // start.
    UserSettings::instance()->resLibCurrentPath = QStringLiteral("root\\Odd");
    EffectLibrary mine;
    EffectLibraryDialog dialog;
    open(dialog);
    ztc::EffectDir* odd = mine.dirByPath("root\\Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetEffectCount(), 1);
    EXPECT_EQ(dialog.effectList()->currentDir(), odd);
    // Nothing waits for it, and nothing lands beside the library's folder.
    EXPECT_TRUE(dialog.isDirReady(odd));
    const QDir folder(mine.rootDir());
    // Checks both places the name could lead to: beside the library's folder and, with the leading
    // part dropped, inside it.
    EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath("../x.mp3")));
    EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath("x.mp3")));
}

TEST_F(EffectLibraryDialogTest, AfterARefusedSignPushesFailUntilAMergeFetchesANewOne)
{
    EffectLibrary mine;
    EffectLibraryDialog dialog;
    open(dialog);
    // A stored sign is refreshed before a push, so an old one does no harm.
    newFolder(dialog, "Again");
    UserSettings::instance()->setUserSign(platform::libraryId(), "not-a-sign-of-this-platform");
    dialog.push(false);
    waitIdle(dialog);
    EXPECT_FALSE(mine.modified);

    // A save with a sign the platform did not issue is refused, and the sign is cleared.
    newFolder(dialog, "Later");
    UserSettings::instance()->setUserSign(platform::libraryId(), "not-a-sign-of-this-platform");
    // Started directly, the task uses the stored sign as it is; the dialog's own push would
    // refresh it first and hide the refusal.
    auto* refused = new PushEffectLibraryTask(&mine, false);
    bool failed = false;
    QObject::connect(refused, &ztcb::Task::failed, [&] { failed = true; });
    refused->start();
    ASSERT_TRUE(spinUntil([&] { return failed; }));
    ASSERT_TRUE(UserSettings::instance()->userSign(platform::libraryId()).isEmpty());
    // Without a sign, pushes fail with their toast.
    dialog.push(false);
    waitIdle(dialog);
    // A failed push keeps the changes marked as unsaved, so that a later one still has them to
    // send.
    EXPECT_TRUE(mine.modified);
    EXPECT_TRUE(toasts(dialog).contains("The library could not be saved to the platform."));

    // A merge fetches a new sign; then the push succeeds.
    dialog.merge();
    waitIdle(dialog);
    EXPECT_FALSE(UserSettings::instance()->userSign(platform::libraryId()).isEmpty());
    dialog.push(false);
    waitIdle(dialog);
    EXPECT_FALSE(mine.modified);
}

TEST_F(EffectLibraryDialogTest, ClosingWithLocalChangesPushesAndThenCloses)
{
    EffectLibrary mine;
    EffectLibraryDialog dialog;
    open(dialog);
    newFolder(dialog, "Unsaved");
    ASSERT_TRUE(mine.modified);
    bool pushed = false;
    // Connected before the close, so that the signal cannot be missed.
    QObject::connect(&dialog, &EffectLibraryDialog::closePushFinished, [&] { pushed = true; });
    ModalAnswers answers;
    answers.answer(QMessageBox::Yes);
    // The library is modified and its user may push, so closing asks first. The Yes starts a push,
    // and the dialog is hidden once that is done.
    dialog.close();
    ASSERT_TRUE(spinUntil([&] { return pushed; }));
    drainEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(mine.modified);
    // Opening loaded version 1, so 2 shows that exactly one version was pushed.
    EXPECT_EQ(mine.baseVersion, 2);
}

} // namespace
