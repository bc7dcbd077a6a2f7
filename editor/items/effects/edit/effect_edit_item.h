#pragma once

#include "editor/items/scene/item_types.h"
#include "model/effects/effect_types.h"

#include <QGraphicsObject>

class Effect;
class ElementItem;

/// The canvas aid that reshapes the one selected effect of an element: a move's path or a text effect's letters. Its
/// edits go straight into the model effect and are announced; they make no undo command. The element's effect parts
/// own it, place it over the element at z 70000 and delete it when another effect is selected. Scene units; the
/// scene scale keeps pens and handles at their size on screen.
class EffectEditItem : public QGraphicsObject
{
    Q_OBJECT

public:
    /// The opacity at which the owner hides an item; such an item paints nothing.
    static constexpr double kHiddenOpacity = 0.01;

    EffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent = nullptr);

    ElementItem* elementItem() const { return m_elementItem; }
    Effect* effect() const { return m_effect; }
    double sceneScale() const { return m_sceneScale; }
    void setSceneScale(double scale);

    int type() const override { return item_type::kEffectEdit; }
    virtual void setRect(const QRectF& rect) = 0;
    /// Whether a press at the point, in item coordinates, is the item's; the canvas lets others take the rest.
    virtual bool hitInteractiveArea(const QPointF& point) const;
    virtual void beginToEdit();
    virtual void endEdit();
    virtual void updateItems();
    /// Places the item over its element again, from the stored effect.
    virtual void updateLayout() = 0;

    /// The canvas asks this of the item under a press.
    bool contains(const QPointF& point) const override { return hitInteractiveArea(point); }

protected:
    bool isHidden() const;
    /// The element as it looks now, drawn translucent with its top-left at the corner; a line at its own offset.
    void drawGhost(QPainter* painter, const QPointF& corner);
    /// The element's centre, in scene coordinates.
    QPointF elementSceneCentre() const;
    /// Tells the views that the path changed, naming this item; nothing off a page.
    void announce(ztc::EffectPropertyType property);
    /// Keeps a handle that is a child of this item at its size on the screen, as pens and radii are kept.
    void keepOnScreenSize(QGraphicsItem* handle) const;

private:
    ElementItem* m_elementItem;
    Effect* m_effect;
    double m_sceneScale = 1.0;
};
