#pragma once

#include "editor/items/scene/item_types.h"
#include "model/effects/effect_types.h"

#include <QGraphicsObject>

#include <memory>

class Effect;
class ElementItem;

namespace undo_cmds {
class ChangeEffectsPropertyCommand;
}

/// The canvas aid that reshapes the one selected effect of an element: a move's path or a text effect's letters. Each
/// drag is one undo step, which holds the effect as it was before the drag; the drag's writes go into the model effect
/// as the pointer moves and are announced. A drag that ends before its button is let go (the item is hidden, or ends
/// its edit when another effect is selected) is a step all the same. The element's effect parts own it, place it over
/// the element at z 70000 and delete it when another effect is selected. Scene units; the scene scale keeps pens and
/// handles at their size on screen.
class EffectEditItem : public QGraphicsObject
{
    Q_OBJECT

public:
    /// The opacity at which the owner hides an item; such an item paints nothing.
    static constexpr double kHiddenOpacity = 0.01;

    EffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent = nullptr);
    ~EffectEditItem() override;

    ElementItem* elementItem() const { return m_elementItem; }
    const Effect* effect() const { return m_effect; }
    double sceneScale() const { return m_sceneScale; }
    void setSceneScale(double scale);

    int type() const override { return item_type::kEffectEdit; }
    virtual void setRect(const QRectF& rect) = 0;
    /// Whether a press at the point, in item coordinates, is the item's; the canvas lets others take the rest.
    virtual bool hitInteractiveArea(const QPointF& point) const;
    virtual void beginToEdit();
    /// Ends the drag under way, if any, as its step.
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

    /// Writes into the effect within the step of the edit under way, which the first write opens with the effect as it
    /// is before it: the step's name (an "UndoSteps" source) and the property that the views are told of when it ends.
    /// `change` is called with the effect.
    template <class Change>
    void write(const char* name, ztc::EffectPropertyType property, const Change& change)
    {
        openStep(name, property);
        change(*m_effect);
    }
    /// Ends the edit under way: its step goes onto the undo stack and tells the views that its property changed. An
    /// edit that wrote nothing, or that put back what it changed, makes no step.
    void finishEdit();

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    struct Step
    {
        std::unique_ptr<undo_cmds::ChangeEffectsPropertyCommand> command;
        const char* name = nullptr;
        ztc::EffectPropertyType property{};
    };

    /// The step of the edit under way, opened now if it is not: it records the effect as it is. Null off a page.
    undo_cmds::ChangeEffectsPropertyCommand* openStep(const char* name, ztc::EffectPropertyType property);

    ElementItem* m_elementItem;
    Effect* m_effect;
    double m_sceneScale = 1.0;
    Step m_step;
};
