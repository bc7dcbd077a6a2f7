#pragma once

#include "editor/web/bridge_object_manager.h"

#include <QJsonValue>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>

#include <functional>

class QWebEnginePage;

/// The entry of one web page into the editor. The page calls the three slots over its web channel, through
/// functions that `inject()` defines in every document; the bridge dispatches to the objects of its manager, answers
/// through the page's `callbackFromClient`, and re-emits every call. Texts that go into the page's scripts are
/// escaped. GUI thread.
class WebBridge : public QObject
{
    Q_OBJECT

public:
    /// Decides whether the page that the bridge serves now may call this method.
    using CallFilter = std::function<bool(const QString& objectId, const QString& method)>;

    /// Registers itself in `manager` under a new bridge id. Neither `page` nor `manager` is owned.
    WebBridge(QWebEnginePage* page, BridgeObjectManager* manager, QObject* parent = nullptr);

    const QString& id() const { return m_id; }
    /// A call that the filter refuses is neither served nor re-emitted.
    void setCallFilter(CallFilter filter) { m_filter = std::move(filter); }

    /// Defines the page's functions "<prefix><slot>" and the members of `window.<objectName>`.
    bool inject(const QString& objectName, const QString& scriptName, const QString& prefix) const;
    static bool injectObject(QWebEnginePage& page, QObject* object, const QString& objectName,
                             const QList<QString>& methodNames, const QString& prefix, const QString& scriptName);
    /// Runs in every document that the page loads, before the document's own scripts. False for a name in use.
    static bool injectScript(QWebEnginePage& page, const QString& source, const QString& scriptName);
    static bool injectWebChannelScript(QWebEnginePage& page);
    /// "zt.qt.injectionscript<n>", a new n for each call of the process.
    static QString genScriptName();

    static QMetaMethod metaMethod(const QMetaObject* meta, const QString& name);
    static QList<QMetaMethod> metaMethods(const QMetaObject* meta, const QList<QString>& names);
    static QString scriptSourceCode(const QMetaMethod& method, const QString& objectName, const QString& prefix);

    /// The answer {"data", "message", "status"} as compact JSON, escaped for a single-quoted JavaScript literal.
    static QString createResponse(const QJsonValue& data, int status = 0, const QString& message = {});

    /// `payload` is an escaped answer, as createResponse() makes it.
    void invokeJsCallback(const QString& callback, const QString& payload, bool keep);
    static void invokeJsMethod(QWebEnginePage& page, const QString& method, const QString& args,
                               const QString& callback);
    static void notifyClientEvent(QWebEnginePage& page, const QString& objectId, const QString& event,
                                  const QString& args);

public slots:
    void invoke(const QString& method_name, const QString& args, const QString& callback);
    void invokeCallback(const QString& callback, const QString& args, bool keep);
    void notifyEvent(const QString& event_type, const QString& args);

signals:
    void methodInvoked(const QString& object_id, const QString& method_name, const QString& args,
                       const QString& uniform_callback);
    void callbackInvoked(const QString& callback, const QString& args, bool keep);
    void eventNotified(const QString& object_id, const QString& event_type, const QString& args);

private:
    /// The object id and the name of a full name, the manager's own object for a name without an id.
    void split(const QString& fullName, QString& objectId, QString& name) const;

    QPointer<QWebEnginePage> m_page;
    BridgeObjectManager* m_manager;
    QString m_id;
    CallFilter m_filter;
};
