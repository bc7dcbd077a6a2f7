/*
 * Picks the slide pictures out of a zip of pages, orders them and unpacks them on demand. The
 * constructor reads only the zip's directory and local headers, bounds the sizes stated there and
 * sorts the entries; read() and check() open the file again and go through the same unpack().
 * Faults that the zip reader reports become refusals worded from one table.
 */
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

// Goes by the last suffix in any case, so "a.PNG" is "image/png". A name with another suffix or
// none gets an empty string, by which the listing leaves it out.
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
            // "slide-2" becomes "slide-000000000002" and so sorts before "slide-000000000010". A
            // run longer than the width stays as it is, uncut.
            key += name.mid(at, end - at).rightJustified(kNumberWidth, '0');
            at = end;
        } else {
            key += name.at(at++).toLower();
        }
    }
    return key;
}

// Call it right after the zip has failed, as the zip forgets its fault when the next call on it
// begins. A default fault stands in where it recorded none.
[[noreturn]] void refuseAsUnreadable(const ZipFile& zip)
{
    throw unreadablePagesRefusal(zip.fault().value_or(ZipFile::Fault{}));
}

/// What a refusal says of each fault, with "{file}" for the file that it is a fault of.
struct FaultWords
{
    ZipFile::Fault::Kind kind;
    const char* words;
};
// The first row also serves any kind that has no row, so NotAZip must stay first.
constexpr FaultWords kFaultWords[] = {
    {ZipFile::Fault::Kind::NotAZip,
     "The presentation's pages are not a zip that can be read. Export them again and insert them anew."},
    {ZipFile::Fault::Kind::DirectoryCutOff,
     "The presentation's pages are cut short: the list of files at the end of their zip is incomplete. Export them "
     "again and insert them anew."},
    {ZipFile::Fault::Kind::TooManyEntries,
     "The presentation's pages hold more than {most} files. Export fewer slides at a time."},
    {ZipFile::Fault::Kind::NameTooLong,
     "{file} of the presentation's pages has a name longer than 255 characters. Shorten it and insert the pages "
     "again."},
    {ZipFile::Fault::Kind::Encrypted,
     "{file} of the presentation's pages is encrypted. Zip the pages without a password."},
    {ZipFile::Fault::Kind::UnknownMethod,
     "{file} of the presentation's pages is compressed in a way that the platform does not read. Zip the pages with "
     "the usual compression (deflate), or none."},
    {ZipFile::Fault::Kind::Overlapping,
     "{file} of the presentation's pages overlaps another file in the zip. Zip the pages again."},
    {ZipFile::Fault::Kind::TooCostly,
     "{file} of the presentation's pages is packed in so many pieces that it is too costly to read. Zip the pages "
     "again with the usual compression."},
    {ZipFile::Fault::Kind::UnpacksTooFar,
     "{file} of the presentation's pages unpacks to far more than it takes in the zip, so it is too costly to read. "
     "Save the slides as compressed PNG or JPEG pictures and zip them again."},
    {ZipFile::Fault::Kind::Damaged, "{file} of the presentation's pages is damaged in the zip. Zip the pages again."},
};

} // namespace

QString pagesFile(const QString& entry)
{
    if (entry.isEmpty())
        return "A file";
    if (entry.size() <= kQuotedNameLength)
        return "The file \"" + entry + "\"";
    const int half = kQuotedNameLength / 2;
    // A name of 200 characters keeps its first 40 and its last 40 around the ellipsis, so its
    // suffix still shows.
    return "The file \"" + entry.left(half) + QChar(0x2026) + entry.right(half) + "\"";
}

Refusal unreadablePagesRefusal(const ZipFile::Fault& fault)
{
    const auto said = std::find_if(std::begin(kFaultWords), std::end(kFaultWords),
                                   [&](const FaultWords& words) { return words.kind == fault.kind; });
    // Every kind has its words; a kind without them is told as no zip.
    const FaultWords& told = said == std::end(kFaultWords) ? kFaultWords[0] : *said;
    const QString words = QString(told.words)
                              .replace("{file}", pagesFile(fault.entry))
                              .replace("{most}", QString::number(kMaxPagesEntries));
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
        // Only files directly in the folder count. An entry for the folder itself leaves an empty
        // name here and drops out below for want of a media type.
        const QString name = entry.name.mid(int(qstrlen(kPicturesFolder)));
        if (name.contains('/'))
            return true;
        const QString mediaType = mediaTypeOf(name);
        if (mediaType.isEmpty())
            return true;
        // Each size is checked before it is added, so that no sum can pass the bound by overflowing.
        if (entry.size > quint64(maxBytes) - total)
            throw Refusal(Status::TooLarge, "The presentation's slides are too large to show.");
        // The total never passes the bound, so the subtraction above cannot wrap below zero: with
        // a bound of 100 and 70 taken, 30 more are accepted and 31 refused.
        total += entry.size;
        m_slides.push_back({entry, mediaType});
        return true;
    });
    // The visitor answers true or throws, so false means a fault of the zip itself. Overlapping
    // entries may show only after the last visit, when slides have already been gathered.
    if (!listed)
        refuseAsUnreadable(zip);
    if (m_slides.empty())
        throw Refusal(Status::NotFound, "The presentation has no slides.");
    sortInSlideOrder();
}

// Relies on the constructor having kept only entries that begin with the folder:
// "data/slide-1.png" gives "slide-1.png".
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
    // Positions are sorted instead of the entries, so that each key is built once and not at every
    // comparison. Names slide-10, slide-2, slide-1 give the order 2, 1, 0.
    std::vector<std::size_t> order(m_slides.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<Listed> sorted;
    sorted.reserve(m_slides.size());
    // Each position occurs once in the order, so no entry is moved from twice.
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
    // Opened anew, as the listing keeps only the path and the entries. All slides are unpacked
    // through this one object, so they draw on a single budget of work, which open() sets.
    ZipFile zip(m_zipPath);
    if (!zip.open(kMaxPagesEntries))
        refuseAsUnreadable(zip);
    bool stopped = false;
    const auto goingOn = [&] {
        // Remembered outside the call because the zip answers a stop and a fault alike, with no
        // bytes. An empty `goOn` never stops.
        stopped = goOn && !goOn();
        return !stopped;
    };
    for (const Listed& listed : m_slides) {
        std::optional<QByteArray> bytes;
        if (keep)
            bytes = zip.read(listed.entry, goingOn);
        else if (zip.check(listed.entry, goingOn))
            bytes.emplace();
        // Must come before the test for missing bytes: a stop records no fault, and would
        // otherwise be told as an unreadable zip.
        if (stopped)
            throw givenUpRefusal();
        if (!bytes)
            refuseAsUnreadable(zip);
        // When only checking, these are empty bytes that stand for a slide found sound.
        take(listed, std::move(*bytes));
    }
}

qint64 SlideListing::weight() const
{
    qint64 bytes = qint64(sizeof *this);
    // A QString takes two bytes a character: "data/slide-1.png" and "image/png", 16 and 9
    // characters, add 50 bytes to the size of the struct.
    for (const Listed& slide : m_slides)
        bytes += qint64(sizeof slide) + 2 * qint64(slide.entry.name.size() + slide.mediaType.size());
    return bytes;
}

// Opens the file twice, once to list and once to unpack, and passes no `goOn`, so it cannot be
// stopped midway.
std::vector<SlidePicture> readSlidePictures(const QString& zipPath, qint64 maxBytes)
{
    return SlideListing(zipPath, maxBytes).read();
}

} // namespace platform
