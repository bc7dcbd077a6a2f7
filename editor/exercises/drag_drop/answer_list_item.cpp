/*
 * Keeps three records of one row in step: the entry widgets, the list of shown ids and the id
 * vector stored in the exercise. A pick in the chooser arrives at updateDragObject(), which adds
 * or deletes an entry and its id, then recomputes the row height and announces it. Id 0 marks the
 * "none" entry, which fills a row without objects and goes neither into the id list nor into the
 * stored answer. The question and answer indexes are the only link to the exercise, so whoever
 * moves the row must set them again.
 */
#include "editor/exercises/drag_drop/answer_list_item.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/exercises/drag_drop/drag_drop_util.h"
#include "editor/exercises/drag_drop/drag_object_edit_widget.h"
#include "editor/exercises/drag_drop/drag_object_list_item.h"
#include "model/elements/drag_drop_exercise.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>

#include <algorithm>

AnswerListItem::AnswerListItem(const Layer* layer, ztc::DragDropExercise* exercise, int questionIndex, int answerIndex,
                               QWidget* parent)
    : QFrame(parent)
    , m_layer(layer)
    , m_exercise(exercise)
    , m_questionIndex(questionIndex)
    , m_answerIndex(answerIndex)
{
    setObjectName(QStringLiteral("AnswerListItem"));
    m_addButton = new QPushButton(this);
    m_addButton->setObjectName(QStringLiteral("object_add_btn"));
    m_addButton->setToolTip(tr("Add drag object"));
    m_addButton->setCheckable(true);
    m_addButton->setFocusPolicy(Qt::NoFocus);
    m_list = new QVBoxLayout;
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_addButton, 0, Qt::AlignTop);
    row->addLayout(m_list);
    row->addStretch();

    // The targets in use must be known before the chooser opens, so the chooser waits for the next turn.
    connect(m_addButton, &QPushButton::clicked, this, [this] { emit getSelectedTargets(false); });
    connect(m_addButton, &QPushButton::clicked, this, &AnswerListItem::onAddDragObject, Qt::QueuedConnection);

    // The "none" entry has to come first: the first stored object that can be shown replaces it,
    // and if there is none it simply stays.
    addNoneEntry();
    initDragObject();
    updateItemRect();
}

// Looked up afresh for each operation, because a pointer into these vectors goes stale when they
// grow. Null means that one of the indexes has no stored counterpart, which is normal for a new
// row.
std::vector<int>* AnswerListItem::storedAnswer() const
{
    if (m_questionIndex < 0 || m_questionIndex >= int(m_exercise->questions.size()))
        return nullptr;
    auto& answers = m_exercise->questions[size_t(m_questionIndex)].correctInputs;
    return m_answerIndex >= 0 && m_answerIndex < int(answers.size()) ? &answers[size_t(m_answerIndex)] : nullptr;
}

void AnswerListItem::initDragObject()
{
    const std::vector<int>* answer = storedAnswer();
    if (!answer)
        return;
    // The loop runs on a copy because updateDragObject() leads to code that can write to the
    // stored answer.
    const std::vector<int> ids = *answer;
    for (const int id : ids)
        if (const Element* element = drag_drop_util::listedDragObject(*m_layer, id))
            updateDragObject(element->name(), id, true);
}

void AnswerListItem::addNoneEntry()
{
    addDragObject(tr("none"), 0);
}

void AnswerListItem::addDragObject(const QString& name, int id)
{
    // An id can be shown only once. Zero needs no lookup because it is never put into m_ids.
    if (id != 0 && m_ids.contains(id))
        return;
    // The size before the append is the new entry's position, so a third entry gets index 2.
    auto* entry = new DragObjectListItem(m_exercise, m_entries.size(), name, id, this);
    m_list->addWidget(entry);
    m_entries.append(entry);
    connect(entry, &DragObjectListItem::orderUp, this, &AnswerListItem::upDragObject);
    connect(entry, &DragObjectListItem::orderDown, this, &AnswerListItem::downDragObject);
    connect(entry, &DragObjectListItem::delDragObject, this, &AnswerListItem::onDelDragObject);
    // The answer index is read when the signal fires, so a row that was given a new index reports
    // the current one.
    connect(entry, &DragObjectListItem::delAnswers, this, [this] { emit delAnswerItem(m_answerIndex); });
    if (id == 0)
        return;
    m_ids.append(id);
    if (m_questionIndex < 0 || m_questionIndex >= int(m_exercise->questions.size()))
        return;
    auto& answers = m_exercise->questions[size_t(m_questionIndex)].correctInputs;
    // Rows address answers by position: rows before this one that store nothing yet get empty answers.
    if (int(answers.size()) <= m_answerIndex)
        answers.resize(size_t(m_answerIndex) + 1);
    std::vector<int>& answer = answers[size_t(m_answerIndex)];
    // While the row is being filled from the exercise the id is already stored, and this check
    // keeps it from being stored twice.
    if (std::find(answer.begin(), answer.end(), id) == answer.end())
        answer.push_back(id);
}

