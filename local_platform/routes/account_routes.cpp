#include "local_platform/routes/routes.h"
#include "local_platform/secrets.h"

#include "base/deployment.h"

namespace platform {

void addAccountRoutes(Server& server, Services& services)
{
    server.addCall(Method::Get, "/api/guildAuthToAccessToken", [&](Exchange& exchange) {
        requireAppKey(exchange);
        const QString ticket = exchange.header("GuildAuth");
        const User user = services.accounts.signIn(ticket.isEmpty() ? exchange.header("GuildAuth_DEV") : ticket);
        return QJsonObject{
            {"accessToken", services.accounts.issueToken(user)},
            {"refreshToken", randomToken()}, // Clients insist on one, but no call takes it.
            {"userId", QString::number(user.id)},
            {"username", user.name},
            {"nickname", user.name},
            {"profile", QJsonObject{{"orgCode", kTenant}, {"orgName", "This computer"}, {"orgId", "1"}}}};
    });

    server.addCall(Method::Get, R"(/auth/intern/([^/]+)/([^/]+)/([^/]+))", [&](Exchange& exchange) {
        const User user = services.accounts.user(exchange.capture(1));
        const QString id = exchange.capture(3);
        const QString scope = exchange.parameter("Scope");
        if (exchange.capture(2) != kTenant || !services.coursewares.exists(id))
            throw Refusal(Status::NotFound, "This school has no such courseware.");
        if (scope != "EDIT" && scope != "PLAY")
            throw Refusal(Status::BadRequest, "The scope is EDIT or PLAY.");
        const QString sign =
            services.accounts.issueSign(user, kTenant, id, scope == "EDIT" ? Scope::Edit : Scope::Play);
        return QJsonObject{{"status", 0}, {"usersign", sign}};
    });

    server.addCall(Method::Post, "/v5/resource/usersign", [&](Exchange& exchange) {
        const QJsonObject request = exchange.jsonObject();
        const QString id = requiredText(request, "coursewareId");
        if (!services.isSharedLibrary(id))
            throw Refusal(Status::Forbidden, "This call signs for the shared libraries only.");
        // The sign is an editing one: whoever asks names the user exactly, or gets none.
        const User user = services.accounts.user(requiredText(request, "userId"));
        // An editor with no courseware open names no tenant.
        const QString tenant = requiredText(request, "tenantId");
        // The editor asks only for its library editors, but nothing stops another client from asking for anyone.
        if (!ztcb::Deployment::current().libraryEditors.contains(user.id))
            throw Refusal(Status::Forbidden,
                          "Only the library editors of this platform may change the shared libraries.");
        return services.accounts.issueSign(user, tenant.isEmpty() ? kTenant : tenant, id, Scope::Edit);
    });
}

} // namespace platform
