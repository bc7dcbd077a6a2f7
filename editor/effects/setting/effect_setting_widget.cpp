/*
 * Keeps a panel of fields in step with the selected effects and turns edits into undoable changes.
 * setEffects stores the selection and updateUi fills the rows from the values the effects have in
 * common. In the other direction, an edit handler calls beginUndoCommand, writes to the effects
 * and passes the command to endUndoCommand, which hands it on and emits changed(). While that
 * happens, m_handingOver makes updateEffect ignore general announcements about the panel's own
 * edit, though undo and redo still refresh it.
 */
#include "editor/effects/setting/effect_setting_widget.h"

#include "base/editor/push_button.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/undo/effects/change_effects_property_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/repolish.h"
#include "media/media_player.h"

#include <QVBoxLayout>

#include <algorithm>

EffectSettingWidget::EffectSettingWidget(QWidget* parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setupUi();
    m_player = new ztcm::MediaPlayer(this);
    setSoundWidgetVisible(false);
    connect(m_playButton, &QPushButton::clicked, this, &EffectSettingWidget::onPlayClicked);
    connect(m_player, &ztcm::MediaPlayer::finished, this, &EffectSettingWidget::onMediaPlayerFinished);
}

EffectSettingWidget::~EffectSettingWidget()
{
    // The player is a child object and outlives this destructor body. Disconnecting before stop()
    // keeps a finished signal from reaching a panel that is being destroyed.
    disconnect(m_player, nullptr, this, nullptr);
    m_player->stop();
}

void EffectSettingWidget::setupUi()
{
    // Must exist before the create methods run, as they add their rows to it; the order of those
    // calls sets the order of the rows.
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(5);
    createTypeUi();
    createMoveUi();
    createTextRangeUi();
    createDurationUi();
    createAudioUi();
    createRotationUi();
    createHoldTimeUi();
    createRepeatUi();
}

// An empty list replaces the selection too, but the fields then keep their last contents.
void EffectSettingWidget::setEffects(const QList<Effect*>& effects, bool enabled, bool undo)
{
    m_effects = effects;
    if (!effects.isEmpty())
        updateUi(enabled, undo);
}

void EffectSettingWidget::updateUi(bool enabled, bool undo)
{
    // Both flags are remembered so that updateEffect and onType can repeat the refresh with the
    // same settings.
    m_enabled = enabled;
    m_undo = undo;
    setEnabled(enabled);
    updateType();
    updateDirection();
    updateMoveType();
    updateMovePosType();
    updateMovePos();
    updateEasingCurve();
    updateTypeMode();
    updateTextColor();
    updateAudio();
    updateDuration();
    updateHoldTime();
    updateRotation();
    updateRepeat();
    updateRepeatSound();
    updateTextRange();
    fitToContents();
    emit resized();
}

void EffectSettingWidget::updateEffect(Effect* effect, ztc::EffectPropertyType type)
{
    if (!effect)
        return;
    switch (type) {
    // These two kinds refresh only their own row, even during a handover, and without checking
    // that the effect is selected.
    case ztc::EffectPropertyType::EndPoint:
        updateMovePos();
        return;
    case ztc::EffectPropertyType::LetterRange:
        updateTextRange();
        return;
    default:
        // Undo and redo announce the other kinds too; the panel then shows the values they put back.
        if (!m_handingOver && m_effects.contains(effect))
            updateUi(m_enabled, m_undo);
        return;
    }
}

// Call it before changing the effects. A null result means that the edit goes ahead without undo.
// The caller holds the command until it passes it to endUndoCommand or deletes it.
undo_cmds::ChangeEffectsPropertyCommand* EffectSettingWidget::beginUndoCommand()
{
    if (!m_undo || m_effects.isEmpty())
        return nullptr;
    Element* element = m_effects.first()->element();
    if (!element || !element->page())
        return nullptr;
    return new undo_cmds::ChangeEffectsPropertyCommand(element->page(), m_effects);
}

void EffectSettingWidget::endUndoCommand(undo_cmds::ChangeEffectsPropertyCommand* command, ztc::EffectPropertyType type)
{
    if (command) {
        // Set before setChange and yield, so that anything they announce directly does not rebuild
        // the panel in the middle of an edit.
        m_handingOver = true;
        command->setChange(m_effects, type, nullptr);
        undo_stack::yield(this, &EffectSettingWidget::undoCommandYielded, command);
        m_handingOver = false;
    }
    // Emitted without a command as well, so listeners also learn of edits made with undo off.
    emit changed();
}

void EffectSettingWidget::updateWidgetStyle(QWidget* widget)
{
    repolish(widget);
}

void EffectSettingWidget::fitToContents()
{
    resize(sizeHint());
    adjustSize();
}

QVariant EffectSettingWidget::common(effect_util::EffectPropertyType property) const
{
    return effect_util::getPropertyValue(m_effects, property);
}

// Returns -1 when there is no valid common value, which lets callers compare the result with a
// type directly.
int EffectSettingWidget::commonValue() const
{
    const QVariant value = common(effect_util::EffectPropertyType::EffectValue);
    return value.isValid() ? value.toInt() : -1;
}

// Tests the one common value against the list, not each effect by itself.
bool EffectSettingWidget::allOf(std::initializer_list<ztc::EffectActionType> values) const
{
    const int value = commonValue();
    return std::any_of(values.begin(), values.end(), [value](ztc::EffectActionType v) { return valueOf(v) == value; });
}

bool EffectSettingWidget::isText(const Effect* effect)
{
    return effect->element() && effect->element()->isType("text");
}

// Picks the first item whose data equals the value. An invalid or unlisted value leaves the
// current index as it is.
void EffectSettingWidget::select(ComboSelection* combo, const QVariant& value)
{
    if (!value.isValid())
        return;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i) == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}
