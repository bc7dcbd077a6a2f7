#include "local_platform/packaging/slide_pictures.h"

#include "local_platform/refusal.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

constexpr char kPicturesFolder[] = "data/";
// As many entries as the conversion service takes.
constexpr quint64 kMaxEntries = 20000;
// Wider than any number of slides, so that padded numbers sort as numbers.
constexpr int kNumberWidth = 12;

QString mediaTypeOf(const QString& name)
{
    static const QHash<QString, QString> types = {{"png", "image/png"},
                                                  {"jpg", "image/jpeg"},
                                                  {"jpeg", "image/jpeg"},
                                                  {"gif", "image/gif"},
                                                  {"webp", "image/webp"}};
    return types.value(QFileInfo(name).suffix().toLower());
}

/// The name with every run of digits padded to one width.
QString orderKey(const QString& name)
{
    QString key;
    for (int at = 0; at < name.size();) {
        int end = at;
        while (end < name.size() && name.at(end).isDigit())
            ++end;
        if (end > at) {
            key += name.mid(at, end - at).rightJustified(kNumberWidth, '0');
            at = end;
        } else {
            key += name.at(at++).toLower();
        }
    }
    return key;
}

[[noreturn]] void refuseAsUnreadable()
{
    throw unreadablePagesRefusal();
}

} // namespace

Refusal unreadablePagesRefusal()
{
    return Refusal(Status::NotFound, "The presentation's pages cannot be read.");
}

SlideListing::SlideListing(const QString& zipPath, qint64 maxBytes)
    : m_zipPath(zipPath)
{
    ZipFile zip(zipPath);
    if (!zip.open(kMaxEntries))
        refuseAsUnreadable();
    quint64 total = 0;
    const bool listed = zip.forEachEntry([&](const ZipFile::Entry& entry) {
        if (!entry.name.startsWith(kPicturesFolder))
            return true;
        const QString name = entry.name.mid(int(qstrlen(kPicturesFolder)));
        const QString mediaType = mediaTypeOf(name);
        if (name.contains('/') || mediaType.isEmpty())
            return true;
        // Each size is checked before it is added, so that no sum can pass the bound by overflowing.
        if (entry.size > quint64(maxBytes) - total)
            throw Refusal(Status::TooLarge, "The presentation's slides are too large to show.");
        total += entry.size;
        m_slides.push_back({entry, mediaType});
        return true;
    });
    if (!listed)
        refuseAsUnreadable();
    if (m_slides.empty())
        throw Refusal(Status::NotFound, "The presentation has no slides.");
    sortInSlideOrder();
}

QString SlideListing::nameOf(const Listed& slide)
{
    return slide.entry.name.mid(int(qstrlen(kPicturesFolder)));
}

void SlideListing::sortInSlideOrder()
{
    std::vector<QString> keys;
    keys.reserve(m_slides.size());
    for (const Listed& slide : m_slides)
        keys.push_back(orderKey(nameOf(slide)));
    std::vector<std::size_t> order(m_slides.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<Listed> sorted;
    sorted.reserve(m_slides.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(m_slides[index]));
    m_slides = std::move(sorted);
}

std::vector<SlidePicture> SlideListing::read(const std::function<bool()>& goOn) const
{
    ZipFile zip(m_zipPath);
    if (!zip.open(kMaxEntries))
        refuseAsUnreadable();
    bool stopped = false;
    const auto goingOn = [&] {
        stopped = goOn && !goOn();
        return !stopped;
    };
    std::vector<SlidePicture> slides;
    slides.reserve(m_slides.size());
    for (const Listed& listed : m_slides) {
        std::optional<QByteArray> bytes = zip.read(listed.entry, goingOn);
        if (stopped)
            throw Refusal(Status::BadRequest, "The request was given up before its answer was made.");
        if (!bytes)
            refuseAsUnreadable();
        slides.push_back({nameOf(listed), listed.mediaType, std::move(*bytes)});
    }
    return slides;
}

qint64 SlideListing::weight() const
{
    qint64 bytes = qint64(sizeof *this);
    for (const Listed& slide : m_slides)
        bytes += qint64(sizeof slide) + 2 * qint64(slide.entry.name.size() + slide.mediaType.size());
    return bytes;
}

std::vector<SlidePicture> readSlidePictures(const QString& zipPath, qint64 maxBytes)
{
    return SlideListing(zipPath, maxBytes).read();
}

} // namespace platform
