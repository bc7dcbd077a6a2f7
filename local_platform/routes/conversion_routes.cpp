#include "local_platform/packaging/mapped_zip.h"
#include "local_platform/packaging/presentation_converter.h"
#include "local_platform/routes/routes.h"
#include "model/util.h"

#include <quazip/quazipfileinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {

// Presentations exported as pages, and the bounds within which the platform takes them.
constexpr qint64 kMaxZipBytes = 512LL << 20;
constexpr qint64 kMaxPresentationBytes = 512LL << 20;
constexpr qint64 kMaxUnpackedBytes = 2LL << 30;
constexpr int kMaxEntries = 20000;
constexpr char kPagesEntry[] = "index.html";

/// Whether the zip holds exported pages: "index.html" at its top, and no entry that leaves its folder or is too large.
bool isPagesZip(const QString& path)
{
    MappedZip file(path);
    if (!file.open())
        return false;
    const QList<QuaZipFileInfo64> entries = file.zip().getFileInfoList64();
    if (entries.isEmpty() || entries.size() > kMaxEntries)
        return false;
    qint64 unpacked = 0;
    bool hasPages = false;
    for (const QuaZipFileInfo64& entry : entries) {
        const QStringList names = entry.name.split('/', Qt::SkipEmptyParts);
        const auto isPlain = [](const QString& name) { return ztc::util::IsPlainFileName(name.toStdString()); };
        if (entry.name.startsWith('/') || names.isEmpty() || !std::all_of(names.begin(), names.end(), isPlain))
            return false;
        unpacked += qint64(entry.uncompressedSize);
        hasPages = hasPages || entry.name == QLatin1String(kPagesEntry);
    }
    return hasPages && unpacked <= kMaxUnpackedBytes;
}

/// The service answers its uploads in a body of its own, without the platform's envelope.
void replyUpload(Exchange& exchange, const QString& id)
{
    const QJsonObject body{{"status", 0}, {"data", QJsonObject{{"pptID", id}, {"etag", id}}}};
    exchange.replyText(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json");
}

void refuseUpload(Exchange& exchange)
{
    exchange.replyText(R"({"status":1,"data":null})", "application/json");
}

/// Stores the request's body in the staging folder under that name, and answers its path.
QString receive(Exchange& exchange, const QTemporaryDir& staging, const QString& name)
{
    QFile file(QDir(staging.path()).filePath(name));
    bool written = file.open(QIODevice::WriteOnly);
    exchange.streamBody(
        [&](const char* bytes, qint64 count) { written = written && file.write(bytes, count) == count; });
    if (!written || !file.flush())
        throw std::runtime_error(file.errorString().toStdString());
    return file.fileName();
}

} // namespace

void addConversionRoutes(Server& server, Services& services)
{
    server.addResource(
        Method::Post, "/+v1/upload",
        [&](Exchange& exchange) {
            const auto staging = services.files.makeStagingFolder();
            const QString zip = receive(exchange, *staging, "pages.zip");
            if (!isPagesZip(zip)) {
                refuseUpload(exchange);
                return;
            }
            replyUpload(exchange, services.converter.addPages(zip));
        },
        kMaxZipBytes);

    server.addResource(
        Method::Post, "/+v1/convert",
        [&](Exchange& exchange) {
            // The presentation is stored under a name of the platform's; the client's only tells its kind.
            const QString suffix = QFileInfo(exchange.parameter("fileName")).suffix();
            if (!PresentationConverter::isPresentationSuffix(suffix)) {
                exchange.discardBody();
                refuseUpload(exchange);
                return;
            }
            auto staging = services.files.makeStagingFolder();
            const QString path = receive(exchange, *staging, "presentation." + suffix.toLower());
            replyUpload(exchange, services.converter.convert(std::move(staging), path));
        },
        kMaxPresentationBytes);

    server.addCall(Method::Get, "/+v1/ppt/([^/]+)/status", [&](Exchange& exchange) {
        const QString id = exchange.capture(1);
        const PresentationConverter::Conversion conversion = services.converter.find(id);
        return QJsonObject{{"status", static_cast<int>(conversion.state)},
                           {"pptID", id},
                           {"offlineFileUrl", conversion.offlineFileUrl},
                           {"offlineFileMd5", conversion.offlineFileMd5}};
    });
}

} // namespace platform
