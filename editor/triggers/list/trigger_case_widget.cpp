/*
 * Shows one case as a header panel above a panel of action rows and keeps both in step with the
 * model. Changes to the model come in through the update, insert and remove methods, while user
 * input leaves as signals: an edit request or an undo command. No handler here edits the case
 * itself. The position of the case is looked up at each use instead of stored, since siblings may
 * come and go. Updating, inserting, removing and expanding end in fitToContent, whose resized
 * signal lets the owner lay out again; refresh leaves that to its caller.
 */
#include "editor/triggers/list/trigger_case_widget.h"

#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/triggers/list/row_parts.h"
#include "editor/triggers/list/trigger_action_widget.h"
#include "editor/triggers/list/trigger_clipboard.h"
#include "editor/undo/for_command.h"
#include "editor/undo/triggers/trigger_case_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/layout/quiet_layout.h"
#include "editor/widgets/repolish.h"
#include "editor/widgets/text/in_place_edit.h"
#include "model/triggers/trigger.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Limits only what rename lets the user type; names read from the model are shown without it.
constexpr int kMaxNameLength = 30;

// A condition object alone is not a guard: a null condition and an expression with a sub count of
// 0 both answer false.
bool hasGuard(const ztc::TriggerCase& triggerCase)
{
    const ztc::ExpressionCondition* guard = triggerCase.GetExpressionCondition();
    return guard && guard->expression.GetSubCount() > 0;
}

} // namespace

// The resized signal that updateData emits in here reaches nobody, as no owner can have connected
// yet, so whoever creates the widget has to size its own content afterwards.
TriggerCaseWidget::TriggerCaseWidget(const Page* page, ztc::Object* object, ztc::Trigger* trigger,
                                     ztc::TriggerCase* triggerCase, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_object(object)
    , m_trigger(trigger)
    , m_case(triggerCase)
    , m_descPanel(new QFrame)
    , m_warning(new QFrame)
    , m_expand(row_parts::newExpandButton())
    , m_name(new QLabel)
    , m_description(new QLabel)
    , m_actionPanel(new QFrame)
{
    m_descPanel->setObjectName(QStringLiteral("desc_panel"));
    // The mark takes the pointer for its tool tip; its clicks still reach the case.
    QFrame* warningFrame = row_parts::newWarningFrame(m_warning);
    m_name->setObjectName(QStringLiteral("case_name"));
    // A press on the name or the description falls through to the panel and on to the case, where
    // mousePressEvent tests it against the panel's geometry.
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_description->setObjectName(QStringLiteral("case_desc_text"));
    row_parts::wrapWithinPanel(*m_description);
    m_description->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(4);
    header->addWidget(warningFrame);
    header->addWidget(m_expand);
    // The name takes the spare width of the header, which also gives the editor in rename its
    // width, as that uses the label's geometry.
    header->addWidget(m_name, 1);
    auto* descLayout = new QVBoxLayout;
    descLayout->setContentsMargins(10, 0, 0, 0);
    descLayout->setSpacing(4);
    descLayout->addLayout(header);
    descLayout->addWidget(m_description);
    setLayoutQuietly(*m_descPanel, descLayout);

    m_actionPanel->setObjectName(QStringLiteral("action_panel"));
    auto* actionLayout = new QVBoxLayout;
    actionLayout->setContentsMargins(0, 0, 0, 0);
    actionLayout->setSpacing(0);
    setLayoutQuietly(*m_actionPanel, actionLayout);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_descPanel);
    layout->addWidget(m_actionPanel);
    setLayoutQuietly(*this, layout);

    // Without a focus policy a click would not give the case the keyboard focus, and keyPressEvent
    // would not see the copy, paste and delete keys.
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    updateData();
    connect(this, &QWidget::customContextMenuRequested, this, &TriggerCaseWidget::showContextMenu);
    // Qt emits clicked for the user's clicks but not for setChecked, so refresh can set the button
    // from the model without running onExpandClicked.
    connect(m_expand, &QPushButton::clicked, this, &TriggerCaseWidget::onExpandClicked);
}

void TriggerCaseWidget::updateData()
{
    // The order matters: the size hint depends on the rows and on which panels refresh has shown
    // or hidden.
    refresh();
    fitToContent();
}