// The request may come from a signal of the entry itself, so the widget is hidden at once but
// destroyed only when control is back in the event loop.
void AnswerListItem::removeEntry(DragObjectListItem* entry)
{
    m_entries.removeOne(entry);
    m_list->removeWidget(entry);
    entry->hide();
    entry->deleteLater();
}

// Makes each entry's index equal to its position in m_entries again, which onDelDragObject()
// relies on to find the right entry.
void AnswerListItem::renumber()
{
    for (int index = 0; index < m_entries.size(); ++index)
        m_entries.at(index)->updateDragObjectIndex(index);
}

// Each object entry is given the total count, so a change in the number of entries calls for a new
// pass over all of them.
void AnswerListItem::showOrderStyles()
{
    for (DragObjectListItem* entry : qAsConst(m_entries))
        if (entry->dragObjectId() != 0)
            entry->showOrderStyle(m_exercise->inputSorted, m_entries.size());
}

// Can leave the row without any entry; the callers in this class then add "none" again. An id that
// is not shown is ignored, so its stored copy stays.
void AnswerListItem::delDragObject(int id)
{
    if (id != 0 && !m_ids.contains(id))
        return;
    // removeEntry() changes m_entries, so the loop needs its own list.
    const QList<DragObjectListItem*> entries = m_entries;
    for (DragObjectListItem* entry : entries)
        if (entry->dragObjectId() == id)
            removeEntry(entry);
    m_ids.removeAll(id);
    if (std::vector<int>* answer = storedAnswer(); answer && id != 0)
        answer->erase(std::remove(answer->begin(), answer->end(), id), answer->end());
    renumber();
    updateItemRect();
    emit updateEditItemRect();
    showOrderStyles();
}

// Leaves the row with no entry at all, not even "none"; updateDragObject() adds that one right
// after.
void AnswerListItem::clearAllDragObject()
{
    m_ids.clear();
    const QList<DragObjectListItem*> entries = m_entries;
    for (DragObjectListItem* entry : entries)
        removeEntry(entry);
    if (std::vector<int>* answer = storedAnswer())
        answer->clear();
}

void AnswerListItem::updateDragObject(const QString& name, int id, bool checked)
{
    if (id == 0) {
        clearAllDragObject();
        addNoneEntry();
    } else if (checked) {
        // One entry without any id can only be "none". It goes before the object is added, so that
        // the first object gets index 0.
        if (m_entries.size() == 1 && m_ids.isEmpty())
            removeEntry(m_entries.first());
        addDragObject(name, id);
        if (m_exercise->inputSorted)
            showOrderStyles();
    } else {
        delDragObject(id);
        if (m_entries.isEmpty())
            addNoneEntry();
    }
    updateItemRect();
    emit updateEditItemRect();
}

void AnswerListItem::upDragObject(int id)
{
    moveDragObject(id, -1);
}

void AnswerListItem::downDragObject(int id)
{
    moveDragObject(id, 1);
}

// The widgets keep their places and indexes and only exchange id and name. With ids 5, 8, 9,
// moving 8 by -1 finds position 1 and neighbour 0, and the row then reads 8, 5, 9.
void AnswerListItem::moveDragObject(int id, int step)
{
    int position = -1;
    for (int index = 0; index < m_entries.size(); ++index)
        if (m_entries.at(index)->dragObjectId() == id)
            position = index;
    const int neighbourPosition = position + step;
    // The first entry cannot go up nor the last one down, and an unknown id leaves position at -1;
    // all of these change nothing.
    if (position < 0 || neighbourPosition < 0 || neighbourPosition >= m_entries.size())
        return;
    DragObjectListItem* entry = m_entries.at(position);
    DragObjectListItem* neighbour = m_entries.at(neighbourPosition);
    const int neighbourId = neighbour->dragObjectId();
    // Swapped with the shown neighbour, not with the next stored id, which may be one that the row cannot show.
    if (std::vector<int>* answer = storedAnswer()) {
        const auto own = std::find(answer->begin(), answer->end(), id);
        const auto other = std::find(answer->begin(), answer->end(), neighbourId);
        // Ids stored between the two keep their place: with 5, 7, 8 stored and 7 not shown, moving
        // 8 up gives 8, 7, 5.
        if (own != answer->end() && other != answer->end())
            std::iter_swap(own, other);
    }
    // Saved first, because the next call overwrites the entry's name with the neighbour's.
    const QString name = entry->dragObjectName();
    entry->updateDragObjectInfo(neighbourId, neighbour->dragObjectName());
    neighbour->updateDragObjectInfo(id, name);
    m_ids.swapItemsAt(m_ids.indexOf(id), m_ids.indexOf(neighbourId));
}

