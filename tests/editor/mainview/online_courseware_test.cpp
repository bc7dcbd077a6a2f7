// An online courseware through the main view against the local platform: open, edit, save, reopen.

#include "base/widgets/toast_label.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/packaging_flow.h"
#include "editor/packaging/courseware/unsent_save.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/transport.h"
#include "media/media_engine.h"
#include "model/page.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/ear.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

/// The media engine, over the silent output, for packaging's media steps.
struct MediaEngine
{
    MediaEngine()
    {
        test_support::useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
    }
    ~MediaEngine() { ztcm::MediaEngine::uninit(); }
};

/// The settings of a fresh start that name the platform, with a new courseware on it that the user may edit. They
/// are made before the main view, which reads them as the editor's start does.
struct PlatformCourseware
{
    explicit PlatformCourseware(const test_support::RunningPlatform& platform)
    {
        resetSettings(platform.url());
        id = platform.createCourseware(QStringLiteral("Birds"));
        UserSettings& settings = *UserSettings::instance();
        settings.coursewareId = id;
        settings.tenantId = test_support::RunningPlatform::kTenant;
        settings.setUserSign(id, platform.sign(id, QStringLiteral("EDIT")));
    }

    QString id;
};

class OnlineCourseware : public testing::Test
{
protected:
    OnlineCourseware()
    {
        const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
        ztcb::ServiceSettings service;
        service.coursewareApiUrl = urls.playerUrl;
        transport.setSettings(service);
        transport.setAuthentication(test_support::RunningPlatform::kTenant, UserSettings::instance()->userSign(id), {});
        Transport::singleton = &transport;
    }
    ~OnlineCourseware() override
    {
        Transport::singleton = nullptr;
        // The settings name the platform and a sign for its lesson, which a later test of the program would open
        // online, through the transport that is gone.
        resetSettings();
    }

    Courseware& courseware() { return *view.currentCoursewareToEdit(); }

    /// Opens the courseware again from the platform and waits until it shows.
    void reopen()
    {
        view.closeCourseware();
        view.loadCourseware(id, -1);
        ASSERT_TRUE(test_support::spinUntil([&] { return courseware().storyCount() > 0; }));
    }

    Layer& firstLayer() { return *courseware().storyAt(0)->findPageAt(0)->selectionModel()->currentLayerToEdit(); }

    /// The texts of the toasts shown over the view, which each stay for a few seconds.
    QStringList toasts() const
    {
        QStringList texts;
        for (const ztcb::ToastLabel* toast : view.findChildren<ztcb::ToastLabel*>())
            texts << toast->text();
        return texts;
    }
    bool toastSays(const QString& text) const { return toasts().contains(text); }

    /// The platform's versions, newest first.
    QJsonArray versions() const
    {
        return platform
            .send("GET", "/v5/editor_contents/versions/" + id,
                  test_support::RunningPlatform::signedWith(UserSettings::instance()->userSign(id)))
            .data()
            .toArray();
    }
    QString storedContent(int version) const
    {
        return platform
            .send("GET", QStringLiteral("/v5/editor_contents/%1?version=%2").arg(id).arg(version),
                  test_support::RunningPlatform::signedWith(UserSettings::instance()->userSign(id)))
            .data()["content"]
            .toString();
    }

    /// Two seconds of silence and a text: nothing for the packaging checks to ask about.
    void addPackageableContent()
    {
        ztc::MediaResource blank;
        blank.type = ztc::MediaType::Empty;
        blank.endTime = blank.maxEndTime = 2000;
        courseware().storyAt(0)->findPageAt(0)->model()->GetMediaResources().Add(blank);
        view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
    }

    /// Opens the new lesson as a teacher creates it, with content that packaging asks nothing about.
    void openNewLessonWithContent()
    {
        answers.press(QStringLiteral("create"));
        view.loadCourseware(id, -1);
        ASSERT_TRUE(test_support::spinUntil([&] { return courseware().storyCount() == 1; }));
        addPackageableContent();
    }

    MediaEngine engine;
    test_support::RunningPlatform platform;
    PlatformCourseware session{platform};
    const QString id = session.id;
    Transport transport;
    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    EditorMainView view;
};

