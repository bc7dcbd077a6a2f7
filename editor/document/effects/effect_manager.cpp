/*
 * Builds the effect groups of a page from the effects stored in its elements, and keeps them in
 * step as layers and elements come and go. An effect joins the group of its group id, or starts a
 * new one at a position found from its start time or group index; a group goes when its last
 * effect does. The groups are held twice, in a list for the order and in a hash by id, and both
 * must change together. After a change of order or purpose the groups are renumbered before the
 * signals about it go out.
 */
#include "editor/document/effects/effect_manager.h"

#include "base/text_util.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager_wrapper.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/triggers/trigger_util.h"
#include "model/effects/effect_list.h"
#include "model/page.h"
#include "model/util.h"

#include <QHash>
#include <QSet>

#include <algorithm>

EffectManager::EffectManager(Page* page)
    : QObject(page)
    , m_page(page)
{
    // Layers that exist already send no signal, so they are taken in here by the same slot.
    for (Layer* layer : page->layers())
        onLayerAdded(layer);
    connect(page, &Page::layerAdded, this, &EffectManager::onLayerAdded);
    connect(page, &Page::layersAboutToBeRemoved, this, &EffectManager::onLayersAboutToBeRemoved);
}

EffectManager::~EffectManager()
{
    qDeleteAll(m_groups);
}

const EffectGroup* EffectManager::groupById(int id) const
{
    return m_groupsById.value(id);
}

QList<const EffectGroup*> EffectManager::groups(const QList<const Element*>& elements) const
{
    QList<const EffectGroup*> found;
    // Several effects may share a group. The set keeps it from being listed twice, while the list
    // keeps the order in which the groups were met.
    QSet<const EffectGroup*> seen;
    for (const Element* element : elements) {
        for (const ztc::Effect* effect : element->model()->GetEffects()) {
            const EffectGroup* group = m_groupsById.value(effect->groupId);
            if (group && !seen.contains(group)) {
                seen.insert(group);
                found.append(group);
            }
        }
    }
    return found;
}

QList<const EffectGroup*> EffectManager::groups(const Layer* layer) const
{
    return layer ? groups(layer->elementManager()->allElements()) : QList<const EffectGroup*>();
}

int EffectManager::newGroupPosition(const ztc::Effect& effect) const
{
    const int count = m_groups.size();
    // The search relies on timed groups being sorted and standing before the untimed ones. With
    // groups at 0, 2000, 2000 and -1, a start time of 2000 gives position 3.
    if (effect.startTime >= 0) {
        // Timed groups come first, by time; a group of the same time stays before the new one.
        const auto after = std::partition_point(m_groups.begin(), m_groups.end(), [&effect](const EffectGroup* group) {
            const qint64 time = group->absoluteTime();
            return time != -1 && time <= effect.startTime;
        });
        return int(after - m_groups.begin());
    }
    const int k = effect.groupIndex;
    if (k < 0)
        return count;
    // This may lie beyond the end: index 7 among three groups gives 7, which addEffect() cuts down
    // to 3.
    if (k + 1 >= count)
        return k;
    // An untimed group must not land among the timed ones. If the group after the wanted position
    // is timed, the new one goes to the end.
    return m_groups.at(k + 1)->absoluteTime() >= 0 ? count : k;
}

Effect* EffectManager::addEffect(Element* element, ztc::Effect* model)
{
    if (!element || !model)
        return nullptr;
    auto* effect = new Effect(element, model);
    // Effects with the same group id find each other here, in whatever order their elements are
    // visited. An id that has no group yet is kept for the new group, so that later effects can
    // join it.
    if (model->groupId != 0) {
        if (EffectGroup* group = groupById(model->groupId)) {
            group->insert(model->index, effect);
            return effect;
        }
    }
    if (model->groupId == 0)
        model->groupId = ztc::util::GenUniqueId();
    auto* group = new EffectGroup(model->groupId, this);
    const int pos = std::min(newGroupPosition(*model), m_groups.size());
    // Number and time are set before the effect goes in, because insert() copies both into it.
    // Listeners to groupInserted() therefore see a group that is still empty and has no time.
    group->setNumber(pos);
    m_groups.insert(pos, group);
    m_groupsById.insert(group->id(), group);
    emit groupInserted(pos, group, QPrivateSignal());
    group->setAbsoluteTime(model->startTime);
    group->insert(0, effect);
    if (pos + 1 < m_groups.size()) {
        renumber(pos + 1);
        emit groupsNumbersChanged(m_groups, QPrivateSignal());
    }
    return effect;
}

