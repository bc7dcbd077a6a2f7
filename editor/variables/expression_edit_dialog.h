#pragma once

#include "base/widgets/dialog.h"

#include <QFrame>

class ComboSelection;
class ExpressionListView;
class Page;
class QPushButton;

namespace ztc {
class CompositeExpression;
}

/// The header and rows of a guard, and whether all of its comparisons must hold or one is enough. It writes the
/// guard only when asked to.
class ExpressionEditView : public QFrame
{
    Q_OBJECT

public:
    enum SatisfyRange { kAll = 0, kAnyone = 1 };

    ExpressionEditView(const Page* page, ztc::CompositeExpression& expression, QWidget* parent);

    ExpressionListView* listView() const { return m_list; }
    void setSatisfyRange(int range) { m_range = range; }
    /// Rebuilds the guard from the join chosen and the valid rows.
    void createExpression();

private:
    ztc::CompositeExpression& m_expression;
    ExpressionListView* m_list;
    int m_range = kAll;
};

/// The modal dialog in which the author writes a case's guard. Saving rebuilds the guard in place; cancelling leaves
/// it as it was. Page and guard are borrowed.
class ExpressionEditDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    /// `edit` for a case that has a guard already, else the guard is being added.
    ExpressionEditDialog(const Page* page, ztc::CompositeExpression& expression, bool edit, QWidget* parent);

    ExpressionEditView* view() const { return m_view; }
    ComboSelection* satisfyCombo() const { return m_satisfy; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void setupUi(bool edit);

    const Page* m_page;
    ztc::CompositeExpression& m_expression;
    ExpressionEditView* m_view = nullptr;
    ComboSelection* m_satisfy = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};
