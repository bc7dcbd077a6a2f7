/*
 * Keeps an ordered list of effect handles and repeats the group's id, number and time, and the
 * member's position, in the members themselves, so a change to one of these has to be written to
 * the members as well. Signals go out through the manager, which also works out the reference and
 * relative time whenever the absolute time changes.
 */
#include "editor/document/effects/effect_group.h"

#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"

#include <algorithm>

EffectGroup::EffectGroup(int id, EffectManager* manager)
    : m_manager(manager)
    , m_id(id)
{}

EffectGroup::~EffectGroup()
{
    qDeleteAll(m_effects);
}

void EffectGroup::setNumber(int number)
{
    if (number == m_number)
        return;
    m_number = number;
    for (Effect* effect : qAsConst(m_effects))
        effect->setGroupIndex(number);
}

void EffectGroup::setAbsoluteTime(qint64 time)
{
    if (time == m_absoluteTime)
        return;
    m_absoluteTime = time;
    // The members get the new time before the manager is told, so whoever listens to its signals
    // finds group and members in agreement.
    for (Effect* effect : qAsConst(m_effects))
        effect->model()->startTime = time;
    m_manager->notifyGroupTimeChanged(this);
}

void EffectGroup::setReference(int reference)
{
    if (reference == m_reference)
        return;
    m_reference = reference;
    emit m_manager->groupReferenceChanged(this, {});
}

int EffectGroup::purpose() const
{
    return m_effects.isEmpty() ? 0 : static_cast<int>(m_effects.first()->purpose());
}

const Effect* EffectGroup::effectById(int id) const
{
    const auto found =
        std::find_if(m_effects.begin(), m_effects.end(), [id](const Effect* effect) { return effect->id() == id; });
    return found != m_effects.end() ? *found : nullptr;
}

int EffectGroup::indexOf(const ztc::Effect* effect) const
{
    for (int k = m_effects.size() - 1; k >= 0; --k) {
        if (m_effects.at(k)->model() == effect)
            return k;
    }
    return -1;
}

bool EffectGroup::isSameGroup(const QList<Effect*>& effects)
{
    // With an empty list the lambda is never called, so first() is not reached and the answer is
    // true.
    return std::all_of(effects.begin(), effects.end(),
                       [&effects](const Effect* effect) { return effect->groupId() == effects.first()->groupId(); });
}

bool EffectGroup::isSamePurpose(const QList<Effect*>& effects)
{
    return std::all_of(effects.begin(), effects.end(),
                       [&effects](const Effect* effect) { return effect->purpose() == effects.first()->purpose(); });
}

void EffectGroup::stamp(Effect* effect, int index) const
{
    effect->setIndex(index);
    effect->setGroupId(m_id);
    effect->setGroupIndex(m_number);
    effect->model()->startTime = m_absoluteTime;
}

void EffectGroup::insert(int pos, Effect* effect)
{
    // A refused handle is not taken over: it stays with the caller.
    if (!effect || m_effects.contains(effect))
        return;
    if (pos < 0 || pos >= m_effects.size()) {
        pos = m_effects.size();
        m_effects.append(effect);
    } else {
        m_effects.insert(pos, effect);
        // Inserting at 1 into three members moves the old 1 and 2 to 2 and 3; stamp() then gives
        // the new one its 1.
        updateEffectIndexes(pos + 1);
    }
    stamp(effect, pos);
    emit m_manager->effectInserted(pos, effect, {});
}

void EffectGroup::updateEffectIndexes(int from)
{
    if (from < 0 || from >= m_effects.size())
        return;
    for (int k = from; k < m_effects.size(); ++k)
        m_effects.at(k)->setIndex(k);
}

void EffectGroup::removeAt(int index)
{
    if (index < 0 || index >= m_effects.size())
        return;
    // The signal after the removal needs these values, and the handle they come from is gone by
    // then.
    Effect* effect = m_effects.at(index);
    Element* element = effect->element();
    const int id = effect->id();
    const int value = effect->effectValue();
    emit m_manager->effectAboutToBeRemoved(effect, {});
    delete effect;
    m_effects.removeAt(index);
    // The member that moved into the gap is the first to be renumbered. If the last one was
    // removed, the index is out of range and nothing happens.
    updateEffectIndexes(index);
    emit m_manager->effectRemoved(element, id, value, {});
}
