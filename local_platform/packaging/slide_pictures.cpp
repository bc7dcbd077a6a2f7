#include "local_platform/packaging/slide_pictures.h"

#include "local_platform/packaging/mapped_zip.h"
#include "local_platform/refusal.h"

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

struct Listed
{
    QString orderKey;
    QString name;
    QString mediaType;
    qint64 size = 0;
};

/// The pictures of the "data" folder in slide order, with the sizes that the zip states, checked before anything is
/// unpacked.
std::vector<Listed> listPictures(MappedZip& file, qint64 maxBytes)
{
    if (!file.open() || file.zip().getEntriesCount() > kMaxEntries)
        throw Refusal(Status::NotFound, "The presentation's pages cannot be read.");
    QuaZip& zip = file.zip();
    std::vector<Listed> pictures;
    qint64 total = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 entry;
        if (!zip.getCurrentFileInfo(&entry) || !entry.name.startsWith(kPicturesFolder))
            continue;
        const QString name = entry.name.mid(int(qstrlen(kPicturesFolder)));
        const QString mediaType = mediaTypeOf(name);
        if (name.contains('/') || mediaType.isEmpty())
            continue;
        total += qint64(entry.uncompressedSize);
        if (total > maxBytes)
            throw Refusal(Status::TooLarge, "The presentation's slides are too large to show.");
        pictures.push_back({orderKey(name), name, mediaType, qint64(entry.uncompressedSize)});
    }
    if (pictures.empty())
        throw Refusal(Status::NotFound, "The presentation has no slides.");
    std::sort(pictures.begin(), pictures.end(),
              [](const Listed& a, const Listed& b) { return a.orderKey < b.orderKey; });
    return pictures;
}

} // namespace

void requireSlidePictures(const QString& zipPath, qint64 maxBytes)
{
    MappedZip file(zipPath);
    listPictures(file, maxBytes);
}

std::vector<SlidePicture> readSlidePictures(const QString& zipPath, qint64 maxBytes)
{
    MappedZip file(zipPath);
    std::vector<SlidePicture> slides;
    for (const Listed& listed : listPictures(file, maxBytes)) {
        QuaZipFile entry(&file.zip());
        if (!file.zip().setCurrentFile(kPicturesFolder + listed.name) || !entry.open(QIODevice::ReadOnly))
            throw Refusal(Status::NotFound, "The presentation's pages cannot be read.");
        // What is read is held to the size that the listing stated; closing checks it against its checksum.
        QByteArray bytes = entry.read(listed.size);
        entry.close();
        if (qint64(bytes.size()) != listed.size || entry.getZipError() != UNZ_OK)
            throw Refusal(Status::NotFound, "The presentation's pages cannot be read.");
        slides.push_back({listed.name, listed.mediaType, std::move(bytes)});
    }
    return slides;
}

} // namespace platform
