#pragma once

#include <QGraphicsRectItem>

class DynamicPanelElement;

/// The dashed outline of a dynamic panel's area over the page of one of its states, with the panel's close mark when
/// the panel can be closed. It is never hit, so clicks reach the page's items.
class DynamicPanelDummyItem : public QGraphicsRectItem
{
public:
    static constexpr double kZValue = 30000;

    DynamicPanelDummyItem(DynamicPanelElement* panel, QGraphicsItem* parent = nullptr);

    QPainterPath shape() const override { return QPainterPath(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    DynamicPanelElement* m_panel;
};