TEST_F(OnlineCourseware, AnEditSavedOnThePlatformIsThereOnTheNextOpen)
{
    // The platform's new courseware is empty, so the template is asked for.
    answers.press(QStringLiteral("create"));
    view.loadCourseware(id, -1);
    ASSERT_TRUE(test_support::spinUntil([&] { return courseware().storyCount() == 1; }));
    EXPECT_TRUE(EditorMainView::isOnline());
    // The platform's answer about who edits it may already have added the editor's name.
    EXPECT_TRUE(view.window()->windowTitle().startsWith(QStringLiteral("Birds")))
        << view.window()->windowTitle().toStdString();
    EXPECT_TRUE(view.needPackage());

    const int before = firstLayer().elements().size();
    view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
    view.saveCourseware();
    EXPECT_FALSE(courseware().isModified());
    EXPECT_TRUE(view.canUndo());

    // Saved: closing asks nothing.
    QCloseEvent close;
    EXPECT_TRUE(view.prepareToClose(&close));

    reopen();
    EXPECT_EQ(firstLayer().elements().size(), before + 1);
    EXPECT_FALSE(courseware().isModified());
    EXPECT_FALSE(view.canUndo());
    EXPECT_TRUE(answers.allAnswered());
}

TEST_F(OnlineCourseware, ACoursewareThatAnotherEditorHoldsSaysSoFromItsOpenUntilThatEditorIsSignedOut)
{
    platform.signIn(QStringLiteral("Ada"));
    const auto asAda = test_support::RunningPlatform::signedWith(platform.sign(id, QStringLiteral("EDIT"), 2));
    // Ada opened it first, which made her its editor.
    ASSERT_EQ(platform.send("GET", "/v5/editor_contents/" + id, asAda).status(), 0);
    answers.press(QStringLiteral("create"));
    view.loadCourseware(id, -1);
    ASSERT_TRUE(test_support::spinUntil([&] { return courseware().storyCount() == 1; }));
    ASSERT_TRUE(test_support::showAndActivate(view));
    auto* notice = view.findChild<QLabel*>(QStringLiteral("editor_lock_notice"));
    ASSERT_NE(notice, nullptr);
    // Said by the open's own answer, before any save.
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("Ada is editing this courseware")))
        << notice->text().toStdString();
    test_support::grab(view, QStringLiteral("editor_lock_notice"));

    // Signed out, she stands in nobody's way.
    view.kickCurrentEditor();
    EXPECT_TRUE(test_support::spinUntil([&] { return !notice->isVisible(); }));
    view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
    view.saveCourseware();
    EXPECT_FALSE(courseware().isModified());
    test_support::drainEvents();
    EXPECT_FALSE(notice->isVisible());

    // She takes it back after the open: the refused save brings the line back.
    ASSERT_EQ(platform.send("DELETE", "/v5/editor_contents/kick/" + id, asAda).status(), 0);
    view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
    answers.answer(QMessageBox::Ok);
    view.saveCourseware();
    EXPECT_TRUE(test_support::spinUntil([&] { return notice->isVisible() && answers.allAnswered(); }));
    EXPECT_TRUE(courseware().isModified());
}

TEST_F(OnlineCourseware, TheFirstSaveOfANewLessonStoresOneVersionThatIsTheLessonAsSaved)
{
    ASSERT_NO_FATAL_FAILURE(openNewLessonWithContent());
    view.saveCourseware();
    ASSERT_FALSE(courseware().isModified());

    // One version, and it is the lesson as this computer saved it: prepared, with its files at their addresses.
    const QJsonArray saved = versions();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0)["version"].toInt(), 1);
    EXPECT_EQ(courseware().version(), 1);
    QFile local(QDir(courseware_folders::coursewareDir(id, -1)).filePath(QStringLiteral("editor.xml")));
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    EXPECT_EQ(storedContent(1), QString::fromUtf8(local.readAll()));

    // Each save after it adds one.
    view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
    view.saveCourseware();
    EXPECT_EQ(versions().size(), 2);
    EXPECT_EQ(courseware().version(), 2);
}

