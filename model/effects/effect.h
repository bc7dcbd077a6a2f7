#pragma once

#include "model/effects/effect_types.h"
#include "model/point.h"
#include "model/resource_id_set.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ztc {

/// A timed animation of one element. Times are milliseconds, colours "#aarrggbb". Copies keep the id.
class Effect
{
public:
    static constexpr const char* kClassId = "Effect";
    static constexpr int kFullTurn = 360;

    /// An id of 0 takes a fresh one.
    explicit Effect(int id = 0);
    Effect(const Effect&) = default;
    Effect& operator=(const Effect&) = default;
    virtual ~Effect() = default;

    static int GenNewId();

    virtual std::string GetClassId() const;
    virtual std::unique_ptr<Effect> Clone() const;

    virtual bool IsResourceUsed(const std::string& resourceId) const;
    virtual void GetResourceList(ResourceIdSet& ids) const;

    /// The length of all runs, forwards and backwards, without the hold time.
    int GetTotalDuration() const;
    /// Whether the effect animates a range of a text element's characters.
    bool IsTextEffect() const;
    /// Whether the two agree in all that a document keeps of a plain effect.
    bool HasSameStoredFields(const Effect& other) const;

    // An index out of range reads as (0, 0) and changes nothing.
    int GetPointCount() const;
    Point GetPointAt(int index) const;
    void AddPoint(const Point& point);
    void AddPoint(int x, int y);
    bool RemovePointAt(int index);
    void SetPoint(int index, const Point& point);
    void ClearPoints();

    int GetControlPointCount() const;
    Point GetControlPointAt(int index) const;
    void AddControlPoint(const Point& point);
    void AddControlPoint(int x, int y);
    bool RemoveControlPointAt(int index);
    void SetControlPoint(int index, const Point& point);
    void ClearControlPoints();

    int id; ///< Unique within an element's list.
    std::string name;
    EffectType type = EffectType::Enter;
    EffectActionType effectValue = EffectActionType::Invalid;
    EffectPurpose purpose = EffectPurpose::Timeline;

    // Grouping. The editor keeps the two positions up to date; they are not stored.
    int groupId = 0;     ///< Shared by the effects that start together.
    int groupIndex = -1; ///< The group's position among the page's groups.
    int index = -1;      ///< The effect's position within its group.

    // Timing
    std::int64_t startTime = -1; ///< On the page's time line; -1 is not placed.
    int duration = 0;            ///< Of one run.
    int repeatCount = 0;         ///< Runs after the first.
    bool reverse = false;        ///< Each run is followed by the same run backwards.
    bool useHoldTime = false;
    int holdTime = -1; ///< How long the end state is held.
    int usedTime = 0;
    int easingCurve = 0;

    // Sound
    std::string resId;
    bool repeatSound = false;

    // Text
    int typeMode = 0; ///< Typing and filling go by characters (0) or by words.
    int startLetter = 0;
    int endLetter = 0;
    std::string textBgColor;
    std::string textColorChanged;

    // Motion
    std::string direction;    ///< A word such as "up" or "clockwise".
    int rotation = kFullTurn; ///< Degrees.
    EffectMoveType moveType = EffectMoveType::Line;
    BeginPosType beginPosType = BeginPosType::Origin;
    EndPosType endPosType = EndPosType::Relative;
    std::vector<Point> points; ///< The path of a move, or the end point of a straight one.
    std::vector<Point> controlPoints;
};

} // namespace ztc
