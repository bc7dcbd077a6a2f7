/*
 * Shows a guard's comparisons as a scrolling column of editable rows and collects them again on
 * request. The constructor builds the frame and turns each stored comparison into a row through
 * add(), which the add button also uses for empty rows. A row asks for its own removal by signal,
 * and the view confirms with the author before dropping it. The row list is the shared state: the
 * empty note, deletion and createExpression() all go by it, so it has to change together with the
 * layout.
 */
#include "editor/variables/expression_list_view.h"

#include "base/widgets/messagebox.h"
#include "editor/variables/expression_list_item.h"
#include "editor/widgets/views/empty_note.h"
#include "model/variables/composite_expression.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Positions inside the container, whose children are placed by hand and not by a layout.
constexpr QPoint kAreaPos(4, 5);
constexpr QPoint kLineAPos(0, 197);
constexpr QPoint kLineBPos(33, 197);
constexpr QPoint kAddPos(1, 198);
constexpr int kRowSpacing = 1;

} // namespace

ExpressionListView::ExpressionListView(const Page* page, const ztc::CompositeExpression& expression, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
{
    auto* container = new QFrame(this);
    container->setObjectName(QStringLiteral("expression_container"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(container);

    m_area = new QScrollArea(container);
    m_area->setObjectName(QStringLiteral("scroll_area"));
    m_area->move(kAreaPos);
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setWidgetResizable(true);
    m_area->viewport()->setAutoFillBackground(false);
    auto* content = new QFrame;
    content->setObjectName(QStringLiteral("rows"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(kRowSpacing);
    column->addLayout(m_rowsLayout);
    // Takes up the spare height, so that a few rows stay together at the top and are not spread
    // over the area.
    column->addStretch();
    m_area->setWidget(content);
    m_emptyNote = new EmptyNote(m_area->viewport());
    // A row added at the bottom comes into view.
    connect(m_area->verticalScrollBar(), &QScrollBar::rangeChanged, m_area,
            [this](int, int maximum) { m_area->verticalScrollBar()->setValue(maximum); });

    for (const auto& [name, pos] : {std::pair{"line_a", kLineAPos}, std::pair{"line_b", kLineBPos}}) {
        auto* line = new QFrame(container);
        line->setObjectName(QString::fromLatin1(name));
        line->move(pos);
    }
    m_addButton = new QPushButton(container);
    m_addButton->setObjectName(QStringLiteral("add_btn"));
    m_addButton->setToolTip(tr("add expression"));
    m_addButton->setFocusPolicy(Qt::NoFocus);
    m_addButton->move(kAddPos);
    connect(m_addButton, &QPushButton::clicked, this, [this] { add(nullptr); });

    for (int index = 0; index < expression.GetSubCount(); ++index)
        add(expression.GetSubAt(index));
    // Needed for a guard without comparisons: the loop then adds no row, and so nothing has set
    // the note yet.
    updateEmptyNote();
}

void ExpressionListView::updateEmptyNote()
{
    m_emptyNote->say(m_rows.isEmpty() ? tr("No comparison yet. The + button below adds one.") : QString());
}

ExpressionListItem* ExpressionListView::add(const ztc::Expression* expression)
{
    // Created without a parent; adding it to the layout below makes it a child of the scrolled
    // content, which then owns it.
    auto* row = new ExpressionListItem(m_page, expression, nullptr);
    connect(row, &ExpressionListItem::deleteRequested, this, &ExpressionListView::onDeleteRequested);
    m_rows.append(row);
    m_rowsLayout->addWidget(row);
    // A child added to a visible parent stays hidden until it is shown. During construction the
    // view is not visible yet, and the rows appear together with it.
    if (isVisible())
        row->show();
    updateEmptyNote();
    return row;
}

void ExpressionListView::onDeleteRequested()
{
    // The row is known only as the signal's sender, so a direct call of this slot finds none and
    // does nothing.
    auto* row = qobject_cast<ExpressionListItem*>(sender());
    if (!row || !m_rows.contains(row))
        return;
    const auto answer =
        ztcb::Messagebox::warning(this, tr("Delete expressions"), tr("Are you sure to delete these expressions?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    m_rows.removeOne(row);
    m_rowsLayout->removeWidget(row);
    // The row lives on until control returns to the event loop, because its own signal is still
    // being delivered here. Hiding it takes it off the screen at once.
    row->hide();
    row->deleteLater();
    updateEmptyNote();
}

void ExpressionListView::createExpression(ztc::CompositeExpression& expression) const
{
    // Appends to what the composite already holds. Unfinished rows are skipped without a message,
    // and a comparison already contained is not added again: rows A, B, A give A, B.
    for (const ExpressionListItem* row : m_rows) {
        if (!row->isValid())
            continue;
        const ztc::Expression comparison = row->expression();
        if (!expression.ContainsSub(comparison))
            expression.AddSub(comparison);
    }
}
