#include "local_platform/packaging/presentation_converter.h"
#include "local_platform/packaging/slide_pictures.h"
#include "local_platform/packaging/zip_file.h"
#include "local_platform/routes/routes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace platform {
namespace {

// Presentations exported as pages, and the bounds within which the platform takes them.
constexpr qint64 kMaxZipBytes = 512LL << 20;
constexpr qint64 kMaxPresentationBytes = 512LL << 20;
constexpr quint64 kMaxUnpackedBytes = 2ULL << 30;
constexpr char kPagesEntry[] = "index.html";

/// Whether the name leads outside the pages' folder: from the root, to no file, or through a folder that is no plain
/// name ("." or "..", or one that holds a backslash or a zero). Empty folders between slashes are passed over. The
/// name is walked once and nothing of it kept, as a zip's name may hold 65,535 bytes of folders.
bool leadsOutsideItsFolder(const QString& name)
{
    if (name.startsWith('/'))
        return true;
    bool named = false;
    // The folder being walked: how long it is so far, and whether it is all dots.
    int length = 0;
    bool dots = true;
    const auto isPlain = [&] { return !(dots && length <= 2); };
    for (const QChar character : name) {
        if (character == '/') {
            if (length > 0 && !isPlain())
                return true;
            named = named || length > 0;
            length = 0;
            dots = true;
            continue;
        }
        if (character == '\\' || character.isNull())
            return true;
        ++length;
        dots = dots && character == '.';
    }
    if (length > 0 && !isPlain())
        return true;
    return !named && length == 0;
}

QString wordsOf(const ZipFile& file)
{
    return unreadablePagesRefusal(file.fault().value_or(ZipFile::Fault{})).what();
}

/// Why the zip is not taken as exported pages, which it is with "index.html" at its top, entries that a view reads as
/// the directory lists them, and no entry that leaves its folder or is too large; nothing when it is taken.
std::optional<QString> faultOfPagesZip(const QString& path)
{
    ZipFile file(path);
    if (!file.open(kMaxPagesEntries))
        return wordsOf(file);
    quint64 unpacked = 0;
    bool hasPages = false;
    std::optional<QString> fault;
    const auto takes = [&](const ZipFile::Entry& entry) {
        if (leadsOutsideItsFolder(entry.name))
            fault = pagesFile(entry.name)
                    + " of the presentation's pages has a name that leads outside their folder. Rename it and insert "
                      "the pages again.";
        // Each size is checked before it is added, so that no sum can pass the bound by overflowing.
        else if (entry.size > kMaxUnpackedBytes - unpacked)
            fault = QString("The presentation's pages unpack to more than %1 GiB. Export fewer slides at a time.")
                        .arg(kMaxUnpackedBytes >> 30);
        if (fault)
            return false;
        unpacked += entry.size;
        hasPages = hasPages || entry.name == QLatin1String(kPagesEntry);
        return true;
    };
    if (!file.forEachEntry(takes))
        return fault.value_or(wordsOf(file));
    if (!hasPages)
        return QString("The zip has no \"%1\" at its top.").arg(kPagesEntry);
    return std::nullopt;
}

/// Why a view could not show the slides of the zip, which it lists as a view does and unpacks, keeping nothing:
/// slides whose bytes do not read, or whose deflate streams would cost far more than they give. Nothing when a view
/// shows them, or refuses them unread as too large or as no slides. It costs about what a view's reading does, which
/// goes on whether or not the client waits: one that has sent its whole body may well have ended what it sends.
std::optional<QString> faultOfSlides(const QString& path)
{
    std::optional<SlideListing> listing;
    try {
        listing.emplace(path, kMaxShownSlidesBytes);
    } catch (const Refusal&) {
        return std::nullopt;
    }
    try {
        listing->check();
    } catch (const Refusal& refusal) {
        return QString(refusal.what());
    }
    return std::nullopt;
}

/// The service answers its uploads in a body of its own, without the platform's envelope.
void replyUpload(Exchange& exchange, const QString& id)
{
    const QJsonObject body{{"status", 0}, {"data", QJsonObject{{"pptID", id}, {"etag", id}}}};
    exchange.replyText(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json");
}

void refuseUpload(Exchange& exchange, const QString& reason)
{
    const QJsonObject body{{"status", 1}, {"message", reason}, {"data", QJsonValue()}};
    exchange.replyText(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json");
}

/// Stores the request's body in the staging folder under that name, and answers its path.
QString receive(Exchange& exchange, const QTemporaryDir& staging, const QString& name)
{
    QFile file(QDir(staging.path()).filePath(name));
    bool written = file.open(QIODevice::WriteOnly);
    exchange.streamBody(
        [&](const char* bytes, qint64 count) { written = written && file.write(bytes, count) == count; });
    if (!written || !file.flush())
        throwWriteFailure(file.fileName(), file.errorString(), errno);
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
            // Checking reads the zip's whole directory and unpacks its slides, which a few uploads at once take turns
            // to.
            const auto turn = exchange.takeTurn();
            std::optional<QString> fault = faultOfPagesZip(zip);
            if (!fault)
                fault = faultOfSlides(zip);
            if (fault) {
                refuseUpload(exchange, *fault);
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
                refuseUpload(exchange, "The file's name does not end in a presentation's suffix.");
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
