#pragma once

#include <QString>

/// Names a courseware to open. It comes from a start URL or from the list of recent coursewares.
struct OpenCoursewareArgs
{
    static constexpr int kLatestVersion = -1;
    static constexpr int kSameEnvironment = -1;

    QString coursewareId; ///< Empty when there is nothing to open.
    QString coursewareName;
    int version = kLatestVersion;
    int env = kSameEnvironment; ///< A number that is no ztcb::Environment leaves the environment as it is.
    QString tenantId;
    /// A secret: it stays in memory, and the list of recent coursewares keeps `userId` in its place.
    QString userSign;
    QString callbackUrl;
    bool preview = false;
    QString publishUrl;
    /// The platform's user whom the courseware was opened for, from whom a new sign is asked for when there is none.
    QString userId;
};
