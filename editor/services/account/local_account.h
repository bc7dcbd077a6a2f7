#pragma once

#include <QString>

/// Who signed in through the login dialog. It lives in memory only, from start-up to teardown; a later login
/// overwrites what it sets and keeps the rest. GUI thread.
class LocalAccount
{
public:
    /// Null before start-up has made the record and after teardown.
    static inline LocalAccount* instance_ = nullptr;

    QString userId;
    QString userName;
    QString nickname;
    int orgId = 0;
    QString orgCode; ///< Also the tenant id.
    QString orgName;
    QString accessToken;
    QString refreshToken;
    QString guildAuth; ///< The ticket that was exchanged for the tokens.
    int status = 0;
    QString avatar;
    QString userDomain;
};
