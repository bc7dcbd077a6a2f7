#include "local_platform/routes/routes.h"
#include "local_platform/secrets.h"
#include "model/util.h"

#include <quazip/quazip.h>
#include <quazip/quazipfileinfo.h>

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>

#include <map>
#include <mutex>

namespace platform {
namespace {

// Presentations exported as pages, and the bounds within which the platform takes them.
constexpr qint64 kMaxZipBytes = 512LL << 20;
constexpr qint64 kMaxUnpackedBytes = 2LL << 30;
constexpr int kMaxEntries = 20000;
constexpr char kPagesEntry[] = "index.html";

// The conversion service's statuses.
constexpr int kFailed = 21;
constexpr int kDone = 30;

struct Conversion
{
    int status = kFailed;
    QString offlineFileUrl;
    QString offlineFileMd5;
};

/// What the service has converted, by its id. Any thread.
class Conversions
{
public:
    QString add(const Conversion& conversion)
    {
        const std::lock_guard lock(m_mutex);
        const QString id = randomToken();
        m_conversions[id] = conversion;
        return id;
    }

    Conversion find(const QString& id) const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_conversions.find(id);
        if (found == m_conversions.end())
            throw Refusal(Status::NotFound, "There is no such conversion.");
        return found->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<QString, Conversion> m_conversions;
};

/// Whether the zip holds exported pages: "index.html" at its top, and no entry that leaves its folder or is too large.
bool isPagesZip(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const QList<QuaZipFileInfo64> entries = zip.getFileInfoList64();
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

} // namespace

void addConversionRoutes(Server& server, Services& services)
{
    static Conversions conversions;

    server.addResource(Method::Post, "/+v1/upload", [&](Exchange& exchange) {
        const auto staging = services.files.makeStagingFolder();
        QFile file(staging->filePath("pages.zip"));
        bool written = file.open(QIODevice::WriteOnly);
        exchange.streamBody(kMaxZipBytes, [&](const char* bytes, qint64 count) {
            written = written && file.write(bytes, count) == count;
        });
        if (!written || !file.flush())
            throw std::runtime_error(file.errorString().toStdString());
        file.close();
        if (!isPagesZip(file.fileName())) {
            refuseUpload(exchange);
            return;
        }
        Conversion conversion{kDone, "/ppt/" + randomToken() + "/pages.zip", {}};
        conversion.offlineFileMd5 =
            QCryptographicHash::hash(readFile(file.fileName()), QCryptographicHash::Md5).toHex();
        services.files.commit(file.fileName(), conversion.offlineFileUrl);
        replyUpload(exchange, conversions.add(conversion));
    });

    server.addResource(Method::Post, "/+v1/convert", [&](Exchange& exchange) {
        exchange.discardBody();
        // Presentations would need an office suite on this machine, which the platform does not run.
        qWarning() << "A presentation cannot be converted here:" << exchange.parameter("fileName");
        replyUpload(exchange, conversions.add({kFailed, {}, {}}));
    });

    server.addCall(Method::Get, "/+v1/ppt/([^/]+)/status", [&](Exchange& exchange) {
        const QString id = exchange.capture(1);
        const Conversion conversion = conversions.find(id);
        return QJsonObject{{"status", conversion.status},
                           {"pptID", id},
                           {"offlineFileUrl", conversion.offlineFileUrl},
                           {"offlineFileMd5", conversion.offlineFileMd5}};
    });
}

} // namespace platform
