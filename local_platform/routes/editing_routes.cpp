#include "local_platform/routes/routes.h"

namespace platform {

void addEditingRoutes(Server& server, Services& services)
{
    Coursewares& coursewares = services.coursewares;
    // Every pattern captures the courseware's id first, and needs an editing sign for it.
    const auto add = [&](Method method, const std::string& pattern, auto handler,
                         qint64 maxBodyBytes = Exchange::kMaxSmallBodyBytes) {
        server.addCall(
            method, "/v5/editor_contents/" + pattern,
            [&services, handler](Exchange& exchange) {
                return handler(exchange, requireSign(exchange, services, exchange.capture(1), Scope::Edit));
            },
            maxBodyBytes);
    };

    add(Method::Get, "([^/]+)", [&](Exchange& exchange, const Grant& grant) {
        const std::optional<int> version = exchange.numberParameter("version");
        // Opening the newest version is starting to edit it, which others see; an old version is only looked at, and
        // the shared libraries take saves from every library editor.
        if (!version && !services.isSharedLibrary(grant.coursewareId))
            coursewares.takeFreeLock(grant.coursewareId, grant.user);
        QJsonObject reply =
            merged(coursewares.info(grant.coursewareId), coursewares.content(grant.coursewareId, version));
        reply["userSign"] = grant.toJson();
        if (const std::optional<QString> templateId = coursewares.templateOf(grant.coursewareId)) {
            reply["template"] = merged(coursewares.info(*templateId), coursewares.content(*templateId, std::nullopt));
            // A bare number, which clients read from the text so that it keeps every digit.
            reply["templateId"] = templateId->toLongLong();
        }
        return reply;
    });

    add(
        Method::Put, "([^/]+)",
        [&](Exchange& exchange, const Grant& grant) {
            const QMap<QString, QByteArray> request = exchange.jsonTexts();
            return QJsonObject{
                {"version", coursewares.save(grant.coursewareId, grant.user, requiredText(request, "content"),
                                             QString::fromUtf8(requiredText(request, "saveMode")))}};
        },
        Exchange::kMaxBodyBytes);

    add(Method::Get, "versions/([^/]+)", [&](Exchange& exchange, const Grant& grant) {
        constexpr int kNoLimit = -1;
        return coursewares.versions(grant.coursewareId, exchange.parameter("saveMode"),
                                    exchange.numberParameter("limit").value_or(kNoLimit));
    });

    add(Method::Put, R"(versions/tag/([^/]+)/(\d+)/(?:true|false))", [&](Exchange& exchange, const Grant& grant) {
        coursewares.tag(grant.coursewareId, exchange.capture(2).toInt(), exchange.body());
        return QJsonValue();
    });

    add(Method::Get, "editor/([^/]+)", [&](Exchange&, const Grant& grant) {
        const QJsonObject info = coursewares.info(grant.coursewareId);
        return QJsonObject{{"editorUser", info["editorUser"]}, {"editorUserName", info["editorUserName"]}};
    });

    // "kicked" says whether another editor was signed out; taking a lock that was free or one's own signs out nobody.
    add(Method::Delete, "kick/([^/]+)", [&](Exchange&, const Grant& grant) {
        return QJsonObject{{"kicked", coursewares.takeLock(grant.coursewareId, grant.user)}};
    });
}

} // namespace platform
