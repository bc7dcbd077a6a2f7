#pragma once

#include <QJsonValue>
#include <QString>

namespace ztcb {

/// What a user sign grants.
struct UserSignInfo
{
    /// Anything but an object gives an empty grant.
    static UserSignInfo fromJsonObject(const QJsonValue& value);

    QString tenantID;
    QString orgID;
    QString userID;
    /// Such as "EDIT" or "PLAY".
    QString scope;
    /// The courseware's content is enciphered.
    bool encrypt = false;
    qint64 expired = 0;
    QString nonce;
    QString userName;
    QString bizData;
    qint64 offlineExpired = 0;
};

} // namespace ztcb
