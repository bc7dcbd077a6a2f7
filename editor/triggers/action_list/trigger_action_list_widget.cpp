/*
 * Joins the list view to the buttons and the guard text around it. The view holds the case and the
 * current action; this widget asks it for both and keeps no copy. Button clicks and the view's own
 * request to remove end in the same two methods, which let the view change the case, refresh the
 * buttons and then emit changed(). A change of the current action in the view is passed on as this
 * widget's signal of the same name.
 */
#include "editor/triggers/action_list/trigger_action_list_widget.h"

#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/triggers/action_list/trigger_action_list_view.h"
#include "model/triggers/trigger.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The members are created without a parent; the layouts and the scroll area give them one further
// down, and with it an owner.
TriggerActionListWidget::TriggerActionListWidget(const Page* page, ztc::DragDropExercise* exercise,
                                                 ztc::Trigger* trigger, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_exercise(exercise)
    , m_trigger(trigger)
    , m_append(new QPushButton)
    , m_remove(new QPushButton)
    , m_expression(new QLabel)
    , m_view(new TriggerActionListView(page))
{
    auto* tools = new QFrame;
    tools->setObjectName(QStringLiteral("tool_panel"));
    auto* toolLayout = new QHBoxLayout(tools);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(0);
    m_append->setObjectName(QStringLiteral("append"));
    m_append->setFlat(true);
    m_append->setToolTip(tr("append"));
    m_remove->setObjectName(QStringLiteral("remove"));
    m_remove->setFlat(true);
    m_remove->setToolTip(tr("remove"));
    for (QPushButton* button : {m_append, m_remove}) {
        toolLayout->addWidget(button);
        auto* separator = new QFrame;
        separator->setObjectName(QStringLiteral("sep"));
        toolLayout->addWidget(separator);
    }
    toolLayout->addStretch(1);

    m_expression->setObjectName(QStringLiteral("expr"));
    m_expression->setWordWrap(true);
    // The guard wraps within the column, however long it is, rather than widening the dialog.
    QSizePolicy wrapping(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A newly made policy has height-for-width off, and setting it replaces the label's own.
    // Without this line the layout would not ask how high the wrapped text is, and a long guard
    // could be cut off.
    wrapping.setHeightForWidth(true);
    m_expression->setSizePolicy(wrapping);
    // Hidden until updateExpression() finds a guard to show.
    m_expression->hide();
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("scroll_area"));
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view follows the viewport's width, which matters as there is no horizontal scroll bar to
    // reach what would stick out.
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(true);
    area->setWidget(m_view);

    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 10, 4, 10);
    inner->setSpacing(6);
    inner->addWidget(m_expression);
    inner->addWidget(area);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addLayout(inner, 1);

    connect(m_append, &QPushButton::clicked, this, &TriggerActionListWidget::appendDefaultAction);
    connect(m_remove, &QPushButton::clicked, this, &TriggerActionListWidget::remove);
    // Slots run in the order of their connection, so listeners outside hear of the new action
    // before the buttons are refreshed.
    connect(m_view, &TriggerActionListView::currentActionChanged, this, &TriggerActionListWidget::currentActionChanged);
    connect(m_view, &TriggerActionListView::currentActionChanged, this, &TriggerActionListWidget::updateUiStatus);
    connect(m_view, &TriggerActionListView::removeRequested, this, &TriggerActionListWidget::remove);
    updateUiStatus();
}

void TriggerActionListWidget::setTriggerCase(ztc::TriggerCase* triggerCase, int index)
{
    // Comes first, while the view still shows the old case and its current action.
    m_view->updateCurrentActionData();
    m_view->setTriggerCase(triggerCase, triggerCase ? triggerCase->GetActionAt(index) : nullptr);
    // Reads the case back from the view, so it has to follow the view's change of case.
    updateExpression();
    // Called directly because whether an action can be added depends on the case, which may change
    // while the current action stays null.
    updateUiStatus();
}

ztc::TriggerAction* TriggerActionListWidget::currentAction() const
{
    return m_view->currentAction();
}

void TriggerActionListWidget::replaceCurrentAction(ztc::TriggerAction* action)
{
    m_view->replaceCurrentAction(action);
}

void TriggerActionListWidget::updateCurrentActionData()
{
    m_view->updateCurrentActionData();
}

void TriggerActionListWidget::updateExpression()
{
    const ztc::TriggerCase* triggerCase = m_view->triggerCase();
    // Without a case or a guard the label gives up its space; an empty description hides it
    // further down as well.
    if (!triggerCase || !triggerCase->GetExpressionCondition()) {
        m_expression->clear();
        m_expression->hide();
        return;
    }
    const QString text =
        trigger_util::getCaseExprDescription(*m_page, *triggerCase, false, m_exercise, trigger_util::Missing::Named);
    m_expression->setText(text);
    m_expression->setVisible(!text.isEmpty());
}

void TriggerActionListWidget::appendDefaultAction()
{
    // The button's state depends on the view's case alone, so the trigger is checked here.
    if (!m_trigger)
        return;
    m_view->appendDefaultAction(static_cast<int>(ztc::ActionType::Effect));
    updateUiStatus();
    emit changed();
}

void TriggerActionListWidget::remove()
{
    m_view->remove();
    updateUiStatus();
    // Sent after each call, without asking whether the view had anything selected.
    emit changed();
}

void TriggerActionListWidget::updateUiStatus()
{
    m_append->setEnabled(m_view->canAdd());
    m_remove->setEnabled(m_view->canRemove());
}
