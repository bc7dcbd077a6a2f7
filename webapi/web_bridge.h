#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWebEnginePage;

namespace ztcb {

/// The text as the inside of a single-quoted JavaScript literal: backslashes, quotes and line terminators escaped, so
/// that the literal reads as the text, whatever it holds.
QString escapedForJavaScript(QString text);

/// A method that a widget page can call. It runs only while its receiver lives.
struct Method
{
    QPointer<QObject> receiver;
    std::function<void(const QString& args, const QString& successCallback, const QString& failureCallback,
                       const QString& id)>
        handler;
};

/// The one object that a widget page reaches: it dispatches the page's calls of `window.ZEZuz.invoke` by name.
class WebBridge : public QObject
{
    Q_OBJECT

public:
    /// The name to register the bridge under on the page's web channel.
    static constexpr char kChannelName[] = "ZEZuz";

    using QObject::QObject;

    template <typename Receiver>
    void registerMethod(const QString& name, Receiver* receiver,
                        void (Receiver::*method)(const QString&, const QString&, const QString&, const QString&))
    {
        m_methods.insert(name, {receiver, [receiver, method](const auto&... texts) { (receiver->*method)(texts...); }});
    }

    /// Gives every later document of the page `window.ZEZuz.invoke`. False when the page already has the script.
    bool injectToPage(QWebEnginePage& page);
    /// Answers a call through the page's own `window.ZEZuz.invokeFromNative`.
    static void callJsCallback(QWebEnginePage& page, const QString& callback, const QString& data);
    /// The script that callJsCallback() runs.
    static QString callbackScript(const QString& callback, const QString& data);

public slots:
    void invoke(const QString& method_name, const QString& args, const QString& success_callback = QString(),
                const QString& failure_callback = QString(), const QString& id = QString());

signals:
    /// Follows every call, also one of an unknown method.
    void invoked(const QString& method_name, const QString& args);

private:
    QHash<QString, Method> m_methods;
};

} // namespace ztcb