Effect* EffectManager::addNewEffect(Element* element, ztc::Effect* model)
{
    if (!element || !model)
        return nullptr;
    // The element's list takes ownership of the model here. With a null element the function has
    // returned before that, and the model is still the caller's.
    ztc::Effect* added = element->model()->GetEffects().Add(std::unique_ptr<ztc::Effect>(model));
    if (!added)
        return nullptr;
    return addEffect(element, added);
}

// Drops the handle and, once empty, its group. The model effect stays in its element's list.
void EffectManager::removeEffect(ztc::Effect* model)
{
    if (!model)
        return;
    EffectGroup* group = groupById(model->groupId);
    const int index = group ? group->indexOf(model) : -1;
    if (index < 0)
        return;
    // The selection has to let go of the handle before removeAt() deletes it.
    if (PageSelectionModel* selection = m_page->selectionModel())
        selection->unselectEffect(group->effectAt(index));
    group->removeAt(index);
    if (group->count() > 0)
        return;
    // The group is empty by now, but still in the list and the hash, so listeners can look up its
    // position.
    emit groupAboutToBeRemoved(group, QPrivateSignal());
    const int pos = m_groups.indexOf(group);
    m_groups.removeAt(pos);
    m_groupsById.remove(group->id());
    delete group;
    if (pos < m_groups.size()) {
        renumber(pos);
        emit groupsNumbersChanged(m_groups, QPrivateSignal());
    }
}

// Unlike removeEffect(), this also takes the model effects out of their elements. It walks
// backwards, so the groups and members still to come keep their indexes and need no renumbering.
void EffectManager::clear()
{
    for (int g = m_groups.size() - 1; g >= 0; --g) {
        EffectGroup* group = m_groups.at(g);
        emit groupAboutToBeRemoved(group, QPrivateSignal());
        for (int k = group->count() - 1; k >= 0; --k) {
            Effect* effect = group->effectAt(k);
            // Element and model are read first, since removeAt() deletes the handle that leads to
            // them.
            Element* element = effect->element();
            ztc::Effect* model = effect->model();
            group->removeAt(k);
            element->model()->GetEffects().Remove(model);
        }
        m_groups.removeAt(g);
        m_groupsById.remove(group->id());
        delete group;
    }
}

void EffectManager::renumber(int from)
{
    int counter = from;
    for (int k = from; k < m_groups.size(); ++k) {
        EffectGroup* group = m_groups.at(k);
        const Effect* first = group->effectAt(0);
        // Trigger groups get -1 and use up no number: from 0, a timeline, a trigger and a timeline
        // group become 0, -1 and 1. The first member decides for the whole group.
        if (first && first->purpose() == ztc::EffectPurpose::Trigger) {
            group->setNumber(-1);
        } else {
            group->setNumber(counter++);
        }
    }
}

void EffectManager::updateGroupsNumbers(int from)
{
    if (from < 0 || from >= m_groups.size())
        return;
    renumber(from);
    emit groupsNumbersChanged(m_groups, QPrivateSignal());
}

void EffectManager::setEffectUsedTimes(Effect* effect, int times)
{
    if (!effect || effect->usedTime() == times)
        return;
    effect->setUsedTime(times);
    emit effectUsedTimesChanged(effect, QPrivateSignal());
}

void EffectManager::notifyGroupTimeChanged(EffectGroup* group)
{
    if (!group)
        return;
    int reference = -1;
    if (group->absoluteTime() < 0) {
        group->setRelativeTime(-1);
    } else {
        const MediaResourceManagerWrapper media(m_page->model()->GetMediaResources());
        reference = media.resourceIndexAt(group->absoluteTime(), true);
        // If the slice that holds 5000 starts at 3000, the relative time is 2000. It is written
        // before setReference(), whose signal would otherwise reach listeners with the old value.
        group->setRelativeTime(group->absoluteTime() - media.resourcePosition(reference, 0));
    }
    group->setReference(reference);
    emit groupTimeChanged(group, QPrivateSignal());
}

void EffectManager::sortGroupsByTime()
{
    if (m_groups.size() <= 1)
        return;
    effect_util::sortGroupsByTime(m_groups);
    // Sorting can move any group, so the numbers are given anew from the start. The hash goes by
    // id and is not affected.
    renumber(0);
    emit groupsNumbersChanged(m_groups, QPrivateSignal());
    emit allGroupsSorted(QPrivateSignal());
}

