// What the editor's web pages send through the bridge: a call of one of the editor's own methods with its JSON
// arguments, or an answer that a page hands on to another page's callback. The first byte picks the method, or the
// hand-on; the rest is the text of the arguments. Every answer goes into the page's script as the body of a single-
// quoted literal, which must read back as the answer's JSON; a value that a page saves reads back as saved.

#include "base/json.h"
#include "editor/services/storage/local_storage.h"
#include "editor/web/framework.h"
#include "editor/web/web_bridge.h"
#include "tests/fuzz/support/application.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/javascript_literal.h"
#include "tests/fuzz/support/target.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QTemporaryDir>

#include <iterator>
#include <optional>

namespace {

constexpr const char* kMethods[] = {"encryptedGet",   "encryptedSave", "getDeviceInfo",
                                    "getEnvironment", "getAppInfo",    "service_getAppInfo"};

struct Editor
{
    Editor()
    {
        FUZZ_CHECK(folder.isValid() && storage.open(folder.filePath("local_storage.dat")), "no store for the values");
        BridgeObject page;
        page.callbackHandler =
            BridgeCallbackHandler(&bridge, [this](const QString&, const QString& args, bool) { handedOn = args; });
        framework.registerObject(kPageId, page);
    }

    static constexpr char kPageId[] = "page";

    QTemporaryDir folder;
    LocalStorage storage;
    Framework framework;
    WebBridge bridge{nullptr, &framework};
    QString handedOn;
};

Editor& editor()
{
    ensureApplication<QGuiApplication>("fuzz-bridge_json");
    static Editor editor;
    return editor;
}

/// The answer's JSON, which the page's callback reads from the literal.
QJsonObject answerOf(const QString& literal)
{
    const std::optional<QString> text = javaScriptLiteralValue(literal);
    FUZZ_CHECK(text.has_value(), "an answer breaks out of its literal");
    const QJsonDocument answer = ztcb::readJson(text->toUtf8());
    FUZZ_CHECK(answer.isObject() && answer["status"].isDouble(), "an answer is no JSON object with a status");
    return answer.object();
}

void call(Editor& editor, const char* method, const QString& args)
{
    // As the bridge dispatches a page's call: an alias first, then the object that the name's id names, or the
    // editor's own object for a name without one.
    const QString fullName = editor.framework.resolveAlias(method);
    QString objectId = editor.framework.name();
    QString name = fullName;
    BridgeObjectManager::resolveUniformObjectId(fullName, objectId, name);
    const BridgeObject* app = editor.framework.object(objectId);
    FUZZ_CHECK(app != nullptr, "the editor's own object is not registered");
    const BridgeMethod entry = app->methods.value(name);
    FUZZ_CHECK(entry.isCallable(), "a method of the editor is not served");
    const QString callback = BridgeObjectManager::uniformObjectId(editor.bridge.id(), "cb");
    const QJsonObject answer = answerOf(entry.handler(args, callback));
    editor.bridge.invoke(method, args, "cb");

    if (QString(method) != "encryptedSave" || answer["status"].toInt() != 0)
        return;
    // What was stored under a key reads back under it, whatever the key and the value hold.
    const QJsonObject saved = ztcb::readJson(args.toUtf8()).object();
    const QString read =
        answerOf(app->methods.value("encryptedGet")
                     .handler(QString::fromUtf8(
                                  QJsonDocument(QJsonObject{{"key", saved["key"]}}).toJson(QJsonDocument::Compact)),
                              callback))["data"]
            .toString();
    FUZZ_CHECK(read == saved["value"].toString(), "a saved value reads back otherwise");
}

void handOn(Editor& editor, const QString& args)
{
    editor.handedOn.clear();
    editor.bridge.invokeCallback(BridgeObjectManager::uniformObjectId(Editor::kPageId, "cb"), args, false);
    const std::optional<QString> value = javaScriptLiteralValue(editor.handedOn);
    FUZZ_CHECK(value.has_value(), "an answer handed on breaks out of its literal");
    FUZZ_CHECK(*value == args, "an answer handed on arrives otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    Editor& bridged = editor();
    const QString args = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    const std::size_t pick = data[0] % (std::size(kMethods) + 1);
    if (pick < std::size(kMethods))
        call(bridged, kMethods[pick], args);
    else
        handOn(bridged, args);
    return 0;
}
