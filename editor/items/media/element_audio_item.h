#pragma once

#include "editor/items/element/element_item.h"

#include <QPixmap>

class AudioPlayerWidget;
class QGraphicsProxyWidget;

/// An audio element: a player bar of 405 x 60, or in icon mode a square that can be resized, over a background
/// picture. The player's button and slider take the mouse; the rest selects and drags the element.
class ElementAudioItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementAudioItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    AudioPlayerWidget* playerWidget() const { return m_player; }
    /// Follows the play mode: resize flags, compact form and margins of the player.
    void updateSizes();

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool isInteractiveArea(const QPointF& point) override;
    QCursor interactiveCursor(const QPointF& point) override;
    /// Writes the probed duration into the model.
    void beginToSave() override;
    void stopActivities() override;
    QPixmap grab() override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;

private:
    bool isCompact() const;
    QString mediaFile() const;
    void paintBackground(QPainter& painter, const QRectF& rect, double rightHalfOverlap) const;

    QGraphicsProxyWidget* m_proxy;
    AudioPlayerWidget* m_player;
    QPixmap m_background;
};
