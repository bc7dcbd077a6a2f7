#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class Page;

/// A page's thumbnail as a file: written as PNG on any thread, then stored as the page's snapshot resource on the GUI
/// thread.
namespace snapshot_file {

/// The temporary files that write() may use; made on the GUI thread, since the folder is a setting.
struct Names
{
    QString png;
    QString compressed;
};
Names temporaryNames();

/// A thumbnail written: the file to store, the digest of its content that names it, and the temporary files to
/// remove once it is stored.
struct Written
{
    QString file;
    QString content;
    QStringList temporary;
};

/// The thumbnail of a picture of the page, at the courseware's thumbnail size; any thread.
QImage thumbnail(const QImage& picture, const QSize& size);

/// Writes the picture as a lossless PNG, and with fewer colours where that file is large; any thread. Nothing when
/// it cannot be written.
std::optional<Written> write(const QImage& picture, const Names& names);

/// Makes the file the page's thumbnail, removes the one it replaces and the temporary files. GUI thread.
void storeSnapshot(Page& page, const Written& written);
/// Removes the temporary files of a thumbnail that is not stored.
void discard(const Written& written);
/// Makes a thumbnail's file read before the page's thumbnail again, under its former id; false when it cannot be
/// written. GUI thread.
bool restoreSnapshot(Page& page, const QByteArray& png, const QString& id);
/// Leaves the page without a thumbnail and removes the file of the one it had. GUI thread.
void dropSnapshot(Page& page);

} // namespace snapshot_file
