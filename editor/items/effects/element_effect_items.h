#pragma once

#include "editor/items/element/element_component.h"

#include <memory>

class EffectLabelListItem;

/// The effect parts of one element that the canvas shows: the column of numbered effect labels left of it, a
/// graphics child of the element's layer item. The edit items that reshape an effect on the canvas have no kind here
/// yet, so editing an effect only records which one it is.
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
    void removeEffect(Effect* effect) override;
    void layoutLabels() override;
    void editEffect(Effect* effect) override;
    Effect* editedEffect() const override { return m_editedEffect; }
    QGraphicsItem* editItem() const override { return nullptr; }
    void layoutEditItem() override {}
    void setSceneScale(double scale) override;

private:
    std::unique_ptr<EffectLabelListItem> m_labels;
    Effect* m_editedEffect = nullptr;
};
