/*
 * Drives a chain of combos, layer to panel to state, where refilling one also rebuilds those after
 * it. The page decides the start: a story page uses the layer combo, another page hides it and
 * lists panels from its layers plus the panel that shows the page. updateAction() selects the
 * stored values along the same chain, and writeChoice() is the one place that writes the action,
 * taking panel and state together or not at all.
 */
#include "editor/triggers/actions/dynamic_panel_action_widget.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/triggers/actions/action_combos.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/repolish.h"
#include "model/triggers/trigger_action.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace action_combos;

namespace {

// Null without an action; the methods that use the result check for it before reading or writing.
ztc::DynamicPanelAction* panelAction(ztc::TriggerAction* action)
{
    return action ? action->As<ztc::DynamicPanelAction>() : nullptr;
}

} // namespace

DynamicPanelActionWidget::DynamicPanelActionWidget(const Layer* layer, ztc::Trigger* trigger,
                                                   ztc::TriggerAction* action, QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
    , m_layerCombo(new ComboSelection(this))
    , m_panelCombo(new ComboSelection(this))
    , m_stateCombo(new ComboSelection(this))
    , m_grid(new QGridLayout)
{
    auto* label = new QLabel(tr("dynamic panel"), this);
    label->setObjectName(QStringLiteral("target_page_label"));
    m_layerCombo->setObjectName(QStringLiteral("target_layer_combo"));
    // The panel combo carries the object name target_page_combo, so a style sheet or a findChild()
    // call has to use that name rather than the member's.
    m_panelCombo->setObjectName(QStringLiteral("target_page_combo"));
    m_stateCombo->setObjectName(QStringLiteral("target_state_combo"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    m_grid->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_grid);

    const Page* edited = page();
    updateDynamicLayout(edited && edited->isStoryPage());
    // The layer has to be selected before the panels are listed, because updateDynamicPanel()
    // reads it on a story page. The signals are connected only after this first fill.
    initLayerCombo();
    updateDynamicPanel();

    connect(m_layerCombo, &ComboSelection::currentIndexChanged, this, &DynamicPanelActionWidget::updateDynamicPanel);
    connect(m_panelCombo, &ComboSelection::currentIndexChanged, this, &DynamicPanelActionWidget::updateDynamicState);
    highlightElementsOf(m_panelCombo);
    connect(m_stateCombo, &ComboSelection::currentIndexChanged, this, &DynamicPanelActionWidget::onStateComboChanged);
}

// On a story page, layer and panel share the first row and the state spans both columns below
// them; otherwise panel and state stand side by side. It is called once, while the grid is still
// empty.
void DynamicPanelActionWidget::updateDynamicLayout(bool storyPage)
{
    if (storyPage) {
        m_grid->addWidget(m_layerCombo, 0, 0);
        m_grid->addWidget(m_panelCombo, 0, 1);
        m_grid->addWidget(m_stateCombo, 1, 0, 1, 2);
    } else {
        // The combo is a child of this widget even when it is not in the grid, so without hiding
        // it would appear on top of the other controls.
        m_layerCombo->hide();
        m_grid->addWidget(m_panelCombo, 0, 0);
        m_grid->addWidget(m_stateCombo, 0, 1);
    }
    setRepolishedProperty(m_stateCombo, "layer_visible", storyPage);
}

void DynamicPanelActionWidget::initLayerCombo()
{
    const Page* edited = page();
    if (!edited || !edited->isStoryPage())
        return;
    addEmptyItem(*m_layerCombo);
    for (const Layer* each : edited->layers())
        m_layerCombo->addItem(each->displayName(), each->id());
    const ztc::DynamicPanelAction* stored = panelAction(action());
    // Preselecting the layer that holds the stored panel lets the panel list filled next contain
    // that panel. If no layer holds it, nothing is selected here.
    if (const Layer* holder = stored ? edited->layerByElementId(stored->targetId) : nullptr)
        selectLastSilently(*m_layerCombo, holder->id());
}

void DynamicPanelActionWidget::updateDynamicPanel()
{
    m_panelCombo->clear();
    addEmptyItem(*m_panelCombo);
    const Page* edited = page();
    if (!edited)
        return;
    const auto addPanels = [this](const Layer* from) {
        for (const Element* element : from->elementManager()->allElements()) {
            if (element->isType("dynamicPanel"))
                m_panelCombo->addItem(element_util::getGroupChildElementName(*element), element->id());
        }
    };
    if (edited->isStoryPage()) {
        // With the empty item chosen no layer is found, and the panel list keeps just its own
        // empty item.
        if (const Layer* chosen = edited->layerById(currentId(*m_layerCombo)))
            addPanels(chosen);
    } else {
        for (const Layer* each : edited->layers())
            addPanels(each);
        // The panel that shows this page is not on the page's layers, so it is added separately,
        // after the others.
        if (const Element* owner = element_util::getDynamicPanelElementByStatePage(edited))
            m_panelCombo->addItem(element_util::getGroupChildElementName(*owner), owner->id());
    }
    // The states listed so far belong to the former panel, so they are rebuilt along with the
    // panel list.
    updateDynamicState();
}

const Element* DynamicPanelActionWidget::elementById(Id id) const
{
    const ElementManager* manager = id ? trigger_util::getElementManager(layer(), id) : nullptr;
    return manager ? manager->elementById(id, true) : nullptr;
}

// Null when nothing is chosen, when the id leads to no element, and when the element is not a
// dynamic panel; in each case no states are listed.
const DynamicPanelElement* DynamicPanelActionWidget::chosenPanel() const
{
    return dynamic_cast<const DynamicPanelElement*>(elementById(currentId(*m_panelCombo)));
}

void DynamicPanelActionWidget::updateDynamicState()
{
    m_stateCombo->clear();
    const DynamicPanelElement* panel = chosenPanel();
    if (!panel)
        return;
    // The blank item comes first so that choosing a panel does not choose a state as well. The
    // names are added as text without data, and that text is what gets stored.
    m_stateCombo->addItem(QString());
    for (int index = 0; index < panel->panelCount(); ++index)
        m_stateCombo->addItem(panel->panelName(index));
    emit changed();
}

void DynamicPanelActionWidget::updateAction()
{
    const ztc::DynamicPanelAction* stored = panelAction(action());
    if (!stored)
        return;
    const Page* edited = page();
    if (stored->targetId != 0 && edited && edited->isStoryPage()) {
        if (const Layer* holder = edited->layerByElementId(stored->targetId)) {
            // The panels are listed again only if the layer could be selected; the stored panel
            // must be in the list before it can be selected below.
            if (selectLastSilently(*m_layerCombo, holder->id()))
                updateDynamicPanel();
        }
    }
    // Shown as missing only if an id is stored, the list lacks it and no element has it. An
    // element that exists but is not offered is not reported as missing.
    if (!selectLastSilently(*m_panelCombo, stored->targetId) && stored->targetId != 0 && !elementById(stored->targetId))
        showMissing(*m_panelCombo, tr("missing dynamic panel"), stored->targetId);
    updateDynamicState();
    const QString state = QString::fromStdString(stored->state);
    for (int index = 0; index < m_stateCombo->count(); ++index) {
        // States are matched by their text, and the first match wins: with the items "", "A", "B"
        // and a stored "B", index 2 is selected. An empty stored state matches the blank item.
        if (m_stateCombo->itemText(index) == state) {
            selectSilently(*m_stateCombo, index);
            break;
        }
    }
}

// If the action holds panel 7 with "B" and the author picks panel 9, the state is blank and
// nothing is written; picking "A" then stores 9 and "A". A stored state that is gone likewise
// shows blank and stays in the action.
bool DynamicPanelActionWidget::writeChoice()
{
    ztc::DynamicPanelAction* stored = panelAction(action());
    const Id panel = currentId(*m_panelCombo);
    const QString state = m_stateCombo->currentText();
    if (!stored || panel == 0 || state.isEmpty())
        return false;
    stored->targetId = panel;
    stored->state = state.toStdString();
    return true;
}

void DynamicPanelActionWidget::setActionValue()
{
    writeChoice();
}

void DynamicPanelActionWidget::onStateComboChanged()
{
    // The result is not needed here: changed() is sent even when a blank state left the action as
    // it was.
    writeChoice();
    emit changed();
}
