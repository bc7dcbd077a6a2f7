#pragma once

#include "editor/canvas/grips/control_point_transform_item.h"

/// The frame of a block arrow, whose control point sets where the head meets the shaft and the shaft's width.
class ArrowTransformItem : public ControlPointTransformItem
{
    Q_OBJECT

public:
    explicit ArrowTransformItem(QGraphicsItem* parent = nullptr);

    int checkControlPoint(ControlPointItem* point, const QPointF& scenePos) override;
    void updateFromTarget() override;

protected:
    bool accepts(const ElementItem& target) const override;
    void moveControlPoint(ControlPointItem* point, QPointF delta, QPointF candidate, QPointF& reference,
                          const QPointF& now) override;

private:
    ControlPointItem* m_point;
};
