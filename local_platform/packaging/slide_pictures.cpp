#include "local_platform/packaging/slide_pictures.h"

#include "local_platform/refusal.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace platform {
namespace {

constexpr char kPicturesFolder[] = "data/";
// As many entries as the conversion service takes.
constexpr int kMaxEntries = 20000;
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

} // namespace

std::vector<SlidePicture> readSlidePictures(const QString& zipPath, qint64 maxBytes)
{
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip) || zip.getEntriesCount() > kMaxEntries)
        throw Refusal(Status::NotFound, "The presentation's pages cannot be read.");
    std::vector<std::pair<QString, SlidePicture>> pictures;
    qint64 total = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 entry;
        zip.getCurrentFileInfo(&entry);
        if (!entry.name.startsWith(kPicturesFolder))
            continue;
        const QString name = entry.name.mid(int(qstrlen(kPicturesFolder)));
        const QString mediaType = mediaTypeOf(name);
        if (name.contains('/') || mediaType.isEmpty())
            continue;
        // The size that the zip states is checked before anything is unpacked, and what is read is held to it.
        total += qint64(entry.uncompressedSize);
        if (total > maxBytes)
            throw Refusal(Status::TooLarge, "The presentation's slides are too large to show.");
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            throw Refusal(Status::NotFound, "The presentation's pages cannot be read.");
        QByteArray bytes = file.read(qint64(entry.uncompressedSize));
        // Closing checks what was read against its checksum.
        file.close();
        if (qint64(bytes.size()) != qint64(entry.uncompressedSize) || file.getZipError() != UNZ_OK)
            throw Refusal(Status::NotFound, "The presentation's pages cannot be read.");
        pictures.push_back({orderKey(name), {name, mediaType, std::move(bytes)}});
    }
    if (pictures.empty())
        throw Refusal(Status::NotFound, "The presentation has no slides.");
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SlidePicture> slides;
    slides.reserve(pictures.size());
    for (auto& [key, picture] : pictures)
        slides.push_back(std::move(picture));
    return slides;
}

} // namespace platform
