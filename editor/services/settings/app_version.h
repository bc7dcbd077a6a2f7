#pragma once

#include <QString>

/// The editor's version. The update manifest uses these texts as keys, so they change with a release, not with a build.
namespace app_version {

inline QString currentMajorVersion()
{
    return QStringLiteral("2021.6.1.10");
}

inline QString buildDateTime()
{
    return QStringLiteral("Sep  7 2021 17:58:08");
}

inline QString currentVersion()
{
    return currentMajorVersion() + ' ' + buildDateTime();
}

} // namespace app_version
