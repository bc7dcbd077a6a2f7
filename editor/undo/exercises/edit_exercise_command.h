#pragma once

#include "editor/undo/layers/layer_undo_command.h"
#include "model/elements/drag_drop_exercise.h"

namespace undo_cmds {

/// Replaces a layer's drag-and-drop exercise. Added (`keepPageFlags` false), it also decides whether the page may be
/// skipped and records the leaving state; edited or dismissed, the page's flags stay. Undo leaves the page modified.
class EditExerciseCommand : public LayerUndoCommand
{
public:
    EditExerciseCommand(Layer& layer, const ztc::DragDropExercise& exercise, bool keepPageFlags,
                        QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

private:
    void apply(Layer& layer, const ztc::DragDropExercise& exercise, bool prohibitSkip, bool recordLeavingState);

    ztc::DragDropExercise m_old;
    ztc::DragDropExercise m_new;
    bool m_keepPageFlags;
    bool m_savedProhibitSkip = false;
    bool m_savedRecordLeavingState = false;
    bool m_newStored = false; // Whether m_new is the exercise as the layer stored it, with its id.
};

} // namespace undo_cmds
