#pragma once

#include <QGraphicsRectItem>

/// The rubber band of a drag that selects elements: a one-pixel outline at any zoom.
class SelectionBox : public QGraphicsRectItem
{
public:
    explicit SelectionBox(QGraphicsItem* parent = nullptr);

    /// The view's zoom factor, which keeps the outline one device pixel wide.
    void setViewScale(double scale) { m_viewScale = scale; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double m_viewScale = 1.0;
};
