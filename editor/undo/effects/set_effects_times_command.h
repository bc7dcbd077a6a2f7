#pragma once

#include "editor/undo/effects/effect_undo_command.h"

#include <QList>
#include <QPair>
#include <QtGlobal>

class EffectGroup;

namespace undo_cmds {

/// Sets the start times of effect groups, in milliseconds on the page's time line; -1 leaves a group untimed. Both
/// ways the groups are sorted by time afterwards.
class SetEffectsTimesCommand : public EffectUndoCommand
{
public:
    /// Group i takes time i; the longer list's surplus is ignored.
    SetEffectsTimesCommand(Page* page, const QList<EffectGroup*>& groups, const QList<qint64>& times,
                           QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    using Times = QList<QPair<int, qint64>>; // Group id and time.

    static void apply(Page& page, const Times& times);

    Times m_oldTimes;
    Times m_newTimes;
};

} // namespace undo_cmds
