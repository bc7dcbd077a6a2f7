// What a web widget's page sends through the widget host's bridge: a call of `window.ZEZuz.invoke` with a method's
// name, its arguments, the success and failure callbacks and an id, the five texts of an input separated by the byte
// 0x1f. The bridge hands a known method the texts as they came and re-emits every call; an answer goes into the page's
// script as two single-quoted literals, which must read back as the callback and the answer.

#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/javascript_literal.h"
#include "tests/fuzz/support/target.h"
#include "webapi/web_bridge.h"

#include <QObject>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// The methods that the widget host registers.
constexpr const char* kMethods[] = {"widget.getUser", "widget.getEnvironment", "tyv.exerciseSubmitSuccess",
                                    "tyv.isTeacher",  "tyv.nextPage",          "tyv.prevPage",
                                    "tyv.widgetReady"};

class Receiver : public QObject
{
public:
    void serve(const QString& args, const QString& success, const QString& failure, const QString& id)
    {
        served = QStringList{args, success, failure, id};
    }

    std::optional<QStringList> served;
};

/// The callback and the answer that the script hands the page.
std::optional<QStringList> scriptArguments(const QString& script)
{
    const QString opening = QStringLiteral("window.ZEZuz.invokeFromNative(");
    if (!script.startsWith(opening))
        return std::nullopt;
    int at = opening.size();
    QStringList values;
    for (const QString& after : {QStringLiteral(","), QStringLiteral(")")}) {
        const std::optional<QString> body = javaScriptLiteralAt(script, at);
        const std::optional<QString> value = body ? javaScriptLiteralValue(*body) : std::nullopt;
        if (!value || script.midRef(at, after.size()) != after)
            return std::nullopt;
        values.append(*value);
        at += after.size();
    }
    return at == script.size() ? std::optional(values) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList texts = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size)).split('\x1f');
    while (texts.size() < 5)
        texts.append(QString());
    const QString& method = texts[0];

    ztcb::WebBridge bridge;
    Receiver receiver;
    for (const char* name : kMethods)
        bridge.registerMethod(name, &receiver, &Receiver::serve);
    QStringList emitted;
    QObject::connect(&bridge, &ztcb::WebBridge::invoked,
                     [&emitted](const QString& name, const QString& args) { emitted << name << args; });
    bridge.invoke(method, texts[1], texts[2], texts[3], texts[4]);

    FUZZ_CHECK(emitted == (QStringList{method, texts[1]}), "a call is not re-emitted as it came");
    const bool known = std::find(std::begin(kMethods), std::end(kMethods), method) != std::end(kMethods);
    FUZZ_CHECK(receiver.served.has_value() == known, "a call reaches the wrong method");
    if (known)
        FUZZ_CHECK(*receiver.served == texts.mid(1, 4), "a method is handed other texts than the page sent");

    // The host answers a call through its success callback, with a text that may hold anything the page sent.
    const std::optional<QStringList> answered = scriptArguments(ztcb::WebBridge::callbackScript(texts[2], texts[1]));
    FUZZ_CHECK(answered.has_value(), "an answer breaks out of its literals");
    FUZZ_CHECK(*answered == (QStringList{texts[2], texts[1]}), "an answer reaches the page otherwise");
    return 0;
}
