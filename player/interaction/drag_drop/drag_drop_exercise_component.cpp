/*
 * Turns click and drop events of the current page into changes of the bound exercise, then moves
 * the items to match. A drop passes from onEventTriggered through onDropped to acceptInput or
 * removeInput, which change the record first and lay out the target afterwards. When that
 * completes a question its triggers run, and an exercise without a submit button may then submit
 * itself. Triggers can bind another exercise or none, so methods keep the old pointer in a local
 * and ask plays() before they go on.
 */
#include "player/interaction/drag_drop/drag_drop_exercise_component.h"

#include "player/core/runtime/courseware.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/page.h"
#include "player/interaction/drag_drop/input_layout.h"
#include "player/scene/element_item.h"
#include "player/scene/page_view.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace ztcp {

namespace {

constexpr char kCorrectState[] = "correct";
constexpr char kErrorState[] = "error";

using Input = DragDropExercise::Input;

// Looks at one input alone, not at its order or its neighbours: with the answers {1, 2} and {3,
// 4}, inputs 1 and 3 both pass, though together they are no answer.
bool isInAnAnswer(const DragDropExercise::Question& question, int inputId)
{
    return std::any_of(question.correctInputs.begin(), question.correctInputs.end(), [inputId](const auto& answer) {
        return std::find(answer.begin(), answer.end(), inputId) != answer.end();
    });
}

void putBack(ElementItem& item, const QPointF& pos)
{
    item.setPos(pos);
    // Undoes the raise as well as the move, so that the item returns to its own place in the
    // stack.
    item.setZValue(item.element()->zValue());
}

void sendHome(ElementItem& item)
{
    putBack(item, item.element()->rect().topLeft());
}

void trigger(ElementItem* item, EventType type, const QVariant& value = {})
{
    if (item)
        item->triggerEvent(Event::of(type, *item->element(), 0, value));
}

} // namespace

DragDropExerciseComponent::DragDropExerciseComponent(PageView* view)
    : QObject(view)
    , m_view(view)
{
    connect(view, &PageView::eventTriggered, this, &DragDropExerciseComponent::onEventTriggered);
}

void DragDropExerciseComponent::setExercise(DragDropExercise* exercise)
{
    // From here on a bound exercise has at least one question; one without any is treated like
    // none.
    if (exercise && !exercise->hasQuestions())
        exercise = nullptr;
    if (exercise == m_exercise)
        return;

    // Bound before the steps below, since they all work on m_exercise.
    m_exercise = exercise;
    if (!exercise)
        return;
    setEditable(!exercise->isSubmitted());
    if (plays(exercise) && exercise->isSubmitted())
        updateAllItemStates();
    raiseInputs();
    layoutAllInputs();
    // With nothing to drop, no drop would ever complete it, and the page would hold the learner at its end.
    if (plays(exercise))
        submitWhenCompleted();
}

void DragDropExerciseComponent::seek(qint64)
{
    // The permissions are set again from the submitted flag before the inputs are laid out.
    if (m_exercise)
        setEditable(!m_exercise->isSubmitted());
    layoutAllInputs();
}

void DragDropExerciseComponent::onEventTriggered(const Event& event)
{
    // Events come queued, so one of the page before may arrive here, with an element id that this page uses too.
    if (!m_exercise || !m_view->page() || event.pageId != m_view->page()->id())
        return;
    if (event.type == EventType::Click)
        onClicked(event.elementId);
    else if (event.type == EventType::DragReleased)
        onDropped(event);
}

void DragDropExerciseComponent::onSubmitClicked()
{
    DragDropExercise* exercise = m_exercise;
    if (!exercise || exercise->isSubmitted())
        return;

    // Done before the submit triggers, which may leave this page.
    if (exercise->value()->skipPageAllowed && m_view->page())
        m_view->page()->setCurrentProhibitSkip(false);
    // Set before anything that can call back, so that a nested submit or reset returns at its
    // guard.
    exercise->setSubmitted(true);
    setEditable(false);
    if (plays(exercise))
        updateAllItemStates();
    if (plays(exercise))
        executeTrigger(exercise->value()->onSubmit);
}

void DragDropExerciseComponent::onResetClicked()
{
    DragDropExercise* exercise = m_exercise;
    if (!exercise || exercise->isSubmitted())
        return;

    resetInputs();
    if (plays(exercise))
        executeTrigger(exercise->value()->onReset);
}

