/*
 * Writes effect settings into the model and reports notable choices to the usage reporter. Plain
 * effect choices go through a table indexed by effect value, while repeat, move, rotation and
 * reverse settings pick their event by the kind of effect they are set on. Each setter stores
 * first and reports afterwards, and nothing here marks the element modified or tells the views.
 */
#include "editor/document/elements/effect.h"

#include "editor/document/effects/effect_util.h"
#include "editor/document/elements/element.h"
#include "editor/services/bi_data_reporter.h"

#include <QSet>

namespace {

const QString kUsageCode = QStringLiteral("6008");

// A null event marks a value that has nothing to report. setBIData tests only the event, so an
// entry needs both texts or neither.
struct UsageEvent
{
    const char* event;
    const char* label;
};

/// The usage event of each effect value, by value; values without one have none.
const UsageEvent kValueEvents[] = {
    {nullptr, nullptr},
    {"event_elements_motion_appear_gradually", "text_fadein"},
    {"event_elements_motion_appear_appear", "text_in"},
    {"event_elements_motion_appear_wipe", "text_wipe"},
    {"event_elements_motion_appear_play", "text_zoomin"},
    {"event_elements_motion_appear_type", "text_type"},
    {"event_elements_motion_appear_gap", "text_gap"},
    {"event_elements_motion_emphasize_flicker", "text_spark"},
    {"event_elements_motion_emphasize_rotate", "text_rotation"},
    {"event_elements_motion_emphasize_rotate_move", "text_move"},
    {nullptr, nullptr},
    {"event_elements_motion_emphasize_text_color", "text_color"},
    {"event_elements_motion_emphasize_text_underline", "text_underline"},
    {"event_elements_motion_emphasize_text_backgroundhighlight", "text_highlight"},
    {"event_elements_motion_emphasize_text_bold", "text_bold"},
    {"event_elements_motion_emphasize_text_strikeout", "text_strikeout"},
    {"event_elements_motion_emphasize_text_italic", "text_italic"},
    {"event_elements_motion_exit_fadeout", "text_fadeout"},
    {"event_elements_motion_exit_disappear", "text_out"},
    {"event_elements_motion_exit_disappear_shrink", "text_zoomout"},
};

void report(const char* event, const char* label, const QString& extra = {})
{
    BIDataReporter::setEditorBIData(QLatin1String(event), kUsageCode, QLatin1String(label), extra);
}

// Compares the effect's own value, not its type, so the setters below can tell a rotation from a
// flicker within the same group of effects.
bool isValue(const ztc::Effect& effect, ztc::EffectActionType value)
{
    return effect.effectValue == value;
}

} // namespace

// Only effects with the same value compete for a number. If those are numbered 1 and 3, the new
// one gets 2.
QString Effect::createName(const Element* element, int value)
{
    const ztc::EffectList& effects = element->model()->GetEffects();
    const QString base = effect_util::getEffectActionName(value, true);
    QSet<QString> taken;
    for (const ztc::Effect* effect : effects) {
        if (static_cast<int>(effect->effectValue) == value)
            taken.insert(QString::fromStdString(effect->name));
    }
    QString name = base + QLatin1Char('1');
    // With n effects on the element at most n numbers can be taken, so trying n + 1 of them is
    // sure to find a free one.
    for (int k = 1; k <= effects.GetCount() + 1; ++k) {
        name = base + QString::number(k);
        if (!taken.contains(name))
            break;
    }
    setBIData(value);
    return name;
}

void Effect::setBIData(int value)
{
    // The position in the table is the effect value, so entries must not be reordered or left out.
    // Value 7 reports the flicker event, 0 and 10 have none, and 20 lies past the end. The range
    // is tested before the table is read.
    if (value < 0 || value >= static_cast<int>(std::size(kValueEvents)) || !kValueEvents[value].event)
        return;
    report(kValueEvents[value].event, kValueEvents[value].label);
}

// Needs a model effect, as do the three setters that follow.
void Effect::setRepeatCount(int count)
{
    m_model->repeatCount = count;
    const bool endless = count == kEndlessRepeatCount;
    // An endless repeat is told by its event name and sends no number; a count of 3 sends
    // "value:3".
    const QString extra = endless ? QString() : QStringLiteral("value:%1").arg(count);
    // Effects of other values store the count without reporting it.
    if (isValue(*m_model, ztc::EffectActionType::Spark))
        report(endless ? "event_elements_motion_emphasize_flicker_circulation"
                       : "event_elements_motion_emphasize_flicker_userrepetition",
               "flicker_circulation", extra);
    else if (isValue(*m_model, ztc::EffectActionType::Rotation))
        report(endless ? "event_elements_motion_emphasize_rotate_circulation"
                       : "event_elements_motion_emphasize_rotate_userrepetition",
               "rotate_circulation", extra);
}

// Only a free path on a move effect is reported. The type is stored for every other combination as
// well.
void Effect::setMoveType(ztc::EffectMoveType type)
{
    m_model->moveType = type;
    if (type == ztc::EffectMoveType::FreePath && isValue(*m_model, ztc::EffectActionType::Move))
        report("event_elements_motion_emphasize_rotate_move_userdefined", "move_userdefined");
}

// The angle is stored as given, without wrapping it into one turn.
void Effect::setRotation(int angle)
{
    m_model->rotation = angle;
    if (isValue(*m_model, ztc::EffectActionType::Rotation))
        report("event_elements_motion_emphasize_rotate_angle", "rotate_angle", QStringLiteral("value:%1").arg(angle));
}

// Turning the reverse off is stored silently; only switching it on for a move effect is reported.
void Effect::setReverse(bool reverse)
{
    m_model->reverse = reverse;
    if (reverse && isValue(*m_model, ztc::EffectActionType::Move))
        report("event_elements_motion_emphasize_rotate_move_return", "move_return");
}

void Effect::setRepeatSound(bool repeat)
{
    if (m_model)
        m_model->repeatSound = repeat;
}

void Effect::setEasingCurve(int curve)
{
    if (m_model)
        m_model->easingCurve = curve;
}

void Effect::setBeginPosType(ztc::BeginPosType type)
{
    if (m_model)
        m_model->beginPosType = type;
}

void Effect::setEndPosType(ztc::EndPosType type)
{
    if (m_model)
        m_model->endPosType = type;
}

// An effect without a path answers 0, which is also a possible coordinate, so the result alone
// does not tell whether there is a point.
int Effect::endPosX() const
{
    return m_model && m_model->GetPointCount() > 0 ? m_model->GetPointAt(0).x : 0;
}

int Effect::endPosY() const
{
    return m_model && m_model->GetPointCount() > 0 ? m_model->GetPointAt(0).y : 0;
}
