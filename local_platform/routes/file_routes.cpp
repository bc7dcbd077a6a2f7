#include "local_platform/routes/routes.h"

#include <cerrno>
#include <limits>

namespace platform {
namespace {

// Documents store a file's size as a 32-bit number: the bound is the last whole MiB below 2 GiB, which its refusal
// names as it stands.
constexpr qint64 kMaxUploadBytes = 2047LL << 20;
static_assert(kMaxUploadBytes % (1 << 20) == 0 && kMaxUploadBytes <= std::numeric_limits<qint32>::max());

QJsonValue upload(Exchange& exchange, const Services& services)
{
    const Grant grant = requireSign(exchange, services, exchange.capture(2), Scope::Edit);
    if (exchange.capture(1) != grant.tenant)
        throw Refusal(Status::BadSign, "The user sign is for another tenant.");
    const QFileInfo target(services.files.localPath(exchange.path()));

    const auto staging = services.files.makeStagingFolder();
    QFile file(staging->filePath("upload"));
    bool written = file.open(QIODevice::WriteOnly);
    exchange.streamBody(
        [&](const char* bytes, qint64 count) { written = written && file.write(bytes, count) == count; });
    if (!written || !file.flush())
        throwWriteFailure(file.fileName(), file.errorString(), errno);
    services.files.commit(file.fileName(), exchange.path());
    // Narration that the store loses can be put back from this copy.
    if (exchange.path().section('/', 2, 2) == QLatin1String("primary"))
        services.files.keepCopy(exchange.path());
    return QJsonObject{{"filePath", exchange.path()}, {"eTag", target.completeBaseName()}};
}

} // namespace

void addFileRoutes(Server& server, Services& services)
{
    // Packaging names the courseware's folder twice.
    server.addCall(
        Method::Put, R"(/([^/]+)/(?:res|primary)/([^/]+)/(?:res/\2/)?[^/]+)",
        [&](Exchange& exchange) { return upload(exchange, services); }, kMaxUploadBytes);

    server.addCall(Method::Post, "/courseware/mp4/([^/]+)", [&](Exchange& exchange) {
        const Grant grant = requireSign(exchange, services, exchange.capture(1), Scope::Edit);
        services.files.restoreMissing(QString("/%1/primary/%2").arg(grant.tenant, grant.coursewareId));
        return QJsonValue();
    });

    server.addResource(Method::Get, R"(/tyv-resources/velbor/packs_mac\.xml)",
                       [](Exchange& exchange) { exchange.replyText("<packs />\n", "text/xml"); });

    server.addResource(Method::Get, "/.+",
                       [&](Exchange& exchange) { exchange.replyFile(services.files.localPath(exchange.path())); });
}

} // namespace platform
