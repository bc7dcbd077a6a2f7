#pragma once

#include <QFrame>

class Element;
class ElidingLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class StateEditView;

/// The tool bar of the state strip: start or complete the edit of a state; while editing, add, copy, delete and reset
/// states and grey the other elements; otherwise choose the state that the element shows first.
class StateToolBar : public QFrame
{
    Q_OBJECT

public:
    StateToolBar(StateEditView* view, QWidget* parent);

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    void updateUI();
    /// The element whose states fill the combo; null for none.
    void updateElement(Element* element);
    void updateStatesCombo();
    void setDeleteEnabled(bool enabled);
    void setResetEnabled(bool enabled);
    /// A word beside Edit where no thumbnail stands, of why and what to do; empty for none. Cut where the bar is
    /// short, with the whole text as its tip.
    void setHint(const QString& hint);
    QString hint() const;
    /// Asks for a state name; `copy` copies the edited state.
    void openAddWnd(bool copy);

    QPushButton* editButton() const { return m_edit; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* deleteButton() const { return m_del; }
    QPushButton* resetButton() const { return m_reset; }
    QCheckBox* ashingCheck() const { return m_ashing; }
    QComboBox* statesCombo() const { return m_states; }

signals:
    void edit();
    void complete();
    void add(const QString& state);
    void copy(const QString& state);
    void del();
    void reset();
    void ashingOtherElements(bool chekced);
    void changeDefaultState(const QString& state);

private:
    void onEditClicked(bool checked);
    void onDefaultIndexChanged(int index);

    Element* m_element = nullptr;
    StateEditView* m_view;
    bool m_editing = false;
    QPushButton* m_edit;
    QPushButton* m_add;
    QPushButton* m_copy;
    QPushButton* m_del;
    QPushButton* m_reset;
    QCheckBox* m_ashing;
    ElidingLabel* m_hint;
    QLabel* m_initLabel;
    QComboBox* m_states;
};
