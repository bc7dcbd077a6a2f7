/*
 * Drives WebBridge in both directions between page script and the editor. A script in a
 * QWebEnginePage calls invoke, the bridge resolves the object and method and passes the call to
 * its manager, here a Framework, and the answer comes back as a script call to callbackFromClient,
 * which pushes it onto window.answers. BridgedPage wires up such a page and polls that array.
 * Splitting, escaping and dispatch are tested without a page.
 */
#include "editor/services/account/local_account.h"
#include "editor/services/storage/local_storage.h"
#include "editor/web/framework.h"
#include "editor/web/web_bridge.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/run_script.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>

using namespace test_support;

namespace {

/// Records what the editor sends back to the page.
constexpr char kPage[] = R"(<html><body><script>
window.answers = [];
function callbackFromClient(callback, payload, keep) { window.answers.push([callback, payload, keep]); }
</script></body></html>)";

/// A page with a bridge on its channel, as the editor's dialogs set one up.
class BridgedPage
{
public:
    explicit BridgedPage(BridgeObjectManager* manager)
        : bridge(&page, manager)
    {
        // Script and channel have to be in place before the page loads, because an injected script
        // runs as a document is loaded. The third argument becomes the prefix of global functions,
        // as in ztQtBridgeinvoke below.
        EXPECT_TRUE(bridge.inject("ZEZuz", WebBridge::genScriptName(), "ztQtBridge"));
        channel.registerObject("ZEZuz", &bridge);
        page.setWebChannel(&channel);
        const QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        page.setHtml(kPage, QUrl("file:///login.html"));
        EXPECT_TRUE(spinUntil(loaded));
    }

    QVariant evaluate(const QString& script) { return runScript(page, script); }

    /// The answers that reached callbackFromClient, waiting for at least `count`.
    QVariantList answers(int count)
    {
        QVariantList list;
        EXPECT_TRUE(spinUntil([&] {
            list = evaluate("window.answers").toList();
            return list.size() >= count;
        }));
        return list;
    }

    /// The "data" of the last answer to the callback.
    QJsonObject lastAnswer(int count)
    {
        // An entry is [callback, payload, keep], and the payload is JSON text. The whole answer
        // object comes back, with status and message beside data. Answers pile up on a page, so
        // pass the number expected so far: with a lower count an earlier one could be taken for
        // the last.
        const QVariantList list = answers(count);
        return list.isEmpty() ? QJsonObject()
                              : QJsonDocument::fromJson(list.back().toList().value(1).toString().toUtf8()).object();
    }

    QWebEnginePage page;
    WebBridge bridge;
    QWebChannel channel;
};

class WebBridgeTest : public testing::Test
{
protected:
    WebBridgeTest()
    {
        resetSettings();
        LocalAccount::instance_ = &account;
        EXPECT_TRUE(storage.open(scratchPath("local_storage.dat")));
    }
    ~WebBridgeTest() override { LocalAccount::instance_ = nullptr; }

    LocalAccount account;
    LocalStorage storage;
    Framework framework;
};

TEST(BridgeObjectManager, SplitsAtTheFirstUnderscore)
{
    QString object = "untouched";
    QString name = "untouched";
    EXPECT_FALSE(BridgeObjectManager::resolveUniformObjectId("plain", object, name));
    // A refused id leaves both outputs as they were.
    EXPECT_EQ(object, "untouched");
    // Only the first underscore splits, so a method name may contain underscores but an object id
    // may not.
    EXPECT_TRUE(BridgeObjectManager::resolveUniformObjectId("a_b_c", object, name));
    EXPECT_EQ(object, "a");
    EXPECT_EQ(name, "b_c");
    const QString first = BridgeObjectManager::bridgeObjectId();
    const QString second = BridgeObjectManager::bridgeObjectId();
    EXPECT_TRUE(first.startsWith("ztBuildinBridgeObject"));
    // 21 is the length of the prefix checked above; what follows is a number that goes up by one
    // with each id.
    EXPECT_EQ(second.mid(21).toInt(), first.mid(21).toInt() + 1);
}

