#pragma once

#include "editor/document/courseware/courseware.h" // courseware() needs the whole class
#include "editor/document/id.h"
#include "editor/undo/content_dependencies.h"
#include "editor/undo/undo_command.h"
#include "model/resource_id_set.h"

#include <QList>

class Page;

namespace ztc {
class Trigger;
class TriggerCase;
struct TriggerAction;
} // namespace ztc

namespace undo_cmds {

/// The base of the edits of a page's triggers, which go through the page's trigger manager. The page is found again
/// by id on every step; when it is gone the step does nothing.
class TriggerUndoCommand : public UndoCommand
{
public:
    explicit TriggerUndoCommand(Page& page, QUndoCommand* parent = nullptr);
    TriggerUndoCommand(Page& page, ResolveConflictMethod method, QUndoCommand* parent = nullptr);

    Id pageId() const { return m_pageId; }
    /// Null when the courseware or the page is gone.
    Page* page() const;

protected:
    /// The indexes sorted, each once.
    static QList<int> ascending(QList<int> indexes);
    /// Whether what the command records plays an effect, so that each step recounts the page's effects.
    bool hasEffectAction() const { return m_hasEffectAction; }
    void noteEffectActions(const ztc::Trigger& trigger);
    void noteEffectActions(const ztc::TriggerCase& triggerCase);
    void noteEffectActions(const ztc::TriggerAction& action);

    /// What every step ends with: the effect recount where it is needed, and the page marked modified.
    void finishRedo(Page& page) const;
    /// The same, but the page's flag as it was when the command was made, unless a manual save came since.
    void finishUndo(Page& page) const;
    void recountEffects(Page& page) const;

    /// Keeps the records of the resources that the recorded triggers, cases or actions play, as the courseware has
    /// them now.
    void keepResources(const ztc::Trigger& trigger);
    void keepResources(const ztc::TriggerCase& triggerCase);
    void keepResources(const ztc::TriggerAction& action);
    /// Before recorded content comes back: adds the kept records that a save dropped since.
    void restoreResources() const;
    /// Before content goes: takes the kept records again as they are now, so that they come back as last used.
    void refreshResources();

private:
    void keepResourceIds(const ztc::ResourceIdSet& ids);

    Id m_pageId;
    RecordedFlag m_pageFlag;
    bool m_hasEffectAction = false;
    ztc::ResourceIdSet m_resourceIds;
    ContentDependencies m_resources;
};

} // namespace undo_cmds
