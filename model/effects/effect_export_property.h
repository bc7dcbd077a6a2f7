#pragma once

#include "model/point.h"

#include <memory>
#include <string>

namespace ztc {

class Effect;

/// A tunable of a composite effect: a handle on one field of one node's effect, which it borrows.
class EffectExportProperty
{
public:
    enum class ID {
        TypeMode = 1,
        StartLetter = 2,
        EndLetter = 3,
        HoldTime = 4,
        Direction = 5,
        ResId = 6,
        TextBgColor = 7,
        TextColorChanged = 8,
        Points = 9,
        ControlPoints = 10,
        RepeatCount = 11,
        UseHoldTime = 12,
        MoveType = 13,
        Reverse = 14,
        Rotation = 15,
        RepeatSound = 16,
        EasingCurve = 17,
        BeginPosType = 18,
        EndPosType = 19,
    };

    /// Tells the concrete class.
    enum class ValueKind { Boolean = 0, Integer = 1, String = 2, PointList = 3 };

    EffectExportProperty(const EffectExportProperty&) = delete;
    EffectExportProperty& operator=(const EffectExportProperty&) = delete;
    virtual ~EffectExportProperty() = default;

    ValueKind GetValueKind() const { return m_valueKind; }
    Effect* GetEffect() const { return m_effect; }
    ID GetId() const { return m_id; }

protected:
    EffectExportProperty(ValueKind valueKind, Effect* effect, ID id);

private:
    ValueKind m_valueKind;
    Effect* m_effect;
    ID m_id;
};

// With the id of a field of another kind, the four classes read as false, -1, "" or no points, and ignore changes.

class EffectBooleanProperty : public EffectExportProperty
{
public:
    EffectBooleanProperty(Effect* effect, ID id);

    bool GetValue() const;
    void SetValue(bool value);
};

class EffectIntegerProperty : public EffectExportProperty
{
public:
    EffectIntegerProperty(Effect* effect, ID id);

    int GetValue() const;
    void SetValue(int value);
};

class EffectStringProperty : public EffectExportProperty
{
public:
    EffectStringProperty(Effect* effect, ID id);

    std::string GetValue() const;
    void SetValue(const std::string& value);
};

class EffectPointListProperty : public EffectExportProperty
{
public:
    EffectPointListProperty(Effect* effect, ID id);

    int GetPointCount() const;
    Point GetPointAt(int index) const;
    void AddPoint(const Point& point);
    bool RemovePointAt(int index);
    void SetPoint(int index, const Point& point);
    void ClearPoints();
};

namespace effect_export_property_factory {

/// A tunable of the class that suits the field `id` of `effect`, which must not be null; null for an unknown id.
std::unique_ptr<EffectExportProperty> NewExportPropery(Effect* effect, EffectExportProperty::ID id);

} // namespace effect_export_property_factory
} // namespace ztc
