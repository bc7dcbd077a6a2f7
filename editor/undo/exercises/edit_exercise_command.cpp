#include "editor/undo/exercises/edit_exercise_command.h"

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

EditExerciseCommand::EditExerciseCommand(Layer& layer, const ztc::DragDropExercise& exercise, bool keepPageFlags,
                                         QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_old(layer.exercise())
    , m_new(exercise)
    , m_keepPageFlags(keepPageFlags)
{
    setText(stepName("Edit Exercise"));
    if (!keepPageFlags) {
        const ztc::Page& page = *layer.page()->model();
        m_savedProhibitSkip = page.IsProhibitSkipPage();
        m_savedRecordLeavingState = page.IsRecordLeavingStateEnabled();
    }
}

void EditExerciseCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    const bool asked = !m_new.questions.empty();
    apply(*layer, m_new, asked, asked);
    // The layer gives an exercise without a proper id one; later redos bring back that very exercise.
    if (!m_newStored) {
        m_new = layer->exercise();
        m_newStored = true;
    }
}

void EditExerciseCommand::undo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    apply(*layer, m_old, m_savedProhibitSkip, m_savedRecordLeavingState);
}

void EditExerciseCommand::apply(Layer& layer, const ztc::DragDropExercise& exercise, bool prohibitSkip,
                                bool recordLeavingState)
{
    Page& page = *layer.page();
    layer.setExercise(exercise);
    layer.announceUpdateDragDropExerciseTip(layer.containsExercise() ? Layer::kHasExercise : Layer::kHasNoExercise);
    if (!m_keepPageFlags) {
        page.setProhibitSkipPage(prohibitSkip);
        page.setRecordLeavingStateEnabled(recordLeavingState);
    }
    recountEffects(page);
    // Also after undo: the page stays marked modified.
    page.setModified(true);
}

} // namespace undo_cmds
