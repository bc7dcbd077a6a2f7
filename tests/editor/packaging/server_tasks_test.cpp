/*
 * Runs the packaging tasks that talk to the platform and checks how each one ends: its error, its
 * message and what it leaves in the settings or the courseware. The sign test works in a
 * PlatformSession, while the packaging and merge tests feed their tasks canned JSON from a local
 * server. Both table-driven tests build a fresh server, settings, transport and courseware for
 * each row, then run one task against them. The account pointer, the transport singleton and the
 * poll intervals are statics shared by the whole process, so the tests set them back when they are
 * done.
 */
#include "editor/packaging/courseware/get_user_sign_task.h"
#include "editor/packaging/publish/merge_courseware_task.h"
#include "editor/packaging/publish/simply_package_courseware_task.h"
#include "editor/services/account/local_account.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "model/courseware.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/log_capture.h"

#include <mutex>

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
    // This static pointer aims at an account on the test's own stack, which is why the last
    // statement clears it again.
    LocalAccount::instance_ = &account;
    // Clears any sign kept from before, so that the sign found below can only have come from the
    // task.
    UserSettings::instance()->setUserSign(session.coursewareId, {});

    auto* store = new GetUserSignTask(session.coursewareId, "EDIT", true);
    QSignalSpy storedGot(store, &GetUserSignTask::got);
    ASSERT_EQ(run(*store).error, 0);
    // With true as its last argument the task writes the sign to the user settings and emits no
    // got.
    EXPECT_EQ(storedGot.count(), 0);
    const QString kept = UserSettings::instance()->userSign(session.coursewareId);
    EXPECT_FALSE(kept.isEmpty());

    // With false it is the other way round: got carries the sign and the stored one stays as it
    // was. The two must differ, which shows that the PLAY request was not answered with the kept
    // EDIT sign.
    auto* hand = new GetUserSignTask(session.coursewareId, "PLAY", false);
    QString handed;
    QObject::connect(hand, &GetUserSignTask::got, [&](const QString& sign) { handed = sign; });
    ASSERT_EQ(run(*hand).error, 0);
    EXPECT_FALSE(handed.isEmpty());
    EXPECT_NE(handed, kept);
    EXPECT_EQ(UserSettings::instance()->userSign(session.coursewareId), kept);

    // A sign for a courseware that the platform does not know is refused.
    const Outcome refused = run(*new GetUserSignTask("no-such-courseware", "EDIT", true));
    // A refusal must leave no trace either: nothing may be stored under the unknown id.
    EXPECT_EQ(refused.error, GetUserSignTask::kSignFailed);
    EXPECT_EQ(refused.message, "Failed to get user sign.");
    EXPECT_TRUE(UserSettings::instance()->userSign("no-such-courseware").isEmpty());
    LocalAccount::instance_ = nullptr;
}

namespace {

/// A platform stand-in whose answers to the packaging and merge calls the test scripts, one poll after the other.
/// The script is given before the server's threads start, which read it.
class ScriptedPlatform
{
public:
    // The answers are whole JSON bodies, sent as they are. A test passes {} for the answer that it
    // does not script.
    ScriptedPlatform(std::string packageAnswer, std::string mergeAnswer, std::vector<std::string> pollAnswers)
        : packageReply(std::move(packageAnswer))
        , mergeReply(std::move(mergeAnswer))
        , polls(std::move(pollAnswers))
    {
        // Runs on the server's threads while the test thread may ask for polled(), so the script
        // and the counter are touched only under the lock.
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(m_mutex);
            // A request that matches no branch gets this plain success without data. The first
            // branch has to check for POST as well, because the path of a status poll,
            // "/tasks/courseware/", also contains "/tasks".
            std::string body = R"({"status":0,"message":"","data":null})";
            if (request.path.find("/tasks") != std::string::npos && request.method == "POST")
                body = packageReply;
            else if (request.path.find("/tasks/courseware/") != std::string::npos
                     || request.path.find("/v1/status/") != std::string::npos)
                body = polls.empty() ? pollReply : (++pollCount, takeFirst());
            else if (request.path.find("/v1/merge") != std::string::npos)
                body = mergeReply;
            response.set_content(body, "application/json");
        };
        // The three verbs share one handler, which tells the calls apart itself. The routes are
        // registered before start(), so the first request already finds them.
        m_server->Get(".*", handler).Post(".*", handler).Put(".*", handler);
        m_server.start();
    }

    QString url() const { return QString::fromStdString(m_server.url()); }

    // Counts only the scripted answers handed out. A poll that comes after the script has run dry
    // gets pollReply and is not counted, so the result never exceeds the length of the script.
    int polled()
    {
        const std::lock_guard lock(m_mutex);
        return pollCount;
    }

private:
    const std::string packageReply;
    const std::string mergeReply;
    std::vector<std::string> polls;
    // Sent once polls is empty. Its inner status 1 is the one with which a packaging task begins
    // to poll.
    const std::string pollReply = R"({"status":0,"message":"","data":{"status":1,"runningStage":2}})";
    int pollCount = 0;

    // Must be called with m_mutex held and polls not empty, since front() of an empty vector is
    // undefined.
    std::string takeFirst()
    {
        std::string first = polls.front();
        polls.erase(polls.begin());
        return first;
    }

    LoopbackServer m_server;
    std::mutex m_mutex;
};

