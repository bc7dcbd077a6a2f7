/*
 * These tests run the pull and push tasks of the effect library against a platform process started
 * locally. Each editor is played by its own EffectLibrary object, and all of them share one
 * transport and one set of user settings. A pull brings in content, version numbers and the sign
 * that a push needs, so each test on the platform pulls before it pushes. The checks then compare
 * the base version, the latest known version and the modified flag after success, refusal and
 * unreadable content.
 */
#include "editor/effects/library/effect_library.h"
#include "editor/effects/library/effect_library_platform.h"
#include "editor/effects/library/pull_effect_library_task.h"
#include "editor/effects/library/push_effect_library_task.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "model/effects/composite_effect.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <optional>

using namespace test_support;
namespace platform = effect_library_platform;

namespace {

// The error is -1 until the task ends and 0 on success, so a task that never finishes cannot pass
// for a successful one.
struct Outcome
{
    int error = -1;
    QString message;
};

// Turns an asynchronous task into a plain call by spinning the event loop until it finishes or
// fails. The signals are connected before start(), so even an immediate end is noticed.
Outcome run(ztcb::Task* task)
{
    Outcome outcome;
    bool ended = false;
    QObject::connect(task, &ztcb::Task::finished, [&] {
        outcome.error = 0;
        ended = true;
    });
    QObject::connect(task, &ztcb::Task::failed, [&](int error, const QString& message) {
        outcome = {error, message};
        ended = true;
    });
    task->start();
    EXPECT_TRUE(spinUntil([&] { return ended; }));
    return outcome;
}

/// The local platform with the editor's settings and transport naming it.
class EffectLibrarySyncTest : public ::testing::Test
{
protected:
    EffectLibrarySyncTest()
    {
        // The settings must name the local platform first, because the service addresses below are
        // read from them.
        resetSettings(platformProcess.url());
        UserSettings::instance()->tenantId = RunningPlatform::kTenant;
        // The platform signs for the shared libraries only when it is told who asks.
        UserSettings::instance()->editorUser = QString::number(ztcb::Deployment::kLocalDefaultUserId);
        const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
        ztcb::ServiceSettings service;
        service.coursewareApiUrl = urls.playerUrl;
        service.widgetStoreUrl = urls.widgetUrl;
        service.courseCenterUrl = urls.widgetAuthUrl;
        transport.setSettings(service);
        transport.setAuthentication(RunningPlatform::kTenant, QString(), {});
        // Published last, once the transport has its addresses and its tenant.
        Transport::singleton = &transport;
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // transport still exists.
    ~EffectLibrarySyncTest() override { Transport::singleton = nullptr; }

    Outcome pull(EffectLibrary& library)
    {
        PullEffectLibraryTask task(&library);
        return run(&task);
    }
    Outcome push(EffectLibrary& library, bool forced = false)
    {
        return run(new PushEffectLibraryTask(&library, forced));
    }
    /// A composite effect in the folder that plays the resource, so that cleaning keeps it.
    static void addEffectPlaying(ztc::EffectDir& dir, const std::string& name, const std::string& resourceId)
    {
        auto composite = std::make_unique<ztc::CompositeEffect>();
        composite->name = name;
        auto inner = std::make_unique<ztc::Effect>(ztc::Effect::GenNewId());
        // The resource is named by the inner effect, not by the composite that wraps it, so
        // finding the resources in use means looking at the nodes.
        inner->effectValue = ztc::EffectActionType::FadeIn;
        inner->resId = resourceId;
        composite->NewNode(std::move(inner));
        dir.AddEffect(std::move(composite));
    }

    // Declared before the transport, so it starts first and is destroyed last; the platform
    // outlives the client that talks to it.
    RunningPlatform platformProcess;
    Transport transport;
};

TEST_F(EffectLibrarySyncTest, APushIsPulledByAnotherEditorWithItsSound)
{
    EffectLibrary mine;
    // On a fresh platform the library starts at version 1. The pull also leaves the sign in the
    // user settings.
    ASSERT_EQ(pull(mine).error, 0);
    EXPECT_EQ(mine.latestVersion, 1);
    EXPECT_EQ(mine.baseVersion, 1);
    EXPECT_FALSE(UserSettings::instance()->userSign(platform::libraryId()).isEmpty());

    const QString source = scratchPath("chime.wav");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are no real sound; they only have to come back unchanged from the platform.
    file.write(QByteArray(2048, 'x'));
    file.close();
    const QString soundId = mine.add(source, ztc::ResourceLocation::Local).id();
    ASSERT_FALSE(soundId.isEmpty());
    mine.addSubDir(&mine.value()->GetDir(), "Motion");
    // Directories are addressed from "root" with backslashes between the names.
    addEffectPlaying(*mine.dirByPath("root\\Motion"), "Bounce", soundId.toStdString());
    // A record that names a file outside the folder is neither read nor sent, and does not stop the push.
    mine.value()->Add("../outside")->extension = "wav";
    addEffectPlaying(*mine.dirByPath("root\\Motion"), "Hostile", "../outside");

    ASSERT_EQ(push(mine).error, 0);
    EXPECT_EQ(mine.latestVersion, 2);
    EXPECT_EQ(mine.baseVersion, 2);
    EXPECT_FALSE(mine.modified);
    // Looked up after the push, because the push is what fills in the resource's url.
    const ztc::Resource* sound = mine.resourceById(soundId);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->url.empty());
    EXPECT_TRUE(mine.resourceById("../outside")->url.empty());
    const RunningPlatform::Reply stored = platformProcess.send("GET", QString::fromStdString(sound->url));
    EXPECT_EQ(stored.body, QByteArray(2048, 'x'));

