/*
 * Loads pictures from disk and keeps them, in a PictureFile until its path is set again or, once
 * scaled, in Qt's shared pixmap cache.
 */
#include "player/scene/items/picture_file.h"

#include <QImageReader>
#include <QPixmapCache>

namespace ztcp {

QPixmap loadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QPixmap picture(path);
    // The second try names the format that Qt detects in the file, for a picture that did not load
    // by its path alone.
    return picture.isNull() ? QPixmap(path, QImageReader::imageFormat(path).constData()) : picture;
}

void PictureFile::setPath(const QString& path)
{
    m_path = path;
    m_pixmap = {};
}

const QPixmap& PictureFile::pixmap()
{
    if (m_pixmap.isNull())
        m_pixmap = loadPicture(m_path);
    return m_pixmap;
}

QPixmap scaledPicture(const QString& resourcePath, const QSize& size)
{
    const QString key = QStringLiteral("%1@%2x%3").arg(resourcePath).arg(size.width()).arg(size.height());
    QPixmap picture;
    // An empty size gives a null picture without touching the cache. A picture "p" at 40 by 30 has
    // the key "p@40x30".
    if (!size.isEmpty() && !QPixmapCache::find(key, &picture)) {
        picture = QPixmap(resourcePath).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

} // namespace ztcp
