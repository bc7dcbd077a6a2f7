/*
 * Measures the placed inputs against the model's questions. Completeness only counts inputs, while
 * correctness compares their ids, so a question can be complete and wrong. Callers fill the hash
 * through the mutable inputs(); the checks here read it with value(), which yields an empty list
 * for an unknown target and adds no entry. Target id 0 stands for no target.
 */
#include "player/interaction/drag_drop/drag_drop_exercise.h"

#include <algorithm>

namespace ztcp {

DragDropExercise::DragDropExercise(Layer* layer, const ztc::DragDropExercise& model)
    : m_layer(layer)
    , m_model(&model)
{}

void DragDropExercise::discard()
{
    m_inputs.clear();
    m_submitted = false;
}

bool DragDropExercise::isQuestionCompleted(int index) const
{
    const Question* question = questionAt(index);
    return question && isQuestionCompleted(*question);
}

bool DragDropExercise::isQuestionCompleted(const Question& question) const
{
    // Only the length of the first answer counts: with the answers {3, 4} and {5}, two inputs
    // complete the question and one does not.
    return !question.correctInputs.empty()
           && m_inputs.value(question.inputTarget).size() == static_cast<int>(question.correctInputs.front().size());
}

bool DragDropExercise::isQuestionCorrect(int index) const
{
    const Question* question = questionAt(index);
    return question && isQuestionCorrect(*question, m_inputs.value(question->inputTarget));
}

bool DragDropExercise::isQuestionCorrect(const Question& question, const QList<Input>& inputs)
{
    const auto matches = [&](const std::vector<int>& answer) {
        // Must come first: std::equal below walks the answer as far as the inputs reach, and would
        // run past the end of a shorter one.
        if (static_cast<int>(answer.size()) != inputs.size())
            return false;
        if (question.inputSorted) {
            return std::equal(inputs.begin(), inputs.end(), answer.begin(),
                              [](const Input& input, int id) { return input.id == id; });
        }
        // Order is free here: for the answer {3, 4}, inputs placed as 4, 3 match, which the sorted
        // comparison above would refuse.
        return std::all_of(inputs.begin(), inputs.end(), [&](const Input& input) {
            return std::find(answer.begin(), answer.end(), input.id) != answer.end();
        });
    };
    return std::any_of(question.correctInputs.begin(), question.correctInputs.end(), matches);
}

bool DragDropExercise::isQuestionAnswerable(const Question& question)
{
    return question.inputTarget != 0 && !question.correctInputs.empty();
}

bool DragDropExercise::isCompleted() const
{
    return std::all_of(m_model->questions.begin(), m_model->questions.end(), [this](const Question& question) {
        return !isQuestionAnswerable(question) || isQuestionCompleted(question);
    });
}

bool DragDropExercise::isCorrect() const
{
    return std::all_of(m_model->questions.begin(), m_model->questions.end(), [this](const Question& question) {
        const QList<Input> inputs = m_inputs.value(question.inputTarget);
        // A target that takes no answer is right only while nothing lies on it, as its inputs show "error".
        return isQuestionAnswerable(question) ? isQuestionCorrect(question, inputs) : inputs.isEmpty();
    });
}

QList<int> DragDropExercise::allInputTargets() const
{
    QList<int> targets;
    for (const Question& question : m_model->questions)
        targets.append(question.inputTarget);
    return targets;
}

int DragDropExercise::inputTarget(int inputId) const
{
    // The hash is keyed by target, so the lists are searched until one holds the input. This
    // relies on an input lying on one target at a time; with two, the hash order would decide.
    for (auto it = m_inputs.begin(); it != m_inputs.end(); ++it) {
        if (isInput(inputId, it.value()))
            return it.key();
    }
    return 0;
}

bool DragDropExercise::isInput(int inputId, const QList<Input>& inputs)
{
    return std::any_of(inputs.begin(), inputs.end(), [inputId](const Input& input) { return input.id == inputId; });
}

DragDropExercise::Input DragDropExercise::input(int targetId, int inputId) const
{
    // The local copy keeps both iterators on the same list, and the record is copied out before
    // that list goes.
    const QList<Input> placed = m_inputs.value(targetId);
    const auto found =
        std::find_if(placed.begin(), placed.end(), [inputId](const Input& input) { return input.id == inputId; });
    return found != placed.end() ? *found : Input();
}

const DragDropExercise::Question* DragDropExercise::questionAt(int index) const
{
    const auto& questions = m_model->questions;
    return index >= 0 && index < static_cast<int>(questions.size()) ? &questions[index] : nullptr;
}

} // namespace ztcp
