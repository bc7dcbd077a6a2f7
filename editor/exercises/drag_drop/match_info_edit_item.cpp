/*
 * Lays out one question as four columns and writes the target, answer removals and feedback
 * straight into the exercise. The question is found by index at each use, so the item's index and
 * its place in the exercise must move together. Before a list opens, a request for the ids in use
 * goes out as a signal, and the reply comes back through onSelectedDragDropResult, which applies
 * it to the target combo or relays it to the answer rows. Changes to rows or selection end in a
 * new height calculation, because the columns are placed by hand.
 */
#include "editor/exercises/drag_drop/match_info_edit_item.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/triggers/trigger_templates.h"
#include "editor/exercises/drag_drop/answer_list_item.h"
#include "editor/exercises/drag_drop/drag_drop_util.h"
#include "editor/triggers/dialog/trigger_edit_dialog.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/repolish.h"
#include "model/triggers/trigger.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The fixed columns of a match information, from its left edge.
constexpr int kIndexX = 0;
// Each column starts at a fixed offset, so the drop column has 200 pixels (231 - 31) before the
// drag column begins, and that one has 233 (464 - 231).
constexpr int kDropX = 31;
constexpr int kDragX = 231;
constexpr int kFeedbackX = 464;

// The height of a match information: a row each answer, and an entry each further drag object of a row.
constexpr int kAnswerRowHeight = 39;
constexpr int kItemPadding = 8;
// The same as one plain answer row with its padding: 39 + 8.
constexpr int kEmptyItemHeight = 47;

QFrame* newContainer(const char* name, QWidget* parent, int x)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->move(x, 0);
    return frame;
}

} // namespace

MatchInfoEditItem::MatchInfoEditItem(int index, const Layer* layer, ztc::DragDropExercise* exercise, bool editing,
                                     QWidget* parent)
    : QFrame(parent)
    , m_index(index)
    , m_layer(layer)
    , m_exercise(exercise)
{
    // The order matters: the widgets must exist before they are filled, and a new question must be
    // in the exercise before the combo and the rows look it up. When adding, index has to equal
    // the number of questions so far, or question() will not find the new one.
    setupUi(index);
    initQuestion(editing);
    initDropTargetCombo();
    const ztc::DragDropExercise::Question* stored = question();
    // A question without answers still gets one blank row; one with three stored answers gets
    // three.
    const int answers = stored ? qMax<int>(1, int(stored->correctInputs.size())) : 1;
    for (int answer = 0; answer < answers; ++answer)
        onAddAnswerItem();
    updateFeedbackIsChecked();
}

