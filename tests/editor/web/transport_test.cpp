/*
 * Checks the requests a Transport builds, and then that a running platform accepts them. In the
 * first part a Recorder stands as the server: take() starts one call, turns the event loop until
 * its reply is in, and hands back the method, target, headers and body that arrived. The fixture
 * points the settings at that recorder and gives one courseware a sign of its own, so the tests
 * can tell it from the default sign. The last test talks to a RunningPlatform instead and feeds
 * ids, tokens and signs from earlier replies into later calls.
 */
#include "editor/services/account/local_account.h"
#include "editor/web/transport.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>
#include <optional>

using namespace test_support;

namespace {

/// What one request looked like when it reached the server.
struct Seen
{
    std::string method;
    std::string target; ///< The path with its query, as sent.
    httplib::Headers headers;
    std::string body;

    std::optional<std::string> header(const std::string& name) const
    {
        // Absent and empty stay apart: nullopt means that the header did not arrive, an empty
        // string that it arrived without a value.
        const auto found = headers.find(name);
        return found == headers.end() ? std::nullopt : std::optional(found->second);
    }
    QJsonObject json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object(); }
};

/// Answers every request with an empty success and remembers it.
class Recorder
{
public:
    Recorder()
    {
        // Runs on a server thread while the test thread waits in take(), hence the lock around
        // m_seen. The request is stored before the reply is sent.
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(m_mutex);
            std::string target = request.target;
            m_seen.push_back({request.method, target, request.headers, request.body});
            response.set_content(R"({"status":0,"message":"","data":null})", "application/json");
        };
        // The pattern matches any path, so a wrongly built target is still recorded and shows up
        // in the comparison instead of as a 404.
        m_server->Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
        m_server.start();
    }

    QString url() const { return QString::fromStdString(m_server.url()); }

    /// Sends with `call` and answers what the server saw.
    Seen take(const std::function<int(const ztcb::ResponseHandler&)>& call)
    {
        // Set by the reply handler, which runs from the event loop that spinUntil turns. Since the
        // server stores a request before it replies, the last entry is this call's once the flag
        // is set.
        bool answered = false;
        call(ztcb::ResponseHandler([&](const ztcb::Request&, const ztcb::Response&) { answered = true; }));
        EXPECT_TRUE(spinUntil([&] { return answered; }));
        const std::lock_guard lock(m_mutex);
        return m_seen.empty() ? Seen() : m_seen.back();
    }

private:
    LoopbackServer m_server;
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

class TransportTest : public testing::Test
{
protected:
    TransportTest()
    {
        // The trailing slash must not double in the targets: the tests expect "/v5/...", not
        // "//v5/...".
        resetSettings(recorder.url() + '/');
        LocalAccount::instance_ = &account;
        // The space makes the id need escaping, to c%201 in a path, and its sign differs from the
        // default one set below.
        UserSettings::instance()->setUserSign("c 1", "sign-of-c1");
        transport.setAuthentication("tenant", "default-sign", {});
    }
    ~TransportTest() override { LocalAccount::instance_ = nullptr; }

    Recorder recorder;
    LocalAccount account;
    Transport transport;
};

