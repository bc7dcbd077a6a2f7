#include "editor/app/courseware_opener.h"
#include "editor/app/main_window.h"
#include "editor/document/courseware/courseware.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/web/transport.h"
#include "editor/undo/undo_stack.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <gtest/gtest.h>

namespace {

using namespace test_support;

TEST(CoursewareOpener, AdoptsAnotherCoursewareOnlyOnceTheOpenOneMayBeLeft)
{
    undo_stack::Scoped stack;
    Transport transport;
    MainWindow window;
    ASSERT_TRUE(showAndActivate(window));
    newWideCourseware(window);
    Courseware* open = window.courseware();
    ASSERT_NE(open, nullptr);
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
    answers.answerWith([](ztcb::DialogWithButtons& box) {
        box.close();
        return nullptr;
    });
    EXPECT_TRUE(courseware_opener::open(&window, other));
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(settings.coursewareId, openId);
    EXPECT_TRUE(settings.tenantId.isEmpty());
    EXPECT_TRUE(settings.userSign("other").isEmpty());
    EXPECT_EQ(GlobalSettings::instance()->environment, environment);
    EXPECT_EQ(window.courseware(), open);
    EXPECT_TRUE(open->isModified());

    answers.answer(QMessageBox::No);
    EXPECT_TRUE(courseware_opener::open(&window, other));
    EXPECT_EQ(answers.titles().size(), 2);
    EXPECT_EQ(settings.coursewareId, "other");
    EXPECT_EQ(settings.tenantId, "t2");
    EXPECT_EQ(settings.userSign("other"), "s2");
    EXPECT_EQ(int(GlobalSettings::instance()->environment), 2);

    OpenCoursewareArgs nothing;
    EXPECT_FALSE(courseware_opener::open(&window, nothing));
}

} // namespace
