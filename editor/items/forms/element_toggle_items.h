#pragma once

#include "editor/items/element/element_item.h"

class QGraphicsPixmapItem;

/// What check boxes and radio buttons share: a 60 x 60 picture that a press in its inner 40 x 40 square toggles, one
/// undo step (undo_cmds::ChangeCheckedCommand) in a page scene. The 10-unit border around it stays the canvas's, for
/// selecting and dragging.
class ElementToggleItem : public ElementItem
{
    Q_OBJECT

public:
    bool checked() const;
    /// Sets the model's flag and the picture, and reports nothing.
    void setChecked(bool checked) override;
    void updateLabelStyle();

    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    QCursor interactiveCursor(const QPointF& point) override;

protected:
    ElementToggleItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent, QString picture,
                      QString checkedPicture);
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    /// Called after a press toggled the flag, before the change is reported.
    virtual void onToggled() {}

private:
    QGraphicsPixmapItem* m_picture;
    QString m_uncheckedFile;
    QString m_checkedFile;
};

/// A check box.
class ElementCheckBoxItem : public ElementToggleItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementCheckBoxItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);
};

/// A radio button. Checking one emits radioChecked(), on which the layer item unchecks the others of its group in the
/// layer. Groups are ids above 0.
class ElementRadioBoxItem : public ElementToggleItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementRadioBoxItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    int radioGroupId() const;
    /// Changes the model only.
    void setRadioGroupId(int id);

protected:
    void onToggled() override;
};
