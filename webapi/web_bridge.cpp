/*
 * Carries calls from a page's JavaScript to C++ handlers and answers back again. The injected
 * script posts each call over the web channel to invoke(), which finds the handler by name, runs
 * it and then emits invoked(). A handler answers through callJsCallback(), which runs a script in
 * the page. The bridge must also be registered on the page's channel under kChannelName, or the
 * posted messages reach no object.
 */
#include "webapi/web_bridge.h"

#include "base/log_stream.h"

#include <QDebug>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace ztcb {

namespace {

// Also the mark by which injectToPage() recognises a page that has the script already.
constexpr char kScriptName[] = "zezuz.qt.injectionscript";

// Speaks the web channel's protocol directly, so that pages need no qwebchannel.js. Type 6 invokes a method.
constexpr char kScript[] = R"(
function qtBridgeInvoke(method_name, args, success_callback, failure_callback, id) {
    try {
        qt.webChannelTransport.send(JSON.stringify({
            type: 6,
            object: "ZEZuz",
            id: 6,
            method: %1,
            args: [method_name, args, success_callback, failure_callback, id]
        }));
    } catch (error) {
        console.log("invokeQT call failed", error);
    }
}
window.ZEZuz = window.ZEZuz || {};
window.ZEZuz.invoke = qtBridgeInvoke;
)";

} // namespace

// Backslashes must be doubled first. Done last, that step would also double the ones added for
// quotes: a single quote would end up as two backslashes and a bare quote, which closes the
// literal.
QString escapedForJavaScript(QString text)
{
    return text.replace('\\', R"(\\)")
        .replace('\'', R"(\')")
        .replace('\n', R"(\n)")
        .replace('\r', R"(\r)")
        .replace(QChar::LineSeparator, R"(\u2028)")
        .replace(QChar::ParagraphSeparator, R"(\u2029)");
}

bool WebBridge::injectToPage(QWebEnginePage& page)
{
    if (!page.scripts().findScript(kScriptName).isNull())
        return false;

    QWebEngineScript script;
    script.setName(kScriptName);
    // The channel addresses a method by its index in the meta object. The signature must list all
    // five strings: the default arguments give invoke() shorter forms with indexes of their own,
    // and a text that matches no slot gives -1.
    script.setSourceCode(
        QString(kScript).arg(metaObject()->indexOfSlot("invoke(QString,QString,QString,QString,QString)")));
    // The main world is the one the page's own scripts run in; in another they would not see
    // window.ZEZuz.
    script.setWorldId(QWebEngineScript::MainWorld);
    // Running at document creation puts invoke in place before the page's first script can call
    // it.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    page.scripts().insert(script);
    return true;
}

void WebBridge::callJsCallback(QWebEnginePage& page, const QString& callback, const QString& data)
{
    // The answer may hold the user's name or a key, so the log has only whom it goes to.
    logStream(LogLevel::Debug).debug() << "tyv: WebBridge::callJsCallback:" << callback;
    page.runJavaScript(callbackScript(callback, data), QWebEngineScript::MainWorld);
}

QString WebBridge::callbackScript(const QString& callback, const QString& data)
{
    // Both texts go in with one arg() call, so a "%2" inside the callback's name is left alone.
    return QStringLiteral("window.ZEZuz.invokeFromNative('%1','%2')")
        .arg(escapedForJavaScript(callback), escapedForJavaScript(data));
}

void WebBridge::invoke(const QString& method_name, const QString& args, const QString& success_callback,
                       const QString& failure_callback, const QString& id)
{
    logStream(LogLevel::Debug).debug() << "tyv: js invoke: " << method_name << id;

    // A handler may lead to the bridge being destroyed, for instance when the view that owns its
    // page is closed. The guarded pointer then turns null and the signal is skipped.
    const QPointer<WebBridge> alive(this);
    // The entry is copied out of the hash, so the function stays whole while it runs even if the
    // hash changes or goes. An unknown name gives an empty entry with a null receiver, as does a
    // receiver that has been destroyed, and neither is called.
    if (const Method method = m_methods.value(method_name); method.receiver)
        method.handler(args, success_callback, failure_callback, id);
    if (alive)
        emit invoked(method_name, args);
}

} // namespace ztcb
