/*
 * Animates one property of an item, chosen by name, and plays the effect's sound with it. The base
 * class interpolates between the keys and hands each value to updateCurrentValue(), which applies
 * it to the item; updateState() and updateCurrentTime() start, repeat and end the sound. The
 * origin value is both the base for turns and paths and what restoreToOrigin() puts back, so it
 * must be set before the start.
 */
#include "editor/items/effects/variant_effect_component.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/items/element/element_item.h"
#include "media/media_player.h"
#include "model/effects/effect.h"

#include <QPolygonF>

namespace {

constexpr int kMinimumDurationMs = 100;
// Path progress comes as whole thousandths: 250 is a quarter of the way.
constexpr double kPathScale = 1000.0;

/// The point at `fraction` of the polyline's length.
QPointF pointAlong(const QPolygonF& line, double fraction)
{
    // For (0,0), (30,0), (30,10) the total is 40, so a fraction of 0.8 leaves 32 to go; the first
    // segment takes 30 and the point is (30,2).
    double total = 0;
    for (int i = 1; i < line.size(); ++i)
        total += QLineF(line[i - 1], line[i]).length();
    if (line.isEmpty())
        return {};
    double remaining = qBound(0.0, fraction, 1.0) * total;
    for (int i = 1; i < line.size(); ++i) {
        const QLineF segment(line[i - 1], line[i]);
        // Skips segments of no length, which would divide by zero.
        if (remaining <= segment.length() && segment.length() > 0)
            return segment.pointAt(remaining / segment.length());
        remaining -= segment.length();
    }
    // Reached when rounding leaves a rest, or when the points span no length.
    return line.last();
}

} // namespace

int VariantEffectComponent::baseDuration(const ztc::Effect& effect)
{
    // A reversed effect takes twice its time: 400 gives 800.
    const int duration = effect.reverse ? effect.duration * 2 : effect.duration;
    return duration > 0 ? duration : kMinimumDurationMs;
}

VariantEffectComponent::VariantEffectComponent(ElementItem* item, ztc::Effect* effect, QObject* parent)
    : VariantEffectComponent(item, effect, QString(), parent)
{}

VariantEffectComponent::VariantEffectComponent(ElementItem* item, ztc::Effect* effect, const QString& propertyName,
                                               QObject* parent)
    : QVariantAnimation(parent)
    , m_item(item)
    , m_effect(effect)
    , m_propertyName(propertyName)
{
    setDuration(baseDuration(*effect));
}

VariantEffectComponent::~VariantEffectComponent()
{
    stopSound();
}

void VariantEffectComponent::setItemRotation(double angle)
{
    // Put back as found rather than set to true, as the item may not have been ready before.
    const bool ready = m_item->isGeometryReady();
    m_item->setGeometryReady(false);
    m_item->setRotation(angle);
    m_item->setGeometryReady(ready);
}

void VariantEffectComponent::setItemPos(const QPointF& pos)
{
    // A preview is no edit: the kinds that write each move of their item to the element (lines, audio) keep still.
    const bool ready = m_item->isGeometryReady();
    m_item->setGeometryReady(false);
    m_item->setPos(pos);
    m_item->setGeometryReady(ready);
}

void VariantEffectComponent::updateCurrentValue(const QVariant& value)
{
    if (!m_item || !value.isValid())
        return;
    if (m_propertyName == QLatin1String("geometry")) {
        m_item->setSceneRect(value.toRectF(), true);
    } else if (m_propertyName == QLatin1String("alpha")) {
        m_item->setOpacity(value.toReal());
    } else if (m_propertyName == QLatin1String("scale")) {
        m_item->setScale(value.toReal());
    } else if (m_propertyName == QLatin1String("rotation")) {
        if (m_effect->effectValue != ztc::EffectActionType::Rotation)
            return;
        // Any direction other than clockwise counts as the opposite: a turn of 45 from 30 ends at
        // 75 or at -15.
        const double turn = m_effect->direction == "clockwise" ? value.toReal() : -value.toReal();
        setItemRotation(m_originValue.toInt() + turn);
    } else if (m_propertyName == QLatin1String("free_path")) {
        QPolygonF line(QVector<QPointF>{m_originValue.toPointF()});
        for (const QPointF& point : m_pathPoints)
            line.append(point);
        setItemPos(pointAlong(line, value.toInt() / kPathScale));
    } else if (m_propertyName == QLatin1String("line")) {
        if (m_pathPoints.isEmpty())
            return;
        // Only the first point counts: from (100,50) to (300,50) a value of 250 gives (150,50).
        const QPointF origin = m_originValue.toPointF();
        setItemPos(origin + (m_pathPoints.first() - origin) * (value.toInt() / kPathScale));
    }
}

// The origin of a path or rotation cannot pass through updateCurrentValue(), which expects a
// progress or a turn there: a clockwise origin of 30 would be added to itself and give 60.
void VariantEffectComponent::restoreToOrigin()
{
    if (!m_item)
        return;
    if (m_propertyName == QLatin1String("free_path") || m_propertyName == QLatin1String("line"))
        setItemPos(m_originValue.toPointF());
    else if (m_propertyName == QLatin1String("rotation"))
        setItemRotation(m_originValue.toReal());
    else
        updateCurrentValue(m_originValue);
}

void VariantEffectComponent::playSound()
{
    if (m_effect->resId.empty() || !m_item)
        return;
    const Page* page = m_item->element()->page();
    const QString file = page ? page->resourceLocalFileName(QString::fromStdString(m_effect->resId)) : QString();
    if (file.isEmpty())
        return;
    // Kept for the repeats until stopSound() deletes it.
    if (!m_soundPlayer)
        m_soundPlayer = new ztcm::MediaPlayer(this);
    if (m_soundPlayer->open(file, QString(), QByteArray(), 0, -1, 5))
        m_soundPlayer->play();
}

void VariantEffectComponent::stopSound()
{
    if (!m_soundPlayer)
        return;
    m_soundPlayer->stop();
    delete m_soundPlayer;
    m_soundPlayer = nullptr;
}

void VariantEffectComponent::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    // A resume from pause also comes here and opens the sound anew.
    if (newState == Running && oldState != Running)
        playSound();
    else if (newState == Stopped)
        stopSound();
}

void VariantEffectComponent::updateCurrentTime(int currentTime)
{
    const int period = m_effect->duration;
    if (m_effect->repeatSound && period > 0 && currentTime > period) {
        // Counts the periods finished before this moment: with 400, times 401 to 800 give 1 and
        // 801 gives 2, so the sound is played when the count changes and not at every tick.
        const int loop = (currentTime - period + period - 1) / period;
        if (loop != m_soundLoop) {
            m_soundLoop = loop;
            playSound();
        }
    }
    QVariantAnimation::updateCurrentTime(currentTime);
}
