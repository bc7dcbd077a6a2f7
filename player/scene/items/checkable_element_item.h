#pragma once

#include "player/scene/element_item.h"

namespace ztcp {

class CheckableElement;

/// What check boxes and radio buttons share: they show their element's checked state and report its changes.
class CheckableElementItem : public ElementItem
{
public:
    void onElementChanged(ElementChange change) override;
    void updateCursor() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    CheckableElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    virtual QString picturePath(bool checked) const = 0;
    virtual bool checkedAfterClick(bool checked) const = 0;

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    CheckableElement* checkable() const;
};

class CheckBoxElementItem : public CheckableElementItem
{
public:
    static inline const QString kType = QStringLiteral("checkBox");

    CheckBoxElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

protected:
    QString picturePath(bool checked) const override;
    bool checkedAfterClick(bool checked) const override { return !checked; }
};

class RadioButtonElementItem : public CheckableElementItem
{
public:
    static inline const QString kType = QStringLiteral("radioButton");

    RadioButtonElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

protected:
    QString picturePath(bool checked) const override;
    bool checkedAfterClick(bool) const override { return true; }
};

} // namespace ztcp
