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
    void onResourceReady() override;

    /// Leaves room for the outline.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int m_thickness;
    PictureFile m_picture;
};

} // namespace ztcp
