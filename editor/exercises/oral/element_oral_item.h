#pragma once

#include "editor/items/element/element_item.h"

#include <QIcon>

/// The canvas item of an oral-evaluation element: the player's picture of it over the element, greyed while the element
/// has no text to read, typed or taken from an element of the page.
class ElementOralItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    /// The smallest size of the element, in page pixels.
    static constexpr QSizeF kMinimumSize{60, 60};

    ElementOralItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    /// Whether the icon says that there is something to read.
    bool showsReadableIcon() const { return m_readable; }

    /// Lets every canvas made from now on show oral elements with this item.
    static void registerItem();

private:
    void updateItemIcon();

    QIcon m_icon;
    bool m_readable = true;
};
