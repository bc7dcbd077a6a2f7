// Duration, rotation, hold time and repeat count.

#include "base/widgets/widget_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/undo/effects/change_effects_property_command.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/edits/number_box.h"
#include "editor/widgets/edits/time_edit.h"
#include "model/effects/effect.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using Type = ztc::EffectActionType;
using P = effect_util::EffectPropertyType;

// Effects store their times in whole milliseconds, while the duration field shows seconds.
constexpr double kMsPerSecond = 1000.0;
constexpr double kMinDuration = 0.1;
constexpr double kMaxDuration = 1000.0;
constexpr QPoint kUnitPosition(52, 6);
// The upper limit of the rotation field, and also the value it shows when the effects have no
// common angle.
constexpr int kFullTurn = 360;
constexpr int kMaxRepeat = 9999;

// The numbers serve both as item data and as item positions, so the items must be added in this
// order. RepeatChoice follows the same rule.
enum class HoldChoice { Off = 0, On = 1 };
enum class RepeatChoice { Custom = 0, Endless = 1 };

qint64 startTime(const Effect* effect)
{
    return effect->model()->startTime;
}

/// -1 without a hold time.
qint64 holdEnd(const Effect* effect)
{
    if (effect->holdTime() == -1)
        return -1;
    // The hold time is stored as a length that begins where the effect ends, not as a point in
    // time. A start of 2000, a duration of 500 and a hold of 1500 give an end of 4000.
    return startTime(effect) + effect->duration() + effect->holdTime();
}

QHBoxLayout* row(QWidget* owner)
{
    return ztcb::makeLayout<QHBoxLayout>(owner, 8);
}

QFrame* frame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setContentsMargins(0, 0, 0, 0);
    return frame;
}

} // namespace

void EffectSettingWidget::createDurationUi()
{
    m_durationSpin = ztcb::makeNamed<DecimalBox>("duration_spin", this);
    m_durationSpin->setSingleStep(0.1);
    m_durationSpin->setDecimals(1);
    m_durationSpin->setRange(kMinDuration, kMaxDuration);
    m_durationSpin->setSpecialValueText(QStringLiteral(" "));
    m_durationUnit = ztcb::makeNamed<QLabel>("label_s", tr("s"), m_durationSpin);
    m_durationUnit->move(kUnitPosition);
    // Puts the unit label beneath the spin box's other child widgets, so it does not cover them.
    m_durationUnit->lower();
    // Made without an owner because it has no frame of its own; addLayout below places it under
    // the main layout.
    QHBoxLayout* layout = row(nullptr);
    layout->addWidget(ztcb::makeNamed<QLabel>("duration_label", tr("duration"), this));
    layout->addWidget(m_durationSpin);
    layout->addStretch();
    m_mainLayout->addLayout(layout);
    connect(m_durationSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &EffectSettingWidget::onDuration);
}

void EffectSettingWidget::createRotationUi()
{
    m_rotationFrame = frame(this);
    m_rotationSpin = ztcb::makeNamed<NumberBox>("rotation_spin", m_rotationFrame);
    m_rotationSpin->setSingleStep(1);
    m_rotationSpin->setRange(0, kFullTurn);
    QHBoxLayout* layout = row(m_rotationFrame);
    layout->addWidget(ztcb::makeNamed<QLabel>("rotation_label", tr("rotation"), m_rotationFrame));
    layout->addWidget(m_rotationSpin);
    layout->addStretch();
    m_mainLayout->addWidget(m_rotationFrame);
    connect(m_rotationSpin, qOverload<int>(&QSpinBox::valueChanged), this, &EffectSettingWidget::onRotation);
}

// The combo box turns the hold on or off, while the edit takes the point in time at which the hold
// ends. onHoldTimeChanged turns that point into a length for each effect.
void EffectSettingWidget::createHoldTimeUi()
{
    m_holdTimeFrame = new QFrame(this);
    m_holdTimeCombo = ztcb::makeNamed<ComboSelection>("hold_time_combo", m_holdTimeFrame);
    m_holdTimeEdit = ztcb::makeNamed<TimeEdit>("hold_time_edit", m_holdTimeFrame);
    QHBoxLayout* layout = row(m_holdTimeFrame);
    layout->addWidget(ztcb::makeNamed<QLabel>("hold_time_label", tr("hold time"), m_holdTimeFrame));
    layout->addWidget(m_holdTimeCombo);
    layout->addWidget(m_holdTimeEdit);
    layout->addStretch();
    m_mainLayout->addWidget(m_holdTimeFrame);
    connect(m_holdTimeCombo, &ComboSelection::currentIndexChanged, this, &EffectSettingWidget::onHoldTimeCombo);
    connect(m_holdTimeEdit, &TimeEdit::timeChanged, this, &EffectSettingWidget::onHoldTimeChanged);
}

