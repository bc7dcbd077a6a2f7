#pragma once

#include <QString>

#include <optional>

/// What the player's start address "playerapp://activate?coursewareID=…&tenantId=…&userSign=…&env=…&userName=…
/// &userId=…" asks for. The values arrive percent-encoded.
struct StartUrl
{
    static constexpr char kUsage[] = "playerapp://activate?coursewareID=<id>&tenantId=<tenant>&userSign=<sign>"
                                     "&env=<0-2>&userName=<name>&userId=<id>";

    /// Nothing unless the scheme, the action and a courseware id are there.
    static std::optional<StartUrl> parse(const QString& text);

    QString coursewareId;
    QString tenantId;
    QString userSign;
    int env = 0;
    QString userName;
    QString userId;
};
