/*
 * Keeps what the action editors share: the borrowed pointers, the way from the layer to its page
 * and courseware, and the highlight on the canvas. Without a layer both lookups give null and
 * highlighting does nothing. The base updateAction() and setActionValue() are empty, so a subclass
 * without values to show or store need not override them.
 */
#include "editor/triggers/actions/trigger_action_edit.h"

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/widgets/combo/combo_selection.h"

TriggerActionEdit::TriggerActionEdit(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                     QWidget* parent)
    : QFrame(parent)
    , m_layer(layer)
    , m_trigger(trigger)
    , m_action(action)
{}

const Page* TriggerActionEdit::page() const
{
    return m_layer ? m_layer->page() : nullptr;
}

const Courseware* TriggerActionEdit::courseware() const
{
    return m_layer ? m_layer->courseware() : nullptr;
}

void TriggerActionEdit::updateAction() {}

void TriggerActionEdit::setActionValue() {}

void TriggerActionEdit::highlightElementsOf(ComboSelection* combo)
{
    // A row without an id reads as 0, the same value that leaving sends to clear the mark.
    connect(combo, &ComboSelection::enter, this,
            [this, combo](int index) { highlightElement(combo->itemData(index).toInt()); });
    connect(combo, &ComboSelection::leave, this, [this] { highlightElement(0); });
}

void TriggerActionEdit::highlightElement(Id id)
{
    if (const Page* edited = page())
        edited->selectionModel()->highlightElement(id);
}
