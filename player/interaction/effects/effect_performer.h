#pragma once

#include "player/interaction/effects/effect_component.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

namespace ztcp {

/// Plays an effect that a trigger has started, in real time whatever the page's clock does.
///
/// The effect may set off triggers that make the owner drop the performer. Hence it is held by shared pointers, and a
/// caller keeps one.
class EffectPerformer : public QObject, public std::enable_shared_from_this<EffectPerformer>
{
    Q_OBJECT

public:
    explicit EffectPerformer(std::unique_ptr<EffectComponent> component);

    EffectComponent& component() const { return *m_component; }

    /// From the beginning and with its sound; a run that is under way ends first.
    void start();
    void stop();
    void gotoEnd();
    void restore();

    /// The time of the page at which it was last started.
    qint64 excuteTime() const { return m_excuteTime; }
    void setExcuteTime(qint64 time) { m_excuteTime = time; }

private:
    void onTimeout();

    const std::unique_ptr<EffectComponent> m_component;
    QTimer m_timer{this};
    QElapsedTimer m_sinceStart;
    qint64 m_excuteTime = 0;
};

} // namespace ztcp