void TriggerCaseWidget::refresh()
{
    // Holds back whatever this widget would emit while its rows change, signals relayed from a row
    // included. The block ends with this method, so the resized signal that updateData sends
    // afterwards gets out.
    const QSignalBlocker blocker(this);
    // When both checks fail, the tool tip speaks of the missing action; the text about the
    // condition appears only once the first check passes.
    const bool hasActions = trigger_util::isValidCase(m_page, m_case);
    m_warning->setVisible(!hasActions || !trigger_util::isValidCaseExpr(m_page, m_case));
    m_warning->setToolTip(hasActions ? tr("This case's condition names something that is gone: edit the trigger to "
                                          "set it again.")
                                     : tr("This case has no action yet."));
    m_name->setText(row_parts::caseName(*m_trigger, *m_case));
    updateDescription();

    // Rows that still show the case's actions are read again rather than made anew.
    const bool sameActions = m_actionRows.size() == m_case->GetActionCount()
                             && std::equal(m_actionRows.begin(), m_actionRows.end(), m_case->GetActions().begin(),
                                           [](const TriggerActionWidget* row, const ztc::TriggerAction* action) {
                                               return row->action() == action;
                                           });
    // Rows match by pointer and position: with rows for A and B and a case that now holds B and A,
    // the first pair differs and all rows are made anew. The count is compared first because this
    // form of std::equal takes the second range to be at least as long as the first.
    if (sameActions) {
        for (TriggerActionWidget* row : std::as_const(m_actionRows))
            row->updateData();
    } else {
        while (!m_actionRows.isEmpty())
            takeActionRow(m_actionRows.size() - 1);
        for (ztc::TriggerAction* action : m_case->GetActions())
            addActionRow(-1, action);
    }
    // Shown once filled: showing lays the panel out, after which every row added would ask for another pass.
    m_expand->setChecked(m_case->IsExpand());
    m_actionPanel->setVisible(m_case->IsExpand());
    // New rows start unselected, so the mark is set again. It goes by index: it lands on the
    // action that now stands there, or on none if the index is past the end.
    setCurrent(m_currentAction);
}

// All cases are scanned because a guard in one changes the text of its siblings. If only the
// second of three cases has a guard, the first reads "( if true )", the second its condition and
// the third "( else if true )". With no guard in the trigger, the line is hidden in each case. A
// change to one guard therefore calls for a refresh of the other cases too.
void TriggerCaseWidget::updateDescription()
{
    const auto& cases = m_trigger->GetCases();
    const bool anyGuard =
        std::any_of(cases.begin(), cases.end(), [](const ztc::TriggerCase* each) { return hasGuard(*each); });
    if (!anyGuard) {
        m_description->hide();
        return;
    }
    const int index = caseIndex();
    QString text =
        trigger_util::getCaseExprDescription(*m_page, *m_case, index != 0, nullptr, trigger_util::Missing::Named);
    // The player reads a case without a guard as always true, so the list says so once any case has one.
    if (text.isEmpty())
        text = index == 0 ? QStringLiteral("( if true )") : QStringLiteral("( else if true )");
    m_description->setText(text);
    m_description->show();
}

// Shows the given name without reading the model; the next refresh replaces it with what
// row_parts::caseName answers.
void TriggerCaseWidget::updateName(const QString& name)
{
    m_name->setText(name);
}

// An index outside the rows appends: with 3 rows, -1, 3 and 7 all put the new one at 3. The list
// and the layout get the same index, so a position means the same row in both.
void TriggerCaseWidget::addActionRow(int index, ztc::TriggerAction* action)
{
    auto* row = new TriggerActionWidget(m_page, m_object, m_trigger, m_case, action, this);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    if (index < 0 || index > m_actionRows.size())
        index = m_actionRows.size();
    m_actionRows.insert(index, row);
    static_cast<QVBoxLayout*>(m_actionPanel->layout())->insertWidget(index, row);
    // A child added to a widget already on screen needs its own show. A hidden row takes no space
    // in the layout, so this has to come before fitToContent asks for the size hint.
    if (isVisible())
        row->show();
    connect(row, &TriggerActionWidget::editRequested, this, &TriggerCaseWidget::editRequested);
    connect(row, &TriggerActionWidget::undoCommandYielded, this, &TriggerCaseWidget::undoCommandYielded);
}

// The index must be valid, as takeAt does not check it. Deletion waits for the event loop, so a
// row whose own signal led here is still alive when control returns to it.
void TriggerCaseWidget::takeActionRow(int index)
{
    TriggerActionWidget* row = m_actionRows.takeAt(index);
    m_actionPanel->layout()->removeWidget(row);
    row->hide();
    row->deleteLater();
}

// Expects the action to be in the case already, at the same place. Otherwise refresh finds the
// rows and the case at odds and builds all rows again from the model.
void TriggerCaseWidget::insertTriggerAction(int index, ztc::TriggerAction* action)
{
    addActionRow(index, action);
    // The case's warning and the group marks of the rows after it may change with it.
    refresh();
    fitToContent();
}

// An index without a row is ignored, and no resized signal follows.
void TriggerCaseWidget::removeTriggerAction(int index)
{
    if (index < 0 || index >= m_actionRows.size())
        return;
    takeActionRow(index);
    fitToContent();
}

void TriggerCaseWidget::updateTriggerActionData(int index)
{
    // QList::value answers null for an index outside the list, so such an index does nothing.
    if (TriggerActionWidget* row = m_actionRows.value(index))
        row->updateData();
}

