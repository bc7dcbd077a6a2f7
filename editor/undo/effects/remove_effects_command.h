#pragma once

#include "editor/undo/effects/effect_undo_command.h"
#include "editor/undo/kept_resources.h"

#include <QList>

#include <memory>
#include <vector>

class Effect;

namespace undo_cmds {

/// Removes effects from their elements. Undo puts each back into its group at its place, remaking a group that went
/// with its last effect under its old id.
class RemoveEffectsCommand : public EffectUndoCommand
{
public:
    RemoveEffectsCommand(Page* page, const QList<Effect*>& effects, QUndoCommand* parent = nullptr);
    ~RemoveEffectsCommand() override;

    void undo() override;
    void redo() override;

private:
    struct Removal
    {
        Id elementId;
        std::unique_ptr<ztc::Effect> effect;
    };

    std::vector<Removal> m_removals;
    KeptResources m_resources;
};

} // namespace undo_cmds