void MatchInfoEditItem::setupUi(int index)
{
    setObjectName(QStringLiteral("MatchInfoEditItem"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A button serves as the frame because its checked state holds the selection. The columns are
    // its children but not in a layout, so updateEditItemRect has to size them.
    m_container = new QPushButton(this);
    m_container->setObjectName(QStringLiteral("item_container"));
    m_container->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_container);

    m_indexButton = new QPushButton(drag_drop_util::itemLetters(index), m_container);
    m_indexButton->setObjectName(QStringLiteral("index_btn"));
    m_indexButton->setFlat(true);
    m_indexButton->setCheckable(true);
    m_indexButton->setFocusPolicy(Qt::NoFocus);
    m_indexButton->move(kIndexX, 0);

    m_dropContainer = newContainer("drop_container", m_container, kDropX);
    auto* dropLayout = new QVBoxLayout(m_dropContainer);
    dropLayout->setContentsMargins(6, 4, 6, 6);
    dropLayout->setSpacing(0);
    m_dropCombo = new ComboSelection(m_dropContainer);
    m_dropCombo->setObjectName(QStringLiteral("drop_combo"));
    m_dropCombo->setUseIcon(true);
    dropLayout->addWidget(m_dropCombo);
    dropLayout->addStretch();

    m_dragContainer = newContainer("drag_container", m_container, kDragX);
    auto* dragLayout = new QHBoxLayout(m_dragContainer);
    dragLayout->setContentsMargins(0, 0, 0, 0);
    dragLayout->setSpacing(0);
    auto* addColumn = new QVBoxLayout;
    addColumn->setContentsMargins(10, 18, 0, 0);
    m_answerAdd = new QPushButton(m_dragContainer);
    m_answerAdd->setObjectName(QStringLiteral("answer_add_btn"));
    m_answerAdd->setToolTip(tr("Add answers"));
    m_answerAdd->setCheckable(true);
    m_answerAdd->setFocusPolicy(Qt::NoFocus);
    addColumn->addWidget(m_answerAdd);
    addColumn->addStretch();
    m_answerList = new QVBoxLayout;
    m_answerList->setContentsMargins(10, 6, 10, 6);
    m_answerList->setSpacing(5);
    dragLayout->addLayout(addColumn);
    dragLayout->addLayout(m_answerList);
    dragLayout->addStretch();

    m_feedbackContainer = newContainer("feedback_container", m_container, kFeedbackX);
    auto* feedbackLayout = new QVBoxLayout(m_feedbackContainer);
    feedbackLayout->setContentsMargins(10, 14, 0, 0);
    feedbackLayout->setSpacing(0);
    m_feedbackButton = new QPushButton(m_feedbackContainer);
    m_feedbackButton->setObjectName(QStringLiteral("feedback_setting_button"));
    m_feedbackButton->setFlat(true);
    m_feedbackButton->setFocusPolicy(Qt::NoFocus);
    feedbackLayout->addWidget(m_feedbackButton);
    feedbackLayout->addStretch();

    connect(m_indexButton, &QPushButton::clicked, this, &MatchInfoEditItem::onIndexClicked);
    connect(m_dropCombo, &ComboSelection::currentIndexChanged, this, &MatchInfoEditItem::onDropTargetIndexChanged);
    connect(m_dropCombo, &ComboSelection::enter, this, &MatchInfoEditItem::onDropTargetComboEnter);
    connect(m_dropCombo, &ComboSelection::leave, this, &MatchInfoEditItem::onDropTargetLeave);
    // Signal to signal: opening the list asks the view which elements are taken, so the entries
    // can be disabled in time.
    connect(m_dropCombo, &ComboSelection::showPopupWidget, this, &MatchInfoEditItem::getSelectedDragDrops);
    connect(m_answerAdd, &QPushButton::clicked, this, &MatchInfoEditItem::onAddAnswerItem);
    connect(m_feedbackButton, &QPushButton::clicked, this, &MatchInfoEditItem::setExerciseFeedback);
}

// Do not keep the returned pointer across a change to the list of questions, which may move or
// remove the question. An index out of range gives null, and the callers then leave the exercise
// alone.
ztc::DragDropExercise::Question* MatchInfoEditItem::question() const
{
    if (m_index < 0 || m_index >= int(m_exercise->questions.size()))
        return nullptr;
    return &m_exercise->questions[size_t(m_index)];
}

void MatchInfoEditItem::initQuestion(bool editing)
{
    if (editing)
        return;
    ztc::DragDropExercise::Question fresh;
    fresh.id = 0;
    // 0 is the id of the "none" entry in the target combo.
    fresh.inputTarget = 0;
    fresh.inputSorted = false;
    fresh.inputAlignment = ztc::InputAlignment::Row;
    fresh.onSubmit = 0;
    m_exercise->AddQuestion(std::move(fresh));
}

// Lists "none" and then the layer's drop targets without a move effect. The stored target is shown
// with signals blocked; otherwise an element that exists but is not listed would reach
// onDropTargetIndexChanged as no entry, and its id would be lost from the question.
void MatchInfoEditItem::initDropTargetCombo()
{
    m_dropCombo->clear();
    m_dropCombo->addItem(tr("none"), 0);
    for (const Element* element : m_layer->elements())
        if (element_util::isDropTargetElement(*element) && !element_util::isSetMoveEffect(*element))
            m_dropCombo->addItem(element->name(), element->id());
    if (const ztc::DragDropExercise::Question* stored = question())
        drag_drop_util::showStoredElement(*m_dropCombo, *m_layer, stored->inputTarget);
    else
        m_dropCombo->setCurrentIndex(0);
}

// A choice is stored at once, and "none" stores 0.
void MatchInfoEditItem::onDropTargetIndexChanged(int index)
{
    if (ztc::DragDropExercise::Question* stored = question())
        stored->inputTarget = m_dropCombo->itemData(index).toInt();
}

void MatchInfoEditItem::onDropTargetComboEnter(int index)
{
    drag_drop_util::highlight(*m_layer, m_dropCombo->itemData(index).toInt());
}

void MatchInfoEditItem::onDropTargetLeave(int)
{
    drag_drop_util::highlight(*m_layer, 0);
}

// Adds a row on the screen only; the question's stored answers are not touched here. The new row's
// answer index is the number of rows before it, so the row is appended after it has been built.
// kMaxAnswers is not checked here: a question stored with 12 answers shows all 12, with the add
// button disabled.
void MatchInfoEditItem::onAddAnswerItem(bool)
{
    auto* row = new AnswerListItem(m_layer, m_exercise, m_index, m_answers.size(), m_dragContainer);
    row->setObjectName(QStringLiteral("answer_item"));
    m_answerList->addWidget(row);
    m_answers.append(row);
    row->show();
    connect(row, &AnswerListItem::getSelectedTargets, this, &MatchInfoEditItem::getSelectedDragDrops);
    // A reply goes to every row, not just to the one that asked.
    connect(this, &MatchInfoEditItem::selectedTargetResult, row, &AnswerListItem::onSelectedTargetResult);
    connect(row, &AnswerListItem::updateEditItemRect, this, &MatchInfoEditItem::updateEditItemRect);
    connect(row, &AnswerListItem::delAnswerItem, this, &MatchInfoEditItem::onDelAnswerItem);
    // The button is checkable, so a click leaves it checked; this releases it.
    m_answerAdd->setChecked(false);
    updateAnswerAddBtnEnabled();
    updateEditItemRect();
}

// Removes the row, and its stored answer if there is one, and closes the gap in the numbering. The
// last remaining row cannot be deleted.
void MatchInfoEditItem::onDelAnswerItem(int answerIndex)
{
    if (m_answers.size() == 1)
        return;
    // Going backwards keeps the positions still to be visited valid after removeAt. Deleting
    // answer 1 of 0 to 3 renumbers 3 to 2 and 2 to 1, then removes the old 1 and leaves 0 as it
    // is.
    for (int position = m_answers.size() - 1; position >= 0; --position) {
        AnswerListItem* row = m_answers.at(position);
        if (row->answerIndex() == answerIndex) {
            m_answers.removeAt(position);
            m_answerList->removeWidget(row);
            row->hide();
            // The request comes from the row's own signal, so the row must survive until that call
            // has returned. It is hidden first because the deletion waits for the event loop.
            row->deleteLater();
            // A row can lack a stored answer, such as the blank one of an empty question, hence
            // the size check.
            if (ztc::DragDropExercise::Question* stored = question();
                stored && answerIndex < int(stored->correctInputs.size()))
                stored->correctInputs.erase(stored->correctInputs.begin() + answerIndex);
        } else if (row->answerIndex() > answerIndex) {
            row->setAnswerIndex(row->answerIndex() - 1);
        }
    }
    updateAnswerAddBtnEnabled();
    updateEditItemRect();
}

void MatchInfoEditItem::updateAnswerAddBtnEnabled()
{
    m_answerAdd->setEnabled(m_answers.size() < kMaxAnswers);
}

// Drops the widgets only; the stored answers stay and can be shown again by initDragObject.
void MatchInfoEditItem::clearAnswerRows()
{
    for (AnswerListItem* row : qAsConst(m_answers)) {
        m_answerList->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_answers.clear();
}

void MatchInfoEditItem::initDragObject()
{
    clearAnswerRows();
    const ztc::DragDropExercise::Question* stored = question();
    const int answers = stored ? qMax<int>(1, int(stored->correctInputs.size())) : 1;
    for (int answer = 0; answer < answers; ++answer)
        onAddAnswerItem();
}

// Runs the dialog over this question's trigger and stores the id that comes back. The question
// must stay in place while the dialog is open, since its trigger list is used again afterwards.
void MatchInfoEditItem::setExerciseFeedback()
{
    ztc::DragDropExercise::Question* stored = question();
    if (!stored)
        return;
    const int questionId = stored->id;
    QWidget* parent = window();
    stored->onSubmit = drag_drop_util::editFeedback(
        stored->triggers, stored->onSubmit,
        [this, questionId] { return trigger_util::createQuestionSubmitTrigger(*m_exercise, questionId); },
        [this, questionId, parent](ztc::Trigger& trigger, bool editing) {
            return std::make_unique<TriggerEditDialog>(*m_layer, *m_exercise, questionId, trigger, editing, parent);
        });
    // Has to follow the assignment of onSubmit so that the exercise works with the new id. It also
    // runs after a cancelled dialog.
    if (m_exercise->feedbackUniform)
        m_exercise->ApplyTriggerToQuestions(true);
    updateFeedbackIsChecked();
}

// The check mark shows that the feedback has actions, not that the button was clicked. A click on
// a checkable button toggles it, so this is also needed after a cancelled dialog to restore the
// mark.
void MatchInfoEditItem::updateFeedbackIsChecked()
{
    const ztc::DragDropExercise::Question* stored = question();
    const bool checked = stored && drag_drop_util::hasActions(stored->triggers.GetById(stored->onSubmit));
    // Comes before setChecked, which has no effect on a button that is not checkable.
    m_feedbackButton->setCheckable(checked);
    m_feedbackButton->setChecked(checked);
    // A picture alone: its tooltip says what a click does.
    m_feedbackButton->setToolTip(checked ? tr("edit feedback") : tr("set feedback"));
}

// A click has already toggled the letter button; setSelected brings the container into line before
// the signal goes out. setSelectState takes the same path from code.
void MatchInfoEditItem::onIndexClicked(bool checked)
{
    setSelected(checked);
    emit itemClicked(m_index, checked);
}

void MatchInfoEditItem::setSelectState(bool selected)
{
    onIndexClicked(selected);
}

void MatchInfoEditItem::setSelected(bool selected)
{
    // Checkable only while selected, so a click on the container of an unselected item does not
    // check it.
    m_container->setCheckable(selected);
    m_container->setChecked(selected);
    m_indexButton->setChecked(selected);
    updateEditItemRect();
}

bool MatchInfoEditItem::isSelected() const
{
    return m_container->isChecked();
}

// The rows hold their own copy of the question index, so it is passed on to them. The letter keeps
// its old text; use updateItemIndex to change both.
void MatchInfoEditItem::setItemIndex(int index)
{
    m_index = index;
    for (AnswerListItem* row : qAsConst(m_answers))
        row->setQuestionIndex(index);
}

void MatchInfoEditItem::updateItemIndex(int index)
{
    setItemIndex(index);
    m_indexButton->setText(drag_drop_util::itemLetters(index));
}

// Can differ from the stored target: for an element that exists but is not listed the combo has no
// current entry, so this gives 0 while the question keeps the id.
int MatchInfoEditItem::dropTarget() const
{
    return m_dropCombo->currentIndex() < 0 ? 0 : m_dropCombo->currentData().toInt();
}

QSet<int> MatchInfoEditItem::dragObjects() const
{
    QSet<int> ids;
    // An object used in several rows appears once in the result.
    for (const AnswerListItem* row : m_answers)
        ids.unite(row->selectedObjects());
    return ids;
}

int MatchInfoEditItem::editItemHeight() const
{
    if (m_answers.isEmpty())
        return kEmptyItemHeight;
    // The row height already covers the first object, so only further ones add to it. Two answers
    // with three objects and one object need 39 * 2 + 8 = 86 pixels plus two entry heights.
    int height = kAnswerRowHeight * m_answers.size() + kItemPadding;
    for (const AnswerListItem* row : m_answers)
        if (row->objectCount() >= 1)
            height += AnswerListItem::kEntryHeight * (row->objectCount() - 1);
    return height;
}

// Must run after each change in the number of rows or of their objects. The item and its container
// are one pixel taller than the columns, so a single plain row gives columns of 47 in an item of
// 48.
void MatchInfoEditItem::updateEditItemRect()
{
    const int height = editItemHeight();
    setFixedHeight(height + 1);
    m_container->setFixedHeight(height + 1);
    for (QWidget* column : {static_cast<QWidget*>(m_indexButton), static_cast<QWidget*>(m_dropContainer),
                            static_cast<QWidget*>(m_dragContainer), static_cast<QWidget*>(m_feedbackContainer)})
        column->setFixedHeight(height);
    // Under uniform feedback the column reads as one cell: no line until the last item.
    setRepolishedProperty(m_feedbackContainer, "joined", m_feedbackJoined);
}

// The flag is kept because updateEditItemRect sets the style property from it each time it runs.
void MatchInfoEditItem::updateFeedBackStyle(bool joinedBelow)
{
    m_feedbackJoined = joinedBelow;
    updateEditItemRect();
}

// Hides the button alone; the feedback column keeps its place.
void MatchInfoEditItem::updateFeedBackVisible(bool visible)
{
    m_feedbackButton->setVisible(visible);
}

void MatchInfoEditItem::updateObjectOrderStyle(bool sorted)
{
    for (AnswerListItem* row : qAsConst(m_answers))
        row->updateObjectOrderStyle(sorted);
}

// The view's reply to getSelectedDragDrops: ids already in use, meant either for the answer rows
// or for the target combo.
void MatchInfoEditItem::onSelectedDragDropResult(const QSet<int>& ids, bool forAnswers)
{
    if (forAnswers) {
        emit selectedTargetResult(ids);
        return;
    }
    const int current = m_dropCombo->currentIndex();
    // The current entry stays enabled although its own id may be among those in use. With ids 5
    // and 7 and 5 current, only 7 is disabled. Every entry is set anew, so a target that has
    // become free can be chosen again.
    for (int row = 0; row < m_dropCombo->count(); ++row)
        m_dropCombo->setItemEnabled(row, row == current || !ids.contains(m_dropCombo->itemData(row).toInt()));
}
