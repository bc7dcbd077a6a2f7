#pragma once

#include "base/widgets/dialog.h"

#include <QFrame>
#include <QList>

class EmptyNote;
class Page;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class VariableListItem;

namespace ztc {
struct Variable;
class VariableManager;
} // namespace ztc

/// The scrolling column of variable rows with the add and delete buttons.
class VariableListView : public QFrame
{
    Q_OBJECT

public:
    explicit VariableListView(QWidget* parent);

    void insert(int index, ztc::Variable* variable, bool existing);
    void remove(ztc::Variable* variable);
    void setSelected(ztc::Variable* variable);
    int selectedIndex() const;
    VariableListItem* item(ztc::Variable* variable) const;
    QList<VariableListItem*> items() const;
    int itemCount() const { return items().size(); }
    /// Every row stores its open editors.
    void editFinished();
    /// Whether a row other than that of `except` holds the name, compared case-sensitively.
    bool isNameTaken(const QString& name, const ztc::Variable* except) const;
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_del; }

signals:
    void addVariable();
    void deleteVariable();
    void variableClicked(ztc::Variable* variable);

private:
    void updateEmptyNote();

    QScrollArea* m_area;
    QVBoxLayout* m_rows;
    QPushButton* m_add;
    QPushButton* m_del;
    EmptyNote* m_emptyNote;
};

/// The header, the rows and the current variable of the variable dialog; adds to and removes from the table at once.
class VariableManageView : public QFrame
{
    Q_OBJECT

public:
    VariableManageView(const Page* page, ztc::VariableManager* variables, QWidget* parent);

    VariableListView* listView() const { return m_list; }
    ztc::Variable* currentVariable() const { return m_current; }
    void showVariables();
    void onAddVariable();
    void onDeleteVariable();
    void onSelectChanged(ztc::Variable* variable);
    void endEdit();

private:
    void insertVariable(int index, ztc::Variable* variable, bool existing);
    void removeVariable(ztc::Variable* variable);

    const Page* m_page;
    ztc::VariableManager* m_variables;
    ztc::Variable* m_current = nullptr;
    VariableListView* m_list;
};

/// The modal dialog in which the author edits the courseware's variables. It edits the table it is given in place;
/// its opener copies the table first and pushes the change when the dialog is accepted. "save" stores every open
/// editor first. Page and table are borrowed.
class VariableManageDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    VariableManageDialog(const Page* page, ztc::VariableManager* variables, QWidget* parent);

    VariableManageView* view() const { return m_view; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    VariableManageView* m_view;
    QPushButton* m_save;
    QPushButton* m_cancel;
};
