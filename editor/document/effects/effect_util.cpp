/*
 * Turns effect values into kinds, names and starting settings, and applies the editor's rules to
 * lists of effects. The numeric value drives most of it: newEffect() derives kind, duration,
 * direction and name from it for a bare model, while setDefaultValue() does the same through the
 * editor's wrapper, so a change to one usually concerns the other. Comparisons across several
 * effects go through valueOf(), which brings settings of different types to one form. The
 * remaining functions order groups by time and split up the trigger groups of older coursewares.
 * No state is kept here between calls.
 */
#include "editor/document/effects/effect_util.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/services/settings/user_settings.h"
#include "model/courseware.h"
#include "model/effects/effect.h"
#include "model/elements/element_text.h"
#include "model/layer.h"
#include "model/page.h"
#include "parser/effect_xml.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using Value = ztc::EffectActionType;

// newEffect() sets a kind and value only for 1 to 19; 0, the "none" entry of kActionNames, lies
// outside.
constexpr int kFirstValue = 1;
constexpr int kLastValue = 19;
constexpr int kShortDuration = 200;
constexpr int kNormalDuration = 1000;
constexpr char kTextType[] = "text";
// Coursewares up to this version gave trigger effects shared groups.
constexpr double kLastSharedGroupsVersion = 1.4;

// The position in the table is the effect value, so entries cannot be reordered or dropped: 3
// gives "wipein". The macro only marks a text for translation; nameOf() does the lookup.
const char* const kActionNames[] = {
    QT_TRANSLATE_NOOP("QObject", "none"),
    QT_TRANSLATE_NOOP("QObject", "fadein"),
    QT_TRANSLATE_NOOP("QObject", "enter"),
    QT_TRANSLATE_NOOP("QObject", "wipein"),
    QT_TRANSLATE_NOOP("QObject", "zoominEnter"),
    QT_TRANSLATE_NOOP("QObject", "text_type"),
    QT_TRANSLATE_NOOP("QObject", "text_fill"),
    QT_TRANSLATE_NOOP("QObject", "spark"),
    QT_TRANSLATE_NOOP("QObject", "rotation"),
    QT_TRANSLATE_NOOP("QObject", "move"),
    QT_TRANSLATE_NOOP("QObject", "pop"),
    QT_TRANSLATE_NOOP("QObject", "text_color_changed"),
    QT_TRANSLATE_NOOP("QObject", "text_underline"),
    QT_TRANSLATE_NOOP("QObject", "text_highlight"),
    QT_TRANSLATE_NOOP("QObject", "text_bold"),
    QT_TRANSLATE_NOOP("QObject", "text_strikeout"),
    QT_TRANSLATE_NOOP("QObject", "text_italic"),
    QT_TRANSLATE_NOOP("QObject", "fadeout"),
    QT_TRANSLATE_NOOP("QObject", "disappear"),
    QT_TRANSLATE_NOOP("QObject", "zoomoutLeave"),
};

// Indexed by kind in the same way: 1 gives "out".
const char* const kTypeNames[] = {
    QT_TRANSLATE_NOOP("QObject", "enter"),
    QT_TRANSLATE_NOOP("QObject", "out"),
    QT_TRANSLATE_NOOP("QObject", "stress"),
};

// The context "QObject" has to match the macros in both tables, otherwise no translation is found
// and translate() returns the key itself.
QString nameOf(const char* key, bool translated)
{
    return translated ? QCoreApplication::translate("QObject", key) : QString::fromLatin1(key);
}

bool isOneOf(int value, std::initializer_list<Value> values)
{
    return std::any_of(values.begin(), values.end(), [value](Value v) { return static_cast<int>(v) == value; });
}

// Only a text element has a selection to copy. With a null element or another type the effect
// keeps the range it has.
void copyTextSelection(const Element* element, ztc::Effect& effect)
{
    const auto* text = element && element->isType(kTextType) ? dynamic_cast<const TextElement*>(element) : nullptr;
    if (!text)
        return;
    effect.startLetter = text->selectionStart();
    effect.endLetter = text->selectionEnd();
}

