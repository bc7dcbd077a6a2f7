#pragma once

#include "model/elements/drag_drop_exercise.h"

#include <QFrame>
#include <QList>
#include <QSet>

class AnswerListItem;
class ComboSelection;
class Layer;
class QPushButton;
class QVBoxLayout;

/// One match information of the exercise dialog: the letter that selects it, the drop target, the answer rows and
/// the feedback of question `itemIndex()`, which it edits in place. Which elements are taken elsewhere it asks its
/// view through getSelectedDragDrops() just before a list opens.
class MatchInfoEditItem : public QFrame
{
    Q_OBJECT

public:
    /// At most this many answer rows can be added.
    static constexpr int kMaxAnswers = 10;

    /// Adding (`editing` false) appends a new question to the exercise.
    MatchInfoEditItem(int index, const Layer* layer, ztc::DragDropExercise* exercise, bool editing,
                      QWidget* parent = nullptr);

    void initDropTargetCombo();
    void onDropTargetIndexChanged(int index);
    void onDropTargetComboEnter(int index);
    void onDropTargetLeave(int index);

    void onAddAnswerItem(bool checked = false);
    void onDelAnswerItem(int answerIndex);
    void updateAnswerAddBtnEnabled();
    /// Builds the answer rows again from the stored answers.
    void initDragObject();

    void setExerciseFeedback();
    void updateFeedbackIsChecked();

    /// Selects or deselects and announces it.
    void setSelectState(bool selected);
    /// Without announcing it.
    void setSelected(bool selected);
    bool isSelected() const;

    int itemIndex() const { return m_index; }
    void setItemIndex(int index);
    /// Also relabels the letter.
    void updateItemIndex(int index);

    /// The element of the current target entry; 0 for "none" and without a current entry.
    int dropTarget() const;
    /// Every drag object of every answer row.
    QSet<int> dragObjects() const;
    QList<AnswerListItem*> answerItems() const { return m_answers; }
    /// The height that the rows need, in pixels.
    int editItemHeight() const;

    void updateEditItemRect();
    /// `joinedBelow`: uniform feedback continues in the next item, so no line closes this one.
    void updateFeedBackStyle(bool joinedBelow);
    void updateFeedBackVisible(bool visible);
    void updateObjectOrderStyle(bool sorted);

    void onSelectedDragDropResult(const QSet<int>& ids, bool forAnswers);

signals:
    void itemClicked(int index, bool selected);
    void getSelectedDragDrops(bool withDragObjects);
    void selectedTargetResult(const QSet<int>& ids);

private:
    void setupUi(int index);
    void initQuestion(bool editing);
    void onIndexClicked(bool checked);
    void clearAnswerRows();
    /// The question that this item edits, or null.
    ztc::DragDropExercise::Question* question() const;

    int m_index;
    const Layer* m_layer;
    ztc::DragDropExercise* m_exercise;
    QPushButton* m_container = nullptr;
    QPushButton* m_indexButton = nullptr;
    QFrame* m_dropContainer = nullptr;
    ComboSelection* m_dropCombo = nullptr;
    QFrame* m_dragContainer = nullptr;
    QPushButton* m_answerAdd = nullptr;
    QVBoxLayout* m_answerList = nullptr;
    QFrame* m_feedbackContainer = nullptr;
    QPushButton* m_feedbackButton = nullptr;
    QList<AnswerListItem*> m_answers;
    bool m_feedbackJoined = false;
};
