/*
 * Shows one action of a trigger: its kind, the editor for that kind and its delay.
 * setTriggerAction() has the old editor store its values, moves on to the new action and builds an
 * editor for it; null removes the editor and hides the panel. The delay is written here and the
 * editor writes its own values, both reported by changed(). A newly chosen kind is only announced
 * by typeChanged(), and this code leaves the action's type as it is.
 */
#include "editor/triggers/dialog/trigger_action_edit_view.h"

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/triggers/actions/trigger_action_edit.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/triggers/trigger_action.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using ztc::ActionType;

/// The kinds the author can choose, in the order of the list; the layer kinds only on story pages.
struct OfferedKind
{
    ActionType type;
    bool layerKind;
};

constexpr OfferedKind kOfferedKinds[] = {
    {ActionType::Effect, false},
    {ActionType::ShowLayer, true},
    {ActionType::HideLayer, true},
    {ActionType::ShowAllLayers, true},
    {ActionType::HideAllLayers, true},
    {ActionType::Assignment, false},
    {ActionType::DynamicPanel, false},
    {ActionType::GotoPage, false},
    {ActionType::GotoStory, false},
    {ActionType::PlayMainMedia, false},
    {ActionType::PauseMainMedia, false},
    {ActionType::PlayMedia, false},
    {ActionType::PauseMedia, false},
    {ActionType::OpenUrl, false},
    {ActionType::SoundEffect, false},
    {ActionType::RescissionRestrictions, false},
    {ActionType::ChangeElementState, false},
    {ActionType::RestudyPages, false},
};

constexpr double kMaxDelaySeconds = 1000;
constexpr int kMsPerSecond = 1000;

QVBoxLayout* block(QLabel* label, QWidget* field)
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(label);
    layout->addWidget(field);
    return layout;
}

QLabel* namedLabel(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// The child widgets start without a parent and get one from the layouts and the scroll area.
// m_editorLayout is built on m_editorContainer, so the class must declare the container first.
TriggerActionEditView::TriggerActionEditView(const Layer* layer, ztc::Trigger* trigger, QWidget* parent)
    : QFrame(parent)
    , m_layer(layer)
    , m_trigger(trigger)
    , m_typeCombo(new ComboSelection)
    , m_delay(new QDoubleSpinBox)
    , m_editorContainer(new QWidget)
    , m_editorLayout(new QHBoxLayout(m_editorContainer))
    , m_area(new QScrollArea)
{
    m_typeCombo->setObjectName(QStringLiteral("action_type_combo"));
    m_delay->setObjectName(QStringLiteral("delay_spin"));
    m_delay->setSingleStep(0.1);
    m_delay->setDecimals(1);
    // One decimal makes 0.1 s, or 100 ms, the finest delay that can be entered. The top is 1000 *
    // 1000 = 1,000,000 ms, well within an int.
    m_delay->setRange(0, kMaxDelaySeconds);
    auto* unit = new QLabel(tr("s"), m_delay);
    unit->setObjectName(QStringLiteral("label_s"));
    unit->move(52, 6);
    unit->lower();
    m_editorLayout->setContentsMargins(0, 0, 0, 0);

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("panel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(6);
    panelLayout->addLayout(block(namedLabel(tr("Action"), "action_type_label"), m_typeCombo));
    panelLayout->addWidget(m_editorContainer);
    QVBoxLayout* delayBlock = block(namedLabel(tr("delay"), "delay_label"), m_delay);
    delayBlock->addStretch();
    panelLayout->addLayout(delayBlock);
    panelLayout->addStretch();

    m_area->setObjectName(QStringLiteral("area"));
    m_area->setWidget(panel);
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setWidgetResizable(true);
    m_area->setAutoFillBackground(false);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 4, 14);
    layout->addWidget(m_area);

    // Filled before the signals are connected. The layer must exist and lie on a page, as
    // setTypeCombo() follows both pointers.
    setTypeCombo();
    connect(m_typeCombo, &ComboSelection::currentIndexChanged, this, &TriggerActionEditView::onTypeChanged);
    connect(m_delay, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &TriggerActionEditView::onDelay);
}

void TriggerActionEditView::setTypeCombo()
{
    // Clearing and refilling can move the current row, which would otherwise emit typeChanged()
    // though nobody chose a kind.
    const QSignalBlocker blocker(m_typeCombo);
    m_typeCombo->clear();
    const bool storyPage = m_layer->page()->isStoryPage();
    for (const OfferedKind& kind : kOfferedKinds) {
        const int type = static_cast<int>(kind.type);
        // Layer kinds keep their row on other pages and only get false here.
        m_typeCombo->addItem(trigger_util::getActionTypeStr(type), type, storyPage || !kind.layerKind);
    }
    if (!m_action)
        return;
    for (int i = 0; i < m_typeCombo->count(); ++i) {
        if (m_typeCombo->itemData(i).toInt() == static_cast<int>(m_action->type))
            m_typeCombo->setCurrentIndex(i);
    }
}

void TriggerActionEditView::updateTypeComboItemEnabled()
{
    setTypeCombo();
}

void TriggerActionEditView::setTriggerAction(ztc::TriggerAction* action)
{
    setTypeCombo();
    // The same pointer refreshes the combo alone and keeps the editor; a new editor takes another
    // pointer.
    if (action == m_action)
        return;
    // The old editor still writes into the old action, which must therefore be alive during this
    // call. It has to happen before the editor is deleted or replaced below.
    if (m_action)
        setActionValue();
    m_action = action;
    if (!action) {
        delete m_editor;
        m_editor = nullptr;
        m_typeCombo->setEnabled(false);
        m_delay->setEnabled(false);
        m_area->hide();
        return;
    }
    setTypeCombo();
    createActionEdit();
    m_area->show();
    m_typeCombo->setEnabled(true);
    m_delay->setEnabled(true);
    // Without it setValue() would run onDelay() and write the rounded figure back: a stored 1250
    // ms has no exact form with one decimal, and showing it must not change it.
    const QSignalBlocker blocker(m_delay);
    // The cast avoids integer division, which would turn 2300 ms into 2 s.
    m_delay->setValue(double(action->delayTime) / kMsPerSecond);
}

void TriggerActionEditView::setActionValue()
{
    if (m_editor)
        m_editor->setActionValue();
}

void TriggerActionEditView::createActionEdit()
{
    if (m_editor) {
        // deleteLater() leaves the old editor alive until the event loop gets to it, so it is
        // hidden to keep it from showing beside the new one.
        m_editor->hide();
        m_editor->deleteLater();
        m_editor = nullptr;
    }
    if (!m_action)
        return;
    m_editor = TriggerActionEdit::create(m_layer, m_trigger, m_action, m_editorContainer);
    if (!m_editor)
        return;
    m_editorLayout->addWidget(m_editor);
    // Runs before the connection, so that nothing emitted while showing the values passes for a
    // change.
    m_editor->updateAction();
    connect(m_editor, &TriggerActionEdit::changed, this, &TriggerActionEditView::changed);
}

void TriggerActionEditView::onTypeChanged()
{
    // Any action shown can change its kind, also one whose kind has no editor.
    if (!m_action)
        return;
    emit typeChanged(m_typeCombo->currentData().toInt());
}

void TriggerActionEditView::onDelay(double seconds)
{
    if (!m_action)
        return;
    // Rounded, not cut: 2.3 s is 2299.99… ms as a double.
    m_action->delayTime = qRound(seconds * kMsPerSecond);
    emit changed();
}
