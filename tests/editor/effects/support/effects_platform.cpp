/*
 * Points the editor's global settings and its transport at a locally running platform. Settings
 * are reset first, because the service addresses given to the transport are read from them. The
 * singleton keeps a bare pointer, so the transport must outlive its use there.
 */
#include "tests/editor/effects/support/effects_platform.h"

#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/support/platform/running_platform.h"

namespace effects_test {

void useLocalPlatform(const test_support::RunningPlatform& platform, Transport& transport)
{
    resetSettings(platform.url());
    // Written after the reset, and equal to the tenant that the transport authenticates for.
    UserSettings::instance()->tenantId = test_support::RunningPlatform::kTenant;
    const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
    ztcb::ServiceSettings service;
    service.coursewareApiUrl = urls.playerUrl;
    service.widgetStoreUrl = urls.widgetUrl;
    service.courseCenterUrl = urls.widgetAuthUrl;
    transport.setSettings(service);
    transport.setAuthentication(test_support::RunningPlatform::kTenant, QString(), {});
    Transport::singleton = &transport;
}

} // namespace effects_test
