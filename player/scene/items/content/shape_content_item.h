#pragma once

#include "player/scene/items/content/content_item.h"
#include "player/scene/items/picture_file.h"

namespace ztcp {

/// Shows the picture that the editor has rendered of a shape or line.
class ShapeContentItem : public ContentItem
{
public:
    explicit ShapeContentItem(ElementItem* owner);

    void updateFromElement() override;
    void onResourceReady() override { updateFromElement(); }

    /// The shape leaves room for the outline. The bounds also hold a picture that is larger, as an arrow's is.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF outlineRect() const;
    QRectF centred(const QSizeF& size) const;

    int m_thickness;
    PictureFile m_picture;
    QSize m_pictureSize{0, 0};
};

} // namespace ztcp
