#include "editor/web/web_bridge.h"

#include "webapi/web_bridge.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

int scriptCounter = 0;

void runInPage(QWebEnginePage& page, const QString& script)
{
    page.runJavaScript(script);
}

} // namespace

WebBridge::WebBridge(QWebEnginePage* page, BridgeObjectManager* manager, QObject* parent)
    : QObject(parent)
    , m_page(page)
    , m_manager(manager)
    , m_id(BridgeObjectManager::bridgeObjectId())
{
    if (!m_manager)
        return;
    BridgeObject own;
    own.callbackHandler = BridgeCallbackHandler(this, [this](const QString& callback, const QString& args, bool keep) {
        invokeJsCallback(callback, args, keep);
    });
    m_manager->registerObject(m_id, own);
}

void WebBridge::split(const QString& fullName, QString& objectId, QString& name) const
{
    if (!BridgeObjectManager::resolveUniformObjectId(fullName, objectId, name)) {
        objectId = m_manager ? m_manager->name() : QString();
        name = fullName;
    }
}

void WebBridge::invoke(const QString& method_name, const QString& args, const QString& callback)
{
    QString objectId;
    QString method;
    split(m_manager ? m_manager->resolveAlias(method_name) : method_name, objectId, method);
    if (m_filter && !m_filter(objectId, method)) {
        qWarning() << "WebBridge: refused" << objectId << method << "to the page at"
                   << (m_page ? m_page->url() : QUrl());
        return;
    }
    const QString uniformCallback = BridgeObjectManager::uniformObjectId(m_id, callback);

    QString answer;
    if (const BridgeObject* found = m_manager ? m_manager->object(objectId) : nullptr) {
        const BridgeObject target = *found;
        if (target.methodHandler.isCallable())
            answer = target.methodHandler.handler(method, args, uniformCallback);
        else if (const BridgeMethod entry = target.methods.value(method); entry.isCallable())
            answer = entry.handler(args, uniformCallback);
    }
    if (m_page && !callback.isEmpty() && !answer.isEmpty())
        invokeJsCallback(callback, answer, false);
    emit methodInvoked(objectId, method, args, uniformCallback);
}

void WebBridge::invokeCallback(const QString& callback, const QString& args, bool keep)
{
    // What a page hands on goes into another page's script, so it is escaped as the editor's own answers are.
    if (m_manager)
        m_manager->invokeCallback(callback, ztcb::escapedForJavaScript(args), keep);
    emit callbackInvoked(callback, args, keep);
}

void WebBridge::notifyEvent(const QString& event_type, const QString& args)
{
    QString objectId;
    QString event;
    split(event_type, objectId, event);
    if (const BridgeObject* found = m_manager ? m_manager->object(objectId) : nullptr) {
        const BridgeObject target = *found;
        if (target.eventHandler.isCallable())
            target.eventHandler.handler(objectId, event, args);
        else if (const BridgeEvent entry = target.events.value(event); entry.isCallable())
            entry.handler(args);
    }
    emit eventNotified(objectId, event, args);
}

QString WebBridge::createResponse(const QJsonValue& data, int status, const QString& message)
{
    const QJsonObject answer{{"data", data}, {"status", status}, {"message", message}};
    return ztcb::escapedForJavaScript(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
}

void WebBridge::invokeJsCallback(const QString& callback, const QString& payload, bool keep)
{
    if (m_page) {
        runInPage(*m_page, QStringLiteral("callbackFromClient('%1','%2',%3)")
                               .arg(ztcb::escapedForJavaScript(callback), payload,
                                    keep ? QStringLiteral("1") : QStringLiteral("0")));
    }
}

void WebBridge::invokeJsMethod(QWebEnginePage& page, const QString& method, const QString& args,
                               const QString& callback)
{
    runInPage(page, QStringLiteral("invokeFromClient('%1','%2','%3')").arg(method, args, callback));
}

void WebBridge::notifyClientEvent(QWebEnginePage& page, const QString& objectId, const QString& event,
                                  const QString& args)
{
    runInPage(page, QStringLiteral("fireEventFromClient('%1','%2')")
                        .arg(BridgeObjectManager::uniformObjectId(objectId, event), args));
}

QMetaMethod WebBridge::metaMethod(const QMetaObject* meta, const QString& name)
{
    for (int index = 0; index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (QString::fromLatin1(method.name()) == name)
            return method;
    }
    return {};
}

QList<QMetaMethod> WebBridge::metaMethods(const QMetaObject* meta, const QList<QString>& names)
{
    QList<QMetaMethod> methods;
    for (const QString& name : names) {
        const QMetaMethod method = metaMethod(meta, name);
        qDebug() << (method.isValid() ? "true" : "false") << name << method.methodIndex() << method.methodType();
        if (method.isValid())
            methods.append(method);
    }
    return methods;
}

QString WebBridge::scriptSourceCode(const QMetaMethod& method, const QString& objectName, const QString& prefix)
{
    QStringList parameters;
    QString defaults;
    for (const QByteArray& parameter : method.parameterNames()) {
        parameters.append(QString::fromLatin1(parameter));
        defaults += QStringLiteral("if (typeof(%1) == 'undefined') { %1 = ''};\n").arg(QString::fromLatin1(parameter));
    }
    const QString name = QString::fromLatin1(method.name());
    return QStringLiteral("function %1(%2){\n"
                          "try{\n"
                          "%3qt.webChannelTransport.send(JSON.stringify({type:6,object:'%4',id:'%4',method:%5,"
                          "args:[%2]}));\n"
                          "}catch(e){\n"
                          "console.warn('invokeQT call failed', e)\n"
                          "}}\n"
                          "window.external = window.external || {}\n"
                          "window.external.%6 = window.external.%6 || %1\n"
                          "window.%4 = window.%4 || {}\n"
                          "window.%4.%6 = %1\n")
        .arg(prefix + name, parameters.join(','), defaults, objectName, QString::number(method.methodIndex()), name);
}

bool WebBridge::inject(const QString& objectName, const QString& scriptName, const QString& prefix) const
{
    if (!m_page)
        return false;
    return injectObject(*m_page, const_cast<WebBridge*>(this), objectName, {"invoke", "invokeCallback", "notifyEvent"},
                        prefix, scriptName);
}

bool WebBridge::injectObject(QWebEnginePage& page, QObject* object, const QString& objectName,
                             const QList<QString>& methodNames, const QString& prefix, const QString& scriptName)
{
    const QList<QMetaMethod> methods = metaMethods(object->metaObject(), methodNames);
    if (methods.isEmpty())
        return false;
    QString source;
    for (const QMetaMethod& method : methods)
        source += scriptSourceCode(method, objectName, prefix) + '\n';
    return injectScript(page, source, scriptName);
}

bool WebBridge::injectScript(QWebEnginePage& page, const QString& source, const QString& scriptName)
{
    if (!page.scripts().findScript(scriptName).isNull())
        return false;
    QWebEngineScript script;
    script.setName(scriptName);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(source);
    page.scripts().insert(script);
    return true;
}

bool WebBridge::injectWebChannelScript(QWebEnginePage& page)
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return injectScript(page, QString::fromUtf8(file.readAll()), genScriptName());
}

QString WebBridge::genScriptName()
{
    return QStringLiteral("zt.qt.injectionscript%1").arg(++scriptCounter);
}
