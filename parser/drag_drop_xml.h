#pragma once

#include "model/elements/drag_drop_exercise.h"

class TiXmlElement;

namespace ztcparser {

/// Appends "dragDropExercise", unless the exercise has no questions. Both dialects have the same form.
void WriteDragDropExercise(const ztc::DragDropExercise& exercise, TiXmlElement& layer);

/// Reads that child, if the layer has one. Questions and triggers are added to those of the exercise.
void ReadDragDropExercise(const TiXmlElement& layer, ztc::DragDropExercise& exercise);

} // namespace ztcparser
