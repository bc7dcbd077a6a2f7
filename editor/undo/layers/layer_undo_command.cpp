/*
 * Gives commands that work on one layer a way to reach it again. The page and layer are held as
 * ids and looked up from the courseware on each call, so a command can outlive the objects it was
 * made with. Callers have to check for null.
 */
#include "editor/undo/layers/layer_undo_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"

namespace undo_cmds {

LayerUndoCommand::LayerUndoCommand(Layer& layer, QUndoCommand* parent)
    : LayerUndoCommand(layer, ResolveConflictMethod::NoConflict, parent)
{}

LayerUndoCommand::LayerUndoCommand(Layer& layer, ResolveConflictMethod method, QUndoCommand* parent)
    : UndoCommand(*layer.courseware(), method, parent)
    , m_pageId(layer.page()->id())
    , m_layerId(layer.id())
    , m_pageFlag(recordFlag(layer.page()->isModified()))
{}

Page* LayerUndoCommand::page() const
{
    Courseware* document = courseware();
    return document ? document->pageById(m_pageId) : nullptr;
}

Layer* LayerUndoCommand::layer() const
{
    Page* page = this->page();
    return page ? page->layerById(m_layerId) : nullptr;
}

void LayerUndoCommand::restorePageModified(Page& page) const
{
    restoreModified(page, m_pageFlag);
}

void LayerUndoCommand::recountEffects(Page& page) const
{
    EffectManager* effects = page.effectManager();
    // Does nothing unless the command asks for a recount and the page has an effect manager.
    if (m_recountsEffects && effects)
        effects->updateEffectsUsedTimesAndPurposes();
}

} // namespace undo_cmds
