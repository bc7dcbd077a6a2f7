#pragma once

#include "base/widgets/dialog.h"

#include <QPointer>

class DynamicPanelElement;
class Element;
class LineEdit;
class Page;
class QListWidget;
class QListWidgetItem;
class QPushButton;

/// The modal dialog in which the user names a dynamic panel and manages its states: add, delete, copy, reorder,
/// rename in place (Escape cancels) and open one for editing. Every action changes the document at once; only the name
/// is announced as a change, and no state action is an undo step.
class DynamicPanelEditor : public ztcb::Dialog
{
    Q_OBJECT

public:
    /// Names are typed with at most this many characters.
    static constexpr int kMaxNameLength = 30;

    explicit DynamicPanelEditor(QWidget* parent = nullptr);
    /// Hears nothing more of its fields, which report a lost focus while the dialog goes.
    ~DynamicPanelEditor() override;

    void setElement(DynamicPanelElement& element);

    void onNameEditingFinished();
    void addState();
    void copyState();
    void editState();
    void moveUpState();
    void moveDownState();
    void renameState();
    void removeState();
    void updateUiStates();

signals:
    /// The canvas opens the state's page for editing.
    void editPageRequested(Element* element, Page* page);

private:
    void setupUi();
    void moveState(int from, int to);
    /// The dialog's edits have no undo step: after one, no undo of an earlier step may mark the document saved.
    void keepEdit();
    /// Takes the in-place editor's name as the item's state name when it is free.
    void finishRename(QListWidgetItem* item, const QString& name);

    DynamicPanelElement* m_element = nullptr;
    LineEdit* m_name = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_rename = nullptr;
};
