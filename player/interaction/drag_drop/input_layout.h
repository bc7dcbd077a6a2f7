#pragma once

#include "model/elements/drag_drop_exercise.h"

#include <QRectF>
#include <QVector>

namespace ztcp {

/// Where the top-left corners of inputs of these sizes go on the question's target. They may run past its edges.
QVector<QPointF> arrangeInputs(const ztc::DragDropExercise::Question& question, const QRectF& target,
                               const QVector<QSizeF>& sizes);

} // namespace ztcp
