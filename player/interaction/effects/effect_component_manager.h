#pragma once

#include "player/interaction/effects/effect_component_factory.h"
#include "player/interaction/effects/page_effects.h"

#include <functional>
#include <memory>
#include <vector>

namespace ztcp {

class EffectPerformer;
class PageGraphicsScene;

/// Plays the effects of the page on show: those on its timeline by the page's clock, and those that triggers start in
/// real time. Times are milliseconds on that page.
///
/// An effect that shows or hides its item can set off triggers, and those may call back, even to change the page.
class EffectComponentManager
{
public:
    explicit EffectComponentManager(PageGraphicsScene* scene);
    EffectComponentManager(const EffectComponentManager&) = delete;
    EffectComponentManager& operator=(const EffectComponentManager&) = delete;

    void setPage(Page* page);
    /// Ends and drops all effects.
    void clear();
    /// Drops the effects on an item that has left the page.
    void removeItem(const ElementItem* item);

    /// Hides the elements and the letters that an effect is still to bring in.
    void setBeginState();
    /// Fills the blanks of the texts as far as they are filled at the start, or at `time`.
    void setBeginFill() { dealFill(0); }
    void dealFill(qint64 time);
    /// Notes in each text element which of its blanks have been filled.
    void recordFillText();

    void tick(qint64 time);
    /// A seek is `stopForSeek`, putting the items back as designed, `setBeginState` and then `seek`.
    void stopForSeek(qint64 time);
    void seek(qint64 time);
    /// Effects that a trigger started run on through a pause.
    void pause();
    void resume();
    void stop();

    // For triggers. The page may be one that a dynamic panel shows.

    void performEffect(int pageId, int elementId, int effectId);
    void restoreEffect(int pageId, int elementId, int effectId);
    void gotoEndEffect(int pageId, int elementId, int effectId);
    /// Ends the effects that run on the letters of a text, which is about to be replaced.
    void interruptElementTextEffect(int pageId, int elementId);

private:
    // Whatever calls into a component or a performer holds a pointer of its own meanwhile.
    using ComponentPtr = std::shared_ptr<EffectComponent>;
    using PerformerPtr = std::shared_ptr<EffectPerformer>;
    using ComponentFilter = std::function<bool(const EffectComponent&)>;

    /// An effect on the timeline. It gets its component when the clock first reaches it.
    struct Cue
    {
        Element* element;
        Effect effect;
        ComponentPtr component;
    };
    /// What a trigger's action names.
    struct Target
    {
        ElementItem* item = nullptr;
        Effect effect;
    };

    /// Calls `step` for each cue, by element and start time, until the page changes or seeks under it.
    template <class Step>
    void forEachCue(Step step);
    ElementItem* timelineItem(const Cue& cue) const;
    ComponentPtr componentFor(Cue& cue, ElementItem* item);
    void dealHoldTime(const Cue& cue, qint64 time);
    void startEffect(Cue& cue, qint64 time);
    void seekEffects(qint64 time);
    void restoreHeldEffects(const Cue& next);

    Target findTarget(int pageId, int elementId, int effectId) const;
    PerformerPtr findPerformer(const Target& target) const;
    PerformerPtr enlistPerformer(const Target& target);
    void applyPerformEffects(qint64 from, qint64 to);
    void clearPerformEffects(qint64 time);

    void interruptEffects(const ElementItem& item, const Effect& newEffect);
    void interruptTimeline(const ElementItem& item, const ComponentFilter& filter);
    void interruptPerformers(const ElementItem& item, const ComponentFilter& filter, qint64 executedBefore);

    bool restoresFills() const;

    EffectComponentFactory m_factory;
    PageGraphicsScene* const m_scene;

    Page* m_page = nullptr;
    PageEffects m_effects;
    /// Shared with the loops over it, like the components.
    std::shared_ptr<std::vector<Cue>> m_cues = std::make_shared<std::vector<Cue>>();
    std::vector<PerformerPtr> m_performers; ///< The one started last is last.
    qint64 m_currentTime = 0;
    /// Counts the seeks and the changes of page.
    quint64 m_epoch = 0;
};

} // namespace ztcp
