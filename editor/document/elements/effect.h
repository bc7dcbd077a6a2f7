#pragma once

#include "editor/document/id.h"
#include "model/effects/effect.h"

#include <QString>

class Element;

/// The editor's handle on one effect of an element. Changes through it are silent: whoever changes an effect reports
/// it. Times are milliseconds. The accessors that say so tolerate a handle without a model effect.
class Effect
{
public:
    /// Repeats of an effect that plays until the page ends.
    static constexpr int kEndlessRepeatCount = 99999;

    Effect(Element* element, ztc::Effect* model)
        : m_element(element)
        , m_model(model)
    {}

    Element* element() { return m_element; }
    const Element* element() const { return m_element; }
    ztc::Effect* model() { return m_model; }
    const ztc::Effect* model() const { return m_model; }

    /// The display name of the effect value followed by the smallest number that no effect of that value on the
    /// element has. Reports the usage event of the value.
    static QString createName(const Element* element, int value);
    /// Hands the usage event of an effect value to the usage reporter.
    static void setBIData(int value);

    Id id() const { return m_model->id; }
    int groupId() const { return m_model->groupId; }
    void setGroupId(int id) { m_model->groupId = id; }
    int groupIndex() const { return m_model->groupIndex; }
    void setGroupIndex(int index) { m_model->groupIndex = index; }
    int index() const { return m_model->index; }
    void setIndex(int index) { m_model->index = index; }
    int type() const { return static_cast<int>(m_model->type); }
    void setType(int type) { m_model->type = static_cast<ztc::EffectType>(type); }
    int effectValue() const { return static_cast<int>(m_model->effectValue); }
    void setEffectValue(int value) { m_model->effectValue = static_cast<ztc::EffectActionType>(value); }
    ztc::EffectPurpose purpose() const { return m_model->purpose; }
    void setPurpose(ztc::EffectPurpose purpose) { m_model->purpose = purpose; }
    QString name() const { return QString::fromStdString(m_model->name); }
    void setName(const QString& name) { m_model->name = name.toStdString(); }
    int duration() const { return m_model->duration; }
    void setDuration(int duration) { m_model->duration = duration; }
    int holdTime() const { return m_model->holdTime; }
    void setHoldTime(int time) { m_model->holdTime = time; }
    bool useHoldTime() const { return m_model->useHoldTime; }
    void setUseHoldTime(bool use) { m_model->useHoldTime = use; }
    QString direction() const { return QString::fromStdString(m_model->direction); }
    void setDirection(const QString& direction) { m_model->direction = direction.toStdString(); }
    QString resId() const { return QString::fromStdString(m_model->resId); }
    void setResId(const QString& id) { m_model->resId = id.toStdString(); }
    QString textBgColor() const { return QString::fromStdString(m_model->textBgColor); }
    void setTextBgColor(const QString& color) { m_model->textBgColor = color.toStdString(); }
    QString textColorChanged() const { return QString::fromStdString(m_model->textColorChanged); }
    void setTextColorChanged(const QString& color) { m_model->textColorChanged = color.toStdString(); }
    int typeMode() const { return m_model->typeMode; }
    void setTypeMode(int mode) { m_model->typeMode = mode; }
    int startLetter() const { return m_model->startLetter; }
    void setStartLetter(int letter) { m_model->startLetter = letter; }
    int endLetter() const { return m_model->endLetter; }
    void setEndLetter(int letter) { m_model->endLetter = letter; }
    int usedTime() const { return m_model->usedTime; }
    void setUsedTime(int time) { m_model->usedTime = time; }

    // These report a usage event for notable choices, even when the value is the same.
    int repeatCount() const { return m_model->repeatCount; }
    void setRepeatCount(int count);
    ztc::EffectMoveType moveType() const { return m_model->moveType; }
    void setMoveType(ztc::EffectMoveType type);
    /// Degrees.
    int rotation() const { return m_model->rotation; }
    void setRotation(int angle);
    bool isReverse() const { return m_model->reverse; }
    void setReverse(bool reverse);

    // These do nothing, or answer false or 0, without a model effect.
    bool isRepeatSound() const { return m_model && m_model->repeatSound; }
    void setRepeatSound(bool repeat);
    int easingCurve() const { return m_model ? m_model->easingCurve : 0; }
    void setEasingCurve(int curve);
    ztc::BeginPosType beginPosType() const { return m_model ? m_model->beginPosType : ztc::BeginPosType::Origin; }
    void setBeginPosType(ztc::BeginPosType type);
    ztc::EndPosType endPosType() const { return m_model ? m_model->endPosType : ztc::EndPosType::Relative; }
    void setEndPosType(ztc::EndPosType type);
    /// The first point of the path.
    int endPosX() const;
    int endPosY() const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

private:
    Element* m_element;
    ztc::Effect* m_model;
    bool m_selected = false;
};
