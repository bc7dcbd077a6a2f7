/*
 * Leads from a layer, on story pages only, to an element and then to one of its effects, offering
 * what the page's effect manager says can be triggered. The constructor fills the lists around the
 * stored ids, keeping a stored element or effect on offer after it stops qualifying, and
 * updateAction() selects them or marks them as missing. The element and effect slots write their
 * id into the action at once, while setActionValue() writes both, and only after the author has
 * chosen something. A change of layer rebuilds the lists below it and the note that explains an
 * empty one.
 */
#include "editor/triggers/actions/effect_action_widget.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/triggers/actions/action_combos.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/repolish.h"
#include "model/effects/effect.h"
#include "model/triggers/trigger_action.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace action_combos;

namespace {

constexpr int kComboSpacing = 4;

ztc::EffectAction* effectAction(ztc::TriggerAction* action)
{
    return action ? action->As<ztc::EffectAction>() : nullptr;
}

// Looks through the element's own effects, whether or not a trigger can play them, so that
// updateAction() can tell an effect that is gone from one that is merely not listed.
bool hasEffect(const Element& element, Id id)
{
    // Held in a local so that begin() and end() belong to the same set.
    const QSet<ztc::Effect*> effects = element.effects();
    return std::any_of(effects.begin(), effects.end(), [id](const ztc::Effect* effect) { return effect->id == id; });
}

} // namespace

EffectActionWidget::EffectActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                       QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
    , m_layerCombo(new ComboSelection(this))
    , m_elementCombo(new ComboSelection(this))
    , m_effectCombo(new ComboSelection(this))
    , m_elementLabel(new QLabel(tr("select element"), this))
    , m_effectLabel(new QLabel(tr("select effect"), this))
    , m_noEffectNote(new QLabel(tr("No element here has an effect that a trigger can play. On the Effects tab, add one "
                                   "to the Timeline list and leave it without a time, or clear the time of one there."),
                                this))
{
    m_layerCombo->setObjectName(QStringLiteral("target_layer"));
    m_elementCombo->setObjectName(QStringLiteral("target_element"));
    m_elementLabel->setObjectName(QStringLiteral("element_label"));
    m_effectLabel->setObjectName(QStringLiteral("effect_label"));
    m_elementLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_effectLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_noEffectNote->setObjectName(QStringLiteral("no_effect_note"));
    m_noEffectNote->setWordWrap(true);
    m_noEffectNote->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_elementLabel);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kComboSpacing);
    row->addWidget(m_layerCombo);
    row->addWidget(m_elementCombo);
    column->addLayout(row);
    column->addWidget(m_effectLabel);
    column->addWidget(m_effectCombo);
    column->addWidget(m_noEffectNote);

    // The order matters: initElements() reads the layer selected by initLayers(), and the note is
    // decided from the finished element list. The signals are connected afterwards, so filling the
    // lists does not count as a choice.
    initLayers();
    initElements(true);
    if (targetId() != 0)
        resetEffects(targetId());
    updateNoEffectNote();

    connect(m_layerCombo, &ComboSelection::currentIndexChanged, this, &EffectActionWidget::onEffectLayerChanged);
    connect(m_elementCombo, &ComboSelection::currentIndexChanged, this, &EffectActionWidget::onEffectElementChanged);
    connect(m_effectCombo, &ComboSelection::currentIndexChanged, this, &EffectActionWidget::onEffectChanged);
    highlightElementsOf(m_elementCombo);
}

// Reads the action rather than the combo, so it gives the stored id even when the list shows
// something else; 0 means no target or no effect action.
Id EffectActionWidget::targetId() const
{
    const ztc::EffectAction* effect = effectAction(action());
    return effect ? effect->targetId : 0;
}

Id EffectActionWidget::effectId() const
{
    const ztc::EffectAction* effect = effectAction(action());
    return effect ? effect->effectId : 0;
}

void EffectActionWidget::updateElementLayout(bool layerVisible)
{
    m_layerCombo->setVisible(layerVisible);
    setRepolishedProperty(m_elementCombo, "layer_visible", layerVisible);
}

