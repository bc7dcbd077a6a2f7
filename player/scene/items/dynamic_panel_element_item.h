#pragma once

#include "player/scene/element_item.h"

class QGraphicsRectItem;
class QScrollBar;

namespace ztcp {

class DynamicPanelElement;
class GraphicsProxyWidget;
class Page;
class PageGraphicsItem;

/// Plays the page of a dynamic panel's current panel inside its rectangle, with scroll bars where it does not fit.
class DynamicPanelElementItem : public ElementItem
{
public:
    static inline const QString kType = QStringLiteral("dynamicPanel");

    DynamicPanelElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    /// Null until a panel has been shown.
    PageGraphicsItem* panelItem() const { return m_panelItem; }
    /// Starts the current panel's page from its designed state.
    void showCurrentPanel();
    /// Shows the page's elements, except for what a trigger's effect is to bring in.
    void initPanel();

    void pause() override;
    void stop() override;
    void onResourceReady() override;
    void onElementChanged(ElementChange change) override;
    void updateCursor() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void onUpdateFromElement() override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    struct ScrollBar
    {
        QScrollBar* bar;
        GraphicsProxyWidget* proxy;
    };

    DynamicPanelElement* panel() const;
    Page* currentPage() const;
    ScrollBar createScrollBar(Qt::Orientation orientation, const QString& name);
    void createHandles();
    void createBorder();
    void createPanelItem();
    void layOutScrollBars(const QSize& content);
    void scrollPanel();

    ScrollBar m_horizontal;
    ScrollBar m_vertical;
    QGraphicsRectItem* m_clipItem;
    PageGraphicsItem* m_panelItem = nullptr;
};

} // namespace ztcp
