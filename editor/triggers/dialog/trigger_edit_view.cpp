/*
 * Keeps four editors in step over one borrowed trigger: the event strip, the case list, the action
 * list and the action editor. Choosing a case refills the action list, choosing an action moves
 * the editor to it, and edits travel back through the `changed` signals. The editor can hold
 * values not yet written, so it is flushed before it turns to another action, and the owner calls
 * setConditionValue and setActionValue before reading the trigger. Each public constructor must
 * create m_condition before it calls setupUi, which lays it out and connects it.
 */
#include "editor/triggers/dialog/trigger_edit_view.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/triggers/action_list/trigger_action_list_widget.h"
#include "editor/triggers/dialog/trigger_action_edit_view.h"
#include "editor/triggers/dialog/trigger_case_list_view.h"
#include "editor/triggers/dialog/trigger_condition_widget.h"
#include "editor/variables/expression_edit_dialog.h"
#include "model/constants.h"
#include "model/triggers/trigger.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using ztc::ActionType;

// Blocks until the dialog closes. The guard is passed on by reference, and only the Accepted
// result counts as true.
bool runExpressionDialog(const Page& page, ztc::CompositeExpression& guard, bool editing, QWidget* parent)
{
    ExpressionEditDialog dialog(&page, guard, editing, parent);
    return dialog.exec() == QDialog::Accepted;
}

// One editor function is shared by all views of the process. It is created on first use and starts
// as the expression dialog.
TriggerEditView::GuardEditor& guardEditor()
{
    static TriggerEditView::GuardEditor editor = runExpressionDialog;
    return editor;
}

struct ActionUsage
{
    ActionType type;
    const char* event;
};

// Maps a kind of action to the usage event reported when an action of that kind is created. Two
// kinds may share an event, as GotoPage and RescissionRestrictions do, and a kind without an entry
// is not reported.
constexpr ActionUsage kActionUsages[] = {
    {ActionType::OpenUrl, "event_trigger_action_url"},
    {ActionType::GotoStory, "event_trigger_action_skip_storyline"},
    {ActionType::GotoPage, "event_trigger_action_skip_page"},
    {ActionType::PlayMedia, "event_trigger_action_smallmedia_play"},
    {ActionType::PauseMedia, "event_trigger_action_smallmedia_pause"},
    {ActionType::PlayMainMedia, "event_trigger_action_mainmedia_play"},
    {ActionType::PauseMainMedia, "event_trigger_action_mainmedia_pause"},
    {ActionType::SoundEffect, "event_trigger_action_soundtrack_play"},
    {ActionType::DynamicPanel, "event_trigger_action_dynamicpanel"},
    {ActionType::Effect, "event_trigger_action_motion"},
    {ActionType::Assignment, "event_trigger_action_variable"},
    {ActionType::RescissionRestrictions, "event_trigger_action_skip_page"},
};

constexpr char kNewActionUsageCode[] = "6012";

const QString kAddGuardStyle =
    QStringLiteral("QPushButton {border-image:url(:/images/trigger/condition_add_normal.png);}"
                   "QPushButton:hover{border-image:url(:/images/trigger/condition_add_hover.png);}"
                   "QPushButton:disabled{border-image:url(:/images/trigger/condition_add_disable.png);}");
const QString kEditGuardStyle =
    QStringLiteral("QPushButton {border-image:url(:/images/trigger/condition_edit_normal.png);}"
                   "QPushButton:hover{border-image:url(:/images/trigger/condition_edit_hover.png);}"
                   "QPushButton:disabled{border-image:url(:/images/trigger/condition_edit_disable.png);}");

// A missing guard and a guard with no sub-expressions both count as having no comparisons, so
// callers may pass the case's guard without testing it for null.
bool hasComparisons(const ztc::ExpressionCondition* guard)
{
    return guard && guard->expression.GetSubCount() > 0;
}

QLabel* namedLabel(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

QVBoxLayout* column()
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    return layout;
}

} // namespace