void EffectActionWidget::updateNoEffectNote()
{
    // Only an effect with no time of its own, alone in its group, can be played by a trigger.
    const Page* edited = page();
    // On a story page without a chosen layer the element list is empty for want of a layer, not of
    // effects, so the note stays hidden.
    const bool looked = edited && (!edited->isStoryPage() || edited->layerById(currentId(*m_layerCombo)));
    bool offered = false;
    // The empty item counts as id 0, so a list holding only that item offers nothing and the note
    // appears. A stored target kept in the list does count as offered.
    for (int index = 0; index < m_elementCombo->count() && !offered; ++index)
        offered = m_elementCombo->itemData(index).toInt() != 0;
    m_noEffectNote->setVisible(looked && !offered);
}

void EffectActionWidget::initLayers()
{
    const Page* edited = page();
    const bool storyPage = edited && edited->isStoryPage();
    updateElementLayout(storyPage);
    if (!storyPage)
        return;
    m_layerCombo->clear();
    addEmptyItem(*m_layerCombo);
    for (const Layer* each : edited->layers())
        m_layerCombo->addItem(each->displayName(), each->id());
    // A stored target decides the layer. Without one, index 1 is taken, the first real layer,
    // because index 0 is the empty item; with two layers the count is 3 and the first of them is
    // selected. A target that no layer holds selects nothing.
    if (targetId() != 0) {
        if (const Layer* holder = edited->layerByElementId(targetId()))
            selectLastSilently(*m_layerCombo, holder->id());
    } else if (m_layerCombo->count() > 1) {
        selectSilently(*m_layerCombo, 1);
    }
}

// The flag tells two uses apart: true for the first fill, with an empty item and the stored target
// kept and selected, false after the author has changed the layer, with only the elements that
// have triggerable effects.
void EffectActionWidget::initElements(bool withEmpty)
{
    m_elementCombo->clear();
    if (withEmpty)
        addEmptyItem(*m_elementCombo);
    const Page* edited = page();
    if (!edited)
        return;
    QList<const Element*> candidates;
    if (edited->isStoryPage()) {
        if (const Layer* chosen = edited->layerById(currentId(*m_layerCombo)))
            candidates = chosen->elementManager()->allElements();
    } else {
        // Here the panel that shows this page is a candidate too, placed before the elements of
        // the page's layers.
        if (const Element* panel = element_util::getDynamicPanelElementByStatePage(edited))
            candidates.append(panel);
        for (const Layer* each : edited->layers())
            candidates += each->elementManager()->allElements();
    }
    const EffectManager* effects = edited->effectManager();
    for (const Element* element : qAsConst(candidates)) {
        if (effects && !effects->canBeTriggeredEffects(element).isEmpty())
            m_elementCombo->addItem(element_util::getGroupChildElementName(*element), element->id());
    }
    if (!withEmpty)
        return; // a layer chosen by the author: nothing is preselected
    // A stored target that can no longer be chosen stays shown, after the others, until the author chooses.
    if (const Element* kept = unlistedTarget(); kept && candidates.contains(kept))
        m_elementCombo->addItem(element_util::getGroupChildElementName(*kept), kept->id());
    if (targetId() != 0 && edited->elementById(targetId()))
        selectLastSilently(*m_elementCombo, targetId());
}

// Looks on the page first and then at the panel that shows it, because the element list can offer
// that panel as well. A story page has no such fallback.
const Element* EffectActionWidget::elementOnPage(Id id) const
{
    const Page* edited = page();
    if (!edited || id == 0)
        return nullptr;
    if (const Element* found = edited->elementById(id))
        return found;
    const Element* owner = edited->isStoryPage() ? nullptr : element_util::getDynamicPanelElementByStatePage(edited);
    return owner && owner->id() == id ? owner : nullptr;
}

// Null when no target is stored, when the page does not have it, or when the list already shows
// it, so the caller cannot add it twice.
const Element* EffectActionWidget::unlistedTarget() const
{
    const Page* edited = page();
    const Element* target = edited && targetId() != 0 ? edited->elementById(targetId()) : nullptr;
    if (!target || lastIndexOf(*m_elementCombo, target->id()) >= 0)
        return nullptr;
    return target;
}

