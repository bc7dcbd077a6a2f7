#pragma once

#include "local_platform/packaging/zip_file.h"
#include "local_platform/refusal.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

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

    QString m_zipPath;
    std::vector<Listed> m_slides;
};

/// The refusal of a presentation's zip that cannot be read as its directory lists it.
Refusal unreadablePagesRefusal();

/// Lists and unpacks at once.
std::vector<SlidePicture> readSlidePictures(const QString& zipPath, qint64 maxBytes);

} // namespace platform