TEST_F(TransportTest, BuildsTheCoursewareCallsWithTheCoursewaresOwnSign)
{
    struct Case
    {
        std::function<int(const ztcb::ResponseHandler&)> call;
        std::string method;
        std::string target;
    };
    const QString id = "c 1";
    // Arguments that stand for nothing given leave no trace in the query: an empty save mode,
    // version -1 and an empty key are dropped, so version -1 with an empty key gives a bare path.
    // What is given gets escaped, "k/+=" becoming k%2F%2B%3D. mergePrimaryMedias has no id in its
    // target, so there the id shows only in the choice of sign.
    const Case cases[] = {
        {[&](auto& h) { return transport.getCoursewareVersions(id, "manual", 10, h); }, "GET",
         "/v5/editor_contents/versions/c%201?saveMode=manual&limit=10"},
        {[&](auto& h) { return transport.getCoursewareVersions(id, "", 1, h); }, "GET",
         "/v5/editor_contents/versions/c%201?limit=1"},
        {[&](auto& h) { return transport.getEditorCourseware(id, -1, "", h); }, "GET", "/v5/editor_contents/c%201"},
        {[&](auto& h) { return transport.getEditorCourseware(id, -1, "k/+=", h); }, "GET",
         "/v5/editor_contents/c%201?key=k%2F%2B%3D"},
        {[&](auto& h) { return transport.getEditorCourseware(id, 3, "K", h); }, "GET",
         "/v5/editor_contents/c%201?version=3&key=K"},
        {[&](auto& h) { return transport.getCoursewareEditor(id, h); }, "GET", "/v5/editor_contents/editor/c%201"},
        {[&](auto& h) { return transport.kickCoursewareEditor(id, h); }, "DELETE", "/v5/editor_contents/kick/c%201"},
        {[&](auto& h) { return transport.queryCoursewareTasks(id, h); }, "GET", "/v5/tasks/courseware/c%201"},
        {[&](auto& h) { return transport.mergePrimaryMedias(id, h); }, "GET", "/v1/merge"},
        {[&](auto& h) { return transport.queryMergeStatus(id, "m/1", h); }, "GET", "/v1/status/m%2F1"},
    };
    for (const Case& each : cases) {
        const Seen seen = recorder.take(each.call);
        EXPECT_EQ(seen.method, each.method) << each.target;
        EXPECT_EQ(seen.target, each.target);
        EXPECT_EQ(seen.header("X-User-Sign"), "sign-of-c1") << each.target;
        EXPECT_EQ(seen.header("X-Tenant-Id"), "tenant") << each.target;
        EXPECT_EQ(seen.header("Content-Type"), "application/json") << each.target;
    }
}

TEST_F(TransportTest, SendsAnEmptySignForACoursewareWithoutOne)
{
    const Seen seen = recorder.take([&](auto& h) { return transport.getCoursewareEditor("other", h); });
    // The server may not tell an empty header from none; the default sign must not stand in for it.
    EXPECT_EQ(seen.header("X-User-Sign").value_or(""), "");
    EXPECT_EQ(seen.header("X-Tenant-Id"), "tenant");
}

TEST_F(TransportTest, ASignCannotAddHeadersOfItsOwn)
{
    // Signs come from start addresses and replies; Qt would send the line break as it is.
    UserSettings::instance()->setUserSign("c 2", "sign\r\nX-Injected: 1");
    const Seen seen = recorder.take([&](auto& h) { return transport.getCoursewareEditor("c 2", h); });
    EXPECT_EQ(seen.header("X-Injected"), std::nullopt);
    // The two line break characters drop out and the rest runs together as one value of one
    // header.
    EXPECT_EQ(seen.header("X-User-Sign"), "signX-Injected: 1");
}

TEST_F(TransportTest, WritesTheBodiesOfSavingAndPackaging)
{
    // The tag travels as plain text with its quotes as they are, not wrapped in JSON; the 4 and
    // the false go into the path.
    Seen seen = recorder.take([&](auto& h) { return transport.setCoursewareTag("c 1", 4, false, "a 'tag'", h); });
    EXPECT_EQ(seen.method, "PUT");
    EXPECT_EQ(seen.target, "/v5/editor_contents/versions/tag/c%201/4/false");
    EXPECT_EQ(seen.body, "a 'tag'");

    seen = recorder.take([&](auto& h) { return transport.saveEditorCourseware("c 1", "<tyv/>", "manual", h); });
    EXPECT_EQ(seen.target, "/v5/editor_contents/c%201");
    EXPECT_EQ(seen.body, R"({"content":"<tyv/>","saveMode":"manual"})");

    // Only the fourth address is filled, and it already carries a path, /v5/. The player call
    // below must add to that path, with one slash between.
    transport.setSettings({{}, {}, {}, recorder.url() + "/v5/", {}, {}, {}});
    seen = recorder.take([&](auto& h) { return transport.savePlayerCourseware("c 1", "x", h); });
    EXPECT_EQ(seen.target, "/v5/courseware_contents/c%201");
    // Unlike in a query, an empty save mode is written out here as an empty string.
    EXPECT_EQ(seen.body, R"({"content":"x","saveMode":""})");

    ztcb::CoursewareInfo info;
    info.coursewareId = "c 1";
    info.coursewareName = "Name";
    info.mediaTotalTime = 9007199254740993;
    seen = recorder.take([&](auto& h) { return transport.saveCoursewareInfo(info, h); });
    EXPECT_EQ(seen.target, "/v5/coursewares/c%201");
    EXPECT_EQ(seen.header("X-User-Sign"), "sign-of-c1");
    // The test sets neither version on info, yet both are expected, and as text rather than
    // numbers.
    EXPECT_EQ(seen.json()["versionMajor"], "5");
    EXPECT_EQ(seen.json()["versionMinor"], "1.0");
    EXPECT_EQ(seen.json()["coursewareName"], "Name");

    // With no callback address the key is left out of the first body altogether, and the second
    // call shows it once there is one. The 20000 appears in neither the target nor the first body.
    seen = recorder.take([&](auto& h) { return transport.packageCourseware("c 1", "", 20000, h); });
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/v5/tasks?priority=1");
    EXPECT_EQ(seen.body, R"({"coursewareId":"c 1","taskType":"00001101"})");
    seen = recorder.take([&](auto& h) { return transport.packageCourseware("c 1", "http://back", 20000, h); });
    EXPECT_EQ(seen.json()["callbackUrl"], "http://back");
}

