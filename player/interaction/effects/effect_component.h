#pragma once

#include "player/core/runtime/effect.h"

#include <memory>

namespace ztcm {
class MediaPlayer;
}

namespace ztcp {

class ElementItem;

/// Plays one effect, with its sound, on one item. It has no clock of its own: it shows the time that it is given, so
/// it keeps in step with a story that is paused, sped up or waiting for data.
///
/// Showing or hiding the item can set off triggers, which may call back.
class EffectComponent
{
public:
    enum class State { Stopped = 0, Paused = 1, Running = 2 };

    /// The item is borrowed.
    EffectComponent(ElementItem* item, const Effect& effect);
    EffectComponent(const EffectComponent&) = delete;
    EffectComponent& operator=(const EffectComponent&) = delete;
    virtual ~EffectComponent();

    ElementItem* item() const { return m_item; }
    const Effect& effect() const { return m_effect; }
    /// How long it plays, in milliseconds; at first one pass of the effect. To be set before the first start.
    int duration() const { return m_duration; }
    void setDuration(int ms) { m_duration = ms; }

    State state() const { return m_state; }
    bool isStopped() const { return m_state == State::Stopped; }
    /// Whether it has been started since it was last restored.
    bool canRestore() const { return m_restorable; }
    /// Whether another effect has cut it short.
    bool isInterrupted() const { return m_interrupted; }
    void setInterrupted(bool interrupted) { m_interrupted = interrupted; }

    void start(bool playSound);
    void pause();
    void resume();
    /// Shows the effect `ms` after its start, unless it is stopped.
    void setCurrentTime(qint64 ms);
    /// An effect that had started is left at its end.
    void stop(bool stopSound);
    /// Silently leaves the item as the whole effect would.
    void gotoEnd();
    /// Leaves the item as it was before the effect.
    void restore();

    void playSound();
    void stopSound();
    bool isSoundPlaying() const;
    /// How many passes lie behind at that time of the page.
    qint64 currentRepeatIndex(qint64 pageTime) const;

protected:
    /// The steps of the effect: `init` and `showStart` at each start from a stop, `showEnd` at each stop.
    virtual void init() {}
    virtual void showStart() {}
    virtual void showTime(qint64 ms) = 0;
    virtual void showEnd() = 0;
    virtual void undo() = 0;

    /// The element's designed opacity.
    double alpha() const;
    void showItem();
    void hideItem();
    /// For an effect that is `ms` old and repeats every `cycle`: plays its sound anew as a pass begins, if it asks to.
    void repeatSound(qint64 ms, qint64 cycle);

private:
    ElementItem* const m_item;
    const Effect m_effect;
    std::unique_ptr<ztcm::MediaPlayer> m_soundPlayer;
    qint64 m_soundedPass = 0;
    int m_duration;
    State m_state = State::Stopped;
    bool m_restorable = false;
    bool m_interrupted = false;
};

} // namespace ztcp
