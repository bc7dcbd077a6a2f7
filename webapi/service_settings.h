#pragma once

#include <QString>

namespace ztcb {

/// Who is signed in, and where the platform's services are. The base addresses end with "/".
struct ServiceSettings
{
    QString accessToken;
    QString tenantId;
    QString userSign;
    QString coursewareApiUrl;
    QString mediaServerUrl;
    QString widgetStoreUrl;
    QString courseCenterUrl;
};

} // namespace ztcb