TEST_F(TransportTest, SendsOnlyTheDefaultHeadersWhereACallNamesNoCourseware)
{
    Seen seen = recorder.take([&](auto& h) { return transport.queryConvertPPTProgress("p&1", h); });
    EXPECT_EQ(seen.target, "/v1/ppt/p%261/status");
    EXPECT_EQ(seen.header("X-User-Sign"), "default-sign");

    // This id does have a sign of its own, and still the default is sent: here the id only goes
    // into the path.
    seen = recorder.take([&](auto& h) { return transport.restorePrimaryMedia("c 1", h); });
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/courseware/mp4/c%201");
    EXPECT_EQ(seen.header("X-User-Sign"), "default-sign");
    EXPECT_EQ(seen.body, "");
}

TEST_F(TransportTest, NamesTheTicketHeaderByTheEnvironment)
{
    Seen seen = recorder.take([&](auto& h) { return transport.getAccessToken("ticket", h); });
    EXPECT_EQ(seen.target, "/api/guildAuthToAccessToken");
    EXPECT_EQ(seen.header("GuildAuth"), "ticket");
    EXPECT_EQ(seen.header("GuildAuth_DEV"), std::nullopt);
    EXPECT_EQ(seen.header("App_key"), GlobalSettings::instance()->appKey.toStdString());

    // Selecting another environment changes the header's name but may also change the address, so
    // the addresses of entry 0, which lead to the recorder, are copied over the current ones.
    // currentUrls() returns a reference that can be assigned to.
    GlobalSettings::instance()->selectEnvironment(2);
    GlobalSettings::instance()->currentUrls() = GlobalSettings::instance()->environments[0];
    seen = recorder.take([&](auto& h) { return transport.getAccessToken("ticket", h); });
    EXPECT_EQ(seen.header("GuildAuth_DEV"), "ticket");
    EXPECT_EQ(seen.header("GuildAuth"), std::nullopt);
}

TEST_F(TransportTest, FillsTheUserSignTemplateInOnePass)
{
    // Escaping turns this into %252 and org/x into org%2Fx, so filled values contain percent signs
    // followed by digits. Filling the places one after another could take those for places still
    // to be filled, and put orgCode into the user's part of the path.
    account.userId = "%2";
    account.orgCode = "org/x";
    const Seen seen = recorder.take([&](auto& h) { return transport.getUserSign("c?1", "EDIT", h); });
    EXPECT_EQ(seen.target, "/auth/intern/%252/org%2Fx/c%3F1?encrypt=false&Scope=EDIT");
}

