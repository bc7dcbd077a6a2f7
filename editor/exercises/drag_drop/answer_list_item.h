#pragma once

#include <QFrame>
#include <QList>
#include <QSet>

#include <vector>

class DragObjectListItem;
class Layer;
class QPushButton;
class QVBoxLayout;

namespace ztc {
struct DragDropExercise;
}

/// One answer of a match information: the drag objects that, dropped together on the target, are correct. It edits
/// the answer at its own position among the question's stored answers at once; ids that it cannot show (deleted,
/// undraggable or moving elements) stay stored.
class AnswerListItem : public QFrame
{
    Q_OBJECT

public:
    /// The height of one entry, in pixels.
    static constexpr int kEntryHeight = 33;

    AnswerListItem(const Layer* layer, ztc::DragDropExercise* exercise, int questionIndex, int answerIndex,
                   QWidget* parent = nullptr);

    /// Shows the stored objects that can be shown.
    void initDragObject();
    void addDragObject(const QString& name, int id);
    void delDragObject(int id);
    void clearAllDragObject();
    /// What a click in the chooser does.
    void updateDragObject(const QString& name, int id, bool checked);
    void upDragObject(int id);
    void downDragObject(int id);
    void onDelDragObject(int index);
    /// Runs the chooser under the add button.
    void onAddDragObject(bool checked);
    void onDragObjectEnter(int id);
    void onDragObjectLeave(int id);
    /// The drop targets in use, which the chooser disables.
    void onSelectedTargetResult(const QSet<int>& ids) { m_disabledIds = ids; }

    /// The entries, "none" included.
    int objectCount() const { return m_entries.size(); }
    QSet<int> selectedObjects() const;
    QList<int> objectIds() const { return m_ids; }
    QList<DragObjectListItem*> entries() const { return m_entries; }
    int answerIndex() const { return m_answerIndex; }
    void setAnswerIndex(int index) { m_answerIndex = index; }
    int questionIndex() const { return m_questionIndex; }
    void setQuestionIndex(int index) { m_questionIndex = index; }

    void updateItemRect();
    void updateObjectOrderStyle(bool sorted);

signals:
    void updateEditItemRect();
    void delAnswerItem(int answerIndex);
    void getSelectedTargets(bool withDragObjects);

private:
    void addNoneEntry();
    void removeEntry(DragObjectListItem* entry);
    void renumber();
    void showOrderStyles();
    /// Swaps the shown object with the neighbouring entry, `step` -1 or 1, in the row and in the stored answer.
    void moveDragObject(int id, int step);
    /// The stored answer at this row's position, or null.
    std::vector<int>* storedAnswer() const;

    const Layer* m_layer;
    ztc::DragDropExercise* m_exercise;
    int m_questionIndex;
    int m_answerIndex;
    QList<int> m_ids;
    QSet<int> m_disabledIds;
    QPushButton* m_addButton = nullptr;
    QVBoxLayout* m_list = nullptr;
    QList<DragObjectListItem*> m_entries;
};