// Wraps a setting in a QVariant so that isSameProperty() can compare strings, numbers and flags
// with one operator. Enumerations go in as int and compare as plain numbers.
QVariant valueOf(const Effect& effect, effect_util::EffectPropertyType property)
{
    using P = effect_util::EffectPropertyType;
    switch (property) {
    case P::EffectValue:
        return effect.effectValue();
    case P::Duration:
        return effect.duration();
    case P::TypeMode:
        return effect.typeMode();
    case P::HoldTime:
        return effect.holdTime();
    case P::Direction:
        return effect.direction();
    case P::ResId:
        return effect.resId();
    case P::TextBgColor:
        return effect.textBgColor();
    case P::TextColorChanged:
        return effect.textColorChanged();
    case P::UseHoldTime:
        return effect.useHoldTime();
    case P::AbsoluteTime:
        return static_cast<qint64>(effect.model()->startTime);
    case P::MoveType:
        return static_cast<int>(effect.moveType());
    case P::IsReverse:
        return effect.isReverse();
    case P::BeginPosType:
        return static_cast<int>(effect.beginPosType());
    case P::EndPosType:
        return static_cast<int>(effect.endPosType());
    case P::EndPosX:
        return effect.endPosX();
    case P::EndPosY:
        return effect.endPosY();
    case P::Rotation:
        return effect.rotation();
    case P::RepeatCount:
        return effect.repeatCount();
    case P::IsRepeatSound:
        return effect.isRepeatSound();
    case P::EasingCurve:
        return effect.easingCurve();
    }
    // Reached when the number matches no enumerator, for example a negative one cast to the enum;
    // the result is an invalid QVariant.
    return {};
}

} // namespace