TEST_F(TransportTest, BuildsTheSchoolCalls)
{
    account.accessToken = "token";
    UserSettings::instance()->editorUser = "7";

    Seen seen = recorder.take([&](auto& h) { return transport.queryCoursewareLibraries("", "", h); });
    EXPECT_EQ(seen.target, "/api/courseware/coursewarelibrary/v1/list");
    // Empty arguments are left out of paramData instead of being sent as empty strings.
    EXPECT_EQ(seen.body, R"({"pageNum":0,"pageSize":100,"paramData":{}})");
    EXPECT_EQ(seen.header("access_token"), "token");
    EXPECT_EQ(seen.header("App_key"), GlobalSettings::instance()->appKey.toStdString());

    seen = recorder.take([&](auto& h) { return transport.createCourseware(3, "N", h); });
    EXPECT_EQ(seen.body, R"({"coursewareLibraryId":3,"coursewareName":"N","hasTemplate":false})");

    seen = recorder.take([&](auto& h) { return transport.publishCourseware(42, h); });
    EXPECT_EQ(seen.target, "/api/courseware/courseware/v1/publish/42/1");
    EXPECT_EQ(seen.body, "");

    seen = recorder.take([&](auto& h) { return transport.queryCoursewareCategories(h); });
    EXPECT_EQ(seen.body, "{}");

    seen = recorder.take([&](auto& h) { return transport.queryCoursewareInfos({}, h); });
    EXPECT_EQ(seen.body, R"({"coursewareIds":[]})");
    // The account does hold a token, but this call does not send it.
    EXPECT_EQ(seen.header("access_token"), std::nullopt);

    seen = recorder.take([&](auto& h) { return transport.getWhiteUserSign("lib", h); });
    EXPECT_EQ(seen.target, "/v5/resource/usersign");
    // editorUser comes first, and account.userId stands in when it is empty, as the second call
    // shows with 12. The tenant in the body is fixed text, not the "tenant" set by the fixture.
    EXPECT_EQ(seen.body, R"({"coursewareId":"lib","encrypt":false,"tenantId":"tyv_intern","userId":"7"})");
    // Without a courseware open, the signed-in user asks.
    UserSettings::instance()->editorUser.clear();
    account.userId = "12";
    seen = recorder.take([&](auto& h) { return transport.getWhiteUserSign("lib", h); });
    EXPECT_EQ(seen.body, R"({"coursewareId":"lib","encrypt":false,"tenantId":"tyv_intern","userId":"12"})");
}

/// Sends a call and waits for its reply.
ztcb::Response await(const std::function<int(const ztcb::ResponseHandler&)>& call)
{
    std::optional<ztcb::Response> reply;
    call(ztcb::ResponseHandler([&](const ztcb::Request&, const ztcb::Response& response) { reply = response; }));
    EXPECT_TRUE(spinUntil([&] { return reply.has_value(); }));
    // After a timeout the expectation has already failed; a default response keeps the caller from
    // reading an empty optional.
    return reply.value_or(ztcb::Response());
}

// The order matters: the token call fills the account whose userId and orgCode go into
// getUserSign's path, the new id is needed to ask for a sign, and the save and the read need that
// sign stored under the id.
TEST(Transport, CreatesSignsSavesAndReadsBackACoursewareOnThePlatform)
{
    const RunningPlatform platform;
    resetSettings(platform.url());
    LocalAccount account;
    LocalAccount::instance_ = &account;
    Transport transport;

    ztcb::Response reply = await([&](auto& h) { return transport.getAccessToken("Teacher", h); });
    ASSERT_EQ(reply.status, 0) << reply.message.toStdString();
    account.userId = reply.data["userId"].toString();
    account.orgCode = reply.data["profile"]["orgCode"].toString();
    account.accessToken = reply.data["accessToken"].toString();
    transport.setAuthentication(account.orgCode, {}, {});

    reply = await([&](auto& h) { return transport.createCourseware(1, "Made by the editor", h); });
    ASSERT_EQ(reply.status, 0) << reply.message.toStdString();
    // Read through a variant as a 64-bit number, since QJsonValue::toInt() gives 0 for an id that
    // does not fit an int.
    const QString id = QString::number(reply.data["tyvId"].toVariant().toLongLong());

    reply = await([&](auto& h) { return transport.getUserSign(id, "EDIT", h); });
    ASSERT_EQ(reply.status, 0) << reply.message.toStdString();
    UserSettings::instance()->setUserSign(id, reply.data["usersign"].toString());

    reply = await([&](auto& h) { return transport.saveEditorCourseware(id, "<tyv>saved</tyv>", "manual", h); });
    ASSERT_EQ(reply.status, 0) << reply.message.toStdString();
    reply = await([&](auto& h) { return transport.getEditorCourseware(id, -1, {}, h); });
    ASSERT_EQ(reply.status, 0) << reply.message.toStdString();
    EXPECT_EQ(reply.data["content"].toString(), "<tyv>saved</tyv>");

    UserSettings::instance()->setUserSign(id, "forged");
    // The same read succeeded a moment ago with the issued sign, so the refusal comes from the
    // sign alone.
    EXPECT_NE(await([&](auto& h) { return transport.getEditorCourseware(id, -1, {}, h); }).status, 0);
    LocalAccount::instance_ = nullptr;
}

} // namespace
