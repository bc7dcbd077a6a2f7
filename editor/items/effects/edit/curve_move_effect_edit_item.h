#pragma once

#include "editor/items/effects/edit/effect_edit_item.h"

#include <QList>
#include <QPainterPath>
#include <QPolygonF>

class ControlPointItem;

/// A curved move: a smooth curve from the element's centre through a via point to the end, where a ghost of the
/// element shows. Both points are dragged; the model keeps them as its two control points and the curve, sampled, as
/// its path. Shown only for a move with exactly two control points.
class CurveMoveEffectEditItem : public EffectEditItem
{
    Q_OBJECT

public:
    CurveMoveEffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent = nullptr);
    ~CurveMoveEffectEditItem() override;

    const QList<ControlPointItem*>& controlPoints() const { return m_controlPoints; }
    const QPainterPath& path() const { return m_path; }

    void setRect(const QRectF& rect) override;
    void setSize(const QSizeF& size);
    /// The element's centre, the via point and the end point, in the scene.
    void setSceneCurvePoints(const QPolygonF& points);
    void updateLayout() override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void scenePointsToLocal();
    void updatePath();
    void updateControlPointItems();
    void updateControlItemsPosition();
    void onMoveControlPointMoved(ControlPointItem* item, QPointF& lastScenePos, const QPointF& scenePos, bool finished);
    void updateEffectMovePoints();

    QRectF m_rect;
    QPolygonF m_sceneCurvePoints;
    QPolygonF m_localCurvePoints;
    QPainterPath m_path;
    QList<ControlPointItem*> m_controlPoints;
};