namespace effect_util {

// Both tests are ranges over the enumerators, so they depend on the order of EffectActionType: a
// new value placed between Spark and TextItalic becomes an emphasis without any change here.
// Whatever falls in neither range counts as enter.
int getTypeByValue(int value)
{
    if (value >= static_cast<int>(Value::Spark) && value <= static_cast<int>(Value::TextItalic))
        return static_cast<int>(ztc::EffectType::Emphasis);
    if (value >= static_cast<int>(Value::FadeOut) && value <= static_cast<int>(Value::ZoomOut))
        return static_cast<int>(ztc::EffectType::Exit);
    return static_cast<int>(ztc::EffectType::Enter);
}

bool isUseHoldTimeTextEffect(int value)
{
    return value >= static_cast<int>(Value::TextColorChanged) && value <= static_cast<int>(Value::TextItalic);
}

bool withoutDuration(int value)
{
    return isOneOf(value, {Value::Appear, Value::TextFill, Value::TextBold, Value::TextStrikeOut, Value::TextItalic,
                           Value::Disappear});
}

// Returns false only for a null effect. The value itself is not checked; one outside the table is
// stored as given, with the kind enter and the normal duration.
bool setDefaultValue(Effect* effect, int value)
{
    if (!effect)
        return false;
    effect->setType(getTypeByValue(value));
    effect->setEffectValue(value);
    effect->setReverse(false);
    effect->setRepeatSound(false);
    if (isOneOf(value, {Value::Appear, Value::TextFill, Value::Disappear}))
        effect->setDuration(0);
    else
        effect->setDuration(isOneOf(value, {Value::FadeIn, Value::FadeOut}) ? kShortDuration : kNormalDuration);
    // Old path points have to go before the move adds its own, or applying the defaults twice
    // would leave two points.
    effect->model()->ClearPoints();
    effect->model()->ClearControlPoints();
    if (value == static_cast<int>(Value::Rotation)) {
        effect->setDirection(QStringLiteral("clockwise"));
    } else {
        if (value == static_cast<int>(Value::Move)) {
            effect->setMoveType(ztc::EffectMoveType::Line);
            effect->model()->AddPoint(100, 0);
        }
        // Clears a direction left from the former value, such as "clockwise" after a rotation. The
        // wipe sets its own further down, after this reset.
        effect->setDirection(QString());
    }
    effect->setTypeMode(0);
    effect->setTextBgColor(kDefaultTextBgColor);
    effect->setTextColorChanged(kDefaultTextColorChanged);
    effect->setRepeatCount(0);
    effect->setRotation(ztc::Effect::kFullTurn);
    // The name is built from the element, so an effect without one keeps its old name.
    if (effect->element())
        effect->setName(Effect::createName(effect->element(), value));
    if (value == static_cast<int>(Value::WipeIn))
        effect->setDirection(QStringLiteral("up"));
    // Only these text effects have their hold settings reset; for other values both stay as they
    // were.
    if (isUseHoldTimeTextEffect(value)) {
        effect->setUseHoldTime(false);
        effect->setHoldTime(-1);
    }
    return true;
}

// Start and end both 0 stand for "no range". The end is inclusive, so a text of 12 characters gets
// the range 0 to 11. Other effect values and ranges already set are left alone.
void resetFillEffectRange(const Element* element, ztc::Effect* effect)
{
    if (!element || !effect || effect->effectValue != Value::TextFill || effect->startLetter != 0
        || effect->endLetter != 0 || !element->isType(kTextType))
        return;
    if (const auto* text = element->model()->As<ztc::ElementText>())
        effect->endLetter = text->GetCharacterCount() - 1;
}

// An empty list and a number outside 0 to 19 count as the same. The bound 20 is one past the last
// enumerator and appears in getPropertyValue() too, so a new setting needs both raised as well as
// a case in valueOf().
bool isSameProperty(const QList<Effect*>& effects, EffectPropertyType property)
{
    if (effects.isEmpty() || static_cast<int>(property) >= 20 || static_cast<int>(property) < 0)
        return true;
    const QVariant first = valueOf(*effects.first(), property);
    return std::all_of(effects.begin(), effects.end(),
                       [&](const Effect* effect) { return valueOf(*effect, property) == first; });
}

// Durations 200, 200 and 1000 give an invalid QVariant, 200 and 200 give 200. The empty list must
// be caught here, because isSameProperty() accepts it and first() needs an element.
QVariant getPropertyValue(const QList<Effect*>& effects, EffectPropertyType property)
{
    if (effects.isEmpty() || property == EffectPropertyType::AbsoluteTime || static_cast<int>(property) >= 20
        || !isSameProperty(effects, property))
        return {};
    return valueOf(*effects.first(), property);
}

void displaceElementEffectGroups(ztc::Element* element)
{
    if (!element)
        return;
    for (ztc::Effect* effect : element->GetEffects()) {
        if (effect->purpose != ztc::EffectPurpose::Trigger)
            continue;
        // Sharing the last group number does not merge the effects, since each gets a newly
        // created group id. Being alone in its group, the effect takes index 0.
        effect->groupIndex = EffectManager::kLastGroupNumber;
        effect->groupId = ztcparser::util::CreateEffectGroupId();
        effect->index = 0;
    }
    // Members of a group carry their own effects, so the walk goes down through nested groups as
    // well.
    if (element->GetTypeName() == "group") {
        for (ztc::Element* child : element->GetChildren())
            displaceElementEffectGroups(child);
    }
}

void compatibilityEffectGroup(ztc::Courseware* courseware)
{
    if (!courseware)
        return;
    // Text that is no number reads as 0.
    const double version = QString::fromStdString(courseware->GetVersionName()).toDouble();
    // Version 1.4 itself is still converted, and so is a courseware whose version text cannot be
    // read, since 0 is below the limit.
    if (version > kLastSharedGroupsVersion)
        return;
    for (ztc::Page* page : courseware->GetPageManager().GetPages()) {
        for (ztc::Layer* layer : page->GetLayers()) {
            for (ztc::Element* element : layer->GetElements())
                displaceElementEffectGroups(element);
        }
    }
}

// Compares exactly, case included, with the effects in the page's groups. The effect being renamed
// is not left out, so its present name is refused too. Without a page or manager there is nothing
// to clash with.
bool renameEnabled(Page* page, const QString& name)
{
    if (!page || !page->effectManager())
        return true;
    for (const EffectGroup* group : page->effectManager()->groups()) {
        for (const Effect* effect : group->effects()) {
            if (effect->name() == name)
                return false;
        }
    }
    return true;
}

QList<Effect*> purposeEffects(const QList<Effect*>& effects, int purpose)
{
    QList<Effect*> found;
    for (Effect* effect : effects) {
        if (static_cast<int>(effect->purpose()) == purpose)
            found.append(effect);
    }
    return found;
}

// For a value outside 1 to 19 the kind, value and range stay as the constructor set them, but the
// duration is still assigned.
ztc::Effect* newEffect(const Element* element, ztc::EffectActionType value)
{
    auto* effect = new ztc::Effect(0);
    const int v = static_cast<int>(value);
    if (v >= kFirstValue && v <= kLastValue) {
        effect->type = static_cast<ztc::EffectType>(getTypeByValue(v));
        effect->effectValue = value;
        switch (value) {
        case Value::WipeIn:
            effect->direction = "up";
            break;
        case Value::Rotation:
            effect->direction = "clockwise";
            break;
        case Value::Move:
            effect->moveType = ztc::EffectMoveType::Line;
            if (effect->GetPointCount() == 0)
                effect->AddPoint(100, 0);
            break;
        case Value::TextColorChanged:
            effect->textColorChanged = kDefaultTextColorChanged.toStdString();
            break;
        case Value::TextHighlight:
            effect->textBgColor = kDefaultTextBgColor.toStdString();
            break;
        default:
            break;
        }
        // These effects can apply to part of a text, so they start with the characters now
        // selected.
        if (isOneOf(v, {Value::FadeIn, Value::Appear, Value::TextFill, Value::Spark, Value::TextColorChanged,
                        Value::TextUnderline, Value::TextHighlight, Value::TextBold, Value::TextStrikeOut,
                        Value::TextItalic, Value::FadeOut, Value::Disappear}))
            copyTextSelection(element, *effect);
        // Has to follow the copy of the selection: only a fill whose range is still 0 to 0 is
        // widened to the whole text.
        if (value == Value::TextFill)
            resetFillEffectRange(element, effect);
    }
    if (withoutDuration(v))
        effect->duration = 0;
    else
        effect->duration = isOneOf(v, {Value::FadeIn, Value::FadeOut}) ? kShortDuration : kNormalDuration;
    // Uses the stored value rather than the argument, so that the name agrees with the effect even
    // when the argument was out of range.
    if (element)
        effect->name = Effect::createName(element, static_cast<int>(effect->effectValue)).toStdString();
    return effect;
}

// Untimed groups have the time -1 and therefore sort to the front first. Times -1 (a), 500, -1
// (b), 200 become a, b, 200, 500 and then 200, 500, a, b. Stable sorting keeps groups of equal
// time in their order.
void sortGroupsByTime(QList<EffectGroup*>& groups)
{
    if (groups.size() < 2)
        return;
    std::stable_sort(groups.begin(), groups.end(),
                     [](const EffectGroup* a, const EffectGroup* b) { return a->absoluteTime() < b->absoluteTime(); });
    // The untimed groups, now at the front, go to the end in their order.
    for (int moves = groups.size(); moves > 0 && groups.first()->absoluteTime() == -1; --moves)
        groups.append(groups.takeFirst());
}

void setEffectTipsVisible(const Courseware* courseware, bool visible)
{
    // The setting is saved before the courseware is looked at, so the choice lasts even with none
    // open.
    UserSettings::instance()->effectTipsVisible = visible;
    UserSettings::instance()->save();
    if (!courseware)
        return;
    if (Page* page = courseware->selectionModel()->currentPageToEdit())
        page->setEffectTipsVisible(visible);
}

// Effects that work on the characters themselves are refused. Fades, appear and disappear pass
// only when they cover the whole element, that is, with the range 0 to 0; a fade over characters 3
// to 8 is refused. The others, such as a move, pass.
bool isSupportTextWithStateEffect(const ztc::Effect* effect)
{
    if (!effect)
        return false;
    const int v = static_cast<int>(effect->effectValue);
    if (isOneOf(v, {Value::TextType, Value::TextFill, Value::Spark, Value::TextColorChanged, Value::TextUnderline,
                    Value::TextHighlight, Value::TextBold, Value::TextStrikeOut, Value::TextItalic}))
        return false;
    if (isOneOf(v, {Value::FadeIn, Value::Appear, Value::FadeOut, Value::Disappear}))
        return effect->startLetter == 0 && effect->endLetter == 0;
    return true;
}

QString getEffectTypeStr(int kind, bool translated)
{
    if (kind < 0 || kind >= static_cast<int>(std::size(kTypeNames)))
        return {};
    return nameOf(kTypeNames[kind], translated);
}

QString getEffectActionName(int value, bool translated)
{
    // With 20 entries the last valid value is 19; 20 gives a null string.
    if (value < 0 || value >= static_cast<int>(std::size(kActionNames)))
        return {};
    return nameOf(kActionNames[value], translated);
}

} // namespace effect_util
