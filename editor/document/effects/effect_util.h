#pragma once

#include "model/effects/effect_types.h"

#include <QList>
#include <QString>
#include <QVariant>

class Courseware;
class Effect;
class EffectGroup;
class Element;
class Page;

namespace ztc {
class Courseware;
class Effect;
class Element;
} // namespace ztc

/// The editor's rules about single effects and lists of them: kinds and names of the effect values, the values that a
/// new or changed effect starts with, and the comparison of one setting across several effects. Durations are
/// milliseconds.
namespace effect_util {

/// The settings that getPropertyValue() and isSameProperty() compare; not ztc::EffectPropertyType.
enum class EffectPropertyType {
    EffectValue = 0,
    Duration = 1,
    TypeMode = 2,
    HoldTime = 3,
    Direction = 4,
    ResId = 5,
    TextBgColor = 6,
    TextColorChanged = 7,
    UseHoldTime = 8,
    AbsoluteTime = 9, ///< Compared only.
    MoveType = 10,
    IsReverse = 11,
    BeginPosType = 12,
    EndPosType = 13,
    EndPosX = 14,
    EndPosY = 15,
    Rotation = 16,
    RepeatCount = 17,
    IsRepeatSound = 18,
    EasingCurve = 19,
};

// "#aarrggbb"
inline const QString kDefaultTextBgColor = QStringLiteral("#fffaff6a");
inline const QString kDefaultTextColorChanged = QStringLiteral("#fffb4b56");

/// The kind (ztc::EffectType) of an effect value; enter for values outside the table.
int getTypeByValue(int value);
bool isUseHoldTimeTextEffect(int value);
/// Whether the value plays at once.
bool withoutDuration(int value);

/// Resets the effect to the defaults of a value, keeping its time, group, purpose, text range and sound.
bool setDefaultValue(Effect* effect, int value);
/// Gives a text fill without a range the whole text.
void resetFillEffectRange(const Element* element, ztc::Effect* effect);
/// The common value, or an invalid one when the effects differ or the list is empty.
QVariant getPropertyValue(const QList<Effect*>& effects, EffectPropertyType property);
bool isSameProperty(const QList<Effect*>& effects, EffectPropertyType property);

/// Gives every trigger effect of the element, and of a group's members, a group of its own at the end.
void displaceElementEffectGroups(ztc::Element* element);
/// Does so for every element of a courseware of version 1.4 or older.
void compatibilityEffectGroup(ztc::Courseware* courseware);

/// False when an effect of the page has the name.
bool renameEnabled(Page* page, const QString& name);
QList<Effect*> purposeEffects(const QList<Effect*>& effects, int purpose);
/// A new effect of the value for the element, which may be null; the caller owns it.
ztc::Effect* newEffect(const Element* element, ztc::EffectActionType value);
/// Timed groups by time, then the untimed ones.
void sortGroupsByTime(QList<EffectGroup*>& groups);
/// Stores the choice and tells the current page's canvas.
void setEffectTipsVisible(const Courseware* courseware, bool visible);
/// Whether the effect may stay on a text element that takes states.
bool isSupportTextWithStateEffect(const ztc::Effect* effect);

/// "enter", "out" or "stress"; null for other kinds.
QString getEffectTypeStr(int kind, bool translated);
/// The name key of the value; null outside the table.
QString getEffectActionName(int value, bool translated);

} // namespace effect_util
