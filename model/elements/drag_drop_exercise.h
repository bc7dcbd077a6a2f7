#pragma once

#include "model/resource_id_set.h"
#include "model/triggers/trigger_list.h"

#include <array>
#include <string>
#include <vector>

namespace ztc {

/// How the inputs dropped on a target are arranged. `None` centres each of them on the target.
enum class InputAlignment { None = 0, Row = 1, Column = 2 };

/// A layer's matching task: the learner drags input elements onto target elements and submits. Without questions the
/// layer has no exercise. Elements and triggers are named by id, with 0 for none.
struct DragDropExercise
{
    /// One target with its correct answers and its feedback.
    struct Question
    {
        int id = 0; ///< Unique within the exercise, and the owner id of `triggers`.
        int inputTarget = 0;
        std::vector<std::vector<int>> correctInputs; ///< Alternative sets of inputs, each a correct answer.
        bool inputSorted = false;
        InputAlignment inputAlignment = InputAlignment::Row;
        int onSubmit = 0; ///< The feedback trigger, in `triggers`.
        TriggerList triggers;
        std::array<int, 4> inputPadding{16, 16, 16, 16}; ///< Left, top, right, bottom.
        std::array<int, 2> inputSpacing{10, 10};         ///< Horizontal, vertical.
    };

    explicit DragDropExercise(int exerciseId = 0)
        : id(exerciseId)
        , triggers(exerciseId)
    {}

    /// The next id for an exercise or a question.
    static int GenUniqueId();

    /// Appends a copy that takes the exercise's order and alignment settings, and a new id when its own is 0 or taken.
    /// The result is valid until `questions` changes.
    Question* AddQuestion(Question question);
    /// The same for many, in one pass however many there are.
    void AddQuestions(std::vector<Question> added);
    void RemoveQuestionAt(int index);
    bool ContainsQuestion(int questionId) const { return GetQuestionIndexById(questionId) >= 0; }
    /// The first question with that target, or -1.
    int GetQuestionIndex(int targetElementId) const;
    int GetQuestionIndexById(int questionId) const;

    bool IsInputTarget(int elementId) const { return GetQuestionIndex(elementId) >= 0; }
    /// Whether the input is part of a correct answer for the target.
    bool IsValidInput(int targetElementId, int inputElementId) const;

    /// These two also change every question.
    void SetInputSorted(bool sorted);
    void SetInputAlignment(InputAlignment alignment);
    /// The triggers follow only with `ApplyTriggerToQuestions`.
    void SetFeedbackUniform(bool uniform) { feedbackUniform = uniform; }

    /// Gives every later question a copy of the first one's feedback, or, when not `uniform`, no feedback.
    void ApplyTriggerToQuestions(bool uniform);
    /// Replaces that question's triggers by a copy of the first question's feedback, with `index` added to its id.
    void ApplyTriggerToQuestion(int index);

    /// Forgets a deleted element as a button, a target and a correct input; true when anything changed.
    bool RemoveElement(int elementId);

    bool IsResourceUsed(const std::string& resId) const;
    void GetResourceList(ResourceIdSet& ids) const;

    int id;                       ///< Also the owner id of `triggers`.
    bool inputSorted = false;     ///< The order of the inputs on a target counts.
    bool feedbackUniform = false; ///< The first question's feedback serves all questions.
    InputAlignment inputAlignment = InputAlignment::Row;
    bool rejectError = false;    ///< An input that is in none of the target's correct answers is sent back.
    bool rejectOverflow = false; ///< A target holds no more inputs than its first correct answer has.
    bool skipPageAllowed = true; ///< Submitting lets the learner move on from the page.
    bool redoDisabled = true;
    int submitButton = 0;
    int resetButton = 0;
    int redoButton = 0;
    int onSubmit = 0; ///< In `triggers`, like the next two.
    int onReset = 0;
    int onRedo = 0;
    std::vector<int> candidateInputs; ///< Every element that may be dragged.
    std::vector<Question> questions;
    TriggerList triggers;
};

} // namespace ztc
