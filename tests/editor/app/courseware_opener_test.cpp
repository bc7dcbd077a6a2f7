/*
 * Tests how a courseware is opened in a main window from a set of arguments, and what the settings
 * hold before and after. The first test works on the window alone, with answers prepared for its
 * question about unsaved work. The others run against a live platform: a lesson is opened, changed
 * and saved there, the settings go to disk, and a simulated restart reads them back for the next
 * opening. The settings objects are shared by the whole process, so each step depends on what the
 * one before left in them.
 */
#include "editor/app/courseware_opener.h"
#include "editor/app/main_window.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/layers/add_element_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/transport.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

TEST(CoursewareOpener, AdoptsAnotherCoursewareOnlyOnceTheOpenOneMayBeLeft)
{
    // Declared before the window, so that the stack and the transport outlive it: locals are
    // destroyed in reverse order.
    undo_stack::Scoped stack;
    Transport transport;
    MainWindow window;
    ASSERT_TRUE(showAndActivate(window));
    newWideCourseware(window);
    const Courseware* open = window.courseware();
    ASSERT_NE(open, nullptr);
    // The new lesson must count as modified, or the opener would have no reason to ask.
    ASSERT_TRUE(open->isModified());
    const UserSettings& settings = *UserSettings::instance();
    const QString openId = settings.coursewareId;
    const auto environment = GlobalSettings::instance()->environment;

    OpenCoursewareArgs other;
    other.coursewareId = "other";
    other.tenantId = "t2";
    other.userSign = "s2";
    other.env = 2;

    ModalAnswers answers;
    // Closing the box without choosing a button leaves the question undecided, which must count as
    // staying with the open lesson.
    answers.answerWith([](ztcb::DialogWithButtons& box) {
        box.close();
        return nullptr;
    });
    // True although the lesson stays: the result does not tell whether the other courseware was
    // adopted.
    EXPECT_TRUE(courseware_opener::open(&window, other));
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(settings.coursewareId, openId);
    EXPECT_TRUE(settings.tenantId.isEmpty());
    EXPECT_TRUE(settings.userSign("other").isEmpty());
    EXPECT_EQ(GlobalSettings::instance()->environment, environment);
    EXPECT_EQ(window.courseware(), open);
    EXPECT_TRUE(open->isModified());

    // No gives up the unsaved work, so the same arguments now go through, and the settings change
    // before the call returns.
    answers.answer(QMessageBox::No);
    EXPECT_TRUE(courseware_opener::open(&window, other));
    // One title for the dismissed question and one for this one, so 2: no other dialog came up.
    EXPECT_EQ(answers.titles().size(), 2);
    EXPECT_EQ(settings.coursewareId, "other");
    EXPECT_EQ(settings.tenantId, "t2");
    EXPECT_EQ(settings.userSign("other"), "s2");
    EXPECT_EQ(int(GlobalSettings::instance()->environment), 2);

    // Arguments that name no courseware are the case that open() reports as false.
    OpenCoursewareArgs nothing;
    EXPECT_FALSE(courseware_opener::open(&window, nothing));
}

/// A teacher opens a lesson from its page on the platform, which gives the editor a sign, saves, and quits; the next
/// start opens it from the list of recent coursewares, whose settings file holds no sign.
class RecentOnline : public testing::Test
{
protected:
    RecentOnline() { resetSettings(platform.url()); }