void EffectSettingWidget::createRepeatUi()
{
    m_repeatFrame = frame(this);
    m_repeatTypeCombo = ztcb::makeNamed<ComboSelection>("repeat_type_combo", m_repeatFrame);
    m_repeatSpin = ztcb::makeNamed<NumberBox>("repeat_spin", m_repeatFrame);
    m_repeatSpin->setSingleStep(1);
    m_repeatSpin->setRange(0, kMaxRepeat);
    QHBoxLayout* layout = row(m_repeatFrame);
    layout->addWidget(ztcb::makeNamed<QLabel>("repeat_label", tr("repeat"), m_repeatFrame));
    layout->addWidget(m_repeatTypeCombo);
    layout->addWidget(m_repeatSpin);
    layout->addStretch();
    m_mainLayout->addWidget(m_repeatFrame);
    connect(m_repeatTypeCombo, &ComboSelection::currentIndexChanged, this, &EffectSettingWidget::onRepeateType);
    connect(m_repeatSpin, qOverload<int>(&QSpinBox::valueChanged), this, &EffectSettingWidget::onRepeat);
}

// Duration

void EffectSettingWidget::updateDuration()
{
    // Without the blocker, showing a value would run onDuration and write the displayed number
    // into the selected effects.
    const QSignalBlocker blocker(m_durationSpin);
    // One effect without a duration is enough to disable the field for the whole selection.
    const bool timed = std::none_of(m_effects.begin(), m_effects.end(), [](const Effect* effect) {
        return effect_util::withoutDuration(effect->effectValue());
    });
    m_durationSpin->setEnabled(timed);
    m_durationUnit->setEnabled(timed);
    // Below the minimum the field shows its blank.
    const QVariant duration = common(P::Duration);
    // A common duration of 1500 shows as 1.5. Without a common value, 0 is passed and clamped to
    // the minimum of 0.1, at which the spin box shows its special text.
    m_durationSpin->setValue(duration.isValid() ? duration.toInt() / kMsPerSecond : 0);
}

void EffectSettingWidget::onDuration(double seconds)
{
    // The field has one decimal, so 2.5 seconds becomes 2500 milliseconds.
    const int ms = static_cast<int>(std::trunc(seconds * kMsPerSecond));
    editEach([ms](Effect& effect) { effect.setDuration(ms); });
}

// Rotation

void EffectSettingWidget::updateRotation()
{
    const QSignalBlocker blocker(m_rotationSpin);
    // The row needs the selection's common effect value to be Rotation; a rotation selected along
    // with other types does not bring it up.
    const bool rotations = allOf({Type::Rotation});
    m_rotationFrame->setVisible(rotations);
    if (!rotations)
        return;
    const QVariant angle = common(P::Rotation);
    // The fallback of 360 is only displayed: the blocked signal keeps it from reaching effects
    // whose angles differ.
    m_rotationSpin->setValue(angle.isValid() ? angle.toInt() : kFullTurn);
}

void EffectSettingWidget::onRotation(int angle)
{
    editEach([angle](Effect& effect) { effect.setRotation(angle); });
}

// Hold time

void EffectSettingWidget::updateHoldTime()
{
    // The items are rebuilt on each refresh, and an index change during that must not reach
    // onHoldTimeCombo, which would switch the hold of the effects.
    const QSignalBlocker blocker(m_holdTimeCombo);
    m_holdTimeCombo->clear();
    m_holdTimeCombo->addItem(tr("false"), int(HoldChoice::Off));
    m_holdTimeCombo->addItem(tr("true"), int(HoldChoice::On));
    // A hold end is worked out from the start time, so a start of -1 on any effect rules the row
    // out. The check for an empty selection is needed because all_of is true for an empty list.
    const bool applies = !m_effects.isEmpty() && std::all_of(m_effects.begin(), m_effects.end(), [](const Effect* e) {
        return startTime(e) != -1 && effect_util::isUseHoldTimeTextEffect(e->effectValue());
    });
    m_holdTimeFrame->setVisible(applies);
    if (!applies)
        return;
    const QVariant use = common(P::UseHoldTime);
    m_holdTimeEdit->setVisible(use.isValid() && use.toBool());
    // Effects without a common setting leave the combo box as it was filled, with the time edit
    // hidden.
    if (!use.isValid())
        return;
    m_holdTimeCombo->setCurrentIndex(use.toBool() ? int(HoldChoice::On) : int(HoldChoice::Off));
    if (use.toBool())
        resetHoldTime();
}

// Shows the hold end shared by the selected effects, or -1 if they differ or have none. Two ends
// of 4000 show 4000; ends of 4000 and 5000 show -1.
void EffectSettingWidget::resetHoldTime()
{
    qint64 end = -1;
    if (!m_effects.isEmpty()) {
        end = holdEnd(m_effects.first());
        for (const Effect* effect : m_effects) {
            // Once end has become -1 it stays so: an effect without a hold equals it, and one with
            // a hold sets it to -1 again.
            if (holdEnd(effect) != end)
                end = -1;
        }
    }
    m_holdTimeEdit->setTime(end);
}

void EffectSettingWidget::onHoldTimeCombo(int index)
{
    const bool use = m_holdTimeCombo->itemData(index).toInt() == int(HoldChoice::On);
    // The effects are written first, so that resetHoldTime below reads their new state.
    editEach([use](Effect& effect) { effect.setUseHoldTime(use); });
    m_holdTimeEdit->setVisible(use);
    if (use)
        resetHoldTime();
}

