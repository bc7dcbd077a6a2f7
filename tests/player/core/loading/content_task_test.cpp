/*
 * Runs the content task against a local content service and checks how it joins parts, repeats
 * requests and reports failures. Each test describes a publication, and fetch publishes it, points
 * the transport at the service, runs one task to its end and returns the task's code. A
 * publication may carry a tamper function that changes the headers or envelope of a part before it
 * is sent. The bodies of the latest fetch stay in the fixture for the test to inspect.
 */
#include "player/core/loading/get_courseware_content_task.h"
#include "player/core/player_error.h"
#include "tests/player/support/content_service.h"
#include "tests/webapi/task_probes.h"
#include "webapi/transport.h"

#include <gtest/gtest.h>

namespace {

using player_test::ContentService;
using Publication = ContentService::Publication;
using Tamper = decltype(Publication::tamper);

const QByteArray kReply =
    R"({"coursewareName": "第一课，很长很长很长很长很长很长很长很长很长很长很长很长", "content": "<tyv/>",
    "m3u8s": [{"url": "/a.m3u8", "resourceId": "r1", "key": "k"}, 7], "cdnHosts": ["h1", "h2"],
    "resourceUri": [{"resourceUri": "list.json", "totalSize": 12}], "userSign": {"encrypt": true}})";

class ContentTaskTest : public testing::Test
{
protected:
    /// The code with which the task ends.
    int fetch(const Publication& publication)
    {
        service.publish("7", publication);
        ztcb::ServiceSettings settings;
        settings.coursewareApiUrl = service.url() + "v5.2/";
        transport.setSettings(settings);

        // Dropping earlier bodies makes bodies[0] belong to the current fetch.
        bodies.clear();
        auto* task = new ztcp::GetCoursewareContentTask("7", &transport, &transport);
        task->setTenantId("school");
        QObject::connect(task, &ztcp::GetCoursewareContentTask::received,
                         [this](const auto& body) { bodies.append(body); });
        const Outcome::Codes codes = runToEnd(*task);
        EXPECT_EQ(codes.size(), 1);
        // A body is handed over once on success and not at all on failure. If the task ended
        // without a code, fetch returns -1.
        EXPECT_EQ(bodies.size(), codes == kFinishedOnce ? 1 : 0);
        return codes.value(0, -1);
    }

    /// Each part times out that often before it is served.
    static Tamper timeouts(int count)
    {
        // The lambda is mutable because it counts the requests for each part by itself. With a
        // count of 3, the first three requests for a part get an envelope with nothing but the
        // timeout status, and the fourth is left as it is.
        return [count, seen = QMap<int, int>()](int part, httplib::Headers&, QJsonObject& envelope) mutable {
            if (seen[part]++ < count)
                envelope = {{"status", ztcb::error_code::kTimeout}};
        };
    }

    // Members are destroyed in reverse order, so the transport goes before the service it talks
    // to.
    ContentService service;
    ztcb::Transport transport{1};
    QList<ztcb::OpenCoursewareResponseBody> bodies;
};

TEST_F(ContentTaskTest, JoinsPlainAndEncryptedParts)
{
    for (const bool encrypted : {false, true}) {
        for (const int parts : {1, 9}) {
            SCOPED_TRACE(testing::Message() << encrypted << parts);
            ASSERT_EQ(fetch({kReply, parts, encrypted}), 0);
            const ztcb::OpenCoursewareResponseBody& body = bodies[0];
            EXPECT_EQ(body.info.coursewareName, "第一课，" + QString("很长").repeated(12));
            EXPECT_EQ(body.content, "<tyv/>");
            // The bare 7 in the reply's list is not an object, yet it still takes up an entry.
            ASSERT_EQ(body.m3u8s.size(), 2);
            EXPECT_EQ(body.m3u8s[0].resourceId, "r1");
            EXPECT_EQ(body.cdnHosts, QStringList({"h1", "h2"}));
            EXPECT_EQ(body.resourceUri.totalSize, 12);
            // The reply says true in every case, but the flag survives only when the content came
            // in several parts, whether or not these were encrypted.
            EXPECT_EQ(body.userSign.encrypt, parts > 1);
        }
    }
    EXPECT_EQ(service.contentRequests().back().get_header_value("X-Tenant-Id"), "school");
}

TEST_F(ContentTaskTest, AsksAgainThreeTimesForEachPart)
{
    EXPECT_EQ(fetch({kReply, 2, true, timeouts(3)}), 0);
    // Two parts, each with three timeouts and one good answer, make 2 * 4 = 8 requests.
    EXPECT_EQ(service.contentRequests().size(), 8u);
    EXPECT_EQ(fetch({kReply, 2, true, timeouts(4)}), ztcb::error_code::kTimeout);
    // The first part is given up after its fourth timeout and the second is not asked for, which
    // adds 4 requests to the earlier 8.
    EXPECT_EQ(service.contentRequests().size(), 12u);
}

TEST_F(ContentTaskTest, NeverHandsOnDamagedContent)
{
    using namespace ztcp::player_error;
    const Tamper cutData = [](int, auto&, auto& envelope) { envelope["data"] = envelope["data"].toString().left(14); };
    const Tamper noKey = [](int, auto& headers, auto&) { headers.erase("cipherKey"); };
    const Tamper noEnd = [](int, auto& headers, auto&) { headers.erase("isEnd"); };
    const Tamper anomaly = [](int, auto&, auto& envelope) { envelope["status"] = kServiceAnomaly; };

    // Damage in the content ends in kBadContent, even when it is valid JSON but no object, as "[1,
    // 2]". A missing end mark gives kPartsMissing, and a status set by the service is passed on
    // unchanged.
    const std::pair<Publication, int> cases[] = {
        {{kReply, 1, true, cutData}, kBadContent},  {{kReply, 3, true, cutData}, kBadContent},
        {{kReply, 3, false, cutData}, kBadContent}, {{"[1, 2]", 1, true}, kBadContent},
        {{"no JSON", 1, false}, kBadContent},       {{kReply, 1, true, noKey}, kBadContent},
        {{kReply, 2, true, noEnd}, kPartsMissing},  {{kReply, 1, true, anomaly}, kServiceAnomaly},
    };
    for (const auto& [publication, code] : cases)
        EXPECT_EQ(fetch(publication), code) << publication.parts << " parts of " << publication.content.left(9).data();
}

} // namespace
