#pragma once

#include "editor/undo/effects/effect_undo_command.h"

#include <QList>
#include <QtGlobal>

class Effect;
class EffectGroup;

namespace undo_cmds {

/// Moves effects into one group, appended in the order of their old groups and places, or, without a target, each
/// into a new group of its own at the end. Undo puts each back at its old place in its old group.
class MoveEffectsCommand : public EffectUndoCommand
{
public:
    MoveEffectsCommand(Page* page, const QList<Effect*>& effects, EffectGroup* target, QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    struct Move
    {
        Id effectId;
        int index;
        qint64 absoluteTime;
        int groupId;
        int groupIndex;
        int newGroupId; ///< 0 until the first redo has made the new group.
    };

    QList<Move> m_moves;
    int m_targetGroupId;
};

} // namespace undo_cmds
