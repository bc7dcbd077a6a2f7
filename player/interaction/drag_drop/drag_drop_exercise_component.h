#pragma once

#include "player/interaction/drag_drop/drag_drop_exercise.h"

#include <QObject>
#include <QPointF>
#include <QVector>

namespace ztcp {

class Element;
class ElementItem;
class PageView;
struct Event;

/// Plays the drag-and-drop exercise of the page on show: it places, rejects and judges what the learner drops, and
/// answers the submit, reset and redo buttons.
///
/// The exercise's triggers run from here, and may leave the page. Whatever was to follow them is then dropped.
class DragDropExerciseComponent : public QObject
{
    Q_OBJECT

public:
    using Question = DragDropExercise::Question;

    explicit DragDropExerciseComponent(PageView* view);

    /// Binds to an exercise, or to none, and shows how far it has come; one that submits itself and has nothing left to
    /// drop is submitted at once. The page's items must exist by then.
    void setExercise(DragDropExercise* exercise);
    /// Puts the placed inputs back on their targets, from where a seek has moved them.
    void seek(qint64 time);

    void onEventTriggered(const ztcp::Event& event);
    void onSubmitClicked();
    void onResetClicked();
    void onRedoClicked();

    void setEditable(bool editable);
    /// Shows each placed input as "correct" or "error".
    void updateAllItemStates();
    void updateQuestionItemStates(const Question& question);
    void raiseInputs();
    void layoutInputs(int targetId);
    /// True when the question that the input leaves is complete without it. `origin` may be null, and is written only
    /// when the position is not restored.
    bool removeInput(int targetId, int inputId, bool restorePosition, QPointF* origin);
    void resetInputs();
    void playErrorMedia();

    /// `offset` is in scene coordinates.
    static void moveItem(ElementItem& item, const QPointF& offset);

private:
    void onClicked(int elementId);
    void onDropped(const Event& event);
    void onMoveEventTriggered(const Question& question, const Event& event);
    /// True when the input completes the question.
    bool acceptInput(const Question& question, const Element& input);
    void onQuestionCompleted(const Question& question);
    void submitWhenCompleted();
    void executeTrigger(int triggerId);
    void executeTrigger(const Question& question, int triggerId);

    /// Whether the triggers that have just run left that exercise on show.
    bool plays(const DragDropExercise* exercise) const { return exercise && exercise == m_exercise; }
    const Question* questionOfTarget(int targetId) const;
    QList<int> targets() const;
    /// Of the inputs on that target, in the order of placement.
    QVector<ElementItem*> inputItems(int targetId) const;
    void layoutAllInputs();

    PageView* m_view;
    DragDropExercise* m_exercise = nullptr; ///< Only one that has questions.
};

} // namespace ztcp
