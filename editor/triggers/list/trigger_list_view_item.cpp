/*
 * Shows one trigger as a title line with a panel of case rows below it. updateData builds
 * everything from the model, while the insert, remove and update methods change single rows by
 * their place, so m_caseRows, the panel's layout and the trigger's cases have to keep the same
 * order. Edits do not touch the rows directly: paste yields an undo command and del emits a
 * request. Signals of the case rows pass through this item to its owner, and each change of size
 * ends in resizeToContent, which announces it with resized.
 */
#include "editor/triggers/list/trigger_list_view_item.h"

#include "base/widgets/messagebox.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/triggers/list/row_parts.h"
#include "editor/triggers/list/trigger_case_widget.h"
#include "editor/triggers/list/trigger_clipboard.h"
#include "editor/undo/for_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/layout/quiet_layout.h"
#include "editor/widgets/repolish.h"
#include "model/triggers/trigger.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TriggerListViewItem::TriggerListViewItem(const Page* page, ztc::Object* object, ztc::Trigger* trigger, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_object(object)
    , m_trigger(trigger)
    , m_conditionPanel(new QFrame)
    , m_expand(row_parts::newExpandButton())
    , m_title(new QLabel)
    , m_casePanel(new QFrame)
{
    m_conditionPanel->setObjectName(QStringLiteral("condition_panel"));
    m_title->setObjectName(QStringLiteral("condition_title"));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* conditionLayout = new QHBoxLayout;
    conditionLayout->setContentsMargins(10, 0, 0, 0);
    conditionLayout->setSpacing(2);
    conditionLayout->addWidget(m_expand);
    conditionLayout->addWidget(m_title, 1);
    setLayoutQuietly(*m_conditionPanel, conditionLayout);

    m_casePanel->setObjectName(QStringLiteral("case_panel"));
    auto* caseLayout = new QVBoxLayout;
    caseLayout->setContentsMargins(0, 0, 0, 0);
    caseLayout->setSpacing(0);
    setLayoutQuietly(*m_casePanel, caseLayout);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_conditionPanel);
    layout->addWidget(m_casePanel);
    setLayoutQuietly(*this, layout);

    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    updateData();
    // Uses clicked rather than toggled, so that setChecked in updateData does not come back here
    // and write the flag into the model.
    connect(m_expand, &QPushButton::clicked, this, &TriggerListViewItem::onExpandClicked);
    connect(this, &QWidget::customContextMenuRequested, this, &TriggerListViewItem::showContextMenu);
}

QString TriggerListViewItem::title() const
{
    return m_title->text();
}

void TriggerListViewItem::updateData()
{
    {
        // Each row's resized signal leads to resizeToContent, which emits resized again. With the
        // item's signals blocked during the rebuild, the owner hears of one change of size, from
        // the call after this block.
        const QSignalBlocker blocker(this);
        while (!m_caseRows.isEmpty()) {
            TriggerCaseWidget* row = m_caseRows.takeLast();
            m_casePanel->layout()->removeWidget(row);
            row->hide();
            // The row leaves the list and the layout at once but is deleted only when control is
            // back in the event loop, so a rebuild that began in one of the row's own handlers can
            // still return into it.
            row->deleteLater();
        }
        updateTitle();
        // A case that came without a name is shown by its place; the commands that make cases name them.
        for (ztc::TriggerCase* triggerCase : m_trigger->GetCases())
            addCaseRow(-1, triggerCase);
        // Shown once filled: showing lays the panel out, after which every row added would ask for another pass.
        m_expand->setChecked(m_trigger->IsExpand());
        showCasePanel(m_trigger->IsExpand());
    }
    resizeToContent();
}

// For a changed variable called score the title starts with "score" in quotes and a space,
// followed by the text of the condition type. Other conditions show the type's text alone, and a
// trigger without an event condition gets an empty title.
void TriggerListViewItem::updateTitle()
{
    QString title;
    if (const ztc::TriggerCondition* condition = m_trigger->GetEventCondition()) {
        if (const auto* variable = condition->As<ztc::VariableChangedCondition>())
            title = QLatin1Char('"') + trigger_util::getVariableName(*m_page, variable) + QStringLiteral("\" ");
        title += trigger_util::getTriggerTypeStr(static_cast<int>(condition->type));
    }
    m_title->setText(title);
}

void TriggerListViewItem::showCasePanel(bool expanded)
{
    // Hidden explicitly, so that showing the row later does not show the cases of a collapsed trigger.
    m_casePanel->setVisible(expanded);
}

void TriggerListViewItem::resizeToContent()
{
    resize(sizeHint());
    emit resized();
}

TriggerCaseWidget* TriggerListViewItem::addCaseRow(int index, ztc::TriggerCase* triggerCase)
{
    auto* row = new TriggerCaseWidget(m_page, m_object, m_trigger, triggerCase, m_casePanel);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // A negative index or one past the end appends: with three rows, both -1 and 5 become 3.
    if (index < 0 || index > m_caseRows.size())
        index = m_caseRows.size();
    m_caseRows.insert(index, row);
    // The same index serves the list and the layout because the layout holds nothing but the case
    // rows. The cast relies on the constructor having given the panel a QVBoxLayout.
    static_cast<QVBoxLayout*>(m_casePanel->layout())->insertWidget(index, row);
    connect(row, &TriggerCaseWidget::editRequested, this, &TriggerListViewItem::editRequested);
    connect(row, &TriggerCaseWidget::resized, this, &TriggerListViewItem::resizeToContent);
    connect(row, &TriggerCaseWidget::undoCommandYielded, this, &TriggerListViewItem::undoCommandYielded);
    return row;
}