// Stores only the borrowed pointers. The condition widget is left to the delegating constructors,
// since its arguments differ by source. Null stands for no element or no exercise, and a question
// id of -1 for no single question.
TriggerEditView::TriggerEditView(const Layer& layer, const Element* element, ztc::DragDropExercise* exercise,
                                 int questionId, ztc::Trigger& trigger, QWidget* parent)
    : QFrame(parent)
    , m_page(layer.page())
    , m_layer(&layer)
    , m_element(element)
    , m_exercise(exercise)
    , m_questionId(questionId)
    , m_trigger(&trigger)
{}

TriggerEditView::TriggerEditView(const Layer& layer, ztc::Trigger& trigger, int caseIndex, int actionIndex,
                                 bool conditionLocked, QWidget* parent)
    : TriggerEditView(layer, nullptr, nullptr, -1, trigger, parent)
{
    m_condition = new TriggerConditionWidget(m_page, nullptr, trigger, conditionLocked, nullptr);
    setupUi(caseIndex, actionIndex, conditionLocked);
}

// The layer is taken from the element and dereferenced at once, so the element must already belong
// to a layer.
TriggerEditView::TriggerEditView(const Element& element, ztc::Trigger& trigger, int caseIndex, int actionIndex,
                                 bool conditionLocked, QWidget* parent)
    : TriggerEditView(*element.layer(), &element, nullptr, -1, trigger, parent)
{
    m_condition = new TriggerConditionWidget(m_page, &element, trigger, conditionLocked, nullptr);
    setupUi(caseIndex, actionIndex, conditionLocked);
}

TriggerEditView::TriggerEditView(const Layer& layer, ztc::DragDropExercise& exercise, ztc::Trigger& trigger,
                                 int caseIndex, int actionIndex, QWidget* parent)
    : TriggerEditView(layer, nullptr, &exercise, -1, trigger, parent)
{
    m_condition = new TriggerConditionWidget(m_page, &exercise, -1, trigger, nullptr);
    setupUi(caseIndex, actionIndex, true);
}

TriggerEditView::TriggerEditView(const Layer& layer, ztc::DragDropExercise& exercise, int questionId,
                                 ztc::Trigger& trigger, int caseIndex, int actionIndex, QWidget* parent)
    : TriggerEditView(layer, nullptr, &exercise, questionId, trigger, parent)
{
    m_condition = new TriggerConditionWidget(m_page, &exercise, questionId, trigger, nullptr);
    setupUi(caseIndex, actionIndex, true);
}

TriggerEditView::~TriggerEditView() = default;

// The replacement applies to every view, including those already open, because the function is
// looked up at each click of the guard button.
void TriggerEditView::setGuardEditor(GuardEditor editor)
{
    guardEditor() = editor ? std::move(editor) : runExpressionDialog;
}

