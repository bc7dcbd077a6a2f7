#pragma once

#include "local_platform/packaging/zip_file.h"
#include "local_platform/refusal.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

/// As many entries as the conversion service takes in a zip of pages.
constexpr quint64 kMaxPagesEntries = 20000;
/// A page holds its slides within itself, so that it plays offline as it was downloaded; a web view still takes a page
/// of slides of this size at once.
constexpr qint64 kMaxShownSlidesBytes = 64LL << 20;

/// The pictures of a presentation's exported pages, one a slide, in slide order: the pictures of the zip's "data"
/// folder, ordered by their names with numbers compared as numbers ("slide-2" before "slide-10").
struct SlidePicture
{
    QString name;
    /// As a data address names it: "image/png".
    QString mediaType;
    QByteArray bytes;
};

/// A presentation's slides as its zip lists them, checked from the listing alone: names and places, cheap to hold.
class SlideListing
{
public:
    /// Refuses a zip that cannot be read, holds no picture, or whose pictures take more than `maxBytes` together.
    SlideListing(const QString& zipPath, qint64 maxBytes);

    /// Unpacks the slides; refuses them when the zip does not hold what it listed, and stops with a refusal as soon as
    /// `goOn`, asked between blocks of them, answers false.
    std::vector<SlidePicture> read(const std::function<bool()>& goOn = {}) const;
    /// Unpacks the slides as read() does, keeping none of them, and refuses as it does.
    void check(const std::function<bool()>& goOn = {}) const;
    /// What the listing holds, roughly, in bytes.
    qint64 weight() const;

private:
    struct Listed
    {
        ZipFile::Entry entry;
        QString mediaType;
    };

    /// Its name within the folder of pictures.
    static QString nameOf(const Listed& slide);
    void sortInSlideOrder();
    /// Hands each slide's bytes, or its check where `keep` is false, to `take` in slide order.
    void unpack(bool keep, const std::function<bool()>& goOn,
                const std::function<void(const Listed&, QByteArray)>& take) const;

    QString m_zipPath;
    std::vector<Listed> m_slides;
};

/// The refusal of a presentation's zip that cannot be read as its directory lists it, for that fault: what is wrong,
/// in words that a teacher can act on.
Refusal unreadablePagesRefusal(const ZipFile::Fault& fault);
/// One of a presentation's pages as a refusal names it: "The file" and its name in quotes, cut in its middle where it
/// is long, or "A file" for an entry without a name.
QString pagesFile(const QString& entry);

/// Lists and unpacks at once.
std::vector<SlidePicture> readSlidePictures(const QString& zipPath, qint64 maxBytes);

} // namespace platform