TEST_F(OnlineCourseware, SigningOutTheOtherEditorClaimsItOnlyWhenSomebodyElseWasSignedOut)
{
    answers.press(QStringLiteral("create"));
    view.loadCourseware(id, -1);
    ASSERT_TRUE(test_support::spinUntil([&] { return courseware().storyCount() == 1; }));
    // Opened here, the lesson's editor is the teacher here, and nobody else.
    ASSERT_TRUE(test_support::spinUntil([&] { return !courseware().info().editorUser.isEmpty(); }));
    const QString signedOut = EditorMainView::tr("Succeed in kicking current editor.");
    const QString nobodyElse = EditorMainView::tr("Nobody else is editing this courseware.");
    const QString failed = EditorMainView::tr("Failed to kick current editor.");

    view.kickCurrentEditor();
    ASSERT_TRUE(test_support::spinUntil([&] { return toastSays(nobodyElse); })) << toasts().join(", ").toStdString();
    test_support::drainEvents();
    EXPECT_EQ(toasts(), QStringList{nobodyElse});

    // Ada took it meanwhile: she is signed out, and the teacher's save goes.
    platform.signIn(QStringLiteral("Ada"));
    const auto asAda = test_support::RunningPlatform::signedWith(platform.sign(id, QStringLiteral("EDIT"), 2));
    ASSERT_EQ(platform.send("DELETE", "/v5/editor_contents/kick/" + id, asAda).status(), 0);
    view.kickCurrentEditor();
    ASSERT_TRUE(test_support::spinUntil([&] { return toastSays(signedOut); })) << toasts().join(", ").toStdString();
    view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
    view.saveCourseware();
    EXPECT_FALSE(courseware().isModified());

    // Without the platform nothing is signed out, and the toast says so.
    ASSERT_EQ(platform.stop(), 0);
    view.kickCurrentEditor();
    EXPECT_TRUE(test_support::spinUntil([&] { return toastSays(failed); })) << toasts().join(", ").toStdString();
    EXPECT_EQ(toasts().count(signedOut), 1);
}

TEST_F(OnlineCourseware, ARestoredVersionComesBackAndSaysSo)
{
    answers.press(QStringLiteral("create"));
    view.loadCourseware(id, -1);
    ASSERT_TRUE(test_support::spinUntil([&] { return courseware().storyCount() == 1; }));
    const int before = firstLayer().elements().size();
    view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
    view.saveCourseware();
    const int saved = platform
                          .send("GET", "/v5/editor_contents/versions/" + id,
                                test_support::RunningPlatform::signedWith(UserSettings::instance()->userSign(id)))
                          .data()[0]["version"]
                          .toInt();
    ASSERT_GT(saved, 0);
    view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
    view.saveCourseware();

    view.restoreCoursewareFromVersion(saved);
    const QString restored = PackagingFlow::tr("Restored version %1.").arg(saved);
    EXPECT_TRUE(test_support::spinUntil([&] {
        for (const ztcb::ToastLabel* toast : view.findChildren<ztcb::ToastLabel*>())
            if (toast->text() == restored)
                return true;
        return false;
    }));
    EXPECT_EQ(firstLayer().elements().size(), before + 1);
}

TEST_F(OnlineCourseware, AnEditMadeDuringAnAutoSaveIsSavedByTheNext)
{
    answers.press(QStringLiteral("create"));
    view.loadCourseware(id, -1);
    ASSERT_TRUE(test_support::spinUntil([&] { return courseware().storyCount() == 1; }));
    view.saveCourseware();
    const int saved = courseware().info().version;

    view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
    view.autoSave();
    // The edit lands while the save runs.
    view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
    ASSERT_TRUE(test_support::spinUntil([&] { return courseware().info().version == saved + 1; }));
    test_support::drainEvents();

    view.autoSave();
    ASSERT_TRUE(test_support::spinUntil([&] { return courseware().info().version == saved + 2; }));
    test_support::drainEvents();
    // Nothing new: no further save.
    view.autoSave();
    test_support::drainEvents();
    EXPECT_EQ(courseware().info().version, saved + 2);
}