void TriggerCaseWidget::setCurrent(int actionIndex)
{
    m_currentAction = actionIndex;
    for (int i = 0; i < m_actionRows.size(); ++i)
        m_actionRows[i]->setSelected(i == actionIndex);
}

// Only the header panel carries the property that style sheets see, so the action rows keep their
// own look. A style sheet does not follow a changed property by itself, hence the repolish; the
// early return spares that cost when nothing changes.
void TriggerCaseWidget::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_descPanel->setProperty("selected", selected);
    repolish(m_descPanel);
}

void TriggerCaseWidget::fitToContent()
{
    resize(sizeHint());
    emit resized();
}

void TriggerCaseWidget::onExpandClicked(bool expanded)
{
    m_actionPanel->setVisible(expanded);
    fitToContent();
}

int TriggerCaseWidget::caseIndex() const
{
    return m_trigger->IndexOfCase(m_case);
}

void TriggerCaseWidget::copy()
{
    trigger_clipboard::copyCase(*m_page, m_case);
}

// For a case at index 1 with 3 actions, pasted actions go in at action index 3 and pasted cases at
// case index 2. If the clipboard holds neither, the answer is false and nothing is yielded.
bool TriggerCaseWidget::paste()
{
    // Actions come first: they join this case, where cases would only follow it.
    QUndoCommand* command = trigger_clipboard::pasteActions(undo_cmds::forCommand(*m_page), *m_trigger, caseIndex(),
                                                            m_case->GetActionCount(), this);
    if (!command)
        command = trigger_clipboard::pasteCases(undo_cmds::forCommand(*m_page), *m_trigger, caseIndex() + 1, this);
    if (!command)
        return false;
    undo_stack::yield(this, &TriggerCaseWidget::undoCommandYielded, command);
    return true;
}

void TriggerCaseWidget::del()
{
    undo_stack::yield(
        this, &TriggerCaseWidget::undoCommandYielded,
        new undo_cmds::RemoveTriggerCasesCommand(undo_cmds::forCommand(*m_page), *m_trigger, {caseIndex()}));
}

// The callback holds a QPointer because the case widget may be deleted before the editing ends. An
// empty or unchanged name yields no command, which keeps steps without effect off the undo stack.
// The case index is read when the editing ends, since it may have shifted by then.
void TriggerCaseWidget::rename()
{
    QWidget* host = m_name->parentWidget();
    QPointer<TriggerCaseWidget> self(this);
    in_place_edit::start(
        host, m_name->geometry(), m_name->text(), QStringLiteral("name_edit"), kMaxNameLength,
        [self](const QString& name) {
            if (!self || name.isEmpty() || name == row_parts::caseName(*self->m_trigger, *self->m_case))
                return;
            undo_stack::yield(self.data(), &TriggerCaseWidget::undoCommandYielded,
                              new undo_cmds::RenameTriggerCaseCommand(undo_cmds::forCommand(*self->m_page),
                                                                      *self->m_trigger, self->caseIndex(), name));
        });
}

void TriggerCaseWidget::mousePressEvent(QMouseEvent* event)
{
    const bool button = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    // Presses on the action panel or with another button go to the base class, which ignores them,
    // so that they travel on to the parent.
    if (!button || !m_descPanel->geometry().contains(event->pos())) {
        QFrame::mousePressEvent(event);
        return;
    }
    // An action index of -1 names the case itself and none of its actions.
    m_page->selectionModel()->setCurrentTrigger(m_object, m_trigger->GetId(), caseIndex(), -1, !m_selected);
    event->accept();
}

void TriggerCaseWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles a double click as a press, so mousePressEvent runs first and a double
    // click on the header makes the case current before the dialog is asked for.
    QFrame::mouseDoubleClickEvent(event);
    emit editRequested(m_trigger, caseIndex(), 0);
    // Left ignored, the event would travel up the parents, and the list view answers a double
    // click by asking for a new trigger.
    event->accept();
}

// An answered key is accepted so that it stops here; passed on, it could also be answered by a
// parent that takes the same keys, such as the list view. Other keys go to the base class, which
// lets them through.
void TriggerCaseWidget::keyPressEvent(QKeyEvent* event)
{
    if (row_parts::handleEditKey(*this, *event))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

void TriggerCaseWidget::showContextMenu(const QPoint& /*pos*/)
{
    QMenu menu(this);
    connect(menu.addAction(tr("Edit trigger")), &QAction::triggered, this,
            [this] { emit editRequested(m_trigger, caseIndex(), 0); });
    menu.addAction(tr("Delete case"), this, &TriggerCaseWidget::del);
    menu.addSeparator();
    menu.addAction(tr("Rename"), this, &TriggerCaseWidget::rename);
    // Either kind on the clipboard will do, in line with paste, which tries actions and then
    // cases.
    row_parts::addCopyAndPaste(menu, this, trigger_clipboard::holdsActions() || trigger_clipboard::holdsCases());
    menu.exec(QCursor::pos());
}
