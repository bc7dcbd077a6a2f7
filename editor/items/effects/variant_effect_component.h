#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantAnimation>

#include <memory>

class ElementItem;

namespace ztc {
class Effect;
}
namespace ztcm {
class MediaPlayer;
}

/// One effect preview on the canvas: animates one named property of an element's item ("geometry", "alpha", "scale",
/// "rotation", "free_path", "line"; any other name drives nothing) and plays the effect's sound while it runs. Whoever
/// builds it sets the origin, which restoreToOrigin() puts back; the item is borrowed and may go first, the element is
/// never written. Times are milliseconds; path values run from 0 to 1000. GUI thread only.
class VariantEffectComponent : public QVariantAnimation
{
    Q_OBJECT

public:
    /// The effect's duration, doubled when it reverses; 0 becomes 100 ms.
    static int baseDuration(const ztc::Effect& effect);

    VariantEffectComponent(ElementItem* item, ztc::Effect* effect, QObject* parent = nullptr);
    VariantEffectComponent(ElementItem* item, ztc::Effect* effect, const QString& propertyName,
                           QObject* parent = nullptr);
    ~VariantEffectComponent() override;

    ElementItem* item() const { return m_item; }
    const ztc::Effect* effect() const { return m_effect; }
    const QString& propertyName() const { return m_propertyName; }
    const QVariant& originValue() const { return m_originValue; }
    void setOriginValue(const QVariant& value) { m_originValue = value; }
    const QList<QPointF>& pathPoints() const { return m_pathPoints; }
    void setPathPoints(const QList<QPointF>& points) { m_pathPoints = points; }

    virtual void restoreToOrigin();
    void playSound();

protected:
    void updateCurrentTime(int currentTime) override;
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;
    void updateCurrentValue(const QVariant& value) override;

private:
    /// Turns the item without writing the angle to its element.
    void setItemRotation(double angle);
    void setItemPos(const QPointF& pos);
    void stopSound();

    QPointer<ElementItem> m_item;
    ztc::Effect* m_effect;
    QString m_propertyName;
    QVariant m_originValue;
    QList<QPointF> m_pathPoints;
    ztcm::MediaPlayer* m_soundPlayer = nullptr;
    int m_soundLoop = 0;
};
