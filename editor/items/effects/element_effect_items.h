#pragma once

#include "editor/items/element/element_component.h"

#include <QPointer>

#include <memory>

class EffectEditItem;
class EffectLabelListItem;

/// The effect parts of one element that the canvas shows: the column of numbered effect labels left of it, a
/// graphics child of the element's layer item, and the edit item of the effect being edited, if its kind has one: a
/// move's path by its move type, or the letters of a text effect.
class ElementEffectItems : public ElementEffectParts
{
public:
    explicit ElementEffectItems(ElementItem& item);
    ~ElementEffectItems() override;

    /// Lets every element component made afterwards build these parts.
    static void install();

    QGraphicsItem* labelRow() override;
    EffectLabelListItem* labelList() const { return m_labels.get(); }
    void addEffect(Effect* effect) override;
    void removeEffect(const Effect* effect) override;
    void layoutLabels() override;
    int firstNumber() const override;
    /// Ends the edit of the effect before, then shows the edit item of this one; the item begins to edit.
    void editEffect(Effect* effect) override;
    const Effect* editedEffect() const override { return m_editedEffect; }
    QGraphicsItem* editItem() const override;
    void layoutEditItem() override;
    void setSceneScale(double scale) override;

private:
    /// The edit item that suits the effect, or null.
    std::unique_ptr<EffectEditItem> makeEditItem(Effect* effect) const;
    void dropEditItem();

    ElementItem& m_item;
    std::unique_ptr<EffectLabelListItem> m_labels;
    Effect* m_editedEffect = nullptr;
    // A press on the item may end in the selection of another effect; the item then goes later.
    QPointer<EffectEditItem> m_editItem;
    double m_sceneScale = 1.0;
};
