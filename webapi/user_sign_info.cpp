/*
 * Turns the JSON of a user sign into a UserSignInfo, reading field by field and letting absent
 * fields fall back to empty text, false or zero.
 */
#include "webapi/user_sign_info.h"

#include "base/util.h"

#include <QJsonObject>

namespace ztcb {

namespace {

/// The platform sends these either as numbers or as strings of digits.
qint64 longNumber(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object[key];
    // Both branches yield text, so one conversion serves both forms: 1500 and "1500" each give
    // 1500. Text that is not a whole number gives 0.
    return (value.isString() ? value.toString() : util::getJsonLongNumber(object, key)).toLongLong();
}

} // namespace

UserSignInfo UserSignInfo::fromJsonObject(const QJsonValue& value)
{
    // A value of another type becomes an empty object here, so the lookups below need no checks of
    // their own.
    const QJsonObject object = value.toObject();
    UserSignInfo info;
    info.tenantID = object["tenantID"].toString();
    info.orgID = object["orgID"].toString();
    info.userID = object["userID"].toString();
    info.scope = object["scope"].toString();
    info.encrypt = object["encrypt"].toBool();
    info.expired = longNumber(object, "expired");
    info.nonce = object["nonce"].toString();
    info.userName = object["userName"].toString();
    info.bizData = object["bizData"].toString();
    info.offlineExpired = longNumber(object, "offlineExpired");
    return info;
}

} // namespace ztcb