void DragDropExerciseComponent::onRedoClicked()
{
    DragDropExercise* exercise = m_exercise;
    if (!exercise || !exercise->isSubmitted())
        return;

    // Cleared before the inputs go home and the pieces are unlocked, as reset, too, works only on
    // an exercise that is not submitted.
    exercise->setSubmitted(false);
    resetInputs();
    if (plays(exercise))
        setEditable(true);
    if (plays(exercise))
        executeTrigger(exercise->value()->onRedo);
}

void DragDropExerciseComponent::setEditable(bool editable)
{
    const Page* page = m_view->page();
    if (!m_exercise || !page)
        return;

    const auto setUpPiece = [&](int id, void (Element::*allow)(bool, void*)) {
        if (Element* piece = page->elementById(id, true)) {
            (piece->*allow)(editable, this);
            // Enabling goes one way: when editing ends, a piece loses its drag or drop permission
            // but is not disabled here.
            if (editable)
                piece->setCurrentEnabled(true, this);
        }
    };
    const auto setUpButton = [&](int id, bool enabled) {
        if (Element* button = page->elementById(id, true)) {
            button->setCurrentEnabled(enabled, this);
            button->setCanClick(enabled, this);
        }
    };

    const ztc::DragDropExercise& model = *m_exercise->value();
    for (const Question& question : model.questions)
        setUpPiece(question.inputTarget, &Element::setCurrentAcceptDrops);
    for (const int id : model.candidateInputs)
        setUpPiece(id, &Element::setCurrentDragEnabled);
    setUpButton(model.submitButton, editable);
    setUpButton(model.resetButton, editable);
    // Redo is the opposite of the other two buttons: it works just while the answer is submitted.
    setUpButton(model.redoButton, !editable);
}

void DragDropExerciseComponent::updateAllItemStates()
{
    const DragDropExercise* exercise = m_exercise;
    // The binding is checked before each question, as a state change may set off triggers that
    // leave the page.
    for (size_t i = 0; plays(exercise) && i < exercise->value()->questions.size(); ++i)
        updateQuestionItemStates(exercise->value()->questions[i]);
}

void DragDropExerciseComponent::updateQuestionItemStates(const Question& question)
{
    for (ElementItem* item : inputItems(question.inputTarget)) {
        const QString state = isInAnAnswer(question, item->element()->id()) ? kCorrectState : kErrorState;
        // An item already in that state gets no second event, so calling this again does not
        // repeat what the change sets off.
        if (item->element()->currentState() != state)
            trigger(item, EventType::ChangeState, state);
    }
}

void DragDropExerciseComponent::raiseInputs()
{
    for (const int target : targets()) {
        // The highest value is asked for anew for each item, not once, so that it can take in the
        // items just raised.
        for (ElementItem* item : inputItems(target))
            item->setZValue(m_view->maxElementItemZValue(m_exercise->layer()) + 1);
    }
}

void DragDropExerciseComponent::layoutInputs(int targetId)
{
    const ElementItem* target = m_view->elementItemById(targetId);
    const QVector<ElementItem*> items = inputItems(targetId);
    if (!target || items.isEmpty())
        return;

    QVector<QSizeF> sizes;
    for (const ElementItem* item : items)
        sizes << item->sceneRect().size();
    const Question* question = questionOfTarget(targetId);
    // A target that belongs to no question is laid out with the settings of a default question.
    const Question plainRows;
    const QVector<QPointF> corners = arrangeInputs(question ? *question : plainRows, target->sceneRect(), sizes);
    // Both corners are in scene coordinates, so their difference is the scene offset that moveItem
    // expects: from (30, 40) to (50, 40) it is (20, 0).
    for (int i = 0; i < items.size(); ++i)
        moveItem(*items[i], corners[i] - items[i]->sceneRect().topLeft());
}

