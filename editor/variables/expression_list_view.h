#pragma once

#include <QFrame>
#include <QList>

class EmptyNote;
class ExpressionListItem;
class Page;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace ztc {
class CompositeExpression;
struct Expression;
} // namespace ztc

/// The scrolling column of comparison rows of a guard, with the button that appends a row. Deleting a row asks first.
class ExpressionListView : public QFrame
{
    Q_OBJECT

public:
    ExpressionListView(const Page* page, const ztc::CompositeExpression& expression, QWidget* parent);

    /// A row for the comparison; null for an empty one.
    ExpressionListItem* add(const ztc::Expression* expression);
    const QList<ExpressionListItem*>& rows() const { return m_rows; }
    QPushButton* addButton() const { return m_addButton; }
    /// The valid rows' comparisons in order, each once.
    void createExpression(ztc::CompositeExpression& expression) const;

private:
    void onDeleteRequested();
    void updateEmptyNote();

    const Page* m_page;
    QScrollArea* m_area;
    QVBoxLayout* m_rowsLayout;
    QPushButton* m_addButton;
    EmptyNote* m_emptyNote;
    QList<ExpressionListItem*> m_rows;
};
