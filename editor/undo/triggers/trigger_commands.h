#pragma once

#include "editor/undo/triggers/trigger_undo_command.h"
#include "model/object.h"

#include <QList>

#include <memory>
#include <utility>
#include <vector>

class TriggerMimeData;

namespace undo_cmds {

/// Appends triggers to a page, a layer or an element, which the triggers then watch. The variables that pasted
/// triggers carry join the courseware when the command is made; undo takes out those that were added, and leaves the
/// page modified.
class AddTriggersCommand : public TriggerUndoCommand
{
public:
    AddTriggersCommand(Page& page, const ztc::Object& object, const TriggerMimeData& data, ResolveConflictMethod method,
                       QUndoCommand* parent = nullptr);
    /// Copies of triggers made in the editor, which bring no variables.
    AddTriggersCommand(Page& page, const ztc::Object& object, const QList<ztc::Trigger*>& triggers,
                       ResolveConflictMethod method = ResolveConflictMethod::NoConflict,
                       QUndoCommand* parent = nullptr);
    ~AddTriggersCommand() override;

    /// Records copies of the triggers, to be appended after those recorded so far.
    void addTriggers(const QList<ztc::Trigger*>& triggers);

    void redo() override;
    void undo() override;

private:
    ztc::ObjectType m_objectType;
    Id m_objectId;
    std::vector<std::unique_ptr<ztc::Trigger>> m_triggers;
};

/// Removes the triggers at the indexes that the object has.
class RemoveTriggersCommand : public TriggerUndoCommand
{
public:
    RemoveTriggersCommand(Page& page, const ztc::Object& object, const QList<int>& indexes,
                          QUndoCommand* parent = nullptr);
    ~RemoveTriggersCommand() override;

    void redo() override;
    void undo() override;

private:
    ztc::ObjectType m_objectType;
    Id m_objectId;
    std::vector<std::pair<int, std::unique_ptr<ztc::Trigger>>> m_triggers; ///< By ascending index.
};

/// Replaces a trigger by its edited version. When the edit makes it watch another object, the trigger moves to that
/// object's triggers; otherwise it is rewritten in place and the trigger manager announces the change.
class ChangeTriggerCommand : public TriggerUndoCommand
{
public:
    ChangeTriggerCommand(Page& page, const ztc::Object& object, const ztc::Trigger& oldTrigger,
                         const ztc::Trigger& newTrigger, QUndoCommand* parent = nullptr);
    ~ChangeTriggerCommand() override;

    void redo() override;
    void undo() override;

private:
    /// Turns the page's trigger `from` into `to`; `redo` tells the edit from its undo.
    void change(Page& page, const ztc::Trigger& from, const ztc::Trigger& to, bool redo);
    void changeInPlace(Page& page, const ztc::Trigger& from, const ztc::Trigger& to, bool redo) const;

    ztc::ObjectType m_objectType;
    Id m_objectId;
    std::unique_ptr<ztc::Trigger> m_oldTrigger;
    std::unique_ptr<ztc::Trigger> m_newTrigger;
};

} // namespace undo_cmds
