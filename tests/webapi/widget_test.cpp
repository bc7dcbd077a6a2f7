/*
 * Follows a widget from its name to a running page, against a fake store. WidgetTransport asks the
 * store step by step, carrying values from one answer into the next request, and emits the page's
 * address; WidgetView loads it, and the page's script calls the program through the bridge. The
 * fixture serves good answers for the steps, and single tests replace one of them or leave the
 * store out. The error panel is tested by itself at the end, with the application's style.
 */
#include "base/log_stream.h"
#include "tests/base/styled_test.h"
#include "tests/support/qt/log_capture.h"
#include "tests/support/qt/screenshots.h"
#include "tests/webapi/fake_service.h"
#include "webapi/transport.h"
#include "webapi/web_bridge.h"
#include "webapi/widget_error_widget.h"
#include "webapi/widget_transport.h"
#include "webapi/widget_view.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWheelEvent>

#include <gmock/gmock.h>

#include <algorithm>

using namespace ztcb;
using namespace test_support;

namespace {

// Makes its calls, then posts all answers back.
constexpr char kPage[] = R"(<html><script>
const calls = [["unknown", ""], ["widget.getUser", ""], ["widget.getEnvironment", ""], ["tyv.isTeacher", ""],
    ["tyv.exerciseSubmitSuccess", '{"totalQuestionNum":5,"successQuestionNum":3}'],
    ["tyv.exerciseSubmitSuccess", "nonsense"], ["tyv.nextPage", ""], ["tyv.prevPage", ""], ["tyv.widgetReady", ""]];
const callback = "it's\n\r\u2028\\%2";
const answers = [];
ZEZuz.invokeFromNative = (name, data) => {
    if (answers.push(name === callback ? data : "wrong callback") === calls.length - 1)
        fetch("/answers", {method: "POST", body: JSON.stringify(answers)});
};
calls.forEach(([method, args], id) => ZEZuz.invoke(method, args, callback, "failure", String(id)));
</script></html>)";

// In the order in which they are asked. The index serves as the step's number, so a pass that
// fails at step n has sent n + 1 requests.
const char* const kSteps[] = {"/v1/auth/obj", "/v3/auth/feauth", "/v3/meta/init", "/v3/instance/entry_page"};

class WidgetTest : public testing::Test
{
protected:
    WidgetTest()
    {
        ServiceSettings settings;
        settings.widgetStoreUrl = settings.courseCenterUrl = service.url();
        transport.setSettings(settings);
        serveStore();
    }

