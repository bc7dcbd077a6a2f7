#include "local_platform/routes/routes.h"
#include "local_platform/secrets.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>

namespace platform {
namespace {

/// Stored coursewares hold this key, so it never changes.
constexpr char kWidgetKey[] = "put-in-order";
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 270;

/// An authorisation is its expiry time, sealed for one purpose with a secret of this process.
QString seal(const char* purpose, const QString& expiresAtMs)
{
    static const QByteArray secret = randomBytes(32);
    return QMessageAuthenticationCode::hash(purpose + expiresAtMs.toUtf8(), secret, QCryptographicHash::Sha256).toHex();
}

void requireSeal(const char* purpose, const QString& expiresAtMs, const QString& given)
{
    if (given != seal(purpose, expiresAtMs) || expiresAtMs.toLongLong() < QDateTime::currentMSecsSinceEpoch())
        throw Refusal(Status::Forbidden, "The widget authorisation is not valid.");
}

/// The calls of version 3 are the verified ones.
void requireAuthorisationIfVerified(const Exchange& exchange)
{
    if (exchange.capture(1) == "3")
        requireSeal("store", exchange.parameter("X-Keys-Encrypt"), exchange.parameter("X-FE-Auth"));
}

} // namespace

void addWidgetRoutes(Server& server, Services& services)
{
    server.addCall(Method::Post, "/v1/auth/obj", [&](Exchange& exchange) {
        requireAnySign(exchange, services);
        const QString expiresAtMs = QString::number(exchange.jsonObject().value("expire").toVariant().toLongLong());
        return QString("expire=%1&seal=%2").arg(expiresAtMs, seal("user", expiresAtMs));
    });

    server.addCall(Method::Get, "/v3/auth/feauth", [](Exchange& exchange) {
        const QString expiresAtMs = exchange.parameter("expire");
        requireSeal("user", expiresAtMs, exchange.parameter("seal"));
        exchange.setHeader("Set-Cookie", "X-FE-Auth=" + seal("store", expiresAtMs) + "; Path=/v3; HttpOnly");
        return QJsonObject{{"X-Keys-Encrypt", expiresAtMs}, {"X-FE-Auth", seal("store", expiresAtMs)}};
    });

    server.addCall(Method::Get, "/v([13])/meta/init", [](Exchange& exchange) {
        requireAuthorisationIfVerified(exchange);
        const QString package = exchange.parameter("packageName");
        if (!package.isEmpty() && !package.contains("exercise"))
            throw Refusal(Status::NotFound, "The store has no such widget.");
        return QJsonObject{{"widgetKey", kWidgetKey}};
    });

    server.addCall(Method::Get, "/v([13])/instance/entry_page", [](Exchange& exchange) {
        requireAuthorisationIfVerified(exchange);
        if (exchange.parameter("widgetKey") != kWidgetKey)
            throw Refusal(Status::NotFound, "The store has no such widget.");
        return QJsonObject{{"entry_page", exchange.origin() + "/widgets/" + kWidgetKey},
                           {"container_minimum_size", QJsonArray{kMinimumWidth, kMinimumHeight}}};
    });

    server.addResource(Method::Get, std::string("/widgets/") + kWidgetKey,
                       [&](Exchange& exchange) { exchange.replyText(services.asset("widget.html"), "text/html"); });
}

} // namespace platform
