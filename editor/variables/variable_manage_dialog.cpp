/*
 * Builds the variable dialog in three layers: a list that holds the row widgets, a view that keeps
 * the current variable and changes the table, and a dialog around them with save and cancel.
 * Button clicks and row clicks travel up from the list to the view as signals; the view changes
 * the table and calls back into the list so that both show the same variables. Adding and removing
 * reach the table at once, while typed text waits in a row's editor until editFinished or a change
 * of selection stores it. A row's index serves as the variable's index in the table, so the two
 * orders must agree.
 */
#include "editor/variables/variable_manage_dialog.h"

#include "base/widgets/messagebox.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/variables/variable_list_item.h"
#include "editor/widgets/views/empty_note.h"
#include "model/variables/variable_manager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char kBaseName[] = "NewVariable";
const char kUsageCode[] = "6013";

} // namespace

// The list

VariableListView::VariableListView(QWidget* parent)
    : QFrame(parent)
{
    auto* container = new QFrame(this);
    container->setObjectName(QStringLiteral("container"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(container);
    m_area = new QScrollArea(container);
    m_area->setObjectName(QStringLiteral("scroll_area"));
    m_area->move(4, 5);
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setWidgetResizable(true);
    m_area->viewport()->setAutoFillBackground(false);
    auto* rows = new QFrame;
    rows->setObjectName(QStringLiteral("rows"));
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(1);
    // The stretch stays the last layout item and pushes the rows to the top. items() leaves it out
    // by position, and insert() must keep new rows in front of it.
    m_rows->addStretch();
    m_area->setWidget(rows);
    // The note lies on the viewport and not in the rows' layout, so items() never counts it.
    m_emptyNote = new EmptyNote(m_area->viewport());
    updateEmptyNote();
    // The range changes only once the layout has taken in a new row, so scrolling waits for this
    // signal instead of following insert(). Any other change of the range, such as after a
    // removal, also scrolls to the bottom.
    connect(m_area->verticalScrollBar(), &QScrollBar::rangeChanged, m_area,
            [this](int, int maximum) { m_area->verticalScrollBar()->setValue(maximum); });
    // The lines at 0, 33 and 66 separate the two buttons, which start one pixel further right, at
    // 1 and 34.
    for (const auto& [name, x] : {std::pair{"line_a", 0}, std::pair{"line_b", 33}, std::pair{"line_c", 66}}) {
        auto* line = new QFrame(container);
        line->setObjectName(QString::fromLatin1(name));
        line->move(x, 229);
    }
    m_add = new QPushButton(container);
    m_add->setObjectName(QStringLiteral("add_btn"));
    m_add->setToolTip(tr("add var"));
    m_add->move(1, 230);
    m_del = new QPushButton(container);
    m_del->setObjectName(QStringLiteral("del_btn"));
    m_del->setToolTip(tr("del var"));
    m_del->move(34, 230);
    // A click on these buttons leaves the focus in an open editor, so losing focus cannot be
    // relied on to store it; onAddVariable calls editFinished for that.
    for (QPushButton* button : {m_add, m_del})
        button->setFocusPolicy(Qt::NoFocus);
    connect(m_add, &QPushButton::clicked, this, &VariableListView::addVariable);
    connect(m_del, &QPushButton::clicked, this, &VariableListView::deleteVariable);
}

// Reads the rows from the layout each time, so there is no second list to keep up to date. With
// three rows the layout counts four items, and the loop stops before the stretch at index 3.
QList<VariableListItem*> VariableListView::items() const
{
    QList<VariableListItem*> rows;
    for (int index = 0; index < m_rows->count() - 1; ++index) {
        if (auto* row = qobject_cast<VariableListItem*>(m_rows->itemAt(index)->widget()))
            rows.append(row);
    }
    return rows;
}

void VariableListView::insert(int index, ztc::Variable* variable, bool existing)
{
    auto* row = new VariableListItem(nullptr);
    // The check looks through the rows of this list, which leaves the row free of any knowledge of
    // its neighbours.
    row->setNameTaken([this](const QString& name, const ztc::Variable* except) { return isNameTaken(name, except); });
    row->setVariable(variable, existing);
    connect(row, &VariableListItem::variableClicked, this, &VariableListView::variableClicked);
    // The layout gives the row its parent, which then owns it. The row is not yet counted here, so
    // the highest index allowed puts it right before the stretch: with two rows, 7 becomes 2.
    m_rows->insertWidget(std::clamp(index, 0, itemCount()), row);
    row->show();
    updateEmptyNote();
}

void VariableListView::remove(ztc::Variable* variable)
{
    for (VariableListItem* row : items()) {
        if (row->variable() == variable) {
            // Leaving the layout comes first, so that items() and the empty note no longer count
            // the row although it is deleted later, from the event loop. The loop runs over a copy
            // of the list and is not disturbed.
            m_rows->removeWidget(row);
            row->hide();
            row->deleteLater();
        }
    }
    updateEmptyNote();
}

void VariableListView::updateEmptyNote()
{
    m_emptyNote->say(items().isEmpty() ? tr("No variable yet. The + button below adds one.") : QString());
}

// Rows that lose the selection store and close their editors; the selected row keeps its own open,
// so a click inside it does not end its edit.
void VariableListView::setSelected(ztc::Variable* variable)
{
    for (VariableListItem* row : items()) {
        const bool selected = row->variable() == variable;
        if (!selected)
            row->clearSelection();
        row->setSelected(selected);
    }
}

// Gives -1 when no row is selected, which onDeleteVariable tests for.
int VariableListView::selectedIndex() const
{
    const QList<VariableListItem*> rows = items();
    for (int index = 0; index < rows.size(); ++index) {
        if (rows.at(index)->isSelected())
            return index;
    }
    return -1;
}

VariableListItem* VariableListView::item(ztc::Variable* variable) const
{
    for (VariableListItem* row : items()) {
        if (row->variable() == variable)
            return row;
    }
    return nullptr;
}

void VariableListView::editFinished()
{
    for (VariableListItem* row : items())
        row->clearSelection();
}

// The row of `except` is passed over, so a variable may keep its own name when its editor is
// stored unchanged.
bool VariableListView::isNameTaken(const QString& name, const ztc::Variable* except) const
{
    const std::string wanted = name.toStdString();
    for (const VariableListItem* row : items()) {
        if (row->variable() != except && row->variable()->name == wanted)
            return true;
    }
    return false;
}

// The view

VariableManageView::VariableManageView(const Page* page, ztc::VariableManager* variables, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_variables(variables)
    , m_list(new VariableListView(this))
{
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("variables_container"));
    auto* row = new QHBoxLayout(header);
    // The captions line up with the rows' columns by their widths alone.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const std::tuple<const char*, const char*, int> columns[] = {
        {QT_TR_NOOP("name"), "name_label", 10},
        {QT_TR_NOOP("type"), "type_label", 15},
        {QT_TR_NOOP("variable"), "variable_label", 10},
        {QT_TR_NOOP("persistent"), "persistent_label", 30},
    };
    for (const auto& [text, name, margin] : columns) {
        // QT_TR_NOOP above only marks the captions for translation; the lookup happens here, when
        // the label is made.
        auto* label = new QLabel(tr(text), header);
        label->setObjectName(QString::fromLatin1(name));
        label->setContentsMargins(margin, 0, 0, 0);
        row->addWidget(label);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(m_list);
    column->addStretch();
    connect(m_list, &VariableListView::addVariable, this, &VariableManageView::onAddVariable);
    connect(m_list, &VariableListView::deleteVariable, this, &VariableManageView::onDeleteVariable);
    connect(m_list, &VariableListView::variableClicked, this, &VariableManageView::onSelectChanged);
    showVariables();
}

// Each inserted variable becomes the current one, so the last ends up selected: with three
// variables, the third. An empty table leaves no current variable. Rows are only added, so the
// list is expected to be empty.
void VariableManageView::showVariables()
{
    for (int index = 0; index < m_variables->GetCount(); ++index)
        insertVariable(index, m_variables->GetAt(index), true);
    if (m_current)
        m_list->setSelected(m_current);
}

void VariableManageView::insertVariable(int index, ztc::Variable* variable, bool existing)
{
    m_list->insert(index, variable, existing);
    // A variable just added is made current by onAddVariable itself.
    if (existing)
        m_current = variable;
}

void VariableManageView::removeVariable(ztc::Variable* variable)
{
    // The row goes first, because name checks read the variable through the rows and must not meet
    // one that the table has dropped.
    m_list->remove(variable);
    m_variables->Remove(variable->id);
}

void VariableManageView::onAddVariable()
{
    QString name = QString::fromLatin1(kBaseName);
    // Tries NewVariable, then NewVariable1, NewVariable2 and so on until the table has no such
    // name.
    for (int suffix = 1; m_variables->Contains(name.toStdString()); ++suffix)
        name = QString::fromLatin1(kBaseName) + QString::number(suffix);
    ztc::Variable* added = m_variables->Add(ztc::VariableType::Text, name.toStdString(), std::string());
    // Without a new variable the list, the selection and any open editor stay as they are.
    if (!added)
        return;
    m_list->editFinished();
    m_current = added;
    insertVariable(m_list->itemCount(), added, false);
    m_list->setSelected(added);
    // The row exists by now, so item() finds it; its name can be typed over straight away.
    m_list->item(added)->showNameEdit();
    BIDataReporter::setEditorBIData(QStringLiteral("event_trigger_variable_add"), QString::fromLatin1(kUsageCode),
                                    QString(), QString());
}

void VariableManageView::onDeleteVariable()
{
    if (!m_current)
        return; // nothing to delete, nothing asked
    const auto answer =
        ztcb::Messagebox::warning(this, tr("Delete variable"), tr("Are you sure to delete this variable?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // Read before the removal, since the selection disappears with the row.
    const int index = m_list->selectedIndex();
    removeVariable(m_current);
    m_current = nullptr;
    if (m_variables->GetCount() > 0 && index >= 0) {
        // The variable that moves up into the gap becomes current, or the new last one: removing
        // index 2 of three gives min(2, 1) = 1, removing index 0 gives 0.
        m_current = m_variables->GetAt(std::min(index, m_variables->GetCount() - 1));
        m_list->setSelected(m_current);
    }
    BIDataReporter::setEditorBIData(QStringLiteral("event_trigger_variable_del"), QString::fromLatin1(kUsageCode),
                                    QString(), QString());
    // Announced after the table has changed, so that listeners find the variable gone. A dialog
    // without a page or trigger manager skips it.
    if (m_page && m_page->triggerManager())
        m_page->triggerManager()->announceCasesExpressionsChanged();
}

void VariableManageView::onSelectChanged(ztc::Variable* variable)
{
    m_current = variable;
    m_list->setSelected(variable);
}

void VariableManageView::endEdit()
{
    m_list->editFinished();
}

// The dialog

VariableManageDialog::VariableManageDialog(const Page* page, ztc::VariableManager* variables, QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_view(new VariableManageView(page, variables, clientFrame()))
{
    setWindowTitle(tr("manage variable"));
    auto* column = new QVBoxLayout(clientFrame());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(m_view, 1);
    auto* tipRow = new QHBoxLayout;
    tipRow->setContentsMargins(0, 0, 0, 0);
    tipRow->setSpacing(4);
    auto* tipIcon = new QLabel(clientFrame());
    tipIcon->setObjectName(QStringLiteral("tip"));
    auto* tip = new QLabel(tr("Variable names must start with letters, and can be composed of letters, Numbers, and "
                              "the underscore.Letters have a maximum length of 25 letters."),
                           clientFrame());
    tip->setObjectName(QStringLiteral("named"));
    tip->setWordWrap(true);
    tipRow->addWidget(tipIcon);
    tipRow->addWidget(tip, 1);
    tipRow->addStretch();
    column->addLayout(tipRow);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    m_save = new QPushButton(tr("save"), clientFrame());
    m_save->setObjectName(QStringLiteral("confirm"));
    m_save->setFlat(true);
    m_save->setDefault(true);
    m_cancel = new QPushButton(tr("cancel"), clientFrame());
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setFlat(true);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);
    // What is being typed is stored before the dialog closes, also where buttons take no focus.
    connect(m_save, &QPushButton::clicked, this, [this] {
        m_view->endEdit();
        accept();
    });
    // Rejecting takes nothing back in the table, which was edited in place; discarding the changes
    // is left to the opener and its copy.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A press that no child widget accepts arrives here, so clicking an empty part of the dialog also
// stores and closes the open editors.
void VariableManageDialog::mousePressEvent(QMouseEvent* event)
{
    m_view->endEdit();
    ztcb::Dialog::mousePressEvent(event);
}
