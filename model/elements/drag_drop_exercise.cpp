#include "model/elements/drag_drop_exercise.h"

#include "model/id_counter.h"
#include "model/sequence.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace ztc {

namespace {

/// Whether anything was erased.
template <class T, class Predicate>
bool EraseIf(std::vector<T>& items, Predicate matches)
{
    const auto end = std::remove_if(items.begin(), items.end(), matches);
    const bool found = end != items.end();
    items.erase(end, items.end());
    return found;
}

std::unordered_set<int> QuestionIds(const DragDropExercise& exercise)
{
    std::unordered_set<int> ids;
    for (const DragDropExercise::Question& question : exercise.questions)
        ids.insert(question.id);
    return ids;
}

/// `ids` are those that the exercise's questions have, and get the new one.
DragDropExercise::Question& Append(DragDropExercise& exercise, DragDropExercise::Question question,
                                   std::unordered_set<int>& ids)
{
    while (question.id == 0 || ids.count(question.id) != 0)
        question.id = DragDropExercise::GenUniqueId();
    ids.insert(question.id);
    question.inputSorted = exercise.inputSorted;
    question.inputAlignment = exercise.inputAlignment;
    question.triggers.SetOwnerId(question.id);
    return exercise.questions.emplace_back(std::move(question));
}

} // namespace

int DragDropExercise::GenUniqueId()
{
    static IdCounter counter;
    return counter.Next();
}

DragDropExercise::Question* DragDropExercise::AddQuestion(Question question)
{
    std::unordered_set<int> ids = QuestionIds(*this);
    return &Append(*this, std::move(question), ids);
}

void DragDropExercise::AddQuestions(std::vector<Question> added)
{
    std::unordered_set<int> ids = QuestionIds(*this);
    questions.reserve(questions.size() + added.size());
    for (Question& question : added)
        Append(*this, std::move(question), ids);
}

void DragDropExercise::RemoveQuestionAt(int index)
{
    if (sequence::HasIndex(questions, index))
        questions.erase(questions.begin() + index);
}

int DragDropExercise::GetQuestionIndex(int targetElementId) const
{
    return sequence::FindIndex(questions,
                               [=](const Question& question) { return question.inputTarget == targetElementId; });
}

int DragDropExercise::GetQuestionIndexById(int questionId) const
{
    return sequence::FindIndex(questions, [=](const Question& question) { return question.id == questionId; });
}

bool DragDropExercise::IsValidInput(int targetElementId, int inputElementId) const
{
    for (const Question& question : questions) {
        if (question.inputTarget != targetElementId)
            continue;
        for (const std::vector<int>& answer : question.correctInputs) {
            if (std::find(answer.begin(), answer.end(), inputElementId) != answer.end())
                return true;
        }
    }
    return false;
}

void DragDropExercise::SetInputSorted(bool sorted)
{
    inputSorted = sorted;
    for (Question& question : questions)
        question.inputSorted = sorted;
}

void DragDropExercise::SetInputAlignment(InputAlignment alignment)
{
    inputAlignment = alignment;
    for (Question& question : questions)
        question.inputAlignment = alignment;
}

void DragDropExercise::ApplyTriggerToQuestions(bool uniform)
{
    for (int index = 1; sequence::HasIndex(questions, index); ++index) {
        if (uniform) {
            ApplyTriggerToQuestion(index);
        } else {
            questions[index].triggers.Clear();
            questions[index].onSubmit = 0;
        }
    }
}

void DragDropExercise::ApplyTriggerToQuestion(int index)
{
    if (index == 0 || !sequence::HasIndex(questions, index))
        return;
    const Question& first = questions.front();
    const Trigger* feedback = first.triggers.GetById(first.onSubmit);
    if (!feedback)
        return;

    Trigger copy(*feedback);
    copy.SetId(feedback->GetId() + index);
    Question& question = questions[index];
    question.triggers.Clear();
    question.triggers.Add(copy);
    question.onSubmit = copy.GetId();
}

bool DragDropExercise::RemoveElement(int elementId)
{
    bool changed = false;
    for (int* button : {&submitButton, &resetButton, &redoButton}) {
        if (*button == elementId) {
            *button = 0;
            changed = true;
        }
    }
    changed |= EraseIf(questions, [=](const Question& question) { return question.inputTarget == elementId; });
    for (Question& question : questions) {
        for (std::vector<int>& answer : question.correctInputs)
            changed |= EraseIf(answer, [=](int input) { return input == elementId; });
    }
    return changed;
}

bool DragDropExercise::IsResourceUsed(const std::string& resId) const
{
    const auto usesResource = [&resId](const Question& question) { return question.triggers.IsResourceUsed(resId); };
    return triggers.IsResourceUsed(resId) || std::any_of(questions.begin(), questions.end(), usesResource);
}

void DragDropExercise::GetResourceList(ResourceIdSet& ids) const
{
    triggers.GetResourceList(ids);
    for (const Question& question : questions)
        question.triggers.GetResourceList(ids);
}

} // namespace ztc
