#include "editor/packaging/get_common_library_user_sign_task.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "tests/editor/packaging/packaging_fixture.h"

#include <gtest/gtest.h>

using namespace packaging_test;

TEST(GetCommonLibraryUserSign, StoresTheSignOfASharedLibraryAndKeepsTheOldOneWhenRefused)
{
    PlatformSession session;
    UserSettings& user = *UserSettings::instance();
    const GlobalSettings::LibraryIds& ids = GlobalSettings::instance()->currentLibraryIds();
    for (const QString& library : {ids.resourceLibraryId, ids.effectLibraryId}) {
        user.setUserSign(library, {});
        ASSERT_EQ(run(*new GetCommonLibraryUserSignTask(library)).error, 0) << library.toStdString();
        EXPECT_FALSE(user.userSign(library).isEmpty());
    }
    EXPECT_NE(user.userSign(ids.resourceLibraryId), user.userSign(ids.effectLibraryId));

    // An ordinary courseware is no shared library: the platform refuses, and the stored sign stays.
    user.setUserSign(session.coursewareId, "kept");
    const Outcome refused = run(*new GetCommonLibraryUserSignTask(session.coursewareId));
    EXPECT_NE(refused.error, 0);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ(user.userSign(session.coursewareId), "kept");

    // A user whom the deployment does not list as a library editor gets no sign.
    user.editorUser = "2";
    user.setUserSign(ids.resourceLibraryId, {});
    EXPECT_NE(run(*new GetCommonLibraryUserSignTask(ids.resourceLibraryId)).error, 0);
    EXPECT_TRUE(user.userSign(ids.resourceLibraryId).isEmpty());
}
