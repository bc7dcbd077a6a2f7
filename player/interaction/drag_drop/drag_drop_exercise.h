#pragma once

#include "model/elements/drag_drop_exercise.h"

#include <QHash>
#include <QList>
#include <QPointF>

namespace ztcp {

class Layer;

/// How far a learner has come with a layer's drag-and-drop exercise: which inputs lie on which target, and whether
/// that answer was submitted. Inputs and targets are named by their element ids.
class DragDropExercise
{
public:
    using Question = ztc::DragDropExercise::Question;

    struct Input
    {
        int id = 0;
        QPointF origin; ///< Its designed position.
    };
    /// By target, in the order of placement.
    using Inputs = QHash<int, QList<Input>>;

    /// The model must outlive the exercise.
    DragDropExercise(Layer* layer, const ztc::DragDropExercise& model);

    Layer* layer() const { return m_layer; }
    const ztc::DragDropExercise* value() const { return m_model; }
    int id() const { return m_model->id; }
    bool hasQuestions() const { return !m_model->questions.empty(); }

    const Inputs& inputs() const { return m_inputs; }
    Inputs& inputs() { return m_inputs; }
    bool isSubmitted() const { return m_submitted; }
    void setSubmitted(bool submitted) { m_submitted = submitted; }

    /// Both forget the placed inputs and the submission.
    void discard();
    void restore() { discard(); }

    /// Whether the target holds as many inputs as the first correct answer has. False out of range.
    bool isQuestionCompleted(int index) const;
    bool isQuestionCompleted(const Question& question) const;
    bool isQuestionCorrect(int index) const;
    static bool isQuestionCorrect(const Question& question, const QList<Input>& inputs);
    /// Whether a learner can answer it: it has a target and an answer. Nothing completes a question that the author
    /// left without either, so the exercise is completed without it.
    static bool isQuestionAnswerable(const Question& question);
    /// Over the answerable questions; true without any, when there is nothing to drop.
    bool isCompleted() const;
    /// Over every question, where a target that takes no answer is right only while nothing lies on it; true without
    /// questions.
    bool isCorrect() const;

    QList<int> allInputTargets() const;
    /// The target on which the input lies, or 0.
    int inputTarget(int inputId) const;
    static bool isInput(int inputId, const QList<Input>& inputs);
    /// A record of zeros when the input does not lie on that target.
    Input input(int targetId, int inputId) const;

private:
    const Question* questionAt(int index) const;

    Layer* m_layer;
    const ztc::DragDropExercise* m_model;
    Inputs m_inputs;
    bool m_submitted = false;
};

} // namespace ztcp
