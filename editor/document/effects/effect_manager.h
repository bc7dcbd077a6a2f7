#pragma once

#include "editor/document/id.h"
#include "editor/document/read_only_list.h"
#include "model/effects/effect_types.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <utility>

class Effect;
class EffectGroup;
class Element;
class Layer;
class Page;

namespace ztc {
class Effect;
}

/// The effects of one page's elements, in groups that start together: timed groups by time, then untimed ones. It
/// follows the page's layers and elements, keeps the grouping fields of the model effects in step and announces every
/// change. The page owns it, and it owns its groups.
class EffectManager : public QObject
{
    Q_OBJECT
    // Its signals are its own to emit, and its groups'.
    friend class EffectGroup;

public:
    /// The number that sends a group to the end of the list.
    static constexpr int kLastGroupNumber = 999;

    explicit EffectManager(Page* page);
    ~EffectManager() override;

    Page* page() { return m_page; }
    const Page* page() const { return m_page; }
    const QList<EffectGroup*>& groups() { return m_groups; }
    ReadOnlyList<EffectGroup> groups() const { return ReadOnlyList<EffectGroup>(m_groups); }
    int groupCount() const { return m_groups.size(); }
    EffectGroup* groupAt(int index) { return m_groups.value(index); }
    const EffectGroup* groupAt(int index) const { return m_groups.value(index); }
    const EffectGroup* groupById(int id) const;
    EffectGroup* groupById(int id) { return const_cast<EffectGroup*>(std::as_const(*this).groupById(id)); }
    /// The groups of the elements' own effects, each once, in the order met.
    QList<const EffectGroup*> groups(const QList<const Element*>& elements) const;
    QList<EffectGroup*> groups(const QList<const Element*>& elements)
    {
        return writableParts(std::as_const(*this).groups(elements));
    }
    QList<const EffectGroup*> groups(const QList<Element*>& elements) const
    {
        return groups(ReadOnlyList<Element>(elements).toList());
    }
    QList<EffectGroup*> groups(const QList<Element*>& elements)
    {
        return groups(ReadOnlyList<Element>(elements).toList());
    }
    /// The groups of the effects of the layer's elements.
    QList<const EffectGroup*> groups(const Layer* layer) const;
    QList<EffectGroup*> groups(const Layer* layer) { return writableParts(std::as_const(*this).groups(layer)); }

    /// Puts an effect of the element's list into its group, or founds one; answers the new handle.
    Effect* addEffect(Element* element, ztc::Effect* effect);
    /// Appends the effect to the element's list first; null when the list has its id.
    Effect* addNewEffect(Element* element, ztc::Effect* effect);
    /// The effect stays in its element's list.
    void removeEffect(ztc::Effect* effect);
    /// Deletes every effect of the page, models too, without renumbering or selection signals.
    void clear();

    void updateGroupsNumbers(int from);
    void setEffectUsedTimes(Effect* effect, int times);
    /// Finds the group's slice and its time within it.
    void notifyGroupTimeChanged(EffectGroup* group);
    void sortGroupsByTime();
    /// Counts the trigger actions that play each untimed effect, and sets the purposes from that.
    void updateEffectsUsedTimesAndPurposes();

    /// The single effects of untimed groups that the element has.
    QList<const Effect*> canBeTriggeredEffects(const Element* element) const;
    QList<Effect*> canBeTriggeredEffects(const Element* element)
    {
        return writableParts(std::as_const(*this).canBeTriggeredEffects(element));
    }
    /// The effects on ranges of the text element's characters.
    QList<const Effect*> textPartEffects(const Element* element) const;
    QList<Effect*> textPartEffects(const Element* element)
    {
        return writableParts(std::as_const(*this).textPartEffects(element));
    }

    /// For whoever changes an effect's record beneath the manager (a command, an edit under way that shows its value):
    /// tells the views, as the manager's own changes do. `origin` is the view that made the change, or null.
    void announceEffectPropertyChanged(Effect* effect, ztc::EffectPropertyType kind, void* origin)
    {
        emit effectPropertyChanged(effect, kind, origin, QPrivateSignal());
    }
    /// For the commands that change what effects are used for (a trigger's targets).
    void announceEffectsPurposesChanged(const QList<Effect*>& effects)
    {
        emit effectsPurposesChanged(effects, QPrivateSignal());
    }

signals:
    void groupInserted(int index, EffectGroup* group, QPrivateSignal);
    void groupReferenceChanged(EffectGroup* group, QPrivateSignal);
    void groupTimeChanged(EffectGroup* group, QPrivateSignal);
    void groupAboutToBeRemoved(EffectGroup* group, QPrivateSignal);
    /// Carries the whole list.
    void groupsNumbersChanged(const QList<EffectGroup*>& groups, QPrivateSignal);
    void allGroupsSorted(QPrivateSignal);
    void effectInserted(int index, Effect* effect, QPrivateSignal);
    void effectUsedTimesChanged(Effect* effect, QPrivateSignal);
    /// Emitted by whoever changed the effect; `origin` is that object, or null.
    void effectPropertyChanged(Effect* effect, ztc::EffectPropertyType kind, void* origin, QPrivateSignal);
    void effectAboutToBeRemoved(Effect* effect, QPrivateSignal);
    void effectRemoved(Element* element, int effect_id, int effect_value, QPrivateSignal);
    void effectsPurposesChanged(const QList<Effect*>& effects, QPrivateSignal);

private:
    void onLayerAdded(Layer* layer);
    void onLayersAboutToBeRemoved(const QList<Id>& ids);
    void onElementAdded(Element* element);
    void onElementAboutToBeRemoved(Element* element);
    void addEffects(Element* element);
    void removeEffects(Element* element);
    int newGroupPosition(const ztc::Effect& effect) const;
    /// Gives each group from `from` on its number, counting from `from`.
    void renumber(int from);

    Page* m_page;
    QList<EffectGroup*> m_groups;
    // The groups by id, so that a page of many groups finds each without a walk.
    QHash<int, EffectGroup*> m_groupsById;
};