bool DragDropExerciseComponent::removeInput(int targetId, int inputId, bool restorePosition, QPointF* origin)
{
    // Also guarantees that the search before the erase finds a record; erasing the end iterator
    // would be undefined.
    if (!m_exercise || !DragDropExercise::isInput(inputId, m_exercise->inputs().value(targetId)))
        return false;

    // The origin is read from the record, so this has to happen before the record is erased.
    if (ElementItem* item = m_view->elementItemById(inputId)) {
        if (restorePosition)
            sendHome(*item);
        else if (origin)
            *origin = m_exercise->input(targetId, inputId).origin;
    }
    QList<Input>& placed = m_exercise->inputs()[targetId];
    placed.erase(
        std::find_if(placed.begin(), placed.end(), [inputId](const Input& input) { return input.id == inputId; }));
    // Closes the gap among the inputs that remain.
    layoutInputs(targetId);

    // Taking an input away can complete a question: if its first answer has two ids and three
    // inputs lay there, two are left and its triggers run.
    const Question* question = questionOfTarget(targetId);
    if (!question || !m_exercise->isQuestionCompleted(*question))
        return false;
    onQuestionCompleted(*question);
    // Returned even if those triggers have unbound the exercise, so the caller must ask plays()
    // before using it.
    return true;
}

void DragDropExerciseComponent::resetInputs()
{
    if (!m_exercise)
        return;

    // The items are gathered first, because inputItems finds them through the records that are
    // cleared next.
    QVector<ElementItem*> items;
    for (const int target : m_exercise->inputs().keys())
        items += inputItems(target);
    m_exercise->inputs().clear();
    for (ElementItem* item : qAsConst(items)) {
        sendHome(*item);
        item->element()->setCurrentState(state_name::kNormal, this);
    }
}

void DragDropExerciseComponent::playErrorMedia()
{
    const QString dir = m_view->page() ? m_view->page()->courseware()->resourceTempDir() : QString();
    if (dir.isEmpty())
        return;

    // The media engines cannot read from Qt's resources.
    const QString path = QDir(dir).filePath(QStringLiteral("dnd_error.mp3"));
    // The file is copied out once and found there by later calls. If the folder or the copy cannot
    // be made, no sound is played.
    if (QFile::exists(path) || (QDir().mkpath(dir) && QFile::copy(QStringLiteral(":/ztcp/audio/dnd_wrong.mp3"), path)))
        m_view->playMedia(path);
}

void DragDropExerciseComponent::moveItem(ElementItem& item, const QPointF& offset)
{
    const QGraphicsItem* parent = item.parentItem();
    // Subtracting the mapped origin removes the parent's position and leaves its scale and
    // rotation. Under a parent at (100, 0) with scale 2, the offset (10, 0) maps to (-45, 0) and
    // the origin to (-50, 0), so the item moves by (5, 0).
    item.setPos(item.pos() + (parent ? parent->mapFromScene(offset) - parent->mapFromScene(QPointF()) : offset));
}

void DragDropExerciseComponent::onClicked(int elementId)
{
    const ztc::DragDropExercise& model = *m_exercise->value();
    if (elementId == model.submitButton)
        onSubmitClicked();
    else if (elementId == model.resetButton)
        onResetClicked();
    else if (elementId == model.redoButton)
        onRedoClicked();
}

void DragDropExerciseComponent::onDropped(const Event& event)
{
    // A drop on a question's target is handled there. Elsewhere, an input that lay on a target
    // leaves it and goes home, and one that lay on none returns to the position carried by the
    // event.
    const DragDropExercise* exercise = m_exercise;
    // A question may still lack its target, and is then not what a drop on nothing has hit.
    if (const Question* question = event.number != 0 ? questionOfTarget(event.number) : nullptr) {
        onMoveEventTriggered(*question, event);
    } else if (const int from = exercise->inputTarget(event.elementId)) {
        if (removeInput(from, event.elementId, true, nullptr) && plays(exercise))
            submitWhenCompleted();
    } else if (ElementItem* item = m_view->elementItemById(event.elementId)) {
        putBack(*item, event.value.toPointF());
    }
}

