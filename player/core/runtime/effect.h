/*
 * Wraps a model effect in a small value type that can be copied freely and read without null
 * checks. Nearly every getter goes through one private accessor, which picks the borrowed effect
 * or a shared default, and converts model strings to QString on the way out. The comparison at the
 * end gives lists their time order.
 */
#pragma once

#include "model/effects/effect.h"

#include <QPoint>
#include <QString>

namespace ztcp {

/// Reads a model effect, which it borrows and whose fields are described there. Without one, it reads as a default
/// effect that starts at 0. Times are milliseconds.
class Effect
{
public:
    explicit Effect(const ztc::Effect* value = nullptr)
        : m_value(value)
    {}

    /// Null for an empty effect.
    const ztc::Effect* value() const { return m_value; }

    // Tests the pointer itself, as startTime() does, so an empty effect answers 0 whatever the
    // default model effect holds.
    int id() const { return m_value ? m_value->id : 0; }
    ztc::EffectType type() const { return fields().type; }
    ztc::EffectActionType effectValue() const { return fields().effectValue; }
    ztc::EffectPurpose purpose() const { return fields().purpose; }

    qint64 startTime() const { return m_value ? m_value->startTime : 0; }
    int duration() const { return fields().duration; }
    int totalDuration() const { return fields().GetTotalDuration(); }
    int repeatCount() const { return fields().repeatCount; }
    bool isReverse() const { return fields().reverse; }
    int holdTime() const { return fields().holdTime; }
    bool useHoldTime() const { return fields().useHoldTime; }
    int easingCurve() const { return fields().easingCurve; }

    QString resId() const { return QString::fromStdString(fields().resId); }
    bool isRepeatSound() const { return fields().repeatSound; }

    int typeMode() const { return fields().typeMode; }
    int startLetter() const { return fields().startLetter; }
    int endLetter() const { return fields().endLetter; }
    QString textBgColor() const { return QString::fromStdString(fields().textBgColor); }
    QString textColorChanged() const { return QString::fromStdString(fields().textColorChanged); }

    QString direction() const { return QString::fromStdString(fields().direction); }
    int rotation() const { return fields().rotation; }
    ztc::EffectMoveType moveType() const { return fields().moveType; }
    ztc::BeginPosType beginPosType() const { return fields().beginPosType; }
    ztc::EndPosType endPosType() const { return fields().endPosType; }
    int pointCount() const { return fields().GetPointCount(); }
    /// (0, 0) out of range.
    QPoint pointAt(int index) const;

private:
    // Returns a reference and copies nothing. It stays valid as long as the model effect does, or
    // for the whole run when it is the shared default.
    const ztc::Effect& fields() const { return m_value ? *m_value : defaults(); }
    static const ztc::Effect& defaults();

    // Not owned: copies of this wrapper share the pointer, and the model effect must outlive them
    // all.
    const ztc::Effect* m_value;
};

// Has to stay a strict comparison, as the standard sorts require; with <=, two effects that start
// together would each come before the other.
inline bool sortByTime(const Effect& a, const Effect& b)
{
    return a.startTime() < b.startTime();
}

} // namespace ztcp
