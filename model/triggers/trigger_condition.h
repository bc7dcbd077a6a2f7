#pragma once

#include "model/variables/composite_expression.h"
#include "model/variables/operand.h"

#include <memory>
#include <string>
#include <vector>

namespace ztc {

/// The event that fires a trigger.
enum class ConditionType {
    None = 0,
    Click = 1,
    Drag = 2,
    Hover = 3,
    TimelineBegin = 4,
    TimelineEnd = 5,
    TimelinePosition = 6,
    PageEnter = 7,
    PageLeave = 8,
    Expression = 9, ///< Only ever the guard of a case.
    VariableChanged = 10,
    FocusIn = 11,
    FocusOut = 12,
    Checked = 13,
    Unchecked = 14,
    MediaPlay = 15,
    MediaPause = 16,
    MediaFinish = 17,
    TimeSpan = 18,
    Submit = 19,
    Reset = 20,
    Redo = 21,
    OralStartRecord = 22,
    OralRecorded = 23,
    LayerShown = 24,
    LayerHidden = 25,
};

/// Whether conditions of this kind are `TimeCondition`s, which the player schedules on the page's time line.
bool IsTimeCondition(ConditionType type);

/// An event on one object. Kinds without further data are instances of this class itself.
struct TriggerCondition
{
    TriggerCondition(ConditionType type, int sourceId);
    virtual ~TriggerCondition() = default;

    virtual std::unique_ptr<TriggerCondition> Clone() const;
    /// Whether `other` describes the same event: the same kind on the same object.
    virtual bool IsMatched(const TriggerCondition& other) const;

    /// This condition as a `Kind`, or null when it is of another class.
    template <class Kind>
    Kind* As()
    {
        return dynamic_cast<Kind*>(this);
    }
    template <class Kind>
    const Kind* As() const
    {
        return dynamic_cast<const Kind*>(this);
    }

    ConditionType type;
    int sourceId; ///< The page, layer, element or exercise; a trigger list sets it to its owner.

protected:
    TriggerCondition(const TriggerCondition&) = default;
    TriggerCondition& operator=(const TriggerCondition&) = default;
};

/// A condition of the class that carries `type`, with default values.
std::unique_ptr<TriggerCondition> NewCondition(ConditionType type, int sourceId = 0);

/// Gives each class of condition its `Clone`.
template <class Kind>
struct ConditionKind : TriggerCondition
{
    using TriggerCondition::TriggerCondition;

    std::unique_ptr<TriggerCondition> Clone() const override
    {
        return std::make_unique<Kind>(static_cast<const Kind&>(*this));
    }
};

struct ClickCondition : ConditionKind<ClickCondition>
{
    explicit ClickCondition(int sourceId, bool hideAfterClicked = false);

    bool hideAfterClicked;
};

struct HoverCondition : ConditionKind<HoverCondition>
{
    explicit HoverCondition(int sourceId, bool restoreState = false);

    bool restoreState; ///< When the pointer leaves, the player undoes what the cases did.
};

struct TimeCondition : ConditionKind<TimeCondition>
{
    TimeCondition(ConditionType type, int sourceId, std::string time = {}, int duration = 0);

    /// Also compares the time texts, byte for byte.
    bool IsMatched(const TriggerCondition& other) const override;

    std::string time; ///< A moment on the page's time line, such as "01:02.003".
    int duration;     ///< Milliseconds; the length of a time span.
};

struct PageEnterCondition : ConditionKind<PageEnterCondition>
{
    explicit PageEnterCondition(int sourceId);
};

struct PageLeaveCondition : ConditionKind<PageLeaveCondition>
{
    explicit PageLeaveCondition(int sourceId);
};

struct SubmitCondition : ConditionKind<SubmitCondition>
{
    explicit SubmitCondition(int sourceId);
};

/// The guard of a case.
struct ExpressionCondition : ConditionKind<ExpressionCondition>
{
    explicit ExpressionCondition(int sourceId = 0);

    CompositeExpression expression;
};

struct VariableChangedCondition : ConditionKind<VariableChangedCondition>
{
    explicit VariableChangedCondition(int sourceId);

    bool ContainsObservable(const Operand& operand) const;
    /// An empty operand when `index` is out of range.
    Operand GetOperandAt(int index) const;

    std::vector<Operand> observables; ///< The variables and element properties whose change fires the trigger.
};

} // namespace ztc
