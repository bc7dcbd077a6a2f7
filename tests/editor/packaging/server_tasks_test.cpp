#include "editor/packaging/get_user_sign_task.h"
#include "editor/services/account/local_account.h"
#include "editor/services/settings/user_settings.h"
#include "tests/editor/packaging/packaging_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace packaging_test;
using namespace test_support;

TEST(GetUserSign, KeepsAnEditingSignAndHandsOverAPlayingOne)
{
    PlatformSession session;
    LocalAccount account;
    account.userId = "1";
    account.orgCode = RunningPlatform::kTenant;
    LocalAccount::instance_ = &account;
    UserSettings::instance()->setUserSign(session.coursewareId, {});

    auto* store = new GetUserSignTask(session.coursewareId, "EDIT", true);
    QSignalSpy storedGot(store, &GetUserSignTask::got);
    ASSERT_EQ(run(*store).error, 0);
    EXPECT_EQ(storedGot.count(), 0);
    const QString kept = UserSettings::instance()->userSign(session.coursewareId);
    EXPECT_FALSE(kept.isEmpty());

    auto* hand = new GetUserSignTask(session.coursewareId, "PLAY", false);
    QString handed;
    QObject::connect(hand, &GetUserSignTask::got, [&](const QString& sign) { handed = sign; });
    ASSERT_EQ(run(*hand).error, 0);
    EXPECT_FALSE(handed.isEmpty());
    EXPECT_NE(handed, kept);
    EXPECT_EQ(UserSettings::instance()->userSign(session.coursewareId), kept);

    // A sign for a courseware that the platform does not know is refused.
    const Outcome refused = run(*new GetUserSignTask("no-such-courseware", "EDIT", true));
    EXPECT_EQ(refused.error, GetUserSignTask::kSignFailed);
    EXPECT_EQ(refused.message, "Failed to get user sign.");
    EXPECT_TRUE(UserSettings::instance()->userSign("no-such-courseware").isEmpty());
    LocalAccount::instance_ = nullptr;
}
