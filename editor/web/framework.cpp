/*
 * Publishes the bridge object "app" and answers its page methods. The constructor turns a table of
 * names and member functions into bridge methods with one common signature, so that a call from a
 * page runs the matching member on this object. Stored values pass through the cipher on their way
 * to and from LocalStorage, while the other answers are put together at each call from settings,
 * system data and the account. Other code finds the object through instance_, which the destructor
 * clears.
 */
#include "editor/web/framework.h"

#include "editor/services/account/local_account.h"
#include "editor/services/settings/app_version.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/storage/local_storage.h"
#include "editor/services/util/system.h"
#include "editor/services/util/text.h"
#include "editor/web/web_bridge.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLocale>
#include <QSysInfo>

namespace {

constexpr int kFailed = -1;
constexpr int kSecondsPerHour = 3600;

using Member = QString (Framework::*)(const QString&, const QString&);

// A new page method needs the Member signature and a row here; the constructor registers whatever
// the table holds.
constexpr std::pair<const char*, Member> kMethods[] = {
    {"encryptedGet", &Framework::getValue},       {"encryptedSave", &Framework::saveValue},
    {"getDeviceInfo", &Framework::getDeviceInfo}, {"getEnvironment", &Framework::getEnvironment},
    {"getAppInfo", &Framework::getAppInfo},
};

QString userAgent()
{
    // One arg() call fills all five places, so a percent sign in the machine name is not taken for
    // a placeholder, as it could be with chained calls.
    return QStringLiteral("ZEZuz 1.0/Windows/%1/%2/%3/%4/%5/brenmor/Velbor")
        .arg(QSysInfo::machineHostName(), util::getLocalMachineMacAddress(), QSysInfo::productVersion(),
             GlobalSettings::instance()->packageName, app_version::currentMajorVersion());
}

} // namespace

Framework::Framework(QObject* parent)
    : QObject(parent)
    , BridgeObjectManager(QStringLiteral("app"))
    , m_cipher(GlobalSettings::rootDir().absolutePath())
{
    instance_ = this;
    addMethodAlias("service_getAppInfo", "app_getAppInfo");
    BridgeObject app;
    for (const auto& [name, member] : kMethods) {
        // A C++17 lambda cannot capture a structured binding by its name, so the member pointer is
        // copied by an initialiser.
        app.methods.insert(name,
                           BridgeMethod(this, [this, member = member](const QString& args, const QString& callback) {
                               return (this->*member)(args, callback);
                           }));
    }
    registerObject(this->name(), app);
}

Framework::~Framework()
{
    instance_ = nullptr;
}

QString Framework::getValue(const QString& args, const QString&)
{
    const QString key = util::toJsonObject(args)["key"].toString();
    const LocalStorage* storage = LocalStorage::instance_;
    // No key, no storage and no entry all end as an empty text, which skips the cipher. The page
    // cannot tell these cases from a value that fails to open.
    const QString sealed = key.isEmpty() || !storage ? QString() : storage->get(key);
    return WebBridge::createResponse(sealed.isEmpty() ? QString() : m_cipher.open(sealed).value_or(QString()));
}

QString Framework::saveValue(const QString& args, const QString&)
{
    const QJsonObject json = util::toJsonObject(args);
    const QString key = json["key"].toString();
    const QString value = json["value"].toString();
    LocalStorage* storage = LocalStorage::instance_;
    const QString sealed = m_cipher.seal(value);
    // The tests run from left to right, so an empty sealed text never replaces what is stored
    // under the key. The page gets its plain value back in either case, and only the status tells
    // whether it was kept.
    const bool stored = storage && !sealed.isEmpty() && storage->insert(key, sealed);
    return WebBridge::createResponse(value, stored ? 0 : kFailed);
}

QString Framework::getDeviceInfo(const QString&, const QString&)
{
    // Qt gives the offset in seconds, positive to the east: eight hours east is 28800, which is
    // sent as the text "8".
    const int offsetHours = QDateTime::currentDateTime().offsetFromUtc() / kSecondsPerHour;
    return WebBridge::createResponse(QJsonObject{
        {"tracertNo", util::getLocalMachineMacAddress()},
        {"osType", QSysInfo::productType()},
        {"osVersion", QSysInfo::productVersion()},
        {"brand", "mac"},
        {"appPack", GlobalSettings::instance()->packageName},
        {"model", QString::fromUtf8(QSysInfo::machineUniqueId())},
        {"scale", util::getPrimaryScreenScale()},
        {"deviceName", QSysInfo::machineHostName()},
        {"language", QLocale::system().name()},
        {"timezone", QString::number(offsetHours)},
        {"appVersion", app_version::currentMajorVersion()},
    });
}

QString Framework::getEnvironment(const QString&, const QString&)
{
    const GlobalSettings& global = *GlobalSettings::instance();
    const bool chinese = UserSettings::instance()->language == QLocale::Chinese;
    // The token is read at the time of the call, so a page that asks after the sign-in gets the
    // new one; with no account object it is empty.
    return WebBridge::createResponse(QJsonObject{
        {"language", chinese ? "zh-CN" : "en-US"},
        {"api_sld", GlobalSettings::instance()->currentUrls().apiSld},
        {"device_id", util::getLocalMachineMacAddress()},
        {"support_savepwd", true},
        {"source", "mac_edvanta_clientload"},
        {"org_code", global.orgCode},
        {"trial", false},
        {"zt_user_agent", userAgent()},
        {"package_name", global.packageName},
        {"access_token", LocalAccount::instance_ ? LocalAccount::instance_->accessToken : QString()},
    });
}

QString Framework::getAppInfo(const QString&, const QString&)
{
    return WebBridge::createResponse(QJsonObject{{"buidId", 1}, {"version", app_version::currentMajorVersion()}});
}