TEST_F(OnlineCourseware, SaveAndPackageInOneStep)
{
    answers.press(QStringLiteral("create"));
    view.loadCourseware(id, -1);
    ASSERT_TRUE(test_support::spinUntil([&] { return courseware().storyCount() == 1; }));
    ASSERT_TRUE(answers.allAnswered());

    addPackageableContent();
    ASSERT_TRUE(view.needPackage());

    // A failure or a packaging question would show a box.
    answers.answer(QMessageBox::Ok);
    bool packaged = false;
    view.packageCourseware([&] { packaged = true; });
    EXPECT_TRUE(packaged);
    EXPECT_FALSE(answers.allAnswered()) << answers.titles().join(", ").toStdString();
    EXPECT_FALSE(courseware().isModified());
    EXPECT_FALSE(view.needPackage());

    // The package key has nothing to do now, and says so.
    ASSERT_TRUE(test_support::showAndActivate(view));
    QTest::keyClick(&view, Qt::Key_P, Qt::ControlModifier);
    QStringList toasts;
    for (const ztcb::ToastLabel* toast : view.findChildren<ztcb::ToastLabel*>())
        toasts << toast->text();
    EXPECT_EQ(toasts, QStringList{"Nothing to package: the courseware is packaged as it is."});
}

TEST_F(OnlineCourseware, APackagingCancelledByEscapeSaysSoAndStaysToBeDone)
{
    ASSERT_NO_FATAL_FAILURE(openNewLessonWithContent());
    view.saveCourseware();
    ASSERT_TRUE(view.needPackage());
    ASSERT_TRUE(test_support::showAndActivate(view));

    // Escape in the progress window, as a teacher presses it to close a menu that has already gone.
    answers.answerDialog(
        [](QDialog& dialog) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return static_cast<QPushButton*>(nullptr);
        },
        [](QDialog& dialog) { return dialog.windowTitle() == QLatin1String("Package Courseware"); });
    bool packaged = false;
    view.packageCourseware([&] { packaged = true; });
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_FALSE(packaged);
    QStringList toasts;
    for (const ztcb::ToastLabel* toast : view.findChildren<ztcb::ToastLabel*>())
        toasts << toast->text();
    EXPECT_TRUE(toasts.contains(QStringLiteral("Packaging cancelled."))) << toasts.join(", ").toStdString();
    // Nothing of the cancelled packaging goes on behind the teacher's back.
    test_support::drainEvents();
    EXPECT_TRUE(view.needPackage());
}

// A save by hand, and the one that packaging makes, take the place of an auto-save that is under way, as a manual save
// drops the running auto-save: the auto-save sends nothing once the other has begun, so that one save of the lesson is
// in flight at a time and its answer is the one that settles the work kept on this computer.
TEST_F(OnlineCourseware, AManualSaveAndAPackagingDropTheAutoSaveUnderWay)
{
    ASSERT_NO_FATAL_FAILURE(openNewLessonWithContent());
    view.saveCourseware();
    ASSERT_FALSE(courseware().isModified());
    const auto autoSaves = [&] {
        int count = 0;
        for (const QJsonValue& version : versions())
            count += version["saveMode"].toString() == QLatin1String("auto");
        return count;
    };
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"a save by hand", [&] { view.saveCourseware(); }},
        {"a packaging",
         [&] {
             answers.answer(QMessageBox::Ok);
             bool packaged = false;
             view.packageCourseware([&] { packaged = true; });
             EXPECT_TRUE(packaged) << answers.titles().join(", ").toStdString();
         }},
    };
    for (const auto& [name, save] : roads) {
        SCOPED_TRACE(name);
        const int before = versions().size();
        view.pushUndoCommand(new undo_cmds::AddElementCommand(firstLayer(), QStringLiteral("text")));
        // From the event loop, as the timer and the keys reach the view: what is deleted later waits for the loop.
        QEventLoop loop;
        QTimer::singleShot(0, &view, [&] {
            // The auto-save begins: it keeps the work here and asks the platform for its latest version.
            view.autoSave();
            save();
            loop.quit();
        });
        loop.exec();
        ASSERT_TRUE(test_support::spinUntil([&] { return versions().size() > before; }));
        // Whatever the auto-save would still have answered or sent has come by now.
        ASSERT_TRUE(test_support::spinUntil([&] { return !courseware().isSaving(); }));
        test_support::drainEvents();
        EXPECT_EQ(autoSaves(), 0);
        EXPECT_FALSE(courseware().isModified());
        EXPECT_FALSE(unsent_save::exists(id));
    }
}

} // namespace
