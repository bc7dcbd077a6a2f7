#pragma once

#include <QGraphicsItem>

class ElementItem;

/// The frame with which a picture's clip is set: a dashed rectangle with eight square handles. A handle resizes the
/// frame with the opposite edge or corner held in place on screen, also when the picture is rotated; the 10-unit band
/// inside the frame's edge moves it. Every change hands the clip outline, in the picture's clipping shape, to the
/// picture item.
class ClipEditItem : public QGraphicsItem
{
public:
    static constexpr int Type = UserType + 1017;

    /// The handles' places, from the top clockwise.
    enum Direction { Top = 0, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft };

    /// `imageItem` is an ElementImageItem.
    ClipEditItem(ElementItem* imageItem, QGraphicsItem* parent);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    /// The frame in its own coordinates, with its top-left at the origin.
    void setRect(const QRectF& rect);
    QRectF rect() const { return m_rect; }
    void updatePoints();
    void setSceneScale(double scale) { m_sceneScale = scale; }
    /// Builds the clip outline and hands it to the picture, while the picture is clipping.
    void beginToClip();
    /// Forgets the reference size of the rounded corners and the pressed handle.
    void reset();
    bool isEdge(const QPointF& scenePos) const;
    static bool outOfRange(const QRectF& rect);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    class PointItem;

    void resizeRect(const QPointF& from, const QPointF& to);
    void restorePos(const QRectF& rect, const QPointF& anchorScenePos, Direction anchor);
    QPainterPath clipPath();

    QRectF m_rect;
    QPointF m_lastPos;
    ElementItem* m_target;
    double m_sceneScale = 1.0;
    bool m_resizing = false;
    bool m_moving = false;
    QList<PointItem*> m_handles;
    int m_pressedHandle = -1;
    QSizeF m_referenceSize{-1, -1};
};
