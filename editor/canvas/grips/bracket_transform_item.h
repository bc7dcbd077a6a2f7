#pragma once

#include "editor/canvas/grips/control_point_transform_item.h"

/// The frame of a bracket: the first control point sets the curl's distance from the top, the second the tip, which
/// keeps twice that distance from both ends. Both move only vertically.
class BracketTransformItem : public ControlPointTransformItem
{
    Q_OBJECT

public:
    explicit BracketTransformItem(QGraphicsItem* parent = nullptr);

    int checkControlPoint(ControlPointItem* point, const QPointF& scenePos) override;
    void updateFromTarget() override;

protected:
    bool accepts(const ElementItem& target) const override;
    void moveControlPoint(ControlPointItem* point, QPointF delta, QPointF candidate, QPointF& reference,
                          const QPointF& now) override;

private:
    ControlPointItem* m_curl;
    ControlPointItem* m_tip;
};