TEST(WebBridge, EscapesAnswersForASingleQuotedLiteral)
{
    // There are two layers of escaping. JSON turns the backslash into two and the carriage return
    // into \r; then each of those backslashes is doubled for the script literal and the quote gets
    // one, giving \\\\, \\r and \'.
    EXPECT_EQ(WebBridge::createResponse("it's a \\ path\r\n"),
              R"({"data":"it\'s a \\\\ path\\r\\n","message":"","status":0})");
    EXPECT_EQ(WebBridge::createResponse(QJsonValue(), -1, "no"), R"({"data":null,"message":"no","status":-1})");
}

TEST_F(WebBridgeTest, DispatchesByObjectAliasAndTheManagersOwnName)
{
    WebBridge bridge(nullptr, &framework);
    QSignalSpy invoked(&bridge, &WebBridge::methodInvoked);
    bridge.invoke("service_getAppInfo", "", "cb");
    bridge.invoke("getAppInfo", "", "cb");
    bridge.invoke("account_resizeWindow", "{}", "cb7");
    ASSERT_EQ(invoked.size(), 3);
    EXPECT_EQ(invoked[0][0], "app");
    EXPECT_EQ(invoked[0][1], "getAppInfo");
    EXPECT_EQ(invoked[1][0], "app");
    EXPECT_EQ(invoked[2][0], "account");
    EXPECT_EQ(invoked[2][1], "resizeWindow");
    // The bridge puts its id before the callback, so that an answer can be routed back by
    // splitting at the first underscore.
    EXPECT_EQ(invoked[2][3], bridge.id() + "_cb7");
}

TEST_F(WebBridgeTest, AnAnswerToABridgeThatIsGoneIsDropped)
{
    QString id;
    {
        WebBridge gone(nullptr, &framework);
        id = gone.id();
    }
    // The id outlives its bridge, so this call has to find nothing under it rather than a dangling
    // pointer. The next one uses an id that never existed.
    framework.invokeCallback(id + "_cb", "late", false);
    framework.invokeCallback("nobody_cb", "late", false);
}

TEST_F(WebBridgeTest, APageSavesAndReadsAValueThatTheStoreKeepsSealed)
{
    BridgedPage page(&framework);
    // The value holds a quote and a backslash, so it comes back intact only if the escaping of the
    // answer is undone exactly once.
    page.evaluate(R"(ZEZuz.invoke('encryptedSave', JSON.stringify({key: 'pw', value: "o'neil \\ x"}), 'saved'))");
    QJsonObject answer = page.lastAnswer(1);
    EXPECT_EQ(answer["status"], 0);
    EXPECT_EQ(answer["data"], "o'neil \\ x");

    page.evaluate(R"(ztQtBridgeinvoke('encryptedGet', JSON.stringify({key: 'pw'}), 'read'))");
    answer = page.lastAnswer(2);
    EXPECT_EQ(answer["data"], "o'neil \\ x");
    EXPECT_EQ(page.answers(2).back().toList().value(0), "read");
    EXPECT_FALSE(storage.get("pw").contains("neil"));

    page.evaluate(R"(window.external.invoke('encryptedGet', JSON.stringify({}), 'empty'))");
    EXPECT_EQ(page.lastAnswer(3)["data"], "");

    // Put in directly, past the sealing. Reading it answers an empty string, the same as for a
    // missing key, not the stored text.
    storage.insert("plain", "not sealed");
    page.evaluate(R"(ZEZuz.invoke('encryptedGet', JSON.stringify({key: 'plain'}), 'x'))");
    EXPECT_EQ(page.lastAnswer(4)["data"], "");
}

TEST(WebBridge, AValueSavedThroughTheBridgeSurvivesARestartAndCannotBeReadInTheFile)
{
    resetSettings();
    const QString file = GlobalSettings::tempDir().absoluteFilePath("local_storage.dat");
    // Each run builds its own storage, framework and page and destroys them on return, so only the
    // file carries the value over. The page is new each time, which is why both runs wait for
    // answer 1.
    const auto start = [&](const QString& script, int answers) {
        LocalStorage storage;
        EXPECT_TRUE(storage.open(file));
        Framework framework;
        BridgedPage page(&framework);
        page.evaluate(script);
        return page.lastAnswer(answers);
    };
    EXPECT_EQ(
        start("ZEZuz.invoke('encryptedSave', JSON.stringify({key: 'k', value: 'secret value'}), 'a')", 1)["status"], 0);
    EXPECT_EQ(start("ZEZuz.invoke('encryptedGet', JSON.stringify({key: 'k'}), 'b')", 1)["data"], "secret value");

    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_FALSE(stored.readAll().contains("secret"));
}

TEST_F(WebBridgeTest, ASaveThatTheStoreRefusesFails)
{
    storage.close();
    BridgedPage page(&framework);
    page.evaluate(R"(ZEZuz.invoke('encryptedSave', JSON.stringify({key: 'k', value: 'v'}), 'saved'))");
    const QJsonObject answer = page.lastAnswer(1);
    // The failure shows in the status; the data still echoes the value.
    EXPECT_EQ(answer["status"], -1);
    EXPECT_EQ(answer["data"], "v");
}

TEST_F(WebBridgeTest, AnswersTheEnvironmentAndTheDevice)
{
    account.accessToken = "token";
    BridgedPage page(&framework);
    page.evaluate("ZEZuz.invoke('getEnvironment', '', 'env')");
    const QJsonObject environment = page.lastAnswer(1)["data"].toObject();
    EXPECT_EQ(environment["access_token"], "token");
    EXPECT_EQ(environment["language"], "zh-CN");
    EXPECT_EQ(environment["support_savepwd"], true);
    EXPECT_TRUE(environment["zt_user_agent"].toString().startsWith("ZEZuz 1.0/Windows/"));
    EXPECT_TRUE(environment["zt_user_agent"].toString().endsWith("/2021.6.1.10/brenmor/Velbor"));

    page.evaluate("ZEZuz.invoke('getDeviceInfo', '', 'dev')");
    const QJsonObject device = page.lastAnswer(2)["data"].toObject();
    EXPECT_EQ(device["brand"], "mac");
    EXPECT_EQ(device["appVersion"], "2021.6.1.10");
    // Whole hours, with any fraction dropped: UTC+5:30 gives 19800 / 3600 = 5.
    const int offset = QDateTime::currentDateTime().offsetFromUtc() / 3600;
    EXPECT_EQ(device["timezone"], QString::number(offset));
}

TEST_F(WebBridgeTest, PassesAPagesCallbackOnEscaped)
{
    BridgedPage first(&framework);
    BridgedPage second(&framework);
    const QString target = second.bridge.id() + "_cb'9";
    QSignalSpy relayed(&first.bridge, &WebBridge::callbackInvoked);
    first.evaluate(QString("ZEZuz.invokeCallback(\"%1\", \"it's\\\\\\r\\n\\u2028\", true)").arg(target));
    const QVariantList answer = second.answers(1).back().toList();
    EXPECT_EQ(answer.value(0), "cb'9");
    // Line breaks too arrive as they were sent.
    EXPECT_EQ(answer.value(1), QString("it's\\\r\n") + QChar(QChar::LineSeparator));
    EXPECT_EQ(answer.value(2), 1);
    ASSERT_EQ(relayed.size(), 1);
}

TEST_F(WebBridgeTest, ACallFilterKeepsMethodsFromThePage)
{
    BridgedPage page(&framework);
    QSignalSpy invoked(&page.bridge, &WebBridge::methodInvoked);
    page.bridge.setCallFilter([](const QString&, const QString& method) { return method != "encryptedGet"; });
    storage.insert("k", "v");
    // The refused call goes first, so an answer to it would stand before the allowed one. The spy
    // shows that it also raises no methodInvoked.
    page.evaluate("ZEZuz.invoke('encryptedGet', JSON.stringify({key: 'k'}), 'refused')");
    page.evaluate("ZEZuz.invoke('getAppInfo', '', 'allowed')");
    const QVariantList answers = page.answers(1);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].toList().value(0), "allowed");
    ASSERT_EQ(invoked.size(), 1);
}

TEST(WebBridge, InjectsAScriptNameOnce)
{
    QWebEnginePage page;
    EXPECT_TRUE(WebBridge::injectScript(page, "1", "once"));
    // The name decides, not the source: a second script under a taken name is turned away and one
    // script stays.
    EXPECT_FALSE(WebBridge::injectScript(page, "2", "once"));
    EXPECT_EQ(page.scripts().findScripts("once").size(), 1);
    WebBridge bridge(&page, nullptr);
    const QString name = WebBridge::genScriptName();
    EXPECT_TRUE(bridge.inject("ZEZuz", name, "p"));
    EXPECT_FALSE(bridge.inject("ZEZuz", name, "p"));
    EXPECT_TRUE(WebBridge::injectWebChannelScript(page));
    EXPECT_FALSE(WebBridge(nullptr, nullptr).inject("ZEZuz", "other", "p"));
}

} // namespace