    void serveStore()
    {
        // The answers hold slashes, a plus and an equals sign on purpose. This text goes into the
        // next query as it is, whereas the two values of the second step must arrive
        // percent-encoded, as se%2Bcret and c%2F%3D.
        service.on(kSteps[0], {FakeService::data(R"("auth=se//cret")")});
        service.on(kSteps[1], {FakeService::data(R"({"X-Keys-Encrypt":"se+cret","X-FE-Auth":"c/="})",
                                                 {{"Set-Cookie", "session=1; Path=/elsewhere"}})});
        service.on(kSteps[2], {FakeService::data(R"({"widgetKey":"w1dget-k3y"})")});
        service.on(kSteps[3], {FakeService::data(R"({"container_minimum_size":[640,480],"entry_page":")"
                                                 + service.url("/page").toStdString() + R"("})")});
    }

    // With an empty key the flow asks the store for one. The other values return in the body of
    // the first request.
    WidgetTransport loader(const QString& key) { return {&transport, "Ann", "zt", key, 1, 1700000000000}; }

    FakeService service;
    Transport transport{5};
};

TEST_F(WidgetTest, AnAuthorisedPageCallsEveryMethodAndGetsItsAnswers)
{
    const LogCapture log;
    // The bridge and the view write to the log streams, which the editor and the player lead into their logs.
    installLogHandler({false, nullptr, [](int, const QString& line) { qDebug().noquote() << line; }});
    // Runs as well when a failed ASSERT leaves the test early, so the handler does not stay
    // installed for later tests.
    const auto dropStreams = qScopeGuard([] { installLogHandler({}); });
    service.on("/page", {[](httplib::Response& response) { response.set_content(kPage, "text/html"); }});
    WidgetView view("course \"7\"");
    view.sceneType = 2;
    view.businessType = 4;
    // Nineteen digits are more than a double can hold exactly, and the page must get them as a
    // bare JSON number with no digit changed.
    view.userId = "1234567890123456789";
    // The quotes and the backslash would break a string literal if left unescaped, and %1 would be
    // taken for a placeholder by a later QString::arg().
    view.nickName = R"(O'Neil "%1" \)";
    view.teacher = true;
    const QSignalSpy done(&view, &WidgetView::done), next(&view, &WidgetView::nextPage),
        previous(&view, &WidgetView::prevPage), ready(&view, &WidgetView::webReady),
        invoked(&view, &WidgetView::invoked);

    auto flow = loader({});
    // Has to come before getEntryPage(), as name and version go into the query of the third step.
    flow.setInfomation("quiz", "1.0");
    const QSignalSpy key(&flow, &WidgetTransport::widgetKeyResponse),
        size(&flow, &WidgetTransport::widgetMinsizeResponse);
    QObject::connect(&flow, &WidgetTransport::entryPageResponse, [&view](const QString& url) { view.load(QUrl(url)); });
    flow.getEntryPage();

    QJsonArray answers;
    // The page posts its answers in one request once eight have come. It makes nine calls, but the
    // unknown method gets no answer.
    ASSERT_TRUE(spinUntil([&] {
        for (const httplib::Request& request : service.requests()) {
            if (request.path == "/answers")
                answers = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).array();
        }
        return !answers.isEmpty();
    }));
    // The numbers 6, 7 and 8 are the positions of the last three calls in the page's list. The two
    // reports of a submitted exercise are answered with empty text, whether their data could be
    // read or not.
    EXPECT_EQ(answers, (QJsonArray{R"({"id":1234567890123456789,"nickName":"O'Neil \"%1\" \\","name":"","avatar":""})",
                                   R"({"businessId":"course \"7\"","sceneType":2,"businessType":4})", "1", "", "",
                                   R"({"status":0, "id":6})", R"({"status":0, "id":7})", R"({"status":0, "id":8})"}));
    // The unknown method still counts as invoked, hence 9. Only one of the two submitted results
    // is valid JSON, hence one done signal, with its 5 questions and 3 successes.
    EXPECT_EQ((QList{done.size(), next.size(), previous.size(), ready.size(), invoked.size()}), (QList{1, 1, 1, 1, 9}));
    EXPECT_EQ(done.value(0), (QVariantList{5, 3}));
    EXPECT_EQ(key.value(0), QVariantList{"w1dget-k3y"});
    EXPECT_EQ(size.value(0), (QVariantList{640, 480}));

    // Entries 0 to 3 are the steps of the store, and entry 4 is the web view fetching the page.
    const auto seen = service.requests();
    const std::string cookie = "&X-Keys-Encrypt=se%2Bcret&X-FE-Auth=c%2F%3D";
    EXPECT_EQ(seen[0].body, R"({"authObj":{"uid":1,"userDomain":"zt","userName":"Ann"},"expire":1700000000000})");
    EXPECT_EQ(seen[1].target, "/v3/auth/feauth?auth=se//cret");
    EXPECT_EQ(seen[2].target, "/v3/meta/init?packageName=quiz&version=1.0" + cookie);
    EXPECT_EQ(seen[3].target, "/v3/instance/entry_page?widgetKey=w1dget-k3y" + cookie);
    // The cookie was set for the path /elsewhere; a jar that went by paths would hold it back
    // here.
    EXPECT_EQ(seen[3].get_header_value("Cookie"), "session=1");
    EXPECT_THAT(seen[4].get_header_value("User-Agent"), testing::HasSubstr("; ZEZuz 1.0/Widget/"));

