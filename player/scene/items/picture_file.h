#pragma once

#include <QPixmap>
#include <QString>

namespace ztcp {

/// The picture in a file, whatever its suffix claims; null when it cannot be read.
QPixmap loadPicture(const QString& path);

/// A resource's picture for painting. It is read once, and looked for again for as long as it is missing.
class PictureFile
{
public:
    /// `path` may be empty.
    void setPath(const QString& path);
    const QPixmap& pixmap();

private:
    QString m_path;
    QPixmap m_pixmap;
};

/// One of the player's own pictures, stretched smoothly to a size.
QPixmap scaledPicture(const QString& resourcePath, const QSize& size);

} // namespace ztcp
