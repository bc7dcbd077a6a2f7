/*
 * Edits a page's layers: adding, deleting, choosing, expanding and restacking them. The commands
 * hold layer ids and copies of layer models instead of layer pointers, since undo and redo can
 * replace the layer objects. Redo looks the page up, does its edit and marks the page modified;
 * undo reverses the edit and restores the flag. Stacking is undone by putting back recorded z
 * values, and the current layer by its remembered id.
 */
#include "editor/undo/pages/layer_list_commands.h"

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/undo/step_names.h"
#include "model/layer.h"

namespace undo_cmds {

namespace {

// Gives 0 when the page has no current layer.
Id currentLayerId(const Page& page)
{
    const Layer* current = page.selectionModel()->currentLayer();
    return current ? current->id() : 0;
}

void makeLayerCurrent(Page& page, Id layerId)
{
    page.selectionModel()->setCurrentLayer(page.layerById(layerId));
}

} // namespace

// Adding

AddLayerCommand::AddLayerCommand(Page& page, Id targetLayerId, QUndoCommand* parent)
    : PageUndoCommand(page, parent)
    , m_targetLayerId(targetLayerId)
    , m_previousLayerId(currentLayerId(page))
{
    setText(stepName("New Layer"));
}

AddLayerCommand::~AddLayerCommand() = default;

void AddLayerCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    // Taken before the layer exists, so the values cover just the layers that undo leaves behind.
    m_zBefore = target->layersZValues();
    // The first redo makes a new layer; later ones add a copy of it. The page gets a clone, and
    // the command keeps its own for the next redo.
    Layer* added = m_added ? target->addLayer(m_added->Clone(), false) : target->newLayer(m_targetLayerId);
    if (added) {
        if (m_added) {
            // The re-added layer and its neighbours get the z values they had after the first
            // redo.
            target->setLayersZValues(m_zAfter);
        } else {
            // This copy also tells undo, by its id, which layer to remove.
            m_added = added->model()->Clone();
            m_zAfter = target->layersZValues();
        }
        target->selectionModel()->setCurrentLayer(added);
    }
    target->setModified(true);
}

void AddLayerCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    // The selection moves away before the added layer is removed.
    makeLayerCurrent(*target, m_previousLayerId);
    if (m_added)
        target->remveLayersByIds({m_added->GetId()});
    // Comes after the removal, as these values were recorded without the added layer.
    target->setLayersZValues(m_zBefore);
    restorePageModified(*target);
}

// Removing

RemoveLayersCommand::RemoveLayersCommand(Page& page, const QList<Layer*>& layers, QUndoCommand* parent)
    : PageUndoCommand(page, parent)
    , m_previousLayerId(currentLayerId(page))
{
    setText(stepName("Delete Layers"));
    QList<const Page*> panelPages;
    std::set<std::string> resourceIds;
    for (const Layer* layer : layers) {
        if (!layer)
            continue;
        // The copies are made at construction, while the layers are still in the page; null
        // entries are skipped.
        m_layers.push_back(layer->model()->Clone());
        panelPages += layer->relatedPages();
        layer->model()->GetResourceList(resourceIds);
    }
    // Panel pages and resource ids of all the layers are collected together, so that undo can
    // bring back what the layers depend on before the layers themselves.
    m_dependencies = ContentDependencies(*page.courseware(), panelPages, std::move(resourceIds));
}

RemoveLayersCommand::~RemoveLayersCommand() = default;

void RemoveLayersCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    // Runs before the layers go.
    m_dependencies.refreshResources(*target->courseware());
    QList<Id> ids;
    for (const auto& layer : m_layers)
        ids.append(layer->GetId());
    target->remveLayersByIds(ids);
    target->setModified(true);
}

void RemoveLayersCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    // The list is not read again; it holds the restored panel pages until the function ends, by
    // which time the layers related to them are back in the page.
    const QList<SharedPage> panelPages = m_dependencies.restore(*target->courseware());
    for (const auto& layer : m_layers)
        target->addLayer(layer->Clone(), false);
    // Must follow the adding, because the layer that was current may be one of those just put back
    // and is looked up by id.
    makeLayerCurrent(*target, m_previousLayerId);
    restorePageModified(*target);
}

// The current layer

