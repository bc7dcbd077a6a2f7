#pragma once

#include "player/scene/items/content/content_item.h"

#include <QObject>

class QGraphicsPixmapItem;
class QMovie;

namespace ztcp {

/// Shows a picture or an animated GIF. It asks for a missing file, and gives up with an error picture.
class ImageContentItem : public QObject, public ContentItem
{
    Q_OBJECT

public:
    explicit ImageContentItem(ElementItem* owner);

    /// Where the picture goes.
    QRectF imageRect() const { return m_imageRect; }
    void updateImage();
    /// A file that cannot be read changes nothing.
    void setPixmap(const QString& path);
    void viewRawImage();

    void updateFromElement() override;
    void onResourceReady() override { updateImage(); }
    void updateCursor() override;

signals:
    void reloadResourceRequested(int ele_id, const QString& res_id);
    void viewImageRequested(const QString& path);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString resourceId() const;
    QString filePath() const;
    void playMovie(const QString& path);
    void showErrorPicture();
    void requestReload();

    QGraphicsPixmapItem* m_pixmapItem;
    QMovie* m_movie = nullptr;
    QRectF m_imageRect;
    int m_failures = 0;
    bool m_loaded = false;
    bool m_reloadRequested = false;
};

} // namespace ztcp
