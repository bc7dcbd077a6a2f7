/*
 * Adds one element of a given type to a layer as an undoable step, with extra work for two types:
 * a dynamic panel gets a first panel page, and a widget turns on the page's prohibit-skip setting.
 * The first redo records the ids, the position and the panel page, and later redos build the same
 * element from them. Undo puts the page setting back, removes the element and restores the page's
 * modified flag.
 */
#include "editor/undo/layers/add_element_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/undo/step_names.h"

#include <QCoreApplication>

namespace undo_cmds {

namespace {

constexpr char kDynamicPanelType[] = "dynamicPanel";
constexpr char kWidgetType[] = "widget";

} // namespace

AddElementCommand::AddElementCommand(Layer& layer, const QString& type, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_type(type)
    , m_position(Constants::kInvalidElementPos)
{
    setText(stepName("Insert"));
}

void AddElementCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    Page& page = *layer->page();
    // Id 0 and kInvalidElementPos go in on the first redo, the recorded id and position on later
    // ones.
    if (Element* element = layer->elementManager()->addElement(m_type, m_elementId, m_position)) {
        if (element->isType(kDynamicPanelType))
            addFirstPanel(*element);
        if (element->isType(kWidgetType)) {
            // Has to be read before the next line overwrites it, as undo writes this value back.
            // It is read again on each redo, so it follows the page as it is then.
            m_savedProhibitSkip = page.model()->IsProhibitSkipPage();
            page.setProhibitSkipPage(true);
        }
        m_elementId = element->id();
        m_position = element->pos();
        if (selectOnRedo())
            layer->selectionModel()->selectElement(element, true);
    }
    // Counts again after the element is in place; undo does the same after removing it.
    recountEffects(page);
    page.setModified(true);
}

// Gives a dynamic panel without panels its first one. The first time a new page is made, and its
// id, name and XML are recorded; after that the page is rebuilt from them.
void AddElementCommand::addFirstPanel(Element& element)
{
    auto* panel = dynamic_cast<DynamicPanelElement*>(&element);
    if (!panel || panel->panelCount() > 0)
        return;
    if (m_panelPageId == 0) {
        m_panelName = panel->getUniqueName(QCoreApplication::translate("undo_cmds::AddElementCommand", "State"));
        // On failure m_panelPageId stays 0, so the next redo tries again to make a new page.
        if (!panel->addPanel(m_panelName, 0))
            return;
        const Page* made = panel->panelPage(0);
        m_panelPageId = made->id();
        m_panelPageXml = page_util::toXml(*made);
        return;
    }
    // The page comes back from what the first redo made, so that its layer keeps its id; it is held until the panel
    // holds it.
    const SharedPage held = page()->courseware()->pageManager()->newPage(m_panelPageId, false, m_panelPageXml);
    panel->addPanel(m_panelName, m_panelPageId);
}

void AddElementCommand::undo()
{
    Layer* layer = this->layer();
    Element* element = layer ? layer->elementManager()->elementById(m_elementId, true) : nullptr;
    if (!element)
        return;
    Page& page = *layer->page();
    // The type has to be asked before the removal below, while the element is still there.
    if (element->isType(kWidgetType))
        page.setProhibitSkipPage(m_savedProhibitSkip);
    layer->elementManager()->removeElement(m_elementId);
    recountEffects(page);
    restorePageModified(page);
}

} // namespace undo_cmds
