/*
 * Shows one action of a trigger's case as a row and turns mouse, key and menu gestures into
 * requests. The row borrows the page, object, trigger, case and action and does not alter the
 * trigger itself: pasting and deleting build undo commands, which leave through
 * undoCommandYielded, and editing is asked for by editRequested. Positions are looked up from the
 * pointers at the moment of use. After the action changes, updateData has to be called to refresh
 * the marks and the text.
 */
#include "editor/triggers/list/trigger_action_widget.h"

#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/triggers/list/row_parts.h"
#include "editor/triggers/list/trigger_clipboard.h"
#include "editor/triggers/shown_action_text.h"
#include "editor/undo/for_command.h"
#include "editor/undo/triggers/trigger_action_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/layout/quiet_layout.h"
#include "editor/widgets/repolish.h"
#include "model/object.h"
#include "model/triggers/trigger.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

TriggerActionWidget::TriggerActionWidget(const Page* page, ztc::Object* object, ztc::Trigger* trigger,
                                         ztc::TriggerCase* triggerCase, ztc::TriggerAction* action, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_object(object)
    , m_trigger(trigger)
    , m_case(triggerCase)
    , m_action(action)
    , m_warning(new QFrame)
    , m_member(new QLabel)
    , m_delay(new QFrame)
    , m_text(new QLabel)
{
    QFrame* warningFrame = row_parts::newWarningFrame(m_warning);

    m_member->setObjectName(QStringLiteral("member_flag"));
    m_member->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_delay->setObjectName(QStringLiteral("delay"));
    m_text->setObjectName(QStringLiteral("text"));
    // A long text wraps, as a case's guard does; the marks stand beside its first line.
    row_parts::wrapWithinPanel(*m_text);

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(28, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(warningFrame, 0, Qt::AlignTop);
    layout->addWidget(m_member, 0, Qt::AlignTop);
    layout->addWidget(m_delay, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    setLayoutQuietly(*this, layout);

    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The contents are filled in before the size hint is read, so that the row's first size
    // accounts for them.
    updateData();
    resize(sizeHint());
    connect(this, &QWidget::customContextMenuRequested, this, &TriggerActionWidget::showContextMenu);
}

void TriggerActionWidget::updateData()
{
    m_warning->setVisible(!trigger_util::isValidAction(m_page, *m_action));
    m_warning->setToolTip(tr("This action is incomplete or names something that is gone: edit the trigger to set it "
                             "again."));
    // Only the first action of a group carries the dot; later members get an empty label.
    m_member->setText(leadsItsGroup() ? QStringLiteral(".") : QString());
    m_delay->setVisible(m_action->delayTime > 0);
    m_fullText = shownActionText(m_page, m_action);
    m_text->setText(m_fullText);
    m_text->setToolTip(m_fullText);
}

// Group id 0 means no group, so such an action leads itself, as does the only action of a case.
// With group ids 0, 5, 5, the second action meets itself before any other 5 and leads; the third
// meets the second first and does not. Members need not be adjacent, since all earlier actions are
// compared.
bool TriggerActionWidget::leadsItsGroup() const
{
    if (m_action->groupId == 0 || m_case->GetActionCount() < 2)
        return true;
    for (const ztc::TriggerAction* earlier : m_case->GetActions()) {
        // Identity is tested before the group, or the action would match its own group id and
        // never lead.
        if (earlier == m_action)
            return true;
        if (earlier->groupId == m_action->groupId)
            return false;
    }
    return true;
}

void TriggerActionWidget::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    repolish(this);
    // The children are polished again too, so that style rules depending on the row's selection
    // reach the labels and marks inside it.
    for (QWidget* child : findChildren<QWidget*>())
        repolish(child);
}

// Searched on each call, so the index stays right after cases are added, removed or moved.
int TriggerActionWidget::caseIndex() const
{
    return m_trigger->IndexOfCase(m_case);
}

int TriggerActionWidget::actionIndex() const
{
    return m_case->IndexOfAction(m_action);
}

void TriggerActionWidget::copy()
{
    trigger_clipboard::copyAction(*m_page, m_action);
}

bool TriggerActionWidget::paste()
{
    // Pasted actions go right behind this one: from the row at index 2 they are inserted at index
    // 3. Without a command nothing was pasted, and false lets the key travel on.
    QUndoCommand* command = trigger_clipboard::pasteActions(undo_cmds::forCommand(*m_page), *m_trigger, caseIndex(),
                                                            actionIndex() + 1, this);
    if (!command)
        return false;
    undo_stack::yield(this, &TriggerActionWidget::undoCommandYielded, command);
    return true;
}

// Removes just this row's action, passed as a list of one index, both indices being read when the
// command is made.
void TriggerActionWidget::del()
{
    undo_stack::yield(this, &TriggerActionWidget::undoCommandYielded,
                      new undo_cmds::RemoveTriggerActionsCommand(undo_cmds::forCommand(*m_page), *m_trigger,
                                                                 caseIndex(), {actionIndex()}));
}

void TriggerActionWidget::mousePressEvent(QMouseEvent* event)
{
    // A right press selects the row as a left one does, so the context menu opens on the row it
    // acts on. Other buttons are left to the base class.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_page->selectionModel()->setCurrentTrigger(m_object, m_trigger->GetId(), caseIndex(), actionIndex(), !m_selected);
    event->accept();
}

void TriggerActionWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit editRequested(m_trigger, caseIndex(), actionIndex());
    event->accept();
}

void TriggerActionWidget::keyPressEvent(QKeyEvent* event)
{
    // An unhandled key, or a paste that yielded nothing, goes to QFrame, which leaves the event
    // ignored so that Qt offers it to the parent widget.
    if (row_parts::handleEditKey(*this, *event))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

void TriggerActionWidget::showContextMenu(const QPoint& /*pos*/)
{
    // The menu lives on the stack and exec blocks until it closes, so its actions go with it. It
    // opens at the cursor because the position in the signal is relative to the widget, while exec
    // expects global coordinates.
    QMenu menu(this);
    connect(menu.addAction(tr("Edit trigger")), &QAction::triggered, this,
            [this] { emit editRequested(m_trigger, caseIndex(), actionIndex()); });
    connect(menu.addAction(tr("Delete action")), &QAction::triggered, this, &TriggerActionWidget::del);
    menu.addSeparator();
    // Paste is enabled only if the clipboard holds actions at the moment the menu is built.
    row_parts::addCopyAndPaste(menu, this, trigger_clipboard::holdsActions());
    menu.exec(QCursor::pos());
}