// Turns one end time into a hold length for each effect. An end that does not fit is refused, and
// one past the page's end is cut back; either way resetHoldTime then makes the field show what the
// effects really hold.
void EffectSettingWidget::onHoldTimeChanged(qint64 end)
{
    const auto endsBefore = [](const Effect* effect, qint64 t) { return startTime(effect) + effect->duration() < t; };
    // The end must lie strictly after the end of every selected effect, or nothing is changed. For
    // a start of 2000 and a duration of 500, an end of 2500 is refused and 2501 is accepted.
    if (m_effects.isEmpty()
        || std::any_of(m_effects.begin(), m_effects.end(), [&](const Effect* e) { return !endsBefore(e, end); })) {
        resetHoldTime();
        return;
    }
    undo_cmds::ChangeEffectsPropertyCommand* command = beginUndoCommand();
    bool changed = false;
    for (Effect* effect : m_effects) {
        const qint64 pageDuration = effect->element()->page()->duration();
        const bool cut = pageDuration < end;
        // Overwrites the parameter, so the cut end also applies to the effects that follow. With a
        // page of 10000, a request for 12000 goes on as 10000.
        if (cut)
            end = pageDuration;
        // An end cut back to the page's end can fall before the effect's own end; such an effect keeps its hold,
        // and the field goes on showing where that hold ends.
        if (!endsBefore(effect, end))
            continue;
        if (cut)
            m_holdTimeEdit->setMaxTime(pageDuration);
        // The reverse of holdEnd: an end of 4000, a start of 2000 and a duration of 500 leave a
        // hold of 1500.
        const int hold = static_cast<int>(end - startTime(effect) - effect->duration());
        if (hold != effect->holdTime()) {
            effect->setHoldTime(hold);
            changed = true;
        }
    }
    // The command is handed over only if some hold really changed. Otherwise it still belongs to
    // this method and is deleted, which does nothing when it is null.
    if (changed)
        endUndoCommand(command, ztc::EffectPropertyType::Other);
    else
        delete command;
    resetHoldTime();
}

// Repeat

void EffectSettingWidget::updateRepeat()
{
    // Both controls are blocked because each has a handler that writes repeat counts, and a
    // refresh must not change the effects.
    const QSignalBlocker spinBlocker(m_repeatSpin);
    const QSignalBlocker comboBlocker(m_repeatTypeCombo);
    m_repeatTypeCombo->clear();
    m_repeatTypeCombo->addItem(tr("custom repeat"), int(RepeatChoice::Custom));
    m_repeatTypeCombo->addItem(tr("infinite repeat"), int(RepeatChoice::Endless));
    // Only these three types offer a repeat count, and the selected effects must have one of them
    // as their common value.
    const bool repeats = allOf({Type::Spark, Type::Rotation, Type::Move});
    m_repeatFrame->setVisible(repeats);
    if (!repeats)
        return;
    const QVariant count = common(P::RepeatCount);
    if (!count.isValid()) {
        m_repeatSpin->setValue(0);
        return;
    }
    // Endless repetition is stored as a special count. It is shown through the combo box, while
    // the number field displays 0 and is disabled so that the marker never appears as a number.
    const bool endless = count.toInt() == Effect::kEndlessRepeatCount;
    m_repeatSpin->setEnabled(!endless);
    m_repeatSpin->setValue(endless ? 0 : count.toInt());
    m_repeatTypeCombo->setCurrentIndex(endless ? int(RepeatChoice::Endless) : int(RepeatChoice::Custom));
}

// Either choice discards the previous count: endless stores the marker, and custom starts again
// from 0.
void EffectSettingWidget::onRepeateType(int index)
{
    {
        // Unblocked, the reset to 0 would run onRepeat first and create a second undo command for
        // one user action.
        const QSignalBlocker blocker(m_repeatSpin);
        m_repeatSpin->setValue(0);
    }
    const bool endless = m_repeatTypeCombo->itemData(index).toInt() == int(RepeatChoice::Endless);
    undo_cmds::ChangeEffectsPropertyCommand* command = beginUndoCommand();
    for (Effect* effect : m_effects)
        effect->setRepeatCount(endless ? Effect::kEndlessRepeatCount : 0);
    // Runs once the new counts are in the effects and before the command is handed over; onRepeat
    // keeps the same order.
    checkResetRepeatSound();
    endUndoCommand(command, ztc::EffectPropertyType::Other);
    // Set by hand, as the panel does not refresh itself during its own handover.
    m_repeatSpin->setEnabled(!endless);
}

// Gives the selected effects the same count. The spin box is disabled for endless repetition, so a
// user's edit arrives here only in custom mode.
void EffectSettingWidget::onRepeat(int count)
{
    undo_cmds::ChangeEffectsPropertyCommand* command = beginUndoCommand();
    for (Effect* effect : m_effects)
        effect->setRepeatCount(count);
    checkResetRepeatSound();
    endUndoCommand(command, ztc::EffectPropertyType::Other);
}