// No blank item is put in front, unlike in the element list. Without an element the list is left
// empty.
void EffectActionWidget::resetEffects(Id elementId)
{
    m_effectCombo->clear();
    const Page* edited = page();
    const Element* element = edited && elementId != 0 ? edited->elementById(elementId) : nullptr;
    if (!element)
        return;
    const QList<const Effect*> triggered =
        edited->effectManager() ? edited->effectManager()->canBeTriggeredEffects(element) : QList<const Effect*>();
    for (const Effect* effect : triggered)
        m_effectCombo->addItem(effect->name(), effect->id());
    // Likewise the stored effect of the stored element, once it is timed or grouped.
    if (elementId == targetId() && effectId() != 0 && lastIndexOf(*m_effectCombo, effectId()) < 0) {
        for (const EffectGroup* group : edited->effectManager()->groups(QList<const Element*>{element})) {
            for (const Effect* effect : group->effects()) {
                // A group can hold effects of several elements, so the element is compared as well
                // as the id. This keeps the effect of a former target from being listed under a
                // newly chosen one.
                if (effect->id() == effectId() && effect->element() == element)
                    m_effectCombo->addItem(effect->name(), effect->id());
            }
        }
    }
}

void EffectActionWidget::updateAction()
{
    const Page* edited = page();
    if (!edited || !effectAction(action()))
        return;
    if (edited->isStoryPage()) {
        const Layer* holder = edited->layerByElementId(targetId());
        // The element list is not filled again here, because initLayers() found the layer by the
        // same lookup and the constructor listed its elements.
        if (holder)
            selectLastSilently(*m_layerCombo, holder->id());
        m_layerCombo->setEnabled(m_layerCombo->count() != 1);
    }
    const Element* target = targetId() != 0 ? elementOnPage(targetId()) : nullptr;
    // Marked as missing only if the id is neither in the list nor on the page. A target that
    // exists but is not listed, for example because its effects are all timed, is not called
    // missing.
    if (!selectLastSilently(*m_elementCombo, targetId()) && targetId() != 0 && !target)
        showMissing(*m_elementCombo, tr("missing element"), targetId());
    // A single entry leaves nothing to choose, so the combo is disabled; with only the empty item
    // the count is 1. This is decided after a missing element may have been shown.
    m_elementCombo->setEnabled(m_elementCombo->count() != 1);
    // A missing effect is reported only for a target that exists; if the element itself is gone,
    // that message stands alone.
    if (!selectLastSilently(*m_effectCombo, effectId()) && target && effectId() != 0 && !hasEffect(*target, effectId()))
        showMissing(*m_effectCombo, tr("missing effect"), effectId());
}

void EffectActionWidget::setActionValue()
{
    ztc::EffectAction* effect = effectAction(action());
    // Without a choice by the author the stored ids must stay. If target 12 could not be shown,
    // the combo might give 0, and writing that would lose the 12.
    if (!effect || !authorHasChosen())
        return;
    effect->targetId = currentId(*m_elementCombo);
    effect->effectId = currentId(*m_effectCombo);
}

void EffectActionWidget::onEffectLayerChanged()
{
    noteAuthorChoice();
    // updateAction() may have disabled the combo for having a single entry; the new layer brings a
    // new list, so it is opened again.
    m_elementCombo->setEnabled(true);
    m_effectCombo->clear();
    m_elementCombo->clear();
    const Page* edited = page();
    // With the empty layer item chosen, both lists stay empty. Otherwise the elements are listed
    // without the empty item and without selecting the stored target.
    if (edited && edited->layerById(currentId(*m_layerCombo)))
        initElements(false);
    updateNoEffectNote();
}

void EffectActionWidget::onEffectElementChanged()
{
    ztc::EffectAction* effect = effectAction(action());
    if (!effect)
        return;
    noteAuthorChoice();
    // Written before the effects are listed, because resetEffects() compares the element it is
    // given with the stored target.
    effect->targetId = currentId(*m_elementCombo);
    resetEffects(effect->targetId);
    emit changed();
}

void EffectActionWidget::onEffectChanged()
{
    ztc::EffectAction* effect = effectAction(action());
    if (!effect)
        return;
    // Noted only once the action is known to be an effect action; from then on setActionValue()
    // may write what the combos show.
    noteAuthorChoice();
    effect->effectId = currentId(*m_effectCombo);
    emit changed();
}