    // Neither the store's answers nor the page's are logged: they carry the key, the authorisation and the user.
    EXPECT_TRUE(log.contains("onWidgetKeyResponse"));
    // Percent-encoding leaves the piece "cret" unchanged, so it finds both values that contain it,
    // encoded or not.
    for (const char* secret : {"w1dget-k3y", "cret", "c/=", "O'Neil", "/page"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(WidgetTest, AKnownKeyIsNotAskedFor)
{
    auto flow = loader("known");
    const QSignalSpy page(&flow, &WidgetTransport::entryPageResponse);
    flow.getEntryPage();
    ASSERT_TRUE(spinUntil(page));
    // The step that asks for a key is skipped, which leaves three of the four requests.
    ASSERT_EQ(service.requests().size(), 3u);
    EXPECT_EQ(service.requests().back().get_param_value("widgetKey"), "known");
}

TEST_F(WidgetTest, EveryFailedStepEndsThePassAndNoSecretIsLogged)
{
    const LogCapture log;

    const FakeService::Answer error = FakeService::text("", 500);
    // The fourth pair is a successful reply without a widgetKey, which must count as a failure
    // like a 500.
    const std::pair<size_t, FakeService::Answer> failures[] = {
        {0, error}, {1, error}, {2, error}, {2, FakeService::data("{}")}, {3, error}};
    for (const auto& [step, answer] : failures) {
        // Restores the good answers, as the round before replaced one of them.
        serveStore();
        service.on(kSteps[step], {answer});
        const size_t before = service.requests().size();
        auto flow = loader({});
        const QSignalSpy errors(&flow, &WidgetTransport::loadError);
        flow.getEntryPage();
        EXPECT_TRUE(spinUntil(errors));
        // For a failure at step 2, for instance, three requests: nothing may be sent after the
        // step that failed.
        EXPECT_EQ(service.requests().size() - before, step + 1);
    }

    EXPECT_TRUE(log.warns("get entry page err:"));
    EXPECT_FALSE(log.contains("cret"));
}

TEST_F(WidgetTest, EachViewHasItsOwnProfileAndEveryDocumentItsCallFunction)
{
    // The second document asks whether its user teaches, and posts the answer back.
    service.on("/second", {[](httplib::Response& response) {
                   response.set_content(R"(<script>
ZEZuz.invokeFromNative = (name, data) => fetch("/answer?" + name + "=" + data);
ZEZuz.invoke("tyv.isTeacher", "", "teacher", "", "1");
</script>)",
                                        "text/html");
               }});
    WidgetView first("1");
    WidgetView second("2");
    const auto number = [](const WidgetView& view) {
        // The profiles are numbered in the order of their views. The difference is compared and
        // not the number itself, which depends on the views that earlier tests made.
        return view.page()->profile()->storageName().remove("TyvWebProfile").toInt();
    };
    EXPECT_EQ(number(second), number(first) + 1);
    EXPECT_EQ(first.objectName(), WidgetView::kWidgetWebViewName);

    WebBridge* bridge = first.page()->findChild<WebBridge*>();
    ASSERT_NE(bridge, nullptr);
    // The view has already injected the script, so a second attempt reports false and leaves a
    // single copy on the page.
    EXPECT_FALSE(bridge->injectToPage(*first.page()));
    EXPECT_EQ(first.page()->scripts().findScripts("zezuz.qt.injectionscript").size(), 1);

    const QSignalSpy loads(&first, &QWebEngineView::loadFinished);
    // The failed load comes first so that /second is a later document in the same view. Its script
    // can only call out if the function is put into each new document.
    first.load(QUrl(service.url("/missing")));
    ASSERT_TRUE(spinUntil(loads));
    first.load(QUrl(service.url("/second")));
    ASSERT_TRUE(spinUntil([&] {
        const std::vector<std::string> lines = service.lines();
        // The 0 is the answer for a view whose teacher field was never set.
        return std::find(lines.begin(), lines.end(), "GET /answer?teacher=0") != lines.end();
    }));

    // A wheel event that the page leaves alone must not scroll whatever holds the view: Qt passes on only those that
    // a widget ignores.
    QWheelEvent wheel({10, 10}, first.mapToGlobal(QPoint(10, 10)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Qt creates the event as accepted. Clearing that first means that the acceptance checked
    // below can only come from the view.
    wheel.ignore();
    QApplication::sendEvent(&first, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
}

using WidgetErrorWidgetTest = StyledTest;

TEST_F(WidgetErrorWidgetTest, OffersToSkipOrRetry)
{
    WidgetErrorWidget panel;
    panel.setText("This exercise could not be loaded.");
    panel.setPixmap(":/ztcp/style/images/player/widget_error.png");
    panel.resize(640, 360);
    ASSERT_TRUE(showAndActivate(panel));
    grab(panel, "widget_error");
    // The image keeps its size, however large the panel around it is.
    EXPECT_EQ(panel.findChild<QWidget*>("image")->size(), QSize(72, 72));

    const QSignalSpy skips(&panel, &WidgetErrorWidget::skipRequested),
        reloads(&panel, &WidgetErrorWidget::reloadRequested);
    // The buttons are found by object name, so renaming one in the panel breaks this test.
    // Checking both counts after the first click shows that retry does not also skip.
    QTest::mouseClick(panel.findChild<QPushButton*>("retry"), Qt::LeftButton);
    EXPECT_EQ(reloads.size(), 1);
    EXPECT_EQ(skips.size(), 0);
    QTest::mouseClick(panel.findChild<QPushButton*>("skip"), Qt::LeftButton);
    EXPECT_EQ(skips.size(), 1);
}

} // namespace
