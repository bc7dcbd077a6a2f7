#pragma once

#include "editor/items/scene/item_types.h"

#include <QGraphicsItem>
#include <QList>
#include <QRectF>

class Effect;
class Element;

/// A numbered tag beside an element for one of its time-line effects: the number of the effect's group on the page.
/// Red while the effect has no start time, blue while it is selected. The effect is borrowed.
class EffectLabelItem : public QGraphicsItem
{
public:
    EffectLabelItem(Effect* effect, QGraphicsItem* parent);

    /// The effect whose label the item is, or null for any other item: writable for the selection that a press on
    /// the label makes, its one use.
    static Effect* effectToSelect(QGraphicsItem* item);

    const Effect* effect() const { return m_effect; }
    void setRect(const QRectF& rect);

    int type() const override { return item_type::kEffectLabel; }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Effect* m_effect;
    QRectF m_rect;
};

/// The column of one element's effect labels, sorted by group number. It owns its labels; the element is borrowed.
/// Trigger effects get no label.
class EffectLabelListItem : public QGraphicsItem
{
public:
    /// Labels every time-line effect of the element that a group of its page holds.
    EffectLabelListItem(Element* element, QGraphicsItem* parent);
    ~EffectLabelListItem() override;

    const Element* element() const { return m_element; }
    const QList<EffectLabelItem*>& labels() const { return m_labels; }

    void addEffect(Effect* effect);
    void removeEffect(const Effect* effect);
    EffectLabelItem* labelItem(const Effect* effect) const;
    /// Sorts the labels by group number and stacks them from the top.
    void layout();
    /// The smallest number that a label shows, or 0 without labels.
    int firstNumber() const;

    int type() const override { return item_type::kEffectLabelList; }
    QRectF boundingRect() const override { return {0, 0, 1, 1}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    void append(Effect* effect);

    Element* m_element;
    QList<EffectLabelItem*> m_labels;
};
