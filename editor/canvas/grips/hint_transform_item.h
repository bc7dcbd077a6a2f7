#pragma once

#include "editor/canvas/grips/control_point_transform_item.h"

#include <array>

/// The frame of a callout: two control points slide the pointer's base along the body's outline and a third moves
/// its tip, which cannot enter the body.
class HintTransformItem : public ControlPointTransformItem
{
    Q_OBJECT

public:
    explicit HintTransformItem(QGraphicsItem* parent = nullptr);

    int checkControlPoint(ControlPointItem* point, const QPointF& scenePos) override;
    void updateFromTarget() override;
    void layoutControlPoints();

protected:
    bool accepts(const ElementItem& target) const override;
    void moveControlPoint(ControlPointItem* point, QPointF delta, QPointF candidate, QPointF& reference,
                          const QPointF& now) override;

private:
    static constexpr int kShapePointCount = 5;
    /// The first shape point that a control point edits.
    static constexpr int kFirstEditedPoint = 2;

    QRectF bodyRect() const;
    bool isRoundRect() const;
    int indexOf(const ControlPointItem* point) const;
    int checkRoundRect(int index, const QRectF& body, const QPointF& p) const;
    static int checkEllipse(int index, const QRectF& body, const QPointF& p);
    QPointF ontoOutline(const QRectF& body, const QPointF& candidate) const;

    std::array<ControlPointItem*, 3> m_points;
};
