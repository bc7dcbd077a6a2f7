#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>

class AbstractTransformItem;
class ElementItem;
class QGraphicsItem;

/// What the canvas view keeps per transform frame shown: it picks the frame that suits the element kind, makes one
/// frame of each kind on first use and reuses it, and passes the frame's transform signals on. The frames belong to
/// the element's scene, which deletes them.
class TransformGrip : public QObject
{
    Q_OBJECT

public:
    explicit TransformGrip(QObject* parent = nullptr);

    /// Shows the suitable frame over the item; false only when none could be made.
    bool show(ElementItem* item, const QRectF& areaRect);
    /// Hides the frame unless it is transforming and `force` is false, and frees the grip.
    void hide(bool force);
    /// Hides the frame and forgets every frame made, as when the scene is about to be cleared.
    void reset();

    ElementItem* target() const;
    AbstractTransformItem* transformItem() const;
    bool isTranslating() const;
    bool hasTransformed() const;

    void setViewScale(double scale);
    void setAreaRect(const QRectF& rect);
    void onTargetUpdated();
    void updateCursor(const QPointF& scenePos);
    bool isAncestorOf(QGraphicsItem* item) const;
    void beginToTransform(int kind);
    void endTransform();
    /// Fades the standard frame, as while a group among the selection is resized.
    void setAlpha(double alpha);

signals:
    void aboutToTransform(int kind);
    void moving(const QPointF& delta);
    void rotating(double deltaAngle);
    void resizing(int handle, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers);
    void finished(int kind);

private:
    using Creator = AbstractTransformItem* (*)();

    AbstractTransformItem* frameFor(ElementItem* item);
    void release(bool force);

    QHash<QString, int> m_kinds;
    QHash<int, Creator> m_creators;
    // The scene owns the frames and deletes them when it is cleared.
    QHash<int, QPointer<AbstractTransformItem>> m_frames;
    QPointer<AbstractTransformItem> m_current;
    double m_viewScale = 1.0;
};