    /// Opens `args` in a window of its own, as a start of the editor does, and saves the lesson with one more element.
    void openAndSave(const OpenCoursewareArgs& args)
    {
        // The window goes at the end of this method, as on quitting, while the fixture's transport
        // and the settings live on until restart() clears them.
        MainWindow window;
        ASSERT_TRUE(courseware_opener::open(&window, args));
        // The lesson arrives after open() has returned, so its story has to be awaited before it
        // is edited.
        ASSERT_TRUE(spinUntil([&] { return window.courseware() && window.courseware()->storyCount() == 1; }));
        EditorMainView& view = *window.editorView();
        Page& page = *view.currentCoursewareToEdit()->storyAt(0)->findPageAt(0);
        view.pushUndoCommand(new undo_cmds::AddElementCommand(*page.selectionModel()->currentLayerToEdit(), "text"));
        view.saveCourseware();
        ASSERT_TRUE(spinUntil([&] { return !window.courseware()->isModified(); }));
        ASSERT_TRUE(UserSettings::instance()->save());
    }
    /// The platform's newest version, as the sign of this run sees it.
    int platformVersion() const
    {
        // Read anew at each call, as a restart may have changed the sign. A reply without a
        // version gives 0.
        const QString sign = UserSettings::instance()->userSign(id);
        return platform.send("GET", "/v5/editor_contents/versions/" + id, RunningPlatform::signedWith(sign))
            .data()[0]["version"]
            .toInt();
    }
    /// The lesson as its page on the platform names it, with the sign that the page's address carries.
    OpenCoursewareArgs fromPage(const QString& sign) const
    {
        OpenCoursewareArgs args;
        args.coursewareId = id;
        args.coursewareName = "Birds";
        args.env = 0;
        args.tenantId = RunningPlatform::kTenant;
        args.userSign = sign;
        return args;
    }
    static QByteArray settingsFile()
    {
        QFile file(GlobalSettings::rootDir().absoluteFilePath("settings.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// What a new process has: the settings file and nothing else.
    void restart()
    {
        // The reset comes before the load, so that what the file lacks is not left over from the
        // earlier run.
        resetSettings(platform.url());
        UserSettings::instance()->load();
        transport.setAuthentication({}, {}, {});
    }

    // The platform comes first because the id and the sign below are made by calls to it, and
    // members are initialized in the order of their declaration.
    RunningPlatform platform;
    const QString id = platform.createCourseware("Birds");
    const QString pageSign = platform.sign(id, "EDIT");
    undo_stack::Scoped stack;
    Transport transport;
    ModalAnswers answers;
};

TEST_F(RecentOnline, ALessonOpensAgainFromTheRecentListWithASignAskedForAnew)
{
    answers.press("create");
    openAndSave(fromPage(pageSign));
    const int saved = platformVersion();
    ASSERT_GT(saved, 0);
    // Looked for by value as well as by key, so that a sign written under another key is found
    // too.
    EXPECT_FALSE(settingsFile().contains(pageSign.toUtf8()));
    EXPECT_FALSE(settingsFile().contains("user_sign"));

    restart();
    const OpenCoursewareArgs recent = UserSettings::instance()->recentCoursewares.value(0);
    ASSERT_EQ(recent.coursewareId, id);
    EXPECT_TRUE(recent.userSign.isEmpty());
    openAndSave(recent);
    const QString sign = UserSettings::instance()->userSign(id);
    EXPECT_FALSE(sign.isEmpty());
    // A sign equal to the page's would mean that the old one had survived the restart.
    EXPECT_NE(sign, pageSign);
    EXPECT_GT(platformVersion(), saved);
    EXPECT_FALSE(settingsFile().contains(sign.toUtf8()));
    EXPECT_TRUE(answers.allAnswered());
}

TEST_F(RecentOnline, ASignThatAnOlderVersionKeptStillOpensTheLessonAndIsWrittenNoMore)
{
    answers.press("create");
    openAndSave(fromPage(pageSign));
    const int saved = platformVersion();
    // Older versions kept the sign in its place.
    const QByteArray older = settingsFile().replace(R"("user_id": "1")", R"("user_sign": ")" + pageSign.toUtf8() + '"');
    // A replacement that finds no match changes nothing, and the test would then run on a file
    // without a sign.
    ASSERT_TRUE(older.contains(pageSign.toUtf8()));
    {
        // The block ends the file's life, which closes it and writes its bytes out before
        // restart() reads them.
        QFile file(GlobalSettings::rootDir().absoluteFilePath("settings.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(older);
    }

    restart();
    const OpenCoursewareArgs recent = UserSettings::instance()->recentCoursewares.value(0);
    EXPECT_EQ(recent.userSign, pageSign);
    openAndSave(recent);
    EXPECT_EQ(UserSettings::instance()->userSign(id), pageSign);
    EXPECT_GT(platformVersion(), saved);
    EXPECT_FALSE(settingsFile().contains(pageSign.toUtf8()));
}

TEST_F(RecentOnline, ALessonWhoseSignIsNotGivenOpensNothingAndTheTeacherIsToldWhy)
{
    struct Case
    {
        const char* userId;
        bool platformRuns;
        const char* told;
    };
    const Case cases[] = {
        {"99", true, "Failed to open. Failed to get user sign."},
        // Out of reach, the platform refuses nothing: the teacher reads what the transfer met.
        {"1", false, "Failed to open. The server could not be reached. Check the network connection and try again."},
    };
    // The order of the cases matters: the platform is killed for the second and not started again,
    // so a case that needs it must come before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        if (!c.platformRuns)
            platform.kill();
        // The empty sign makes the opener ask for one on behalf of the case's user.
        OpenCoursewareArgs recent = fromPage({});
        recent.userId = c.userId;
        QStringList told;
        answers.answerWith([&told](ztcb::DialogWithButtons& box) {
            for (const QLabel* label : box.findChildren<QLabel*>())
                told << label->text();
            return box.getButton(QMessageBox::Ok);
        });
        MainWindow window;
        ASSERT_TRUE(courseware_opener::open(&window, recent));
        // The answer writes to this round's list by reference, so it must have run before the
        // round ends.
        ASSERT_TRUE(spinUntil([&] { return answers.allAnswered(); }));
        // Matches the whole text of a label, not a part of it.
        EXPECT_TRUE(told.contains(c.told)) << told.join(" | ").toStdString();
        EXPECT_TRUE(UserSettings::instance()->userSign(id).isEmpty());
        ASSERT_NE(window.courseware(), nullptr);
        // The window still has a courseware, but one without an id, so the refused lesson was not
        // put in its place.
        EXPECT_TRUE(window.courseware()->id().isEmpty());
    }
}

} // namespace
