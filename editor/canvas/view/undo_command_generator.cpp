/*
 * Turns one direct change of elements into a single undo step. begin() puts a command with the old
 * values into m_command, the elements are then changed, and finish() adds the new values and drops
 * the command if nothing differs. Steps given to addRule() wait in m_rules until finish() wraps
 * them and the command together. While a command is pending a further begin() is ignored, so the
 * values before the first one count.
 */
#include "editor/canvas/view/undo_command_generator.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/undo/done_steps_command.h"
#include "editor/undo/elements/change_element_polygon_command.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/step_names.h"
#include "editor/undo/undo_stack.h"

namespace {

// Gives one entry for each element, in the same order, so that both lists can be read side by
// side.
QList<ztc::Property*> propertiesOf(const QList<Element*>& elements, ztc::PropertyType type)
{
    QList<ztc::Property*> properties;
    for (Element* element : elements)
        properties.append(element->model()->GetPropertyByType(type));
    return properties;
}

// Only one element has its points edited: the first shape or line in the order of the unlocked
// selection.
Element* firstShapeOrLine(const Layer& layer)
{
    for (Element* element : layer.selectionModel()->unlockedSelectedElementsToEdit()) {
        if (element_util::isShapeType(element->type()) || element_util::isLineType(element->type()))
            return element;
    }
    return nullptr;
}

} // namespace

PageGraphicsView::UndoCommandGenerator::UndoCommandGenerator(PageGraphicsView& view)
    : m_view(view)
{}

PageGraphicsView::UndoCommandGenerator::~UndoCommandGenerator() = default;

void PageGraphicsView::UndoCommandGenerator::begin(const QList<Element*>& elements, ztc::PropertyType type)
{
    if (m_command || elements.isEmpty())
        return;
    // The first element's page stands for the whole list; without a page nothing is recorded.
    const Page* page = elements.first()->page();
    if (!page)
        return;
    m_command = std::make_unique<undo_cmds::ChangeElementsPropertiesCommand>(*page, elements,
                                                                             propertiesOf(elements, type), type);
}

// A kind outside both branches, or a selection with nothing that fits, leaves m_command empty, and
// end() then yields only what rules have added.
void PageGraphicsView::UndoCommandGenerator::begin(int kind)
{
    const Page* page = m_view.page();
    const Layer* layer = m_view.currentLayer();
    if (m_command || !page || !layer)
        return;
    if (kind == element_change::Points) {
        if (Element* element = firstShapeOrLine(*layer))
            m_command = std::make_unique<undo_cmds::ChangeElementPolygonCommand>(*page, QList<Element*>{element});
    } else if (kind >= element_change::X && kind <= element_change::Rect) {
        const QList<Element*> selected = layer->selectionModel()->unlockedSelectedElementsToEdit();
        if (!selected.isEmpty())
            begin(selected, ztc::PropertyType::Layout);
    }
}

void PageGraphicsView::UndoCommandGenerator::end(int kind)
{
    if (std::unique_ptr<QUndoCommand> command = finish(kind))
        undo_stack::yield(&m_view, &PageGraphicsView::undoCommandYielded, command.release());
}

void PageGraphicsView::UndoCommandGenerator::addRule(std::unique_ptr<QUndoCommand> rule)
{
    if (rule)
        m_rules.push_back(std::move(rule));
}

// Rules make a step even when the change itself comes to nothing. With two rules and an unchanged
// layout the step holds two commands and is named after the kind; with a changed layout it holds
// three and takes the command's own text.
std::unique_ptr<QUndoCommand> PageGraphicsView::UndoCommandGenerator::finish(int kind)
{
    std::unique_ptr<QUndoCommand> command = finishChange(kind);
    if (m_rules.empty())
        return command;
    // The rules ran first, so undo takes them back last. The step is the change that brought them.
    const QString name = command ? command->text() : undo_cmds::propertyStepName(kind);
    std::vector<std::unique_ptr<QUndoCommand>> steps = std::move(m_rules);
    // The content of a moved-from vector is unspecified, so clear() keeps old rules out of the
    // next step.
    m_rules.clear();
    if (command)
        steps.push_back(std::move(command));
    return std::make_unique<undo_cmds::DoneStepsCommand>(name, std::move(steps));
}

std::unique_ptr<QUndoCommand> PageGraphicsView::UndoCommandGenerator::finishChange(int kind)
{
    if (!m_command || !m_view.page() || !m_view.currentLayer())
        return nullptr;
    // Taken out before the checks, so that a change dropped below is no longer pending either and
    // the next begin() can record.
    std::unique_ptr<QUndoCommand> command = std::move(m_command);
    // A drag that ends where it began is no step, and leaves the page and its flags as they were.
    if (auto* properties = dynamic_cast<undo_cmds::ChangeElementsPropertiesCommand*>(command.get())) {
        // Exactly the elements recorded by begin(), so that redo gives each its own new value.
        properties->setChange(propertiesOf(properties->elements(), properties->propertyType()), kind);
        if (properties->changesNothing()) {
            properties->restoreModifiedFlags();
            return nullptr;
        }
        if (Page* page = properties->page())
            page->setModified(true);
    } else if (auto* polygon = dynamic_cast<undo_cmds::ChangeElementPolygonCommand*>(command.get())) {
        if (firstShapeOrLine(*m_view.currentLayer()))
            polygon->recordCurrent();
        if (polygon->changesNothing()) {
            polygon->restoreModifiedFlags();
            return nullptr;
        }
    }
    return command;
}
