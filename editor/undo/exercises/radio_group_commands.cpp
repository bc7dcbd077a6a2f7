/*
 * Makes two undoable steps on the radio buttons of a layer: one joins buttons into a group, the
 * other takes them out of their groups. The constructors read the buttons' ids and present state
 * from live elements and keep no element pointers. Each redo and undo then finds the layer and the
 * buttons again by id, and passes over a button that is gone. Both steps mark the page modified on
 * redo and put its earlier flag back on undo.
 */
#include "editor/undo/exercises/radio_group_commands.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_radio_button.h"

#include <algorithm>

namespace undo_cmds {

namespace {

constexpr char kRadioButtonType[] = "radioButton";
// The change that tells views to redraw a button whose check the command changed.

ztc::ElementRadioButton* radioOf(Element* element)
{
    return element && element->isType(kRadioButtonType) ? element->model()->As<ztc::ElementRadioButton>() : nullptr;
}

/// The radio button of that id in the layer, group members included; null when it is gone or no longer one.
ztc::ElementRadioButton* findRadio(Layer& layer, Id id, Element** element)
{
    *element = element_util::elementInLayerById(&layer, id);
    return radioOf(*element);
}

void announceCheck(Element& element)
{
    element.notifyChanged(element_change::Checked, ztc::PropertyType(0), nullptr);
}

} // namespace

BuildRadioGroupCommand::BuildRadioGroupCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_groupId(ztc::Element::GenNewId())
{
    setText(stepName("Build radio group"));
    for (Element* element : elements) {
        // An element that is not a radio button is left out here, so redo and undo deal with radio
        // buttons alone.
        if (const ztc::ElementRadioButton* radio = radioOf(element))
            m_saved.append({element->id(), radio->GetRadioGroupId(), radio->GetChecked()});
    }
}

void BuildRadioGroupCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    // Set once a button has kept its check. For buttons unchecked, checked, checked, the first is
    // set to unchecked again, the second keeps its check and the third loses it. The order is that
    // of m_saved, so if the first checked button is gone, the next checked one keeps its check
    // instead.
    bool checkKept = false;
    for (const Saved& saved : qAsConst(m_saved)) {
        Element* element = nullptr;
        ztc::ElementRadioButton* radio = findRadio(*layer, saved.id, &element);
        if (!radio)
            continue;
        radio->SetRadioGroupId(m_groupId);
        if (radio->GetChecked() && !checkKept) {
            checkKept = true;
            continue;
        }
        radio->SetChecked(false);
        announceCheck(*element);
    }
    layer->page()->setModified(true);
}

void BuildRadioGroupCommand::undo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    for (const Saved& saved : qAsConst(m_saved)) {
        Element* element = nullptr;
        ztc::ElementRadioButton* radio = findRadio(*layer, saved.id, &element);
        if (!radio)
            continue;
        // The check has to come back along with the group, since redo may have cleared it.
        radio->SetRadioGroupId(saved.groupId);
        radio->SetChecked(saved.checked);
        announceCheck(*element);
    }
    restorePageModified(*layer->page());
}

CancelRadioGroupCommand::CancelRadioGroupCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
{
    setText(stepName("Cancel radio group"));
    const QList<Element*> all = layer.elementManager()->allElements();
    // Saves a button once, however often it is met. With buttons 1 and 2 chosen from group 7,
    // which also holds 3, button 1 brings in all three and button 2 then adds nothing.
    const auto save = [this](const Element& element, int groupId) {
        const bool known = std::any_of(m_saved.cbegin(), m_saved.cend(),
                                       [&element](const QPair<Id, int>& entry) { return entry.first == element.id(); });
        if (!known)
            m_saved.append({element.id(), groupId});
    };
    for (Element* element : elements) {
        const ztc::ElementRadioButton* radio = radioOf(element);
        if (!radio)
            continue;
        const int groupId = radio->GetRadioGroupId();
        save(*element, groupId);
        // Here 0 stands for no group. Without this check the search below would match all the
        // ungrouped buttons and save them as if they belonged together.
        if (groupId == 0)
            continue;
        for (Element* other : all) {
            const ztc::ElementRadioButton* otherRadio = radioOf(other);
            if (otherRadio && otherRadio->GetRadioGroupId() == groupId)
                save(*other, groupId);
        }
    }
}

void CancelRadioGroupCommand::redo()
{
    if (Layer* layer = this->layer()) {
        setGroups(*layer, false);
        layer->page()->setModified(true);
    }
}

void CancelRadioGroupCommand::undo()
{
    if (Layer* layer = this->layer()) {
        setGroups(*layer, true);
        restorePageModified(*layer->page());
    }
}

// Serves both directions from the same saved pairs. A button saved with group 7 gets 0 on redo and
// 7 again on undo. Checks are not touched, so no check change is announced.
void CancelRadioGroupCommand::setGroups(Layer& layer, bool saved) const
{
    for (const auto& [id, groupId] : m_saved) {
        Element* element = nullptr;
        if (ztc::ElementRadioButton* radio = findRadio(layer, id, &element))
            radio->SetRadioGroupId(saved ? groupId : 0);
    }
}

} // namespace undo_cmds
