/*
 * Lays out the form in which a guard's comparisons are edited and writes them back on
 * confirmation. The dialog and the view inside it hold a reference to the same guard, which
 * therefore has to outlive both. The combo above the rows passes its index to the view, and the
 * view turns it into And or Or when it rebuilds the guard. Confirming rebuilds first and closes
 * afterwards; until then the code here only reads the guard.
 */
#include "editor/variables/expression_edit_dialog.h"

#include "editor/variables/expression_list_view.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/variables/composite_expression.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Op = ztc::Expression::Operator;

namespace {

// setupUi() moves each part here by hand instead of through a layout, so the parts don't make room
// for each other: the combo at x 50 has 90 px before the label at x 140.
constexpr QPoint kSatisfyLabelPos(20, 20);
constexpr QPoint kSatisfyComboPos(50, 17);
constexpr QPoint kConditionLabelPos(140, 20);
constexpr QPoint kViewPos(20, 57);
constexpr QPoint kButtonsPos(30, 347);
constexpr int kButtonSpacing = 10;
constexpr int kHeaderSpacing = 10;
constexpr int kJudgeMargin = 10;

} // namespace

ExpressionEditView::ExpressionEditView(const Page* page, ztc::CompositeExpression& expression, QWidget* parent)
    : QFrame(parent)
    , m_expression(expression)
    , m_list(new ExpressionListView(page, expression, this))
{
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("expressions_container"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(kHeaderSpacing);
    auto* judge = new QLabel(tr("judge object"), header);
    judge->setObjectName(QStringLiteral("judge_label"));
    judge->setContentsMargins(kJudgeMargin, 0, 0, 0);
    auto* contrastConditions = new QLabel(tr("contrast conditions"), header);
    contrastConditions->setObjectName(QStringLiteral("variable_label"));
    contrastConditions->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* contrast = new QLabel(tr("contrast object"), header);
    contrast->setObjectName(QStringLiteral("contrast_label"));
    headerRow->addWidget(judge);
    headerRow->addWidget(contrastConditions);
    headerRow->addWidget(contrast);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(m_list);
    column->addStretch();
}

// Only kAll joins with And; any other range joins with Or. The guard is emptied before the list is
// asked to fill it, so comparisons from its earlier state don't stay beside the new ones.
void ExpressionEditView::createExpression()
{
    m_expression.SetOperator(m_range == kAll ? Op::And : Op::Or);
    m_expression.Clear();
    m_list->createExpression(m_expression);
}

ExpressionEditDialog::ExpressionEditDialog(const Page* page, ztc::CompositeExpression& expression, bool edit,
                                           QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_page(page)
    , m_expression(expression)
{
    setWindowTitle(edit ? tr("edit expression") : tr("add expression"));
    setupUi(edit);
}

void ExpressionEditDialog::setupUi(bool edit)
{
    QFrame* client = clientFrame();
    auto* satisfyLabel = new QLabel(tr("satisfy"), client);
    satisfyLabel->setObjectName(QStringLiteral("satisfy_label"));
    satisfyLabel->setAlignment(Qt::AlignTop);
    satisfyLabel->move(kSatisfyLabelPos);
    m_satisfy = new ComboSelection(client);
    m_satisfy->setObjectName(QStringLiteral("satisfy_combo"));
    m_satisfy->move(kSatisfyComboPos);
    // The order carries the meaning: index 0 has to be "all" and index 1 "anyone", because the
    // index goes unchanged to setSatisfyRange() as kAll or kAnyone.
    m_satisfy->addItem(tr("all"));
    m_satisfy->addItem(tr("anyone"));
    auto* conditionLabel = new QLabel(tr("the following condition"), client);
    conditionLabel->setObjectName(QStringLiteral("condition_label"));
    conditionLabel->setWordWrap(true);
    conditionLabel->setAlignment(Qt::AlignTop);
    conditionLabel->move(kConditionLabelPos);

    m_view = new ExpressionEditView(m_page, m_expression, client);
    m_view->move(kViewPos);
    m_satisfy->setCurrentIndex(m_expression.GetOperator() == Op::Or ? ExpressionEditView::kAnyone
                                                                    : ExpressionEditView::kAll);
    // The connection below is made after the index is set, so the view is told the loaded range
    // here. Without this line an Or guard saved untouched would come back as And, since m_range
    // starts as kAll.
    m_view->setSatisfyRange(m_satisfy->currentIndex());
    connect(m_satisfy, &ComboSelection::currentIndexChanged, m_view, &ExpressionEditView::setSatisfyRange);

    auto* buttons = new QFrame(client);
    buttons->setObjectName(QStringLiteral("button_container"));
    buttons->move(kButtonsPos);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kButtonSpacing);
    m_confirm = new QPushButton(edit ? tr("save") : tr("create"), buttons);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setFlat(true);
    m_confirm->setDefault(true);
    m_cancel = new QPushButton(tr("cancel"), buttons);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setFlat(true);
    row->addStretch();
    row->addWidget(m_confirm);
    row->addWidget(m_cancel);
    // accept() comes last so that the guard is already rebuilt when the dialog's caller sees it
    // accepted.
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        m_view->createExpression();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
}
