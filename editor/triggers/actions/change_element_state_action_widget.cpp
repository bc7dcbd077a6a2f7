/*
 * Fills two linked combos, an element and one of its states, and carries the pair into the stored
 * action. The constructor lists the elements once and selects none from the action; updateAction()
 * brings the stored values into the combos. A change of element goes to updateElementState(),
 * which rebuilds the state list, and a change of state goes through onStateComboChanged() to
 * setActionValue(). The action therefore keeps its old target and state together until a new state
 * is picked.
 */
#include "editor/triggers/actions/change_element_state_action_widget.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_util.h"
#include "editor/triggers/actions/action_combos.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/triggers/trigger_action.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace action_combos;

namespace {

constexpr int kComboSpacing = 4;

// Gives null when there is no action; callers take null to mean that there is nothing to read or
// write.
ztc::ChangeElementStateAction* stateAction(ztc::TriggerAction* action)
{
    return action ? action->As<ztc::ChangeElementStateAction>() : nullptr;
}

} // namespace

ChangeElementStateActionWidget::ChangeElementStateActionWidget(const Layer* layer, ztc::Trigger* trigger,
                                                               ztc::TriggerAction* action, QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
    , m_elementCombo(new ComboSelection(this))
    , m_stateCombo(new ComboSelection(this))
{
    auto* label = new QLabel(tr("select element"), this);
    label->setObjectName(QStringLiteral("element_label"));
    m_elementCombo->setObjectName(QStringLiteral("element_combo_"));
    m_stateCombo->setObjectName(QStringLiteral("state_combo_"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kComboSpacing);
    row->addWidget(m_elementCombo);
    row->addWidget(m_stateCombo);
    column->addLayout(row);

    addEmptyItem(*m_elementCombo);
    if (const Page* edited = page()) {
        for (const Layer* each : edited->layers()) {
            for (const Element* element : each->elementManager()->allElements()) {
                if (element->stateCount() > 0) {
                    // The layer name goes in front because the elements of several layers share
                    // one list: an element shown as Box on a layer Base reads "Base-Box". The id
                    // is kept as item data, so equal texts still lead to different elements.
                    m_elementCombo->addItem(
                        each->displayName() + '-' + element_util::getGroupChildElementName(*element), element->id());
                }
            }
        }
    }
    updateElementState();

    // Connected after the lists are filled, so that building them runs neither slot and is not
    // taken for a choice by the author.
    connect(m_elementCombo, &ComboSelection::currentIndexChanged, this,
            &ChangeElementStateActionWidget::updateElementState);
    highlightElementsOf(m_elementCombo);
    connect(m_stateCombo, &ComboSelection::currentIndexChanged, this,
            &ChangeElementStateActionWidget::onStateComboChanged);
}

// The list is emptied before the element is looked up, so with no element chosen no state of a
// former one stays on offer. changed() is sent only when an element was found.
void ChangeElementStateActionWidget::updateElementState()
{
    m_stateCombo->clear();
    const Page* edited = page();
    const Element* element = edited ? edited->elementById(currentId(*m_elementCombo)) : nullptr;
    if (!element)
        return;
    // The blank first item carries no name, so a new element starts without a chosen state and
    // setActionValue() writes nothing yet.
    m_stateCombo->addItem(QString());
    // The text is for display; the data holds the state's own name, which is what updateAction()
    // compares and setActionValue() stores.
    for (const State* state : element->stateList())
        m_stateCombo->addItem(state_util::displayNameByStateName(state->name()), state->name());
    emit changed();
}

void ChangeElementStateActionWidget::updateAction()
{
    const ztc::ChangeElementStateAction* stored = stateAction(action());
    if (!stored)
        return;
    // The element comes first, since the states listed by the next call are those of the element
    // selected here.
    selectLastSilently(*m_elementCombo, stored->targetId);
    updateElementState();
    const QString name = QString::fromStdString(stored->stateName);
    for (int index = 0; index < m_stateCombo->count(); ++index) {
        // The blank item's missing data also reads as an empty string, so an empty stored name is
        // kept from matching it. A name that is not in the list selects nothing.
        if (m_stateCombo->itemData(index).toString() == name && !name.isEmpty()) {
            selectSilently(*m_stateCombo, index);
            break;
        }
    }
}

void ChangeElementStateActionWidget::setActionValue()
{
    ztc::ChangeElementStateAction* stored = stateAction(action());
    const Id elementId = currentId(*m_elementCombo);
    const QString name = m_stateCombo->currentData().toString();
    // What the editor shows is what it read, except a state id that no longer names the state: it stays as stored
    // until the author chooses a state.
    if (!stored || !authorHasChosen() || elementId == 0 || name.isEmpty())
        return;
    // Element and name are written as a pair. If the action holds element 3 with state "A" and the
    // author picks element 5, the name is empty and the action stays at 3 and "A"; picking "B"
    // then stores 5 and "B".
    stored->targetId = elementId;
    stored->stateName = name.toStdString();
    const Page* edited = page();
    const Element* element = edited ? edited->elementById(elementId) : nullptr;
    // The id follows only when the element has a state of that name; otherwise the former id
    // stays.
    if (const State* state = element ? element->stateByName(name) : nullptr)
        stored->stateId = state->id();
}

void ChangeElementStateActionWidget::onStateComboChanged()
{
    // Must come before setActionValue(), which writes nothing until a choice by the author has
    // been noted.
    noteAuthorChoice();
    setActionValue();
    emit changed();
}
