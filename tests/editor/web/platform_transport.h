/*
 * Resets the settings to a running platform's address, builds a Transport from the service
 * addresses those settings then hold, and publishes it as Transport::singleton, so code that goes
 * through the singleton reaches that platform until the object is destroyed.
 */
#pragma once

#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/platform/running_platform.h"

/// The editor's web client pointed at a platform on loopback, as the editor's own while it lives.
class PlatformTransport
{
public:
    explicit PlatformTransport(const test_support::RunningPlatform& platform)
    {
        resetSettings(platform.url());
        UserSettings::instance()->tenantId = test_support::RunningPlatform::kTenant;
        // Read after the reset above, which decides what these addresses are.
        const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
        ztcb::ServiceSettings service;
        service.coursewareApiUrl = urls.playerUrl;
        service.widgetStoreUrl = urls.widgetUrl;
        service.courseCenterUrl = urls.widgetAuthUrl;
        transport.setSettings(service);
        transport.setAuthentication(test_support::RunningPlatform::kTenant, {}, {});
        Transport::singleton = &transport;
    }
    ~PlatformTransport() { Transport::singleton = nullptr; }

    Transport transport;
};
