#pragma once

#include "model/elements/white_data.h"

#include <QGraphicsItem>

namespace ztcp {

/// Paints one node of a whiteboard drawing, which it borrows from the model. A node needs two points to show.
class WhiteBoardBaseItem : public QGraphicsItem
{
public:
    WhiteBoardBaseItem(ztc::WhiteData& node, QGraphicsItem* parent);

    const ztc::WhiteData& node() const { return m_node; }
    /// Whether the node is drawn and not yet erased at that time of the page.
    bool isShownAt(qint64 ms) const;

    /// The scales of the pen and of the font; changes of 0.01 or less are ignored.
    void setRatio(double ratio);
    void setFontRatio(double ratio);
    void setCanvasWidth(double width);
    /// Follows a change of the node's points or scales.
    void updateRect();

    /// The box around the node's points.
    QRectF rect() const { return m_rect; }
    QRectF boundingRect() const override { return m_paintedRect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    /// The painter has the node's pen.
    virtual void paintNode(QPainter& painter) const = 0;
    virtual QRectF paintedRect() const;

    double penWidth() const;
    /// The first and last points repeat beyond the ends.
    QPointF point(int index) const;
    /// From the first point to the second, in whole pixels.
    QRect cornerRect() const;

private:
    ztc::WhiteData& m_node;
    QRectF m_rect;
    QRectF m_paintedRect;
};

/// A pen stroke, whose width follows the pressure where that was recorded.
class WhiteBoardBrushItem : public WhiteBoardBaseItem
{
public:
    static constexpr int kType = ztc::WhiteData::kBrushType;
    using WhiteBoardBaseItem::WhiteBoardBaseItem;

protected:
    void paintNode(QPainter& painter) const override;
    QRectF paintedRect() const override;

private:
    bool hasPressures() const { return node().pressures.size() + 1 == node().points.size(); }
    double segmentWidth(int index) const;
    QPolygonF segment(int index) const;
};

class WhiteBoardLineItem : public WhiteBoardBaseItem
{
public:
    static constexpr int kType = 3;
    using WhiteBoardBaseItem::WhiteBoardBaseItem;

protected:
    void paintNode(QPainter& painter) const override;
};

class WhiteBoardRectItem : public WhiteBoardBaseItem
{
public:
    static constexpr int kType = 4;
    using WhiteBoardBaseItem::WhiteBoardBaseItem;

protected:
    void paintNode(QPainter& painter) const override;
};

class WhiteBoardEllipseItem : public WhiteBoardBaseItem
{
public:
    static constexpr int kType = 5;
    using WhiteBoardBaseItem::WhiteBoardBaseItem;

protected:
    void paintNode(QPainter& painter) const override;
};

class WhiteBoardTextItem : public WhiteBoardBaseItem
{
public:
    static constexpr int kType = 6;
    using WhiteBoardBaseItem::WhiteBoardBaseItem;

protected:
    void paintNode(QPainter& painter) const override;
    QRectF paintedRect() const override;

private:
    QFont font() const;
    QRect textRect() const;
};

} // namespace ztcp