SetCurrentLayerCommand::SetCurrentLayerCommand(Page& page, Id layerId, QUndoCommand* parent)
    : SetCurrentLayerCommand(page, currentLayerId(page), layerId, parent)
{
    setText(stepName("Choose Layer"));
}

// Takes the layer to return to from the caller instead of reading the page's current one.
SetCurrentLayerCommand::SetCurrentLayerCommand(Page& page, Id previousLayerId, Id layerId, QUndoCommand* parent)
    : PageUndoCommand(page, parent)
    , m_previousLayerId(previousLayerId)
    , m_layerId(layerId)
{
    setText(stepName("Choose Layer"));
}

void SetCurrentLayerCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    makeLayerCurrent(*target, m_layerId);
    target->setModified(true);
}

void SetCurrentLayerCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    makeLayerCurrent(*target, m_previousLayerId);
    restorePageModified(*target);
}

// Expanded in the list

ChangeLayerExpandedCommand::ChangeLayerExpandedCommand(Page& page, Id layerId, bool expanded, QUndoCommand* parent)
    : PageUndoCommand(page, parent)
    , m_layerId(layerId)
    , m_expanded(expanded)
{
    setText(stepName("Expand or Collapse Layer"));
    // A missing layer leaves m_wasExpanded at its initial value, which has no effect as long as
    // setExpanded finds no layer either.
    if (const Layer* layer = page.layerById(layerId))
        m_wasExpanded = layer->isExpanded();
}

void ChangeLayerExpandedCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    setExpanded(m_expanded);
    target->setModified(true);
}

void ChangeLayerExpandedCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    setExpanded(m_wasExpanded);
    restorePageModified(*target);
}

// Callers have checked the page, which is used here without a test.
void ChangeLayerExpandedCommand::setExpanded(bool expanded)
{
    Layer* layer = page()->layerById(m_layerId);
    // A layer already in the wanted state is neither written nor announced.
    if (!layer || layer->isExpanded() == expanded)
        return;
    layer->model()->SetExpanded(expanded);
    // The state is written straight to the model, so the change is announced separately.
    layer->announceExpandedStateChanged(expanded);
}

// Stacking

RestackLayersCommand::RestackLayersCommand(Page& page, QUndoCommand* parent)
    : PageUndoCommand(page, parent)
    , m_zValues(page.layersZValues())
{}

// Serves both stacking commands: it puts back all the z values recorded at construction instead of
// working out a reverse move. The command must therefore be built before the layers are moved.
void RestackLayersCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    target->setLayersZValues(m_zValues);
    restorePageModified(*target);
}

MoveLayersCommand::MoveLayersCommand(Page& page, const QList<Layer*>& layers, int kind, QUndoCommand* parent)
    : RestackLayersCommand(page, parent)
    , m_kind(kind)
{
    setText(stepName("Move Layers"));
    for (const Layer* layer : layers) {
        // Ids outlast the layer objects, which undoing and redoing an addition or a deletion
        // replaces.
        if (layer)
            m_layerIds.append(layer->id());
    }
}

void MoveLayersCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    QList<Layer*> layers;
    // The listed order is kept, and ids that the page no longer knows are left out.
    for (const Id id : qAsConst(m_layerIds)) {
        if (Layer* layer = target->layerById(id))
            layers.append(layer);
    }
    switch (m_kind) {
    case Up:
        target->zMoveUp(layers);
        break;
    case Down:
        target->zMoveDown(layers);
        break;
    case ToTop:
        target->zMoveToTop(layers);
        break;
    case ToBottom:
        target->zMoveToBottom(layers);
        break;
    // An unknown kind moves nothing, though the page is still marked modified until undo.
    default:
        break;
    }
    target->setModified(true);
}

MoveToLayerCommand::MoveToLayerCommand(Page& page, Id layerId, Id targetLayerId, QUndoCommand* parent)
    : RestackLayersCommand(page, parent)
    , m_layerId(layerId)
    , m_targetLayerId(targetLayerId)
{
    setText(stepName("Move to Layer"));
}

void MoveToLayerCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    // Both layers are looked up at each redo, as either may have been made again since the last
    // one.
    target->zMoveTo(target->layerById(m_layerId), target->layerById(m_targetLayerId));
    target->setModified(true);
}

} // namespace undo_cmds