void AnswerListItem::onDelDragObject(int index)
{
    // Runs from the back so that the entries behind the deleted one are done before
    // delDragObject() renumbers the row. Deleting index 1 of 0, 1, 2, 3 turns 3 into 2 and 2 into
    // 1, then removes the entry; going forward, entries already renumbered would be lowered a
    // second time.
    for (int position = m_entries.size() - 1; position >= 0; --position) {
        DragObjectListItem* entry = m_entries.at(position);
        if (entry->dragObjectIndex() == index)
            delDragObject(entry->dragObjectId());
        else if (entry->dragObjectIndex() > index)
            entry->updateDragObjectIndex(entry->dragObjectIndex() - 1);
    }
    // Deleting the last object, or "none" itself, ends here with a fresh "none" entry.
    if (m_entries.isEmpty()) {
        addNoneEntry();
        updateItemRect();
        emit updateEditItemRect();
    }
}

void AnswerListItem::onAddDragObject(bool checked)
{
    // The button is checkable, so a click that releases it arrives here too and must not open a
    // chooser.
    if (!checked)
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("drag_object_menu"));
    // Closing the menu deletes it together with the chooser, and its destroyed() signal is what
    // releases the add button below.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* chooser = new DragObjectEditWidget(m_layer, m_ids, m_disabledIds, menu);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(chooser);
    menu->addAction(action);
    connect(chooser, &DragObjectEditWidget::enter, this, &AnswerListItem::onDragObjectEnter);
    connect(chooser, &DragObjectEditWidget::leave, this, &AnswerListItem::onDragObjectLeave);
    // Each pick is written to the exercise while the menu is still open; there is no confirming
    // step.
    connect(chooser, &DragObjectEditWidget::objectSelected, this, &AnswerListItem::updateDragObject);
    connect(menu, &QObject::destroyed, this, [this] {
        m_addButton->setChecked(false);
        if (!m_addButton->underMouse())
            m_addButton->setAttribute(Qt::WA_UnderMouse, false);
        m_addButton->update();
    });
    // exec() takes global coordinates and returns only once the menu has closed. The menu's corner
    // goes to the middle of the button's lower edge: for a button of 40 by 66 pixels, the local
    // point (20, 66).
    menu->exec(m_addButton->mapToGlobal(QPoint(m_addButton->width() / 2, m_addButton->height())));
}

void AnswerListItem::onDragObjectEnter(int id)
{
    drag_drop_util::highlight(*m_layer, id);
}

void AnswerListItem::onDragObjectLeave(int)
{
    drag_drop_util::highlight(*m_layer, 0);
}

QSet<int> AnswerListItem::selectedObjects() const
{
    QSet<int> ids;
    for (const DragObjectListItem* entry : m_entries)
        if (entry->dragObjectId() != 0)
            ids.insert(entry->dragObjectId());
    return ids;
}

void AnswerListItem::updateItemRect()
{
    // Three entries give 99 pixels. An empty row, as it exists briefly during a deletion, still
    // counts as one entry, 33 pixels.
    const int height = kEntryHeight * qMax(1, m_entries.size());
    setStyleSheet(QStringLiteral("AnswerListItem { min-height:%1px; max-height:%2px; }"
                                 " AnswerListItem QPushButton#object_add_btn { min-height:%3px; max-height:%4px; }")
                      .arg(height)
                      .arg(height)
                      .arg(height)
                      .arg(height));
}

// Uses the caller's value instead of the exercise's inputSorted, so the result does not depend on
// whether the exercise has been updated yet.
void AnswerListItem::updateObjectOrderStyle(bool sorted)
{
    for (DragObjectListItem* entry : qAsConst(m_entries))
        if (entry->dragObjectId() != 0)
            entry->showOrderStyle(sorted, m_entries.size());
}
