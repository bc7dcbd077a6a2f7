/*
 * Keeps the page by id and looks it up for each step, so a command never holds on to a page object
 * between steps. The modified flag is read in the constructor, before redo() can set it, and
 * undo() hands it back.
 */
#include "editor/undo/effects/effect_undo_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "model/effects/effect_list.h"

namespace undo_cmds {

EffectUndoCommand::EffectUndoCommand(Page* page, QUndoCommand* parent)
    : UndoCommand(*page->courseware(), parent)
    , m_pageId(page->id())
    , m_pageFlag(recordFlag(page->isModified()))
{}

Page* EffectUndoCommand::page() const
{
    Courseware* document = courseware();
    // Derived steps take null as the sign to do nothing.
    return document ? document->pageById(m_pageId) : nullptr;
}

Element* EffectUndoCommand::element(Page& page, Id id)
{
    return page.elementById(id);
}

ztc::Effect* EffectUndoCommand::modelEffect(const Element& element, Id effectId)
{
    return element.model()->GetEffects().GetById(effectId);
}

EffectManager& EffectUndoCommand::effectManager(Page& page)
{
    return *page.effectManager();
}

void EffectUndoCommand::restorePageModified(Page& page) const
{
    restoreModified(page, m_pageFlag);
}

} // namespace undo_cmds
