#include "local_platform/packaging/presentation_converter.h"
#include "local_platform/packaging/slide_listings.h"
#include "local_platform/routes/routes.h"
#include "local_platform/routes/shared_pages.h"
#include "local_platform/routes/slides_page.h"
#include "local_platform/secrets.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QUrlQuery>

#include <cerrno>

namespace platform {
namespace {

// The store holds two packages: the sorting exercise, one widget for every lesson, and the presentation, one widget a
// converted presentation, whose key names the conversion. Stored coursewares hold the keys, so they never change.
constexpr char kExerciseKey[] = "put-in-order";
constexpr char kPresentationKeyPrefix[] = "slides-";
constexpr char kPresentationPages[] = "/widgets/slides/";
constexpr int kExerciseMinimumSize[] = {480, 270};
constexpr int kPresentationMinimumSize[] = {320, 180};
// The listings kept of the presentations asked for last; a few kilobytes each, and some megabytes at the most.
constexpr qint64 kHeldListingBytes = 16 << 20;
// The slides pages kept on disk of the presentations shown last, besides those still being read: three of the largest.
constexpr qint64 kHeldPageBytes = 256LL << 20;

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

/// The zip of the pages of the presentation that a key or a request names, which the store holds.
QString requirePagesZip(const Services& services, const QString& id)
{
    if (!PresentationConverter::isConversionId(id))
        throw Refusal(Status::NotFound, "The store has no such presentation.");
    const QString pages = services.files.localPath(PresentationConverter::pagesUrlPath(id));
    if (!QFileInfo(pages).isFile())
        throw Refusal(Status::NotFound, "The store has no such presentation.");
    return pages;
}

/// The listing of the slides of that presentation, whose pages hold slides to show.
std::shared_ptr<const SlideListing> requirePresentation(const Services& services, SlideListings& listings,
                                                        const QString& id)
{
    return listings.find(requirePagesZip(services, id));
}

QString widgetKeyOf(const Exchange& exchange, const Services& services, SlideListings& listings)
{
    const QString package = exchange.parameter("packageName");
    if (package.isEmpty() || package.contains("exercise"))
        return kExerciseKey;
    if (!package.contains("ppt"))
        throw Refusal(Status::NotFound, "The store has no such widget.");
    // The presentation's id comes as one business parameter, "id=...".
    const QString id = QUrlQuery(exchange.parameter("businessParameters")).queryItemValue("id");
    requirePresentation(services, listings, id);
    return kPresentationKeyPrefix + id;
}

QJsonObject entryPageOf(const Exchange& exchange, const Services& services, SlideListings& listings, const QString& key)
{
    const auto entry = [&](const QString& path, const int(&minimumSize)[2]) {
        return QJsonObject{{"entry_page", exchange.origin() + path},
                           {"container_minimum_size", QJsonArray{minimumSize[0], minimumSize[1]}}};
    };
    if (key == kExerciseKey)
        return entry(QString("/widgets/") + kExerciseKey, kExerciseMinimumSize);
    if (key.startsWith(kPresentationKeyPrefix)) {
        const QString id = key.mid(int(qstrlen(kPresentationKeyPrefix)));
        requirePresentation(services, listings, id);
        return entry(kPresentationPages + id, kPresentationMinimumSize);
    }
    throw Refusal(Status::NotFound, "The store has no such widget.");
}

/// Writes the page into `file` and rewinds it; stops with a refusal as soon as `goOn`, asked between blocks, says so.
void writePage(const SlidesPage& page, QFileDevice& file, const std::function<bool()>& goOn)
{
    for (qint64 offset = 0; offset < page.size();) {
        if (!goOn())
            throw givenUpRefusal();
        const QByteArray block = page.block(offset, page.size() - offset);
        if (file.write(block) != block.size())
            throwWriteFailure(file.fileName(), file.errorString(), errno);
        offset += block.size();
    }
    if (!file.flush() || !file.seek(0))
        throwWriteFailure(file.fileName(), file.errorString(), errno);
}

/// What the page of a presentation's pages zip is made of: the zip as it stands.
QString pageKeyOf(const QString& zipPath)
{
    const QFileInfo zip(zipPath);
    return QString("%1\n%2\n%3").arg(zipPath).arg(zip.size()).arg(zip.lastModified().toMSecsSinceEpoch());
}

/// Makes a presentation's page once for all who view it meanwhile, and only a few pages at once, each in a turn that
/// ends once the page is in a file: a client that reads it slowly holds no turn, and no more of its page in memory than
/// a block.
void replySlidesPage(Exchange& exchange, const Services& services, SharedPages& pages, const QString& zipPath,
                     const SlideListing& listing)
{
    const auto make = [&](const std::function<bool()>& goOn) {
        const auto turn = exchange.takeTurn();
        // The slides go before the turn ends, which gives their memory back. Making stops when its viewers go.
        const SlidesPage page(services.asset("presentation.html"), listing.read(goOn));
        std::unique_ptr<QTemporaryFile> file = exchange.makeFile();
        writePage(page, *file, goOn);
        return file;
    };
    exchange.replyFile(pages.open(pageKeyOf(zipPath), make, [&exchange] { return exchange.clientHasGone(); }),
                       "text/html; charset=utf-8");
}

} // namespace

void addWidgetRoutes(Server& server, Services& services)
{
    const auto listings = std::make_shared<SlideListings>(kMaxShownSlidesBytes, kHeldListingBytes);
    const auto pages = std::make_shared<SharedPages>(kHeldPageBytes);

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

    server.addCall(Method::Get, "/v([13])/meta/init", [&services, listings](Exchange& exchange) {
        requireAuthorisationIfVerified(exchange);
        return QJsonObject{{"widgetKey", widgetKeyOf(exchange, services, *listings)}};
    });

    server.addCall(Method::Get, "/v([13])/instance/entry_page", [&services, listings](Exchange& exchange) {
        requireAuthorisationIfVerified(exchange);
        return entryPageOf(exchange, services, *listings, exchange.parameter("widgetKey"));
    });

    server.addResource(Method::Get, std::string("/widgets/") + kExerciseKey,
                       [&](Exchange& exchange) { exchange.replyText(services.asset("widget.html"), "text/html"); });

    server.addResource(Method::Get, std::string(kPresentationPages) + "([^/]+)",
                       [&services, listings, pages](Exchange& exchange) {
                           const QString zip = requirePagesZip(services, exchange.capture(1));
                           replySlidesPage(exchange, services, *pages, zip, *listings->find(zip));
                       });
}

} // namespace platform