    EffectLibrary theirs;
    ASSERT_EQ(pull(theirs).error, 0);
    EXPECT_EQ(theirs.baseVersion, 2);
    ztc::EffectDir* motion = theirs.dirByPath("root\\Motion");
    ASSERT_NE(motion, nullptr);
    // Both effects arrive: the one whose file was not sent still keeps its place in the directory.
    ASSERT_EQ(motion->GetEffectCount(), 2);
    EXPECT_EQ(motion->GetEffectAt(0)->name, "Bounce");
    EXPECT_EQ(theirs.resourceById(soundId)->url, sound->url);
}

TEST_F(EffectLibrarySyncTest, APushOverANewerVersionIsRefusedOnce)
{
    EffectLibrary first;
    EffectLibrary second;
    ASSERT_EQ(pull(first).error, 0);
    // Both editors now stand on version 1. The second pushes version 2, so the first works from an
    // outdated base.
    ASSERT_EQ(pull(second).error, 0);
    second.addSubDir(&second.value()->GetDir(), "Theirs");
    ASSERT_EQ(push(second).error, 0);

    first.addSubDir(&first.value()->GetDir(), "Mine");
    const Outcome refused = push(first);
    EXPECT_EQ(refused.error, PullLibraryTask::kPullFailed);
    EXPECT_EQ(refused.message, "Failed to push. Exist latest version.");
    // The refusal updates only the latest known version. The base stays at 1 and the change stays
    // marked as unsaved, so nothing local is lost.
    EXPECT_EQ(first.latestVersion, 2);
    EXPECT_EQ(first.baseVersion, 1);
    EXPECT_TRUE(first.modified);

    // The newest version is now known: the next plain push goes through.
    ASSERT_EQ(push(first).error, 0);
    EXPECT_EQ(first.baseVersion, 3);

    // A forced push does not look at the versions.
    second.addSubDir(&second.value()->GetDir(), "Again");
    ASSERT_EQ(push(second, true).error, 0);
    // The second editor still stood on base 2 while the platform had reached 3; the forced push
    // goes through and makes version 4.
    EXPECT_EQ(second.baseVersion, 4);
}

TEST_F(EffectLibrarySyncTest, ARefusedSignIsClearedAndFailsThePush)
{
    EffectLibrary library;
    ASSERT_EQ(pull(library).error, 0);
    // Replaces the valid sign that the pull has just stored.
    UserSettings::instance()->setUserSign(platform::libraryId(), "not-a-sign-of-this-platform");
    const Outcome refused = push(library);
    EXPECT_EQ(refused.error, PushLibraryTask::kRequestFailed);
    EXPECT_TRUE(refused.message.startsWith("Failed to push. ")) << refused.message.toStdString();
    // The message must not show the internal error number to the user.
    EXPECT_FALSE(refused.message.contains(QString::number(PushLibraryTask::kSignRefused)))
        << refused.message.toStdString();
    EXPECT_TRUE(UserSettings::instance()->userSign(platform::libraryId()).isEmpty());

    // Forcing skips the version check but not the sign, which the refusal has just cleared. Only
    // another pull brings a valid one, after which a plain push works.
    const Outcome forced = push(library, true);
    EXPECT_NE(forced.error, 0);
    ASSERT_EQ(pull(library).error, 0);
    EXPECT_EQ(push(library).error, 0);
}

TEST_F(EffectLibrarySyncTest, PulledContentThatDoesNotReadKeepsTheLibrary)
{
    EffectLibrary library;
    ASSERT_EQ(pull(library).error, 0);
    // An unsaved local change, so that a failed pull that replaced or reset the library would be
    // noticed.
    library.addSubDir(&library.value()->GetDir(), "Local");
    const QString before = library.toXml();

    std::optional<ztcb::Response> saved;
    // Sent before the save under the same library id; its reply is ignored and only the save is
    // waited for.
    transport.kickCoursewareEditor(platform::libraryId(), ztcb::ResponseHandler([](auto&, auto&) {}));
    transport.saveEditorCourseware(platform::libraryId(), "this is not a library", "manual",
                                   ztcb::ResponseHandler([&](auto&, const ztcb::Response& r) { saved = r; }));
    ASSERT_TRUE(spinUntil([&] { return saved.has_value(); }));
    // The platform stores the text without objecting, so the failure can come only from the pull
    // that tries to read it.
    ASSERT_EQ(saved->status, 0) << saved->message.toStdString();

    const Outcome outcome = pull(library);
    EXPECT_EQ(outcome.error, PullLibraryTask::kPullFailed);
    EXPECT_EQ(outcome.message, "Failed to pull.");
    EXPECT_EQ(library.toXml(), before);
    // Both versions stay at 1 although newer content was stored, since a pull that cannot be read
    // must not count as a step forward.
    EXPECT_EQ(library.baseVersion, 1);
    EXPECT_EQ(library.latestVersion, 1);
    EXPECT_TRUE(library.modified);
}

// Needs no platform, as the task is never started. Of the 120 characters 100 remain, and the
// prefix is not counted among them.
TEST(PushEffectLibraryTaskTest, FailureMessagesKeepTheFirstHundredCharacters)
{
    EffectLibrary library;
    PushEffectLibraryTask task(&library, false);
    const QString message = QString(120, 'm');
    EXPECT_EQ(task.formatErrorMessage(PushLibraryTask::kLockedByAnotherEditor, message),
              "Failed to push. " + QString(100, 'm'));
}

} // namespace