void DragDropExerciseComponent::onMoveEventTriggered(const Question& question, const Event& event)
{
    const DragDropExercise* exercise = m_exercise;
    const int inputId = event.elementId;
    // Both items must exist before any record is touched, or an input could be recorded where
    // nothing can be laid out.
    if (!m_view->elementItemById(inputId) || !m_view->elementItemById(question.inputTarget))
        return;

    const int from = exercise->inputTarget(inputId);
    // The input leaves its old target before it joins the new one, so that it is never recorded on
    // two. It is not sent home, as its next place is decided below.
    const bool leftComplete = from != 0 && from != question.inputTarget && removeInput(from, inputId, false, nullptr);
    // Looked up again, since the removal may have run triggers that left the page.
    ElementItem* item = plays(exercise) ? m_view->elementItemById(inputId) : nullptr;
    if (!item)
        return;

    const ztc::DragDropExercise& model = *exercise->value();
    // A question without answers has no right input, so under rejectOverflow it refuses whatever
    // is dropped on it.
    const bool refusesWrong = model.rejectError || (model.rejectOverflow && question.correctInputs.empty());
    bool completed = false;
    if (refusesWrong && !isInAnAnswer(question, inputId)) {
        sendHome(*item);
        playErrorMedia();
    } else if (from == question.inputTarget) {
        // Dropped back on its own target, the input keeps its place in the order and just snaps
        // into line.
        layoutInputs(from);
    } else {
        completed = acceptInput(question, *item->element());
    }

    // The question left behind counts even when the new target has refused the input.
    if ((completed || leftComplete) && plays(exercise))
        submitWhenCompleted();
}

bool DragDropExerciseComponent::acceptInput(const Question& question, const Element& input)
{
    DragDropExercise* exercise = m_exercise;
    const int targetId = question.inputTarget;
    // Copied now, because the element may not outlive the triggers below.
    const Input record{input.id(), input.rect().topLeft()};

    const QList<Input> placed = exercise->inputs().value(targetId);
    // A full target gives up its oldest input: with room for two, [1, 2] becomes [2, 3] when 3
    // arrives. The emptiness test matters when the first answer is empty, as such a question is
    // complete with nothing to remove. The removal leaves one input too few, so it runs no
    // completion triggers.
    if (exercise->value()->rejectOverflow && !placed.isEmpty() && exercise->isQuestionCompleted(question))
        removeInput(targetId, placed.first().id, true, nullptr);
    exercise->inputs()[targetId].append(record);
    layoutInputs(targetId);

    trigger(m_view->elementItemById(targetId), EventType::AcceptDrop);
    // The id comes from the record, and the item is looked up anew after the target's triggers.
    if (plays(exercise))
        trigger(m_view->elementItemById(record.id), EventType::Drop);
    if (!plays(exercise) || !exercise->isQuestionCompleted(question))
        return false;
    onQuestionCompleted(question);
    return true;
}

void DragDropExerciseComponent::onQuestionCompleted(const Question& question)
{
    // Without a trigger of its own, a question does not reveal right and wrong until the whole
    // exercise is submitted.
    if (question.onSubmit == 0)
        return;
    updateQuestionItemStates(question);
    executeTrigger(question, question.onSubmit);
}

void DragDropExerciseComponent::submitWhenCompleted()
{
    // Needs a bound exercise, so callers ask plays() first. With a submit button, the learner
    // decides when to submit.
    if (m_exercise->value()->submitButton == 0 && m_exercise->isCompleted())
        onSubmitClicked();
}

void DragDropExerciseComponent::executeTrigger(int triggerId)
{
    if (const ztc::Trigger* found = triggerId != 0 ? m_exercise->value()->triggers.GetById(triggerId) : nullptr)
        m_view->executeMatchedCases(*found);
}

void DragDropExerciseComponent::executeTrigger(const Question& question, int triggerId)
{
    // These ids are looked up among the question's own triggers, not those of the exercise.
    if (const ztc::Trigger* found = question.triggers.GetById(triggerId))
        m_view->executeMatchedCases(*found);
}

const DragDropExerciseComponent::Question* DragDropExerciseComponent::questionOfTarget(int targetId) const
{
    const int index = m_exercise->value()->GetQuestionIndex(targetId);
    return index >= 0 ? &m_exercise->value()->questions[index] : nullptr;
}

QList<int> DragDropExerciseComponent::targets() const
{
    return m_exercise ? m_exercise->allInputTargets() : QList<int>();
}

QVector<ElementItem*> DragDropExerciseComponent::inputItems(int targetId) const
{
    QVector<ElementItem*> items;
    for (const Input& input : m_exercise ? m_exercise->inputs().value(targetId) : QList<Input>()) {
        // Inputs without an item are skipped, so the result can be shorter than the record and its
        // indexes need not match.
        if (ElementItem* item = m_view->elementItemById(input.id))
            items << item;
    }
    return items;
}

void DragDropExerciseComponent::layoutAllInputs()
{
    for (const int target : targets())
        layoutInputs(target);
}

} // namespace ztcp
