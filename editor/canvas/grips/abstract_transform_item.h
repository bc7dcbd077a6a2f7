#pragma once

#include "editor/document/elements/element_change.h"

#include <QGraphicsObject>
#include <QList>

class ElementItem;

/// The base of the frames that a transform grip shows over an element: it keeps the target and the interaction state,
/// and announces transforms by their kind (2 move, 5 resize, 7 rotate, 45 points). Frames live in a page scene.
class AbstractTransformItem : public QGraphicsObject
{
    Q_OBJECT

public:
    enum class State { Idle = 0, Translating = 1, Resizing = 2, Moving = 3, Rotating = 4 };

    /// What a drag of the frame did, named by the change kind that it makes.
    enum TransformKind {
        kMove = element_change::Pos,
        kResize = element_change::Size,
        kRotate = element_change::Rotation,
        kPoints = element_change::Points
    };

    AbstractTransformItem(int type, QGraphicsItem* parent = nullptr);

    virtual bool isTransforming() const = 0;
    virtual void setTarget(ElementItem* target);
    virtual void setAreaRect(const QRectF& rect);
    virtual void setViewScale(double scale);
    virtual void updateCursor(const QPointF& scenePos);
    virtual void resetState();
    int type() const override { return m_type; }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    virtual void updateFromTarget() = 0;

    ElementItem* target() const { return m_target; }
    State state() const { return m_state; }
    bool isReady() const { return m_ready; }
    bool hasTransformed() const { return m_transformed; }

    /// Follows a change of the target made elsewhere, unless this frame is transforming it.
    void onTargetUpdated();
    /// Joins a transform that another frame of the selection began.
    void beginToTranslate(int kind);
    void endTranslate();
    /// The selected element items that are being transformed together.
    QList<ElementItem*> allTranslatingElementItems() const;

    /// The clockwise rotation of a transform in degrees, 0 to below 360.
    static double rotationFromTransform(const QTransform& transform);
    /// The item whose points a points frame edits: the target, or for an element with states the main item of the
    /// state it shows (null when it shows none).
    ElementItem* pointsItem() const;
    /// The displacement between two scene points in the coordinates of the item's parent.
    static QPointF itemOffset(ElementItem* item, const QPointF& from, const QPointF& to);

signals:
    void aboutToTranslate(int kind);
    void moving(const QPointF& delta);
    void rotating(double deltaAngle);
    void resizing(int handle, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers);
    void finished(int kind);

protected:
    void setState(State state);
    virtual void onStateChanged(State now, State before);
    void setReady(bool ready) { m_ready = ready; }
    void setTransformed() { m_transformed = true; }
    void storeTarget(ElementItem* target) { m_target = target; }

private:
    int m_type;
    ElementItem* m_target = nullptr;
    bool m_ready = false;
    bool m_transformed = false;
    State m_state = State::Idle;
};
