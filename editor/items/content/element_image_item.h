#pragma once

#include "editor/items/element/element_item.h"
#include "editor/undo/elements/clipping_command.h"

class ElementImageContentItem;

/// A picture. Its content item draws it with its shadow, flips and clip; on save the item decides whether the
/// courseware keeps the origin picture or a rendered one.
class ElementImageItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementImageItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    ElementImageContentItem* contentItem() const { return m_content; }
    /// Whether the origin picture is more than 50 pixels wider or higher than the element.
    bool isImageGreatlyZoomout() const;
    void setClipMask(const QPainterPath& scenePath);
    undo_cmds::ClippingCommand::ClipInfo executeClip() override;
    void cancelClip() override;

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void beginToSave() override;
    void resetGraphicsEffect() override;
    QPixmap grab() override;
    void flip(bool horizontal) override;
    void move(const QPointF& pos) override;
    /// Detaches the content item, takes it from the scene and deletes it.
    void destoryOriginalContentItem();

protected:
    QGraphicsItem* originalContentItem() const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void onCurrentModeChanged(int previous, int current) override;
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;

private:
    bool isClipping() const;
    void updateLockCursor();

    ElementImageContentItem* m_content;
};
