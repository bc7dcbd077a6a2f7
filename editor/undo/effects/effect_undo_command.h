#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/id.h"
#include "editor/undo/effect_uses.h"
#include "editor/undo/undo_command.h"

class Element;
class EffectManager;
class Page;

namespace ztc {
class Effect;
}

namespace undo_cmds {

/// The base of the commands on a page's effects. It records the page by id with its modified flag; elements,
/// effects and groups are found again on every step, and what is gone is skipped. Every step acts, the push too.
class EffectUndoCommand : public UndoCommand
{
public:
    explicit EffectUndoCommand(Page* page, QUndoCommand* parent = nullptr);

    /// Null once the courseware or the page is gone.
    Page* page() const;

protected:
    /// An element of the page, a member of a group too.
    static Element* element(Page& page, Id id);
    /// The element's model effect of that id, or null.
    static ztc::Effect* modelEffect(const Element& element, Id effectId);
    static EffectManager& effectManager(Page& page);
    /// The flag recorded at construction, or modified after a manual save since.
    void restorePageModified(Page& page) const;

    /// For the steps that change the page's groups or their times: kept at the start of redo, counted at its end, and
    /// put back at the end of undo.
    EffectUses m_uses;

private:
    Id m_pageId;
    RecordedFlag m_pageFlag;
};

} // namespace undo_cmds
