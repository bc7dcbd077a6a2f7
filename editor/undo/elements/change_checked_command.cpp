/*
 * Swaps the checked flags of a layer's toggles between a list taken before a click and one taken
 * after it. Both lists run parallel to the recorded element ids, so a flag finds its element by
 * position. The command must be built before the click and takeClick() called after it.
 */
#include "editor/undo/elements/change_checked_command.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_check_box.h"
#include "model/elements/element_radio_button.h"

namespace undo_cmds {

namespace {

bool isToggle(const Element& element)
{
    return element.isType(ztc::ElementCheckBox::kTypeName) || element.isType(ztc::ElementRadioButton::kTypeName);
}

bool checkedOf(const Element& element)
{
    // As() tells the two model types apart; an element that is neither counts as unchecked.
    if (const auto* box = element.model()->As<ztc::ElementCheckBox>())
        return box->GetChecked();
    if (const auto* radio = element.model()->As<ztc::ElementRadioButton>())
        return radio->GetChecked();
    return false;
}

void setCheckedOf(Element& element, bool checked)
{
    if (auto* box = element.model()->As<ztc::ElementCheckBox>())
        box->SetChecked(checked);
    else if (auto* radio = element.model()->As<ztc::ElementRadioButton>())
        radio->SetChecked(checked);
}

/// The clicked box first, then the other check boxes and radio buttons of its layer.
QList<Element*> togglesBeside(Element& element)
{
    // The clicked element must stay at position 0, where takeClick() reads the flag that names the
    // step.
    QList<Element*> toggles{&element};
    Layer* layer = element.layer();
    if (!layer)
        return toggles;
    for (Element* other : layer->elementManager()->allElements()) {
        if (other != &element && isToggle(*other))
            toggles.append(other);
    }
    return toggles;
}

} // namespace

ChangeCheckedCommand::ChangeCheckedCommand(Element& element, QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::Properties, *element.page(), togglesBeside(element), parent)
{
    // Until takeClick() runs the lists are equal, so apply() would change nothing.
    m_before = flags();
    m_after = m_before;
}

QList<bool> ChangeCheckedCommand::flags() const
{
    QList<bool> found;
    // One entry for each recorded id, not for each element found, keeps positions stable. With the
    // second of three checked targets gone, the result is true, false, true.
    for (int i = 0; i < elementIds().size(); ++i)
        found.append(false);
    for (const auto& [index, element] : indexedElements())
        found[index] = checkedOf(*element);
    return found;
}

void ChangeCheckedCommand::takeClick()
{
    m_after = flags();
    const bool checked = !m_after.isEmpty() && m_after.first();
    setText(stepName(checked ? "Check" : "Uncheck"));
}

void ChangeCheckedCommand::apply(const QList<bool>& flags, const QList<bool>& others)
{
    for (const auto& [index, element] : indexedElements()) {
        // If radio buttons went from (true, false) to (false, true), undo writes both. A toggle
        // with the same flag in both lists is left alone, and value() reads a missing entry as
        // false.
        if (index >= flags.size() || flags.at(index) == others.value(index))
            continue;
        setCheckedOf(*element, flags.at(index));
        element->notifyChanged(element_change::Checked, element_change::kNoProperty, nullptr);
    }
}

void ChangeCheckedCommand::undo()
{
    if (!page())
        return;
    apply(m_before, m_after);
    // The flags are put back after apply(), so a modified mark set while the toggles change does
    // not remain.
    restoreModifiedFlags();
    setRedoEnabled(true);
}

void ChangeCheckedCommand::redo()
{
    // Redo stays off until undo() has run, because the click has already set the flags when the
    // command is pushed.
    if (!isRedoEnabled() || !page())
        return;
    apply(m_after, m_before);
    page()->setModified(true);
}

} // namespace undo_cmds
