// The main view's part in the shared resource library: it owns the library, pulls it when a courseware opens, opens
// its window, and closes that window first when the editor closes.

#include "base/deployment.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/resources/resource_library.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/reslib/resource_library_dialog.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/transport.h"
#include "model/libraries/resource_dir.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"

#include <QCloseEvent>
#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QString libraryId()
{
    return GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
}

/// A fresh start that names the platform, with a courseware on it that the platform's first user edits and who
/// edits the shared libraries too.
class ResourceLibraryInMainView : public testing::Test
{
protected:
    ResourceLibraryInMainView()
    {
        UserSettings& settings = *UserSettings::instance();
        settings.coursewareId = id;
        settings.tenantId = test_support::RunningPlatform::kTenant;
        settings.setUserSign(id, platform.sign(id, QStringLiteral("EDIT")));
        settings.editorUser = QString::number(ztcb::Deployment::kLocalDefaultUserId);
        transport.setAuthentication(test_support::RunningPlatform::kTenant, settings.userSign(id), {});
        Transport::singleton = &transport;
        window.resize(1600, 1000);
    }
    ~ResourceLibraryInMainView() override
    {
        Transport::singleton = nullptr;
        // The settings name this test's courseware, user and sign: a later test of the process would open online.
        resetSettings();
    }

    static ztcb::Deployment withEditor()
    {
        ztcb::Deployment deployment = ztcb::Deployment::current();
        deployment.libraryEditors.insert(ztcb::Deployment::kLocalDefaultUserId);
        return deployment;
    }
    static QString resetAndCreate(const test_support::RunningPlatform& platform)
    {
        resetSettings(platform.url());
        return platform.createCourseware(QStringLiteral("Birds"));
    }
    ResourceLibraryDialog* dialog() const { return view->findChild<ResourceLibraryDialog*>(); }

    test_support::RunningPlatform platform;
    ztcb::ScopedDeployment deployment{withEditor()};
    const QString id = resetAndCreate(platform);
    Transport transport;
    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    QWidget window;
    EditorMainView* view = new EditorMainView(&window);
};

TEST_F(ResourceLibraryInMainView, OpeningACoursewarePullsTheLibraryUnlessItHasUnpushedChanges)
{
    ResourceLibrary* library = view->resourceLibrary();
    ASSERT_EQ(ResourceLibrary::instance_, library);
    EXPECT_EQ(QDir(library->rootDir()), QDir(courseware_folders::coursewareResDir()));

    answers.press(QStringLiteral("create"));
    view->loadCourseware(id, -1);
    ASSERT_TRUE(test_support::spinUntil([&] { return library->baseVersion == 1; }));
    EXPECT_FALSE(UserSettings::instance()->userSign(libraryId()).isEmpty());

    // Unpushed changes are not pulled over.
    library->value()->GetDir().AddSub("Mine");
    library->modified = true;
    library->baseVersion = 0;
    view->closeCourseware();
    answers.press(QStringLiteral("create")); // the courseware on the platform is still empty
    view->loadCourseware(id, -1);
    ASSERT_TRUE(test_support::spinUntil([&] { return view->currentCourseware()->storyCount() > 0; }));
    test_support::drainEvents();
    EXPECT_EQ(library->baseVersion, 0);
    EXPECT_TRUE(library->value()->GetDir().ContainsSub("Mine"));
}

TEST_F(ResourceLibraryInMainView, OneWindowCentredOnTheEditorAndClosingPushesFirst)
{
    window.move(100, 50);
    window.show();
    view->showResourceLibraryDialog();
    ResourceLibraryDialog* shown = dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(view->isResourceLibraryDialogVisible());
    EXPECT_EQ(shown->size(), QSize(1200, 600));
    EXPECT_EQ(shown->geometry().center().x() / 10, window.geometry().center().x() / 10);
    ASSERT_TRUE(test_support::spinUntil([&] { return !shown->isBusy(); }));
    view->showResourceLibraryDialog();
    EXPECT_EQ(view->findChildren<ResourceLibraryDialog*>().size(), 1);

    // Closing the editor with unpushed changes asks to upload, waits for the push and then closes.
    ResourceLibrary* library = view->resourceLibrary();
    library->value()->GetDir().AddSub("Unsaved");
    library->modified = true;
    bool windowClosed = false;
    QObject::connect(shown, &ResourceLibraryDialog::closePushFinished, [&] { windowClosed = true; });
    answers.answer(QMessageBox::Yes);
    QCloseEvent close;
    EXPECT_FALSE(view->prepareToClose(&close));
    EXPECT_FALSE(close.isAccepted());
    ASSERT_TRUE(test_support::spinUntil([&] { return windowClosed; }));
    EXPECT_FALSE(library->modified);
    ASSERT_TRUE(test_support::spinUntil([&] { return !window.isVisible(); }));
    EXPECT_FALSE(view->isResourceLibraryDialogVisible());
}

} // namespace
