/*
 * Tests drive an asynchronous web client as if it blocked: save builds on call, and call on await,
 * which spins the event loop until the handler has stored the answer. The constructor hands the
 * client the platform's addresses and the editing sign, so a test body can send at once.
 */
#pragma once

#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "webapi/transport.h"

#include <QNetworkReply>

/// A running platform with one empty courseware, and the product's own web client holding an editing sign for it.
class PlatformTest : public testing::Test
{
protected:
    using Method = ztcb::Request::Method;
    using Platform = test_support::RunningPlatform;

    static constexpr int kBadSign = -2127560623;
    static constexpr int kLocked = -2127560572;

    struct Answer : ztcb::Response
    {
        QMap<QByteArray, QByteArray> headers;
    };

    PlatformTest()
    {
        transport.setSettings({{}, {}, {}, platform.url("/v5.2/"), platform.url(), platform.url(), platform.url()});
        transport.setAuthentication(Platform::kTenant, editSign, {});
    }

    static QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

    // The handler writes to a local of this frame by reference, so it must not run after the
    // return.
    static Answer await(const std::function<void(const ztcb::ResponseHandler&)>& send)
    {
        std::optional<Answer> answer;
        QObject context;
        send({&context, [&](const ztcb::Request&, const ztcb::Response& response) {
                  answer = Answer{response, {}};
                  // A response without a reply leaves the headers empty.
                  for (const QByteArray& name : response.reply ? response.reply->rawHeaderList() : QByteArrayList())
                      answer->headers.insert(name, response.reply->rawHeader(name));
              }});
        EXPECT_TRUE(test_support::spinUntil([&] { return answer.has_value(); }));
        // The failed expectation does not end the test, so a timeout still returns an answer, with
        // status -1.
        return answer.value_or(Answer{{-1, "no answer"}, {}});
    }

    Answer call(Method method, const QString& path, const QByteArray& body = {}, const Platform::Headers& headers = {})
    {
        ztcb::Request request(ztcb::Transport::getNextSeq(), method, platform.url(path));
        request.body = body;
        request.headers = headers;
        return await(
            [&](const auto& handler) { transport.sendRequest(request, test_support::kPatience.count(), handler); });
    }

    Answer save(const QString& content, const QString& mode = "manual", const Platform::Headers& headers = {})
    {
        return call(Method::Put, editorPath, json({{"content", content}, {"saveMode", mode}}), headers);
    }

    // Members initialise in this order: id needs platform, editorPath and editSign need id, and
    // asEditor needs editSign. The transport, declared last, is destroyed first, while the
    // platform still exists.
    Platform platform;
    const QString id = platform.createCourseware("Tides & <currents>");
    const QString editorPath = "/v5/editor_contents/" + id;
    const QString editSign = platform.sign(id, "EDIT");
    const Platform::Headers asEditor = Platform::signedWith(editSign);
    ztcb::Transport transport{2};
};
