#pragma once

#include "editor/items/content/content_item.h"
#include "editor/undo/elements/clipping_command.h"

#include <QPainterPath>
#include <QPixmap>

class QGraphicsPixmapItem;
class QMovie;

/// Shows a picture element: its picture scaled to the element, animated GIFs frame by frame, flips, the shadow
/// effect, the live preview of a clip and the clip itself. The decoded picture is kept between loads of one file.
class ElementImageContentItem : public ContentItem
{
public:
    using ClipInfo = undo_cmds::ClippingCommand::ClipInfo;

    explicit ElementImageContentItem(ElementItem* owner);
    ~ElementImageContentItem() override;

    /// (Re)loads the picture at the element's size.
    void updateImage();
    void flip();
    /// Shows the clip outline, in scene coordinates, over the picture.
    void setClipMask(const QPainterPath& scenePath);
    void updateClippingMask();
    /// Ends clipping. An empty outline or a clip that keeps the whole rectangle gives a default ClipInfo: nothing is
    /// clipped.
    ClipInfo executeClip();
    /// The picture as the player shows it, with its shadow and flips.
    QPixmap grab() const;
    void setShadowType(int type);
    void onCurrentModeChanged(int previous, int current);
    void imagePadding(double& left, double& top, double& right, double& bottom) const;

    QGraphicsPixmapItem* pixmapItem() const { return m_pixmapItem; }
    bool isAnimated() const { return m_movie != nullptr; }

private:
    QString pictureFile() const;
    QSize targetSize() const;
    /// The file's picture, decoded once until the file changes.
    const QPixmap& sourcePicture(const QString& file);
    void showMovie(const QString& file);

    QGraphicsPixmapItem* m_pixmapItem;
    QMovie* m_movie = nullptr;
    QPainterPath m_clipPath;
    QString m_sourceFile;
    QPixmap m_source;
};
