#pragma once

#include "editor/undo/effects/effect_undo_command.h"
#include "editor/undo/kept_resources.h"

#include <QList>

#include <memory>
#include <vector>

class Element;

namespace undo_cmds {

/// Adds new effects to elements: effect i to element i. The first redo files each in a new group, and later redos
/// in a group of the same id again.
class AddEffectsCommand : public EffectUndoCommand
{
public:
    /// Takes the effects. Lists of different lengths make a command that takes nothing and does nothing.
    AddEffectsCommand(Page* page, const QList<Element*>& elements, const QList<ztc::Effect*>& effects,
                      QUndoCommand* parent = nullptr);
    ~AddEffectsCommand() override;

    void undo() override;
    void redo() override;

private:
    QList<Id> m_elementIds;
    std::vector<std::unique_ptr<ztc::Effect>> m_effects;
    KeptResources m_resources;
};

} // namespace undo_cmds
