/*
 * Implements a plain effect: its total length, its classification as a text effect, its comparison
 * in stored form and the editing of its two point lists. The path and the control points share the
 * same index-checked helpers, so both lists treat a bad index alike.
 */
#include "model/effects/effect.h"

#include "model/constants.h"
#include "model/sequence.h"
#include "model/util.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace ztc {
namespace {

using sequence::HasIndex;

Point PointAt(const std::vector<Point>& points, int index)
{
    return HasIndex(points, index) ? points[index] : Point();
}

bool RemoveAt(std::vector<Point>& points, int index)
{
    if (!HasIndex(points, index))
        return false;
    points.erase(points.begin() + index);
    return true;
}

void SetAt(std::vector<Point>& points, int index, const Point& point)
{
    // A bad index is ignored without a report, whereas RemoveAt() returns false for it.
    if (HasIndex(points, index))
        points[index] = point;
}

auto StoredValues(const Effect& e)
{
    // The tuple holds references, so it must not outlive the effect. A new stored field has to be
    // added here, or effects that differ in it compare as equal. The group positions are left out
    // because they are not stored, and the point lists because they count for moves alone.
    return std::tie(e.id, e.name, e.type, e.effectValue, e.purpose, e.groupId, e.startTime, e.duration, e.repeatCount,
                    e.reverse, e.useHoldTime, e.holdTime, e.usedTime, e.easingCurve, e.resId, e.repeatSound, e.typeMode,
                    e.startLetter, e.endLetter, e.textBgColor, e.textColorChanged, e.direction, e.rotation, e.moveType,
                    e.beginPosType, e.endPosType);
}

} // namespace

Effect::Effect(int id)
    : id(id == Constants::kInvalidId ? GenNewId() : id)
{}

int Effect::GenNewId()
{
    return util::GenUniqueId();
}

std::string Effect::GetClassId() const
{
    return kClassId;
}

std::unique_ptr<Effect> Effect::Clone() const
{
    return std::make_unique<Effect>(*this);
}

bool Effect::IsResourceUsed(const std::string& resourceId) const
{
    return resId == resourceId;
}

void Effect::GetResourceList(ResourceIdSet& ids) const
{
    AddResourceId(ids, resId);
}

int Effect::GetTotalDuration() const
{
    // Both factors come from documents, so their product may not fit.
    using Limits = std::numeric_limits<int>;
    // A duration of 500 with 2 repeats and reverse gives 500 * 3 * 2 = 3000. Adding 1.0 rather
    // than 1 moves the sum to double, so the largest repeat count does not overflow.
    const double total = duration * (repeatCount + 1.0) * (reverse ? 2 : 1);
    // Clamped before the cast, since converting a double that int cannot hold is undefined. A
    // duration of 1000000 with 2999 repeats makes 3000000000 and returns 2147483647.
    return static_cast<int>(std::clamp<double>(total, Limits::min(), Limits::max()));
}

bool Effect::IsTextEffect() const
{
    switch (effectValue) {
    case EffectActionType::TextType:
    case EffectActionType::TextFill:
    case EffectActionType::Spark:
    case EffectActionType::TextColorChanged:
    case EffectActionType::TextUnderline:
    case EffectActionType::TextHighlight:
    case EffectActionType::TextBold:
    case EffectActionType::TextStrikeOut:
    case EffectActionType::TextItalic:
        return true;
    // These four also apply to whole elements, so the letter range decides: 0 to 0 means no range,
    // while 0 to 5 makes a text effect.
    case EffectActionType::FadeIn:
    case EffectActionType::Appear:
    case EffectActionType::FadeOut:
    case EffectActionType::Disappear:
        return startLetter != 0 || endLetter != 0;
    default:
        return false;
    }
}

bool Effect::HasSameStoredFields(const Effect& other) const
{
    if (StoredValues(*this) != StoredValues(other))
        return false;

    // Only moves store their path, and only curves their control points.
    if (effectValue != EffectActionType::Move)
        return true;
    // Two straight moves with the same path are equal even if leftover control points differ; for
    // curves the control points must match too.
    return points == other.points && (moveType != EffectMoveType::Curve || controlPoints == other.controlPoints);
}

int Effect::GetPointCount() const
{
    return static_cast<int>(points.size());
}

Point Effect::GetPointAt(int index) const
{
    return PointAt(points, index);
}

void Effect::AddPoint(const Point& point)
{
    points.push_back(point);
}

void Effect::AddPoint(int x, int y)
{
    points.push_back({x, y});
}

bool Effect::RemovePointAt(int index)
{
    return RemoveAt(points, index);
}

void Effect::SetPoint(int index, const Point& point)
{
    SetAt(points, index, point);
}

void Effect::ClearPoints()
{
    points.clear();
}

int Effect::GetControlPointCount() const
{
    return static_cast<int>(controlPoints.size());
}

Point Effect::GetControlPointAt(int index) const
{
    // Reads (0, 0) for a bad index, which a real point at the origin also gives; check the count
    // where the difference matters.
    return PointAt(controlPoints, index);
}

void Effect::AddControlPoint(const Point& point)
{
    controlPoints.push_back(point);
}

void Effect::AddControlPoint(int x, int y)
{
    controlPoints.push_back({x, y});
}

bool Effect::RemoveControlPointAt(int index)
{
    return RemoveAt(controlPoints, index);
}

void Effect::SetControlPoint(int index, const Point& point)
{
    SetAt(controlPoints, index, point);
}

void Effect::ClearControlPoints()
{
    controlPoints.clear();
}

} // namespace ztc