std::string taskReply(int envelope, int status)
{
    // The envelope tells how the call went, the inner status how the task stands: taskReply(0, 31)
    // is a call that went through, about a task that ended with 31. Each arg() fills the lowest
    // place still open, so the order of the two calls matters.
    return QString(R"({"status":%1,"message":"m","data":{"status":%2,"taskId":"7","runningStage":2}})")
        .arg(envelope)
        .arg(status)
        .toStdString();
}

} // namespace

TEST(SimplyPackageCourseware, EndsAsThePlatformsTaskDoes)
{
    // At the usual 10000 ms the case with three polls would hold up the test run for many seconds.
    SimplyPackageCoursewareTask::pollIntervalMSecs = 10;
    // The first reply settles the first four cases, so they script no polls: inner status 2 is a
    // success even under the envelopes 10002 and -2127560608, while inner 3 or envelope 40000
    // fails. In the fifth case the inner statuses 0 and 5 keep the task polling until 2 ends it.
    // Statuses 31 to 33 each have a message of their own, and the reply's "m" is not what gets
    // reported.
    const struct
    {
        std::string packageReply;
        std::vector<std::string> polls;
        int error;
        QString message;
    } cases[] = {
        {taskReply(10002, 2), {}, 0, {}},
        {taskReply(-2127560608, 2), {}, 0, {}},
        {taskReply(0, 3), {}, 1003, "Failed to package."},
        {taskReply(40000, 0), {}, 1003, "Failed to package."},
        {taskReply(0, 1), {taskReply(0, 0), taskReply(0, 5), taskReply(0, 2)}, 0, {}},
        {taskReply(0, 1), {taskReply(0, 31)}, 1003, "Failed to package, can't get media info."},
        {taskReply(0, 1), {taskReply(0, 32)}, 1003, "Failed to package, can't make media slices."},
        {taskReply(0, 1), {taskReply(0, 33)}, 1003, "Failed to package, can't convert media."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.packageReply);
        // Declared first in the loop, so it is destroyed last and outlives the transport and the
        // courseware.
        ScriptedPlatform platform(each.packageReply, {}, each.polls);
        resetSettings(platform.url());
        Transport transport;
        Transport::singleton = &transport;
        ztcb::ServiceSettings service;
        // The settings were reset with the scripted platform's URL just above, so the address
        // taken from them leads the courseware calls to that server.
        service.coursewareApiUrl = GlobalSettings::instance()->currentUrls().playerUrl;
        transport.setSettings(service);
        auto courseware = makeCourseware("scripted", 1);
        const Outcome outcome = run(*new SimplyPackageCoursewareTask(courseware.get(), courseware->model()));
        EXPECT_EQ(outcome.error, each.error);
        EXPECT_EQ(outcome.message, each.message);
        // A success leaves the flags at 0, a failure leaves 1 in them.
        EXPECT_EQ(courseware->packageFlags(), each.error == 0 ? 0u : 1u);
        // The transport dies at the end of this round, and the singleton must not go on pointing
        // at it.
        Transport::singleton = nullptr;
    }
    SimplyPackageCoursewareTask::pollIntervalMSecs = 10000;
}

TEST(MergeCourseware, PollsUntilTheMergeIsDoneOrFailedAndLogsNoAnswer)
{
    // Capturing starts before the first task, so the two log checks at the end cover all the cases
    // together.
    const LogCapture log;
    MergeCoursewareTask::pollIntervalMSecs = 10;
    const auto state = [](int value) {
        return QString(R"({"status":0,"message":"","data":{"mergeTask":{"status":%1}}})").arg(value).toStdString();
    };
    // Inner status 2 or 3 in the merge reply ends the task at once, without a poll, and so does
    // the envelope 40000. Envelope 10002 brings no inner status, so the task polls: 1, 4 and 100
    // each lead to another poll and 2 ends it, which makes four. A polled 101 fails after a single
    // poll.
    const struct
    {
        std::string mergeReply;
        std::vector<std::string> polls;
        int error;
        int pollCount;
    } cases[] = {
        {R"({"status":0,"data":{"id":12,"status":2}})", {}, 0, 0},
        {R"({"status":10002,"data":{"id":12}})", {state(1), state(4), state(100), state(2)}, 0, 4},
        {R"({"status":0,"data":{"id":12,"status":1}})",
         {R"({"status":0,"message":"","data":{"mergeTask":{"status":101,"files":"sign=s3cr3t"}}})"},
         1003,
         1},
        {R"({"status":0,"data":{"id":12,"status":3}})", {}, 1003, 0},
        {R"({"status":40000,"data":null})", {}, 1003, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.mergeReply);
        ScriptedPlatform platform({}, each.mergeReply, each.polls);
        resetSettings(platform.url());
        Transport transport;
        Transport::singleton = &transport;
        auto courseware = makeCourseware("scripted", 1);
        const Outcome outcome = run(*new MergeCoursewareTask(courseware.get()));
        EXPECT_EQ(outcome.error, each.error);
        EXPECT_EQ(platform.polled(), each.pollCount);
        Transport::singleton = nullptr;
    }
    MergeCoursewareTask::pollIntervalMSecs = 10000;
    // The answer with status 101 carries a sign in its files field. The log has to report the
    // failure without repeating that answer.
    EXPECT_TRUE(log.contains("Failed to merge"));
    EXPECT_FALSE(log.contains("s3cr3t"));
}
