/*
 * Gives typed access to a single field of an effect, chosen by an id. VisitField() maps the id to
 * the field, VisitFieldOf() lets it through if its type fits, and the property classes read and
 * write through these two. A property stores no value of its own: it works directly on the effect
 * it points to, so that effect must outlive it. The factory at the end picks the property class
 * from the field's type.
 */
#include "model/effects/effect_export_property.h"

#include "model/effects/effect.h"

#include <cassert>
#include <type_traits>
#include <vector>

namespace ztc {
namespace {

using ID = EffectExportProperty::ID;
using Points = std::vector<Point>;

/// Calls `visit` with the field of `effect` that `id` names, if there is one.
template <class Visitor>
void VisitField(Effect& effect, ID id, Visitor visit)
{
    // clang-format off
    switch (id) {
    // The visitor is compiled for the type of each field listed, so it has to accept all of them.
    // An id without a case leaves it uncalled, which callers see as their fallback value or a null
    // result.
    case ID::TypeMode:         return visit(effect.typeMode);
    case ID::StartLetter:      return visit(effect.startLetter);
    case ID::EndLetter:        return visit(effect.endLetter);
    case ID::HoldTime:         return visit(effect.holdTime);
    case ID::Direction:        return visit(effect.direction);
    case ID::ResId:            return visit(effect.resId);
    case ID::TextBgColor:      return visit(effect.textBgColor);
    case ID::TextColorChanged: return visit(effect.textColorChanged);
    case ID::Points:           return visit(effect.points);
    case ID::ControlPoints:    return visit(effect.controlPoints);
    case ID::RepeatCount:      return visit(effect.repeatCount);
    case ID::UseHoldTime:      return visit(effect.useHoldTime);
    case ID::MoveType:         return visit(effect.moveType);
    case ID::Reverse:          return visit(effect.reverse);
    case ID::Rotation:         return visit(effect.rotation);
    case ID::RepeatSound:      return visit(effect.repeatSound);
    case ID::EasingCurve:      return visit(effect.easingCurve);
    case ID::BeginPosType:     return visit(effect.beginPosType);
    case ID::EndPosType:       return visit(effect.endPosType);
    }
    // clang-format on
}

/// The type under which a tunable shows a field: enumerations are integers.
template <class Field>
using ValueOf = std::conditional_t<std::is_enum_v<std::decay_t<Field>>, int, std::decay_t<Field>>;

/// Calls `visit` with the tunable's field when that holds a `Value`.
template <class Value, class Visitor>
void VisitFieldOf(const EffectExportProperty& tunable, Visitor visit)
{
    // The test is made at compile time because a visitor for one type would not compile for the
    // others. With Value as int, MoveType passes since enumerations count as integers, while ResId
    // does nothing.
    VisitField(*tunable.GetEffect(), tunable.GetId(), [&](auto& field) {
        if constexpr (std::is_same_v<ValueOf<decltype(field)>, Value>)
            visit(field);
    });
}

template <class Value>
Value Get(const EffectExportProperty& tunable, Value value)
{
    // The argument doubles as the fallback: it is returned unchanged when the field has another
    // type.
    VisitFieldOf<Value>(tunable, [&](const auto& field) { value = static_cast<Value>(field); });
    return value;
}

template <class Value>
void Set(const EffectExportProperty& tunable, const Value& value)
{
    // The cast turns an integer back into the field's enumeration without changing the number, so
    // 1 on MoveType stores EffectMoveType(1). A field of another type is left as it was.
    VisitFieldOf<Value>(tunable, [&](auto& field) { field = static_cast<std::decay_t<decltype(field)>>(value); });
}

/// The tunable's point list, or null when its field is something else.
Points* PointsOf(const EffectExportProperty& tunable)
{
    Points* points = nullptr;
    // The field is visited by reference, so the pointer leads into the effect itself and changes
    // made through it are kept.
    VisitFieldOf<Points>(tunable, [&](Points& field) { points = &field; });
    return points;
}

bool HasPoint(const EffectPointListProperty& tunable, int index)
{
    // The count is 0 when the field is no point list, so a true result also means that PointsOf()
    // is not null. The callers below dereference it on that ground.
    return index >= 0 && index < tunable.GetPointCount();
}

} // namespace

EffectExportProperty::EffectExportProperty(ValueKind valueKind, Effect* effect, ID id)
    : m_valueKind(valueKind)
    , m_effect(effect)
    , m_id(id)
{
    // Checked in builds with assertions; the accessors dereference the effect without a further
    // test.
    assert(effect);
}

EffectBooleanProperty::EffectBooleanProperty(Effect* effect, ID id)
    : EffectExportProperty(ValueKind::Boolean, effect, id)
{}

bool EffectBooleanProperty::GetValue() const
{
    return Get(*this, false);
}

void EffectBooleanProperty::SetValue(bool value)
{
    Set(*this, value);
}

EffectIntegerProperty::EffectIntegerProperty(Effect* effect, ID id)
    : EffectExportProperty(ValueKind::Integer, effect, id)
{}

int EffectIntegerProperty::GetValue() const
{
    // -1 stands for a field that is no integer, but it can also be a real value: holdTime starts
    // at -1.
    return Get(*this, -1);
}

void EffectIntegerProperty::SetValue(int value)
{
    Set(*this, value);
}

EffectStringProperty::EffectStringProperty(Effect* effect, ID id)
    : EffectExportProperty(ValueKind::String, effect, id)
{}

std::string EffectStringProperty::GetValue() const
{
    return Get(*this, std::string());
}

void EffectStringProperty::SetValue(const std::string& value)
{
    Set(*this, value);
}

EffectPointListProperty::EffectPointListProperty(Effect* effect, ID id)
    : EffectExportProperty(ValueKind::PointList, effect, id)
{}

int EffectPointListProperty::GetPointCount() const
{
    const Points* points = PointsOf(*this);
    // An empty list and a field of another type both count as 0 points.
    return points ? static_cast<int>(points->size()) : 0;
}

Point EffectPointListProperty::GetPointAt(int index) const
{
    return HasPoint(*this, index) ? (*PointsOf(*this))[index] : Point();
}

void EffectPointListProperty::AddPoint(const Point& point)
{
    if (Points* points = PointsOf(*this))
        points->push_back(point);
}

bool EffectPointListProperty::RemovePointAt(int index)
{
    // Must come before the erase, which is undefined for an iterator past the last point.
    if (!HasPoint(*this, index))
        return false;
    Points* points = PointsOf(*this);
    points->erase(points->begin() + index);
    return true;
}

void EffectPointListProperty::SetPoint(int index, const Point& point)
{
    if (HasPoint(*this, index))
        (*PointsOf(*this))[index] = point;
}

void EffectPointListProperty::ClearPoints()
{
    if (Points* points = PointsOf(*this))
        points->clear();
}

std::unique_ptr<EffectExportProperty> effect_export_property_factory::NewExportPropery(Effect* effect, ID id)
{
    // Stays null when the id names no field, so the caller has to check the result.
    std::unique_ptr<EffectExportProperty> tunable;
    // The visitor looks at the field's type and not at its value. The effect is dereferenced here,
    // before a constructor could assert on it, so it must not be null.
    VisitField(*effect, id, [&](auto& field) {
        using Value = ValueOf<decltype(field)>;
        // MoveType becomes an integer property and Reverse a boolean one. The last branch takes
        // whatever is left as a point list, so a field of a new type needs a branch of its own
        // before it.
        if constexpr (std::is_same_v<Value, bool>)
            tunable = std::make_unique<EffectBooleanProperty>(effect, id);
        else if constexpr (std::is_same_v<Value, int>)
            tunable = std::make_unique<EffectIntegerProperty>(effect, id);
        else if constexpr (std::is_same_v<Value, std::string>)
            tunable = std::make_unique<EffectStringProperty>(effect, id);
        else
            tunable = std::make_unique<EffectPointListProperty>(effect, id);
    });
    return tunable;
}

} // namespace ztc
