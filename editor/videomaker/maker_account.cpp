/*
 * Carries the signed-in account's organisation and the current environment's service addresses
 * into the user settings and the web client.
 */
#include "editor/videomaker/maker_account.h"

#include "editor/services/account/local_account.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"

namespace maker_account {

// Without an account the tenant becomes an empty string. The user settings take it even when no
// web client exists.
void adopt()
{
    const QString tenantId = LocalAccount::instance_ ? LocalAccount::instance_->orgCode : QString();
    UserSettings::instance()->tenantId = tenantId;
    const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
    // Starts from fresh settings, so what is not filled in below keeps its default.
    ztcb::ServiceSettings service;
    service.coursewareApiUrl = urls.playerUrl;
    service.widgetStoreUrl = urls.widgetUrl;
    service.courseCenterUrl = urls.widgetAuthUrl;
    if (Transport::singleton) {
        Transport::singleton->setTenantId(tenantId);
        Transport::singleton->setSettings(service);
    }
}

} // namespace maker_account
