#pragma once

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

/// Refuses a zip that cannot be read, holds no picture, or whose pictures take more than `maxBytes` together.
std::vector<SlidePicture> readSlidePictures(const QString& zipPath, qint64 maxBytes);
/// Refuses what readSlidePictures() would refuse from the zip's listing, which costs little.
void requireSlidePictures(const QString& zipPath, qint64 maxBytes);

} // namespace platform
