#include "local_platform/packaging/slide_pictures.h"

#include "local_platform/refusal.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

constexpr char kPicturesFolder[] = "data/";
// Wider than any number of slides, so that padded numbers sort as numbers.
constexpr int kNumberWidth = 12;
// The most of an entry's name that a refusal quotes, cut in its middle.
constexpr int kQuotedNameLength = 80;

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

/// The name as a refusal quotes it.
QString quoted(const QString& name)
{
    if (name.size() <= kQuotedNameLength)
        return "\"" + name + "\"";
    const int half = kQuotedNameLength / 2;
    return "\"" + name.left(half) + QChar(0x2026) + name.right(half) + "\"";
}

[[noreturn]] void refuseAsUnreadable(const ZipFile& zip)
{
    throw unreadablePagesRefusal(zip.fault().value_or(ZipFile::Fault{}));
}

} // namespace

Refusal unreadablePagesRefusal(const ZipFile::Fault& fault)
{
    using Kind = ZipFile::Fault::Kind;
    const QString file = fault.entry.isEmpty() ? QString("A file") : "The file " + quoted(fault.entry);
    QString words;
    switch (fault.kind) {
    case Kind::NotAZip:
        words = "The presentation's pages are not a zip that can be read. Export them again and insert them anew.";
        break;
    case Kind::TooManyEntries:
        words = QString("The presentation's pages hold more than %1 files. Export fewer slides at a time.")
                    .arg(kMaxPagesEntries);
        break;
    case Kind::NameTooLong:
        words = file
                + " of the presentation's pages has a name longer than 255 characters. Shorten it and insert "
                  "the pages again.";
        break;
    case Kind::Encrypted:
        words = file + " of the presentation's pages is encrypted. Zip the pages without a password.";
        break;
    case Kind::UnknownMethod:
        words = file
                + " of the presentation's pages is compressed in a way that the platform does not read. Zip the "
                  "pages with the usual compression (deflate), or none.";
        break;
    case Kind::Overlapping:
        words = file + " of the presentation's pages overlaps another file in the zip. Zip the pages again.";
        break;
    case Kind::TooCostly:
        words = file
                + " of the presentation's pages is packed in so many pieces that it is too costly to read. Zip "
                  "the pages again with the usual compression.";
        break;
    case Kind::Damaged:
        words = file + " of the presentation's pages is damaged in the zip. Zip the pages again.";
        break;
    }
    return Refusal(Status::NotFound, words);
}

SlideListing::SlideListing(const QString& zipPath, qint64 maxBytes)
    : m_zipPath(zipPath)
{
    ZipFile zip(zipPath);
    if (!zip.open(kMaxPagesEntries))
        refuseAsUnreadable(zip);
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
        refuseAsUnreadable(zip);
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
    std::vector<SlidePicture> slides;
    slides.reserve(m_slides.size());
    unpack(true, goOn, [&](const Listed& listed, QByteArray bytes) {
        slides.push_back({nameOf(listed), listed.mediaType, std::move(bytes)});
    });
    return slides;
}

void SlideListing::check(const std::function<bool()>& goOn) const
{
    unpack(false, goOn, [](const Listed&, const QByteArray&) {});
}

void SlideListing::unpack(bool keep, const std::function<bool()>& goOn,
                          const std::function<void(const Listed&, QByteArray)>& take) const
{
    ZipFile zip(m_zipPath);
    if (!zip.open(kMaxPagesEntries))
        refuseAsUnreadable(zip);
    bool stopped = false;
    const auto goingOn = [&] {
        stopped = goOn && !goOn();
        return !stopped;
    };
    for (const Listed& listed : m_slides) {
        std::optional<QByteArray> bytes;
        if (keep)
            bytes = zip.read(listed.entry, goingOn);
        else if (zip.check(listed.entry, goingOn))
            bytes.emplace();
        if (stopped)
            throw givenUpRefusal();
        if (!bytes)
            refuseAsUnreadable(zip);
        take(listed, std::move(*bytes));
    }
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
