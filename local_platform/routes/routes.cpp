/*
 * Registers every group of routes on one server and holds the checks that handlers share. A check
 * refuses by throwing, so a handler that gets past it may rely on what was checked.
 */
#include "local_platform/routes/routes.h"

#include "base/deployment.h"

namespace platform {

void addAllRoutes(Server& server, Services& services)
{
    // The files and the dictionary's pages have the widest patterns, and so come last.
    for (const auto add :
         {addAccountRoutes, addConversionRoutes, addEditingRoutes, addPublishingRoutes, addSchoolRoutes, addPageRoutes,
          addWidgetRoutes, addSpeechRoutes, addDictionaryRoutes, addFileRoutes})
        add(server, services);
}

Grant requireAnySign(const Exchange& exchange, const Services& services)
{
    return services.accounts.grantOfSign(exchange.header("X-User-Sign"), exchange.header("X-Tenant-Id"));
}

Grant requireSign(const Exchange& exchange, const Services& services, const QString& coursewareId, Scope scope)
{
    const Grant grant = requireAnySign(exchange, services);
    // After this, the grant's courseware and the one asked for are the same, so callers may use
    // either id.
    if (grant.coursewareId != coursewareId)
        throw Refusal(Status::BadSign, "The user sign is for another courseware.");
    // Scopes are ordered: a sign for Edit also passes where Play is asked for, but not the
    // reverse.
    if (grant.scope < scope)
        throw Refusal(Status::BadSign, "The user sign allows playing only.");
    return grant;
}

void requireAppKey(const Exchange& exchange)
{
    if (exchange.header("App_key") != ztcb::Deployment::current().appKey)
        throw Refusal(Status::Forbidden, "The application key is not valid.");
}

} // namespace platform