void TriggerEditView::setupUi(int caseIndex, int actionIndex, bool /*conditionLocked*/)
{
    // The three column functions create m_caseList, m_actionList, m_actionEditor, m_guardButton
    // and m_warning, so they must run before anything below uses these members.
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(14);
    columns->addLayout(caseColumn());
    columns->addLayout(actionColumn());
    columns->addLayout(editorColumn(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(30);
    // The condition widget was created without a parent; putting it in this view's layout gives it
    // one, and with it an owner.
    layout->addWidget(m_condition);
    layout->addLayout(columns, 1);

    // The starting case and action are shown before any signal is connected, so this first filling
    // neither runs the handlers below nor emits `changed`. That is why the editor is given its
    // action by hand here.
    m_caseList->setCurrentCase(caseIndex);
    ztc::TriggerCase* shown = m_trigger->GetCaseAt(caseIndex);
    m_actionList->setTriggerCase(shown, actionIndex);
    m_actionEditor->setTriggerAction(m_actionList->currentAction());
    updateUiStatus();

    connect(m_condition, &TriggerConditionWidget::typeChanged, this, &TriggerEditView::onConditionTypeChanged);
    connect(m_caseList, &TriggerCaseListView::currentChanged, this, &TriggerEditView::onCurrentCaseChanged);
    connect(m_caseList, &TriggerCaseListView::changed, this, &TriggerEditView::changed);
    connect(m_actionEditor, &TriggerActionEditView::typeChanged, this, &TriggerEditView::onActionTypeChanged);
    // Slots run in the order of connection, so the row in the action list is refreshed before
    // `changed` reaches listeners outside the view.
    connect(m_actionEditor, &TriggerActionEditView::changed, m_actionList,
            &TriggerActionListWidget::updateCurrentActionData);
    connect(m_actionEditor, &TriggerActionEditView::changed, this, &TriggerEditView::changed);
    connect(m_actionList, &TriggerActionListWidget::currentActionChanged, this,
            &TriggerEditView::onCurrentActionChanged);
    connect(m_actionList, &TriggerActionListWidget::changed, this, &TriggerEditView::changed);
    connect(m_guardButton, &QPushButton::clicked, this, &TriggerEditView::onEditExpression);
}

QLayout* TriggerEditView::caseColumn()
{
    const bool feedback = m_exercise != nullptr;
    m_warning = new QFrame;
    m_warning->setObjectName(QStringLiteral("warning"));
    m_warning->setToolTip(tr("condition broken"));
    m_guardButton = new QPushButton;
    m_guardButton->setObjectName(QStringLiteral("edit_expr"));
    m_guardButton->setFlat(true);
    // Stays hidden until updateUiStatus finds a current case for it to act on.
    m_guardButton->hide();
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(namedLabel(feedback ? tr("Feedback Cases") : tr("Cases"), "case_list_label"));
    header->addWidget(m_warning);
    header->addStretch(1);
    header->addWidget(m_guardButton);
    m_caseList = new TriggerCaseListView(*m_trigger);
    QVBoxLayout* layout = column();
    layout->addLayout(header);
    layout->addWidget(m_caseList, 1);
    return layout;
}

QLayout* TriggerEditView::actionColumn()
{
    // The exercise is null outside feedback; the same test picks the heading below.
    m_actionList = new TriggerActionListWidget(m_page, m_exercise, m_trigger);
    QVBoxLayout* layout = column();
    layout->addWidget(namedLabel(m_exercise ? tr("Feedback Actions") : tr("Actions"), "action_list_label"));
    layout->addWidget(m_actionList, 1);
    return layout;
}

QLayout* TriggerEditView::editorColumn()
{
    m_actionEditor = new TriggerActionEditView(m_layer, m_trigger);
    QVBoxLayout* layout = column();
    layout->addWidget(namedLabel(QString(), "action_label"));
    layout->addWidget(m_actionEditor, 1);
    return layout;
}

// Decides by the trigger's event, not by m_exercise, so the answer follows the trigger itself.
bool TriggerEditView::isExerciseFeedback() const
{
    switch (m_trigger->GetConditionType()) {
    case ztc::ConditionType::Submit:
    case ztc::ConditionType::Reset:
    case ztc::ConditionType::Redo:
        return true;
    default:
        return false;
    }
}

void TriggerEditView::setConditionValue()
{
    // Any edit still open in the case list is ended first, so that it is in the trigger along with
    // the event by the time the caller reads it.
    m_caseList->endEdit();
    m_condition->setConditionValue();
}

void TriggerEditView::setActionValue()
{
    m_actionEditor->setActionValue();
}

int TriggerEditView::getTriggerSourceType() const
{
    return m_condition->getTriggerSourceType();
}

// Without a case there is nothing to be broken, so the warning is hidden and the button takes its
// "add" look. Otherwise the warning reflects whether the case's expression is valid on this page,
// and the look whether the guard compares anything.
void TriggerEditView::updateExpressionUiStatus(ztc::TriggerCase* triggerCase)
{
    if (!triggerCase) {
        m_warning->hide();
        showGuardButtonAs(false);
        return;
    }
    m_warning->setVisible(!trigger_util::isValidCaseExpr(m_page, triggerCase));
    showGuardButtonAs(hasComparisons(triggerCase->GetExpressionCondition()));
}

void TriggerEditView::showGuardButtonAs(bool editing)
{
    // The button is a picture alone, so its tooltip says what it does.
    m_guardButton->setStyleSheet(editing ? kEditGuardStyle : kAddGuardStyle);
    m_guardButton->setToolTip(editing ? tr("edit condition") : tr("add condition"));
}

void TriggerEditView::updateUiStatus()
{
    m_guardButton->setVisible(m_caseList->currentCase() != nullptr);
    updateExpressionUiStatus(m_caseList->currentCase());
    // An exercise's feedback cases are fixed, guards included.
    if (isExerciseFeedback())
        m_guardButton->setEnabled(false);
}

// The event is already in the trigger when this signal arrives, so the editor can work out afresh
// which action types to enable.
void TriggerEditView::onConditionTypeChanged(int /*type*/)
{
    m_actionEditor->updateTypeComboItemEnabled();
}

void TriggerEditView::onCurrentCaseChanged(int index)
{
    // A newly chosen case starts at its first action. The action editor is not touched here; it
    // follows when the action list reports its new current action.
    m_actionList->setTriggerCase(m_trigger->GetCaseAt(index), 0);
    updateUiStatus();
}

void TriggerEditView::onCurrentActionChanged(ztc::TriggerAction* action)
{
    // The order is essential: the editor's values belong to the action it still holds, so they are
    // written there before it is given the next one. The outgoing action must therefore still
    // exist when this slot runs.
    m_actionEditor->setActionValue();
    m_actionEditor->setTriggerAction(action);
}

void TriggerEditView::onActionTypeChanged(int type)
{
    ztc::TriggerCase* triggerCase = m_caseList->currentCase();
    if (!triggerCase)
        return;
    // The index is taken while the list still points to the old action; after replaceCurrentAction
    // the current action would be one that the case does not contain yet.
    const int index = triggerCase->IndexOfAction(m_actionList->currentAction());
    std::unique_ptr<ztc::TriggerAction> replacement = createTriggerAction(type);
    ztc::TriggerAction* shown = replacement.get();
    // List and editor move to the replacement before the case gives up the old action, so neither
    // is left pointing to an action that may be gone. `shown` stays valid across the move below,
    // since moving a unique_ptr does not move the object it owns.
    m_actionList->replaceCurrentAction(shown);
    m_actionEditor->setTriggerAction(shown);
    triggerCase->ReplaceAction(index, std::move(replacement));
    emit changed();
}

void TriggerEditView::onEditExpression()
{
    ztc::TriggerCase* triggerCase = m_caseList->currentCase();
    if (!triggerCase)
        return;
    ztc::ExpressionCondition* existing = triggerCase->GetExpressionCondition();
    ztc::ExpressionCondition fresh;
    // An existing guard is edited in place, while a case without one lends the editor a local
    // guard. If the author cancels, the function returns with no refresh and no `changed`.
    ztc::ExpressionCondition& guard = existing ? *existing : fresh;
    if (!guardEditor()(*m_page, guard.expression, existing != nullptr, this))
        return;
    // A new guard is kept only once it compares something; an emptied one stays on the case.
    if (!existing && hasComparisons(&fresh))
        triggerCase->SetExpressionCondition(fresh);
    // The look of the button follows the count of comparisons: accepting a guard with one
    // comparison shows "edit", while emptying an existing guard brings the count to 0 and shows
    // "add" again.
    updateExpressionUiStatus(triggerCase);
    m_actionList->updateExpression();
    emit changed();
}

std::unique_ptr<ztc::TriggerAction> TriggerEditView::createTriggerAction(int type)
{
    const auto kind = static_cast<ActionType>(type);
    // Reporting goes by the requested kind, before any fallback below replaces it.
    for (const ActionUsage& usage : kActionUsages) {
        if (usage.type == kind)
            BIDataReporter::setEditorBIData(QLatin1String(usage.event), QLatin1String(kNewActionUsageCode), {}, {});
    }
    // Restudy is not created here. It takes the same path as a kind for which NewAction returns
    // null, and both end as an Effect action, so the editor still has something to show.
    std::unique_ptr<ztc::TriggerAction> action = kind == ActionType::Restudy ? nullptr : ztc::NewAction(kind);
    if (!action)
        action = ztc::NewAction(ActionType::Effect);
    // The cast succeeds only for an action that restudies pages, which then starts with a single
    // id, kActionCurPageId, in place of its previous list.
    if (auto* restudy = action->As<ztc::RestudyPagesTriggerAction>())
        restudy->ids = {ztc::Constants::kActionCurPageId};
    return action;
}
