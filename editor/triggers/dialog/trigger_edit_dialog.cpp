/*
 * Every public constructor follows the same path: a working trigger is made, either new or cloned
 * from the caller's, a TriggerEditView is built on it, and setupUi places that view above the two
 * buttons. The order matters, because the view takes a reference to the working trigger and
 * setupUi lays out and connects the view. The buttons only accept or reject; the result is fetched
 * afterwards through getTrigger, which first has the view write its pending values.
 */
#include "editor/triggers/dialog/trigger_edit_dialog.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/triggers/dialog/trigger_edit_view.h"
#include "model/page.h"
#include "model/triggers/trigger.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char kOralControl[] = "oralControl";

/// A new trigger with the event given and one case that plays an effect still to be chosen.
std::unique_ptr<ztc::Trigger> newTrigger(const ztc::TriggerCondition& condition)
{
    // The case name is worked out before AddCase runs, so genCaseName sees a trigger that has its
    // event but no case yet.
    auto trigger = std::make_unique<ztc::Trigger>();
    trigger->SetEventCondition(condition);
    trigger->AddCase(trigger_util::genCaseName(*trigger).toStdString())
        ->AddAction(ztc::NewAction(ztc::ActionType::Effect));
    return trigger;
}

std::unique_ptr<ztc::Trigger> newTrigger(const Element& element)
{
    if (element.type() == QLatin1String(kOralControl))
        return newTrigger(ztc::TriggerCondition(ztc::ConditionType::OralStartRecord, element.id()));
    return newTrigger(ztc::ClickCondition(element.id(), false));
}

} // namespace

// The public constructors delegate here first, so m_trigger is already filled when their bodies
// pass *m_trigger to the view.
TriggerEditDialog::TriggerEditDialog(const Layer* layer, std::unique_ptr<ztc::Trigger> trigger, QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_layer(layer)
    , m_trigger(std::move(trigger))
{}

TriggerEditDialog::TriggerEditDialog(const Layer& layer, QWidget* parent)
    : TriggerEditDialog(&layer, newTrigger(ztc::PageEnterCondition(layer.page()->model()->GetId())), parent)
{
    setWindowTitle(tr("create trigger"));
    m_view = new TriggerEditView(layer, *m_trigger, 0, 0, false);
    setupUi(false);
}

TriggerEditDialog::TriggerEditDialog(const Layer& layer, ztc::Trigger& trigger, int caseIndex, int actionIndex,
                                     QWidget* parent)
    : TriggerEditDialog(&layer, trigger.Clone(), parent)
{
    setWindowTitle(tr("edit trigger"));
    // The indices were counted in the caller's trigger but are applied to the clone, so they rely
    // on the clone keeping cases and actions in the same order.
    m_view = new TriggerEditView(layer, *m_trigger, caseIndex, actionIndex, true);
    setupUi(true);
}

TriggerEditDialog::TriggerEditDialog(const Element& element, QWidget* parent)
    : TriggerEditDialog(element.layer(), newTrigger(element), parent)
{
    setWindowTitle(tr("create trigger"));
    m_view = new TriggerEditView(element, *m_trigger, 0, 0, false);
    setupUi(false);
}

TriggerEditDialog::TriggerEditDialog(const Element& element, ztc::Trigger& trigger, int caseIndex, int actionIndex,
                                     QWidget* parent)
    : TriggerEditDialog(element.layer(), trigger.Clone(), parent)
{
    setWindowTitle(tr("edit trigger"));
    m_view = new TriggerEditView(element, *m_trigger, caseIndex, actionIndex, true);
    setupUi(true);
}

TriggerEditDialog::TriggerEditDialog(const Layer& layer, ztc::DragDropExercise& exercise, ztc::Trigger& trigger,
                                     bool editing, QWidget* parent)
    : TriggerEditDialog(&layer, trigger.Clone(), parent)
{
    // Here `editing` affects only the wording of the title and of the confirm button. The caller
    // supplies a trigger either way, it is cloned either way, and the view opens on case 0, action
    // 0.
    setWindowTitle(editing ? tr("edit trigger") : tr("create trigger"));
    m_view = new TriggerEditView(layer, exercise, *m_trigger, 0, 0);
    setupUi(editing);
}

TriggerEditDialog::TriggerEditDialog(const Layer& layer, ztc::DragDropExercise& exercise, int questionId,
                                     ztc::Trigger& trigger, bool editing, QWidget* parent)
    : TriggerEditDialog(&layer, trigger.Clone(), parent)
{
    setWindowTitle(editing ? tr("edit trigger") : tr("create trigger"));
    m_view = new TriggerEditView(layer, exercise, questionId, *m_trigger, 0, 0);
    setupUi(editing);
}

// Members are destroyed before the base class deletes child widgets, so without the explicit
// delete the view would outlive m_trigger. Deleting a child also takes it off its parent's list,
// so it is not deleted twice.
TriggerEditDialog::~TriggerEditDialog()
{
    // The view borrows the working trigger, so it goes first.
    delete m_view;
}

void TriggerEditDialog::setupUi(bool editing)
{
    auto* confirm = new QPushButton(editing ? tr("save") : tr("create"));
    confirm->setObjectName(QStringLiteral("confirm"));
    confirm->setDefault(true);
    confirm->setFlat(true);
    auto* cancel = new QPushButton(tr("cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setDefault(false);
    // Push buttons in a dialog are auto-default unless told otherwise, and would become the
    // default button on gaining focus.
    cancel->setAutoDefault(false);
    cancel->setFlat(true);
    auto* buttons = new QHBoxLayout;
    // A gap between the columns and the buttons.
    buttons->setContentsMargins(0, 12, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setFocusPolicy(Qt::ClickFocus);
    // The size is computed once the view and the buttons are in the layout, so that it takes them
    // into account.
    adjustSize();

    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_view, &TriggerEditView::changed, confirm, [confirm] { confirm->setEnabled(true); });
}

std::unique_ptr<ztc::Trigger> TriggerEditDialog::getTrigger()
{
    // Both writes must come before the clone, or edits still held by the widgets would be missing
    // from the answer. Each call makes a new copy, and the working trigger stays with the dialog.
    m_view->setConditionValue();
    m_view->setActionValue();
    return m_trigger->Clone();
}

int TriggerEditDialog::getTriggerSourceType() const
{
    return m_view->getTriggerSourceType();
}

void TriggerEditDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer these keys by clicking the default button, which is the confirm button.
    // Accepting the event here ends it before that happens; other keys go to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    ztcb::Dialog::keyPressEvent(event);
}