void TriggerListViewItem::insertCase(int caseIndex, ztc::TriggerCase* triggerCase)
{
    addCaseRow(caseIndex, triggerCase);
    // A first guard brings the "if" lines to every case.
    for (TriggerCaseWidget* row : std::as_const(m_caseRows))
        row->refresh();
    resizeToContent();
}

// Runs while the model still holds the case, so the remaining rows are not read again here;
// refreshCases does that once the case has gone. An index without a row is ignored.
void TriggerListViewItem::removeCase(int caseIndex)
{
    if (caseIndex < 0 || caseIndex >= m_caseRows.size())
        return;
    TriggerCaseWidget* row = m_caseRows.takeAt(caseIndex);
    m_casePanel->layout()->removeWidget(row);
    row->hide();
    row->deleteLater();
    resizeToContent();
}

void TriggerListViewItem::updateCaseName(int caseIndex, const QString& name)
{
    // caseWidget gives null for an index out of range, so here and in the methods below a place
    // without a row is passed over.
    if (TriggerCaseWidget* row = caseWidget(caseIndex))
        row->updateName(name);
}

void TriggerListViewItem::insertTriggerAction(int caseIndex, int actionIndex, ztc::TriggerAction* action)
{
    TriggerCaseWidget* row = caseWidget(caseIndex);
    if (!row)
        return;
    row->insertTriggerAction(actionIndex, action);
    resizeToContent();
}

void TriggerListViewItem::removeTriggerAction(int caseIndex, int actionIndex)
{
    TriggerCaseWidget* row = caseWidget(caseIndex);
    if (!row)
        return;
    row->removeTriggerAction(actionIndex);
    resizeToContent();
}

void TriggerListViewItem::updateTriggerActionData(int caseIndex, int actionIndex)
{
    if (TriggerCaseWidget* row = caseWidget(caseIndex))
        row->updateTriggerActionData(actionIndex);
}

void TriggerListViewItem::updateCaseData(int caseIndex)
{
    if (TriggerCaseWidget* row = caseWidget(caseIndex))
        row->updateData();
}

void TriggerListViewItem::updateCasesExpressions()
{
    // The title can quote a variable's name, so it is read again together with the rows.
    updateTitle();
    refreshCases();
}

void TriggerListViewItem::refreshCases()
{
    for (TriggerCaseWidget* row : std::as_const(m_caseRows)) {
        row->refresh();
        // Each row takes its new size first, before the item measures itself around them.
        row->resize(row->sizeHint());
    }
    resizeToContent();
}

// An actionIndex of -1 means the case itself. With (1, -1) row 1 is selected and has no current
// action; with (1, 2) row 1 is not selected and its action 2 is current. Every other row is
// cleared in both cases, and (-1, -1) clears them all.
void TriggerListViewItem::setCurrent(int caseIndex, int actionIndex)
{
    for (int i = m_caseRows.size() - 1; i >= 0; --i) {
        TriggerCaseWidget* row = m_caseRows[i];
        const bool current = i == caseIndex;
        row->setSelected(current && actionIndex == -1);
        row->setCurrent(current ? actionIndex : -1);
    }
}

void TriggerListViewItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The property is set on the title's panel and not on the item, so the style can mark the
    // title line without the cases below it.
    m_conditionPanel->setProperty("selected", selected);
    repolish(m_conditionPanel);
}

void TriggerListViewItem::onExpandClicked(bool expanded)
{
    // The panel is shown or hidden before the item is measured, since a layout leaves hidden
    // widgets out of its size hint.
    showCasePanel(expanded);
    m_trigger->SetExpand(expanded);
    resizeToContent();
}

void TriggerListViewItem::copy()
{
    trigger_clipboard::copyTriggers(*m_page, {m_trigger});
}

bool TriggerListViewItem::paste()
{
    // The case count as the position puts the pasted cases after the last one. A null command
    // means there was nothing to paste.
    QUndoCommand* command =
        trigger_clipboard::pasteCases(undo_cmds::forCommand(*m_page), *m_trigger, m_trigger->GetCaseCount(), this);
    if (!command)
        return false;
    undo_stack::yield(this, &TriggerListViewItem::undoCommandYielded, command);
    return true;
}

void TriggerListViewItem::del()
{
    const auto answer = ztcb::Messagebox::warning(this, tr("Delete trigger"), tr("Are you sure to delete the trigger?"),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Only the id goes out; the card that owns this row makes the undo command.
    if (answer == QMessageBox::Yes)
        emit delRequested(m_trigger->GetId());
}

void TriggerListViewItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    // Left and right button both make the trigger current, so a context menu opens on the marked
    // row. The two -1 stand for no case and no action, and accepting the event keeps the press
    // from reaching the card behind.
    m_page->selectionModel()->setCurrentTrigger(m_object, m_trigger->GetId(), -1, -1, !m_selected);
    event->accept();
}

void TriggerListViewItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class answers a double click by calling mousePressEvent, so the trigger becomes
    // current before the editor is asked to open at its first case and first action.
    QFrame::mouseDoubleClickEvent(event);
    emit editRequested(m_trigger, 0, 0);
}

void TriggerListViewItem::keyPressEvent(QKeyEvent* event)
{
    if (row_parts::handleEditKey(*this, *event))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

void TriggerListViewItem::showContextMenu(const QPoint& /*pos*/)
{
    QMenu menu(this);
    connect(menu.addAction(tr("Edit trigger")), &QAction::triggered, this,
            [this] { emit editRequested(m_trigger, 0, 0); });
    menu.addAction(tr("Delete trigger"), this, &TriggerListViewItem::del);
    menu.addSeparator();
    row_parts::addCopyAndPaste(menu, this, trigger_clipboard::holdsCases());
    // The position passed in is relative to the widget while exec needs a global one, so the
    // cursor's position is used.
    menu.exec(QCursor::pos());
}
