#pragma once

#include "editor/canvas/grips/control_point_transform_item.h"

/// The frame of a star, whose control point sets the inner radius: it moves only downwards from the centre, at most
/// one outer radius, and the star's height grows with it when needed.
class StarTransformItem : public ControlPointTransformItem
{
    Q_OBJECT

public:
    explicit StarTransformItem(QGraphicsItem* parent = nullptr);

    int checkControlPoint(ControlPointItem* point, const QPointF& scenePos) override;
    void updateFromTarget() override;

protected:
    bool accepts(const ElementItem& target) const override;
    void moveControlPoint(ControlPointItem* point, QPointF delta, QPointF candidate, QPointF& reference,
                          const QPointF& now) override;

private:
    ControlPointItem* m_point;
    QPointF m_centre;
    double m_height = 0;
    double m_radius = 0;
};