void EffectManager::updateEffectsUsedTimesAndPurposes()
{
    // One walk over the page's triggers counts the plays of every effect.
    const QHash<int, int> plays = trigger_util::statEffectsUsedTimes(*m_page);
    QList<Effect*> changed;
    for (EffectGroup* group : qAsConst(m_groups)) {
        // Timed groups play by the time line, so their effects keep their purpose and used times.
        if (group->absoluteTime() != -1)
            continue;
        for (Effect* effect : group->effects()) {
            // Only an effect alone in its group counts as triggered. One played twice gets 2 and
            // the trigger purpose; with a second member in the group, both get 0 and the timeline
            // purpose.
            const int used = group->count() > 1 ? 0 : plays.value(effect->id());
            setEffectUsedTimes(effect, used);
            const ztc::EffectPurpose purpose = used > 0 ? ztc::EffectPurpose::Trigger : ztc::EffectPurpose::Timeline;
            if (purpose != effect->purpose()) {
                effect->setPurpose(purpose);
                changed.append(effect);
            }
        }
    }
    if (changed.isEmpty())
        return;
    // A changed purpose can turn a numbered group into one with -1 or back, which shifts the
    // numbers of those behind it.
    renumber(0);
    emit groupsNumbersChanged(m_groups, QPrivateSignal());
    emit effectsPurposesChanged(changed, QPrivateSignal());
}

QList<const Effect*> EffectManager::canBeTriggeredEffects(const Element* element) const
{
    QList<const Effect*> effects;
    for (const EffectGroup* group : m_groups) {
        // The same condition under which updateEffectsUsedTimesAndPurposes() counts plays: untimed
        // and alone in the group.
        if (group->absoluteTime() == -1 && group->count() == 1 && group->effectAt(0)->element() == element)
            effects.append(group->effectAt(0));
    }
    return effects;
}

QList<const Effect*> EffectManager::textPartEffects(const Element* element) const
{
    QList<const Effect*> effects;
    if (!element || !element->isType("text"))
        return effects;
    for (const EffectGroup* group : m_groups) {
        for (const Effect* effect : group->effects()) {
            if (effect->element() == element && ztcb::text_util::isPartTextEffect(effect->model()->effectValue))
                effects.append(effect);
        }
    }
    return effects;
}

// Following the page

void EffectManager::addEffects(Element* element)
{
    for (ztc::Effect* effect : element->model()->GetEffects())
        addEffect(element, effect);
}

void EffectManager::removeEffects(Element* element)
{
    // Looping over the list is possible because removeEffect() deletes handles and groups but
    // leaves this list as it is.
    for (ztc::Effect* effect : element->model()->GetEffects())
        removeEffect(effect);
}

void EffectManager::onLayerAdded(Layer* layer)
{
    for (Element* element : layer->elementManager()->elements())
        onElementAdded(element);
    // Connected after the loop, so later elements arrive by signal and those present by the direct
    // call.
    connect(layer->elementManager(), &ElementManager::elementAdded, this, &EffectManager::onElementAdded);
    connect(layer->elementManager(), &ElementManager::elementAboutToBeRemoved, this,
            &EffectManager::onElementAboutToBeRemoved);
}

void EffectManager::onLayersAboutToBeRemoved(const QList<Id>& ids)
{
    for (Id id : ids) {
        Layer* layer = m_page->layerById(id);
        if (!layer)
            continue;
        // The effects are removed right here, so the signals of the layer's elements are no longer
        // wanted.
        disconnect(layer->elementManager(), nullptr, this, nullptr);
        for (Element* element : layer->elementManager()->elements()) {
            removeEffects(element);
            // Effects of nested elements belong to the page's groups too, so the walk goes two
            // levels below the layer's own elements.
            for (Element* child : element->children()) {
                removeEffects(child);
                for (Element* grandchild : child->children())
                    removeEffects(grandchild);
            }
        }
    }
}

void EffectManager::onElementAdded(Element* element)
{
    addEffects(element);
    for (Element* child : element->children())
        addEffects(child);
}

void EffectManager::onElementAboutToBeRemoved(Element* element)
{
    removeEffects(element);
    for (Element* child : element->children())
        removeEffects(child);
}
