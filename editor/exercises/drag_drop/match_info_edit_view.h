#pragma once

#include <QFrame>
#include <QList>
#include <QSet>

class Layer;
class MatchInfoEditItem;
class QCheckBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace ztc {
struct DragDropExercise;
}

/// The upper section of the exercise dialog: the match informations, item i editing question i of the exercise,
/// with the buttons that add and delete them and the options of ordered answers and uniform feedback. It answers
/// its items' question of which elements are in use elsewhere.
class MatchInfoEditView : public QFrame
{
    Q_OBJECT

public:
    /// At most this many match informations.
    static constexpr int kMaxItems = 20;

    /// Adding (`editing` false) gives the exercise four new questions.
    MatchInfoEditView(const Layer* layer, ztc::DragDropExercise* exercise, bool editing, QWidget* parent = nullptr);

    void addMatchInfo(bool editing, bool select);
    /// Deletes the selected item, once the author agrees.
    void onDeleteMatchInfo();
    void removeMatchItem(int index);
    void updateBtnEnabled();
    void updateItemStyle(bool uniform);
    void updateObjectOrderStyle(bool sorted);
    void updateFeedbackInfo();
    void onItemSelectionChanged(int index, bool selected);
    void onGetSelectedDragDrops(bool withDragObjects);

    int itemCount() const { return m_items.size(); }
    /// The first selected item's index, or -1.
    int selectedIndex() const;
    QList<MatchInfoEditItem*> items() const { return m_items; }

signals:
    void selectedDragDropResult(const QSet<int>& ids, bool forAnswers);

private:
    void setupUi();
    void initMatchItemInfo(bool editing);
    void initObjectOrderCheckState();
    void initFeedbackCheckState();
    void onOrderClicked(bool checked);
    void onFeedbackUniformClicked(bool checked);
    /// "feedback uniform" shows the exercise's value; one item alone has nothing to share.
    void updateFeedbackUniformBox();
    void scrollToBottomOnce();

    const Layer* m_layer;
    ztc::DragDropExercise* m_exercise;
    QScrollArea* m_scrollArea = nullptr;
    QVBoxLayout* m_list = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_delButton = nullptr;
    QCheckBox* m_order = nullptr;
    QCheckBox* m_feedbackUniform = nullptr;
    QList<MatchInfoEditItem*> m_items;
    QMetaObject::Connection m_scrollHook;
};
