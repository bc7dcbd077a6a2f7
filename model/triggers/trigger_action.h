#pragma once

#include "model/variables/operand.h"

#include <memory>
#include <string>
#include <vector>

namespace ztc {

/// What an action does to the running courseware.
enum class ActionType {
    None = 0,
    OpenUrl = 1,
    GotoStory = 2,
    GotoPage = 3,
    PlayMedia = 4,
    PauseMedia = 5,
    PlayMainMedia = 6,
    PauseMainMedia = 7,
    SoundEffect = 8,
    DynamicPanel = 9,
    Effect = 10,
    Assignment = 11,
    RescissionRestrictions = 12,
    ShowLayer = 13,
    HideLayer = 14,
    ShowAllLayers = 15,
    HideAllLayers = 16,
    ChangeElementState = 17,
    Restudy = 18,
    RestudyPages = 19,
};

/// One step of a trigger's case. Times are milliseconds.
///
/// The page ids of actions may hold the relative targets of `Constants` (current, next and previous page).
/// Durations are not stored: the editor measures them before it saves.
struct TriggerAction
{
    virtual ~TriggerAction() = default;

    /// How long the action runs; the next action of its group waits for it.
    virtual int GetDuration() const { return 0; }
    virtual std::unique_ptr<TriggerAction> Clone() const = 0;

    /// This action as a `Kind`, or null when it is of another class.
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

    ActionType type;
    int id = 0;        ///< Only meaningful right after `TriggerCase::SetActionsAutoId`.
    int groupId = 0;   ///< The actions of one group run one after another; 0 is no group.
    int delayTime = 0; ///< Counted from `TriggerCase::GetActionStartTime`.

protected:
    explicit TriggerAction(ActionType type)
        : type(type)
    {}
    TriggerAction(const TriggerAction&) = default;
    TriggerAction& operator=(const TriggerAction&) = default;
};

/// An action of the class that carries `type`, with default values; null for `None` and unknown values.
std::unique_ptr<TriggerAction> NewAction(ActionType type);

/// Gives each class of action its `Clone` and the kind that it has unless its constructor names another.
template <class Kind, ActionType DefaultType>
struct ActionKind : TriggerAction
{
    std::unique_ptr<TriggerAction> Clone() const override
    {
        return std::make_unique<Kind>(static_cast<const Kind&>(*this));
    }

protected:
    ActionKind()
        : TriggerAction(DefaultType)
    {}
    explicit ActionKind(ActionType type)
        : TriggerAction(type)
    {}
};

struct OpenUrlAction : ActionKind<OpenUrlAction, ActionType::OpenUrl>
{
    std::string url;
};

/// `GotoStory` (`pageId` is then the story's first page) or `GotoPage` (`storyId` is then the page's story).
struct GotoAction : ActionKind<GotoAction, ActionType::GotoStory>
{
    explicit GotoAction(ActionType type)
        : ActionKind(type)
    {}

    int storyId = 0;
    int pageId = 0;
};

/// `PlayMedia` or `PauseMedia`, on an audio or video element.
struct MediaAction : ActionKind<MediaAction, ActionType::PlayMedia>
{
    explicit MediaAction(ActionType type)
        : ActionKind(type)
    {}
    int GetDuration() const override { return type == ActionType::PlayMedia ? duration : 0; }

    int targetId = 0;
    int duration = 0;
};

/// `PlayMainMedia` or `PauseMainMedia`, on the page's narration.
struct MainMediaAction : ActionKind<MainMediaAction, ActionType::PlayMainMedia>
{
    explicit MainMediaAction(ActionType type)
        : ActionKind(type)
    {}
};

struct SoundEffectAction : ActionKind<SoundEffectAction, ActionType::SoundEffect>
{
    int GetDuration() const override { return duration; }

    std::string resourceId;
    int duration = 0;
};

/// Switches the dynamic panel `targetId` to the state of that name.
struct DynamicPanelAction : ActionKind<DynamicPanelAction, ActionType::DynamicPanel>
{
    int targetId = 0;
    std::string state;
};

/// Runs the effect `effectId` of the element `targetId`.
struct EffectAction : ActionKind<EffectAction, ActionType::Effect>
{
    int GetDuration() const override { return duration; }

    int targetId = 0;
    int effectId = 0;
    int duration = 0;
};

/// Gives `lvalue`, a variable or an element's property, the value of `rvalue`.
struct AssignmentAction : ActionKind<AssignmentAction, ActionType::Assignment>
{
    explicit AssignmentAction(OperandType targetType = OperandType::Variable)
        : lvalue(targetType)
    {}

    Operand lvalue;
    Operand rvalue;
};

/// Lifts a restriction from a page, so that the learner may skip it.
struct RescissionRestrictionsAction : ActionKind<RescissionRestrictionsAction, ActionType::RescissionRestrictions>
{
    static constexpr const char* kSkipPage = "skipPage";

    int storyId = 0;
    int pageId = 0;
    std::string restriction = kSkipPage;
};

struct ShowLayerAction : ActionKind<ShowLayerAction, ActionType::ShowLayer>
{
    int targetId = 0;
    bool hideOther = false; ///< Hides the page's other layers.
};

struct HideLayerAction : ActionKind<HideLayerAction, ActionType::HideLayer>
{
    int targetId = 0;
};

struct ShowAllLayersAction : ActionKind<ShowAllLayersAction, ActionType::ShowAllLayers>
{
};

struct HideAllLayersAction : ActionKind<HideAllLayersAction, ActionType::HideAllLayers>
{
};

struct ChangeElementStateAction : ActionKind<ChangeElementStateAction, ActionType::ChangeElementState>
{
    int targetId = 0;
    int stateId = 0;
    std::string stateName;
};

/// Starts the courseware afresh.
struct RestudyTriggerAction : ActionKind<RestudyTriggerAction, ActionType::Restudy>
{
};

/// Resets the pages `ids` and goes to them again.
struct RestudyPagesTriggerAction : ActionKind<RestudyPagesTriggerAction, ActionType::RestudyPages>
{
    std::vector<int> ids;
};

} // namespace ztc
