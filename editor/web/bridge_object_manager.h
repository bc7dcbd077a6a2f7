#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

/// One handler that web pages may reach. With `guarded` set it is called only while `receiver` lives.
template <typename Signature>
struct BridgeHandler
{
    bool guarded = false;
    QPointer<QObject> receiver;
    std::function<Signature> handler;

    BridgeHandler() = default;
    /// Guarded by `object`; for `connect`-style bindings of its members.
    template <typename Receiver, typename Function>
    BridgeHandler(Receiver* object, Function function)
        : guarded(true)
        , receiver(object)
        , handler(std::move(function))
    {}

    bool isCallable() const { return handler && (!guarded || receiver); }
};

/// Answers a page's call at once with the text that goes to its callback; empty for no answer.
using BridgeMethod = BridgeHandler<QString(const QString& args, const QString& uniformCallback)>;
using BridgeEvent = BridgeHandler<void(const QString& args)>;
using BridgeCallback = BridgeHandler<void(const QString& args, bool keep)>;
using BridgeMethodHandler =
    BridgeHandler<QString(const QString& method, const QString& args, const QString& uniformCallback)>;
using BridgeEventHandler = BridgeHandler<void(const QString& objectId, const QString& event, const QString& args)>;
using BridgeCallbackHandler = BridgeHandler<void(const QString& callback, const QString& args, bool keep)>;

/// What one named bridge object serves. The catch-all handlers, where callable, win over the tables.
struct BridgeObject
{
    BridgeMethodHandler methodHandler;
    BridgeEventHandler eventHandler;
    BridgeCallbackHandler callbackHandler;
    QHash<QString, BridgeMethod> methods;
    QHash<QString, BridgeEvent> events;
    QHash<QString, BridgeCallback> callbacks;
};

/// The registry of the objects that the editor's web pages call by "<object id>_<name>". Object ids hold no
/// underscore; names may. GUI thread.
class BridgeObjectManager
{
public:
    explicit BridgeObjectManager(const QString& name);

    /// The object of names that carry no object id.
    const QString& name() const { return m_name; }

    void registerObject(const QString& id, const BridgeObject& object);
    void unregisterObject(const QString& id);
    /// A copy; none when the id is not registered.
    const BridgeObject* object(const QString& id) const;

    /// The full name to dispatch for the one a page sent.
    QString resolveAlias(const QString& fullName) const { return m_methodAliases.value(fullName, fullName); }
    void addMethodAlias(const QString& from, const QString& to) { m_methodAliases.insert(from, to); }

    /// Hands an answer to the callback that a uniform callback id names. Unknown ids are dropped.
    void invokeCallback(const QString& uniformCallback, const QString& args, bool keep) const;

    /// Splits at the first underscore; false, leaving the outputs alone, where there is none.
    static bool resolveUniformObjectId(const QString& uniformId, QString& objectId, QString& name);
    static QString uniformObjectId(const QString& objectId, const QString& name);
    /// "ztBuildinBridgeObject<n>", a new n for each call of the process.
    static QString bridgeObjectId();

private:
    QString m_name;
    QHash<QString, QString> m_methodAliases;
    QHash<QString, BridgeObject> m_objects;
};
