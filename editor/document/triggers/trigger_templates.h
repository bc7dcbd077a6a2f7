#pragma once

#include <memory>

namespace ztc {
struct DragDropExercise;
class Trigger;
} // namespace ztc

/// The feedback triggers that a drag-and-drop exercise starts from: the event and the cases with their guards are
/// fixed, so that the author only adds actions. Each call makes a new trigger with a fresh id. Case names are the
/// translations of the context "Trigger", stored as they read.
namespace trigger_util {

/// Fires when the question is submitted; "CorrectAnswer" and "ErrorAnswer" compare the question's result with true
/// and false. The question id is the condition's source and the result operand's extra.
std::unique_ptr<ztc::Trigger> createQuestionSubmitTrigger(const ztc::DragDropExercise& exercise, int questionId);
/// Fires when the exercise is submitted; "CorrectCase" and "ErrorCase" compare the exercise's result.
std::unique_ptr<ztc::Trigger> createExerciseSubmitTrigger(const ztc::DragDropExercise& exercise);
/// One unguarded case "ResetCase".
std::unique_ptr<ztc::Trigger> createExerciseResetTrigger(const ztc::DragDropExercise& exercise);
/// One unguarded case "RedoCase".
std::unique_ptr<ztc::Trigger> createExerciseRedoTrigger(const ztc::DragDropExercise& exercise);

} // namespace trigger_util
