#pragma once

#include <QPixmap>
#include <QStringList>

// What takes paths may run on any thread. New files go into the editor's temporary folder.
namespace util {

/// The quality at which a picture is left as it is.
constexpr int kFullQuality = 100;

/// The largest centred part of this width-to-height ratio, stretched to `size`.
QPixmap scaledPixmap(const QPixmap& pixmap, const QSize& size, double aspectRatio);

/// The larger a PNG or JPEG file, the lower the quality at which it is imported.
int calcImageCompressQuality(const QString& path);

/// Writes `target` as "jpg", "jpeg" or a "png" with a palette.
bool compressImage(const QString& source, int quality, const QString& target, const QString& format);
/// `result` becomes a file no larger than the source, or the source itself when that is small enough.
bool compressImage(const QString& source, QString& result);
/// Appends one path for each source: the compressed file, or else the source.
void compressImages(const QStringList& sources, QStringList& results);

/// Replaces `results` by the pictures, compressed, and converted unless their format occurs in `keptFormats`.
/// Files that cannot be read are dropped. Returns the number of results.
int convertImageFiles(const QStringList& sources, QStringList& results, const QString& targetFormat,
                      const QString& keptFormats);

/// The path of a new PNG file of at most this quality; empty on failure.
QString saveImage(const QPixmap& pixmap, int quality);

} // namespace util
