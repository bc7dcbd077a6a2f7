#include "editor/document/triggers/trigger_texts.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state_util.h"
#include "model/constants.h"
#include "model/effects/effect.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/resource.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"
#include "model/variables/composite_expression.h"
#include "model/variables/variable_manager.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>

namespace {

using ztc::ActionType;
using ztc::ConditionType;
using ztc::OperandType;

// Must equal the context in the QT_TRANSLATE_NOOP marks below; with another context the lookup
// would find nothing and return the source text.
constexpr char kContext[] = "Trigger";
constexpr QChar kQuote(u'"');

QString tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

QString quoted(const QString& text)
{
    return kQuote + text + kQuote;
}

/// Words and quoted names read apart: the pieces that the texts join carry no spaces of their own, in any language.
/// A piece left empty, such as a missing operand, takes no space either.
QString spaced(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QLatin1Char(' ') + second;
}

// One row of a text table. The kind is the number of a condition or action type, kept as an int so
// that one lookup serves both enumerations.
struct KindText
{
    int kind;
    const char* text;
};

// Kinds without a text here have none.
constexpr KindText kConditionTexts[] = {
    {1, QT_TRANSLATE_NOOP("Trigger", "click")},
    {2, QT_TRANSLATE_NOOP("Trigger", "drag")},
    {3, QT_TRANSLATE_NOOP("Trigger", "hover")},
    {4, QT_TRANSLATE_NOOP("Trigger", "time line begin")},
    {5, QT_TRANSLATE_NOOP("Trigger", "time line end")},
    {6, QT_TRANSLATE_NOOP("Trigger", "time line position")},
    {7, QT_TRANSLATE_NOOP("Trigger", "page enter")},
    {8, QT_TRANSLATE_NOOP("Trigger", "page leave")},
    {10, QT_TRANSLATE_NOOP("Trigger", "Variable Changed")},
    {11, QT_TRANSLATE_NOOP("Trigger", "Focus In")},
    {12, QT_TRANSLATE_NOOP("Trigger", "Focus Out")},
    {13, QT_TRANSLATE_NOOP("Trigger", "Checked")},
    {14, QT_TRANSLATE_NOOP("Trigger", "unchecked")},
    {15, QT_TRANSLATE_NOOP("Trigger", "media play")},
    {16, QT_TRANSLATE_NOOP("Trigger", "media pause")},
    {17, QT_TRANSLATE_NOOP("Trigger", "media stop")},
    {22, QT_TRANSLATE_NOOP("Trigger", "oral start recording")},
    {23, QT_TRANSLATE_NOOP("Trigger", "oral recorded")},
    {24, QT_TRANSLATE_NOOP("Trigger", "layer show")},
    {25, QT_TRANSLATE_NOOP("Trigger", "layer hide")},
};

// The names in the list of action kinds; the action rows use other verbs (kActionVerbs).
constexpr KindText kActionTypeNames[] = {
    {1, QT_TRANSLATE_NOOP("Trigger", "open url")},
    {2, QT_TRANSLATE_NOOP("Trigger", "goto story")},
    {3, QT_TRANSLATE_NOOP("Trigger", "goto page")},
    {4, QT_TRANSLATE_NOOP("Trigger", "play media")},
    {5, QT_TRANSLATE_NOOP("Trigger", "pause media")},
    {6, QT_TRANSLATE_NOOP("Trigger", "play main media")},
    {7, QT_TRANSLATE_NOOP("Trigger", "pause main media")},
    {8, QT_TRANSLATE_NOOP("Trigger", "sound effect")},
    {9, QT_TRANSLATE_NOOP("Trigger", "change dynamic panel state")},
    {10, QT_TRANSLATE_NOOP("Trigger", "execute effect")},
    {11, QT_TRANSLATE_NOOP("Trigger", "assignment")},
    {12, QT_TRANSLATE_NOOP("Trigger", "allowed to skip page")},
    {13, QT_TRANSLATE_NOOP("Trigger", "show layer")},
    {14, QT_TRANSLATE_NOOP("Trigger", "hide layer")},
    {15, QT_TRANSLATE_NOOP("Trigger", "show all layer")},
    {16, QT_TRANSLATE_NOOP("Trigger", "hide all layer")},
    {17, QT_TRANSLATE_NOOP("Trigger", "change element state")},
    {19, QT_TRANSLATE_NOOP("Trigger", "restudy pages")},
};

// Kinds 9, 11 and 17 of kActionTypeNames have no row here, because actionText() words panel
// changes, assignments and element state changes without a verb from this table.
constexpr KindText kActionVerbs[] = {
    {1, QT_TRANSLATE_NOOP("Trigger", "open url")},
    {2, QT_TRANSLATE_NOOP("Trigger", "go to story")},
    {3, QT_TRANSLATE_NOOP("Trigger", "go to page")},
    {4, QT_TRANSLATE_NOOP("Trigger", "play media")},
    {5, QT_TRANSLATE_NOOP("Trigger", "pause media")},
    {6, QT_TRANSLATE_NOOP("Trigger", "play main media")},
    {7, QT_TRANSLATE_NOOP("Trigger", "pause main media")},
    {8, QT_TRANSLATE_NOOP("Trigger", "play sound effect")},
    {10, QT_TRANSLATE_NOOP("Trigger", "execute effect")},
    {12, QT_TRANSLATE_NOOP("Trigger", "allowed to skip page")},
    {13, QT_TRANSLATE_NOOP("Trigger", "show")},
    {14, QT_TRANSLATE_NOOP("Trigger", "hide")},
    {15, QT_TRANSLATE_NOOP("Trigger", "show all layers")},
    {16, QT_TRANSLATE_NOOP("Trigger", "hide all layers")},
    {19, QT_TRANSLATE_NOOP("Trigger", "restudy pages")},
};

// Searches the table row by row and translates the hit; a kind without a row gives an empty
// string. Kind 9, for example, is empty in kActionVerbs but "change dynamic panel state" in
// kActionTypeNames. The array is taken by reference so that its length is deduced.
template <std::size_t N>
QString textOf(const KindText (&table)[N], int kind)
{
    for (const KindText& entry : table) {
        if (entry.kind == kind)
            return tr(entry.text);
    }
    return {};
}

// The property names that have a display text. getPropertyName() answers an empty string for any
// other.
constexpr const char* kPropertyNames[] = {
    QT_TRANSLATE_NOOP("Trigger", "visible"), QT_TRANSLATE_NOOP("Trigger", "text"),
    QT_TRANSLATE_NOOP("Trigger", "checked"), QT_TRANSLATE_NOOP("Trigger", "state"),
    QT_TRANSLATE_NOOP("Trigger", "result"),
};

bool isOneOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Besides entering and leaving a page, this takes in the time line kinds 4 to 6 and kind 10, a
// changed variable: conditionTarget() assigns all of them to the page.
constexpr std::initializer_list<int> kPageConditions = {4, 5, 6, 7, 8, 10};
constexpr std::initializer_list<int> kLayerConditions = {24, 25};

/// The element's layer, "-" and its name; empty when the page lacks it.
QString layerElementName(const Page& page, int elementId)
{
    const Element* element = page.elementById(elementId, true);
    if (!element)
        return {};
    // The hyphen is added even when the element has no layer or no name, so a result for an
    // existing element is never empty. Callers rely on this and read an empty result as an element
    // that is gone.
    const QString layer = element->layer() ? element->layer()->displayName() : QString();
    return layer + QLatin1Char('-') + element->name();
}

// Empty both for an element that is gone and for one without a name. Callers that must tell these
// apart look the element up themselves.
QString elementName(const Page& page, int elementId)
{
    const Element* element = page.elementById(elementId, true);
    return element ? element->name() : QString();
}

// The names of targets that are gone. An id of 0 never named one, so it stays empty.
QString missingElement(int id, trigger_util::Missing missing)
{
    return id && missing == trigger_util::Missing::Named ? tr("missing element") : QString();
}

QString missingVariable(int id, trigger_util::Missing missing)
{
    return id && missing == trigger_util::Missing::Named ? tr("missing variable") : QString();
}

QString missingLayer(int id, trigger_util::Missing missing)
{
    return id && missing == trigger_util::Missing::Named ? tr("missing layer") : QString();
}

/// The element's name, or what stands for it when it is gone.
QString elementNameOr(const Page& page, int elementId, trigger_util::Missing missing)
{
    // The choice depends on whether the element exists, not on whether its name is empty, so an
    // unnamed element is not reported as missing.
    return page.elementById(elementId, true) ? elementName(page, elementId) : missingElement(elementId, missing);
}

const ztc::Variable* variableById(const Page& page, int id)
{
    return page.courseware()->variableManager()->GetById(id);
}

QString variableName(const Page& page, int id)
{
    const ztc::Variable* variable = variableById(page, id);
    return variable ? fromLatin1(variable->name) : QString();
}

// Empty for a missing layer and also for one whose display name is empty, hence the separate
// layerById() checks in the callers.
QString layerName(const Page& page, int layerId)
{
    const Layer* layer = page.layerById(layerId);
    return layer ? layer->displayName() : QString();
}

QString storyTitle(const Courseware& courseware, int storyId)
{
    const int index = courseware.storyIndexById(storyId);
    const Story* story = courseware.storyAt(index);
    // Stories are numbered from 1 for the user: index 0 with the title "Intro" gives "1 Intro".
    // The title is filled in last, so a percent sign followed by a digit in it is not taken for a
    // placeholder.
    return story ? QStringLiteral("%1 %2").arg(index + 1).arg(story->title()) : QString();
}

QString soundTitle(const Courseware& courseware, const std::string& resourceId)
{
    const ztc::Resource* resource = courseware.resourceManager()->resourceById(fromLatin1(resourceId));
    // The extension is part of every result, so the title is never empty and actionText() always
    // shows it in quotes.
    return (resource ? QString::fromStdString(resource->name) : QString()) + QStringLiteral(".mp3");
}

// Returns a whole phrase rather than a bare name, and actionText() therefore shows it without a
// verb of its own. It is empty when the target is gone or is no dynamic panel.
QString dynamicPanelTitle(const Page& page, const ztc::DynamicPanelAction& action)
{
    const auto* panel = dynamic_cast<const DynamicPanelElement*>(page.elementById(action.targetId, true));
    if (!panel || !panel->isType("dynamicPanel"))
        return {};
    const QString state = QString::fromStdString(action.state);
    // A state that the panel does not have is shown as an empty pair of quotes instead of its
    // stored name.
    return trigger_util::setDynamicTitle(layerElementName(page, action.targetId),
                                         panel->hasPanel(state) ? state : QString());
}

/// The verb, and the quoted title after it when there is one.
QString verbAndTitle(int kind, const QString& title)
{
    // With "play media" and the title "Layer 1-Song" the result is: play media "Layer 1-Song".
    // Without a title the verb stands alone.
    const QString verb = textOf(kActionVerbs, kind);
    return title.isEmpty() ? verb : spaced(verb, quoted(title));
}

/// `title` names the element, or stands for it when it is gone.
QString effectText(const Page& page, const ztc::EffectAction& action, const QString& title)
{
    const Element* element = page.elementById(action.targetId, true);
    if (!element)
        return title.isEmpty() ? QString()
                               : spaced(quoted(title), textOf(kActionVerbs, static_cast<int>(ActionType::Effect)));
    const ztc::Effect* effect = element->model()->GetEffects().GetById(action.effectId);
    // The element exists but no longer has the effect, so the verb stands without either name.
    if (!effect)
        return textOf(kActionVerbs, static_cast<int>(ActionType::Effect));
    const QString name = QString::fromStdString(effect->name);
    if (title.isEmpty())
        return name;
    return spaced(spaced(quoted(title), textOf(kActionVerbs, static_cast<int>(ActionType::Effect))), quoted(name));
}

QString restudyText(const Page& page, const ztc::RestudyPagesTriggerAction& action)
{
    QString text = textOf(kActionVerbs, static_cast<int>(ActionType::RestudyPages));
    // Appends each page in quotes, separated by spaces and in stored order. The reserved id for
    // the current page must be caught first, since it stands for no fixed page that could be
    // looked up. An empty list leaves just the verb.
    for (int id : action.ids) {
        text = spaced(text,
                      quoted(id == ztc::Constants::kActionCurPageId ? tr("current page")
                                                                    : page_util::fullPageTitle(page.courseware(), id)));
    }
    return text;
}

/// The sentences of an assignment, by the kind of the value.
struct AssignmentSentence
{
    OperandType value;
    const char* toProperty; ///< For an element's property; null where there is none.
    const char* toVariable;
};

// The first placeholder is the target and the second the value. Value types without a row, such as
// a state name, make assignmentText() use its fallback.
constexpr AssignmentSentence kAssignmentSentences[] = {
    {OperandType::Variable, QT_TRANSLATE_NOOP("Trigger", "Set the value of %1 as the value of %2"),
     QT_TRANSLATE_NOOP("Trigger", "Set the variable value of %1 as the value of %2")},
    {OperandType::ElementProperty, QT_TRANSLATE_NOOP("Trigger", "Set the value of %1 as the value of %2 element"),
     QT_TRANSLATE_NOOP("Trigger", "Set the variable value of %1 as the value of %2 element")},
    {OperandType::Expression, QT_TRANSLATE_NOOP("Trigger", "Set the value of %1 as an expression %2"),
     QT_TRANSLATE_NOOP("Trigger", "Set the variable value of %1 as an expression %2")},
    {OperandType::Boolean, QT_TRANSLATE_NOOP("Trigger", "Set the value of %1 as a value %2"),
     QT_TRANSLATE_NOOP("Trigger", "Set the variable value of %1 as a value %2")},
    {OperandType::Number, QT_TRANSLATE_NOOP("Trigger", "Set the value of %1 as a value %2"),
     QT_TRANSLATE_NOOP("Trigger", "Set the variable value of %1 as a value %2")},
    {OperandType::Text, QT_TRANSLATE_NOOP("Trigger", "Set the value of %1 as a string %2"),
     QT_TRANSLATE_NOOP("Trigger", "Set the variable value of %1 as a string %2")},
    {OperandType::ElementResult, nullptr,
     QT_TRANSLATE_NOOP("Trigger", "Set the variable value of %1 as the result of %2 element")},
};

// Picks a sentence by the types of target and value and fills in both names. A variable "score"
// that receives the number 5 reads: Set the variable value of "score" as a value "5". Where no
// sentence fits, the plain action name is returned.
QString assignmentText(const Page& page, const ztc::AssignmentAction& action, trigger_util::Missing missing)
{
    const QString fallback = textOf(kActionTypeNames, static_cast<int>(ActionType::Assignment));
    const ztc::Operand& target = action.lvalue;
    const ztc::Operand& value = action.rvalue;
    QString targetName;
    if (target.type == OperandType::ElementProperty) {
        if (!page.elementById(target.id, true))
            return fallback;
        targetName = elementName(page, target.id);
    } else if (target.type == OperandType::Variable) {
        if (!variableById(page, target.id))
            return fallback;
        targetName = variableName(page, target.id);
    } else {
        return fallback;
    }
    const auto sentence = std::find_if(std::begin(kAssignmentSentences), std::end(kAssignmentSentences),
                                       [&](const AssignmentSentence& entry) { return entry.value == value.type; });
    // The target's type was narrowed to variable or element property above, so two columns
    // suffice.
    const char* pattern = sentence == std::end(kAssignmentSentences) ? nullptr
                          : target.type == OperandType::Variable     ? sentence->toVariable
                                                                     : sentence->toProperty;
    // Null has two sources: a value type without a row, and the result of an element assigned to a
    // property, which has no sentence.
    if (!pattern)
        return fallback;
    QString valueText;
    switch (value.type) {
    case OperandType::Variable:
        valueText = variableById(page, value.id) ? variableName(page, value.id) : missingVariable(value.id, missing);
        break;
    case OperandType::ElementProperty:
    case OperandType::ElementResult:
        valueText = elementNameOr(page, value.id, missing);
        break;
    default:
        // The remaining kinds hold their value as literal text in the operand itself.
        valueText = QString::fromStdString(value.content);
        break;
    }
    // Both names are passed in one arg() call, which replaces the placeholders in a single pass.
    // With two chained calls, a target name that contains "%2" would be taken for the second
    // placeholder.
    return tr(pattern).arg(quoted(targetName), quoted(valueText));
}

// The exercise of the layer that is current in the page's selection. The pointer refers into that
// layer, so it must not be kept beyond it.
const ztc::DragDropExercise* currentExercise(const Page& page)
{
    const Layer* layer = page.selectionModel() ? page.selectionModel()->currentLayer() : nullptr;
    return layer ? &layer->exercise() : nullptr;
}

QString questionLetter(const Page& page, const ztc::Operand& operand, const ztc::DragDropExercise* exercise)
{
    // Without a given exercise the answer depends on which layer is current, so callers that
    // describe another layer's triggers have to pass its exercise.
    if (!exercise)
        exercise = currentExercise(page);
    // The operand's extra holds the question id, as createQuestionSubmitTrigger() stores it. Index
    // 0 gives "A" and 25 gives "Z"; from 26 on, or for an unknown question, there is no letter.
    const int index = exercise ? exercise->GetQuestionIndexById(operand.extra) : -1;
    return index >= 0 && index < 26 ? QString(QChar(u'A' + index)) : QString();
}

/// What stands for the element or layer of an action that is gone.
QString missingTargetName(const Page& page, const ztc::TriggerAction& action, trigger_util::Missing missing)
{
    switch (action.type) {
    case ActionType::PlayMedia:
    case ActionType::PauseMedia: {
        const int id = action.As<ztc::MediaAction>()->targetId;
        return page.elementById(id, true) ? QString() : missingElement(id, missing);
    }
    case ActionType::Effect: {
        const int id = action.As<ztc::EffectAction>()->targetId;
        return page.elementById(id, true) ? QString() : missingElement(id, missing);
    }
    case ActionType::ShowLayer:
    case ActionType::HideLayer: {
        const int id = action.type == ActionType::ShowLayer ? action.As<ztc::ShowLayerAction>()->targetId
                                                            : action.As<ztc::HideLayerAction>()->targetId;
        return page.layerById(id) ? QString() : missingLayer(id, missing);
    }
    default:
        return {};
    }
}

} // namespace

namespace trigger_util {

QString getTriggerTypeStr(int conditionType)
{
    return textOf(kConditionTexts, conditionType);
}

QString getActionTypeStr(int actionType)
{
    return textOf(kActionTypeNames, actionType);
}

bool isMediaAction(int actionType)
{
    return isOneOf(actionType, {4, 5});
}

bool isMainMediaAction(int actionType)
{
    return isOneOf(actionType, {6, 7});
}

bool isTimeCondition(int conditionType)
{
    return isOneOf(conditionType, {4, 5, 6});
}

bool isPageCondition(int conditionType)
{
    return isOneOf(conditionType, kPageConditions);
}

bool isLayerCondition(int conditionType)
{
    return isOneOf(conditionType, kLayerConditions);
}

// Just pages and layers restrict their conditions; other object types accept any list. An empty
// list is accepted for every type.
bool areSupportedConditions(int objectType, const QList<int>& conditionTypes)
{
    if (objectType == static_cast<int>(ztc::ObjectType::Page))
        return std::all_of(conditionTypes.begin(), conditionTypes.end(), isPageCondition);
    if (objectType == static_cast<int>(ztc::ObjectType::Layer))
        return std::all_of(conditionTypes.begin(), conditionTypes.end(), isLayerCondition);
    return true;
}

ztc::Object* conditionTarget(Page* page, int conditionType, int sourceId)
{
    if (!page)
        return nullptr;
    // The source id is ignored for page conditions: kind 7 with source 42 still gives the page's
    // model.
    if (isPageCondition(conditionType))
        return page->model();
    if (isLayerCondition(conditionType)) {
        Layer* layer = page->layerById(sourceId);
        return layer ? layer->model() : nullptr;
    }
    // Every kind that is neither a page nor a layer condition is taken to come from an element.
    // Null means that the source is no longer on the page.
    Element* element = page->elementById(sourceId, true);
    return element ? element->model() : nullptr;
}

QString actionTitle(const Page& page, const ztc::TriggerAction& action)
{
    // The page must belong to a courseware: the pointer is dereferenced before the kind of action
    // is known.
    const Courseware& courseware = *page.courseware();
    switch (action.type) {
    case ActionType::OpenUrl:
        return QString::fromStdString(action.As<ztc::OpenUrlAction>()->url);
    case ActionType::GotoStory:
        // Both goto kinds share one action class, and the kind decides whether its story id or its
        // page id counts.
        return storyTitle(courseware, action.As<ztc::GotoAction>()->storyId);
    case ActionType::GotoPage:
        return page_util::fullPageTitle(&courseware, action.As<ztc::GotoAction>()->pageId);
    case ActionType::PlayMedia:
    case ActionType::PauseMedia:
        return layerElementName(page, action.As<ztc::MediaAction>()->targetId);
    case ActionType::SoundEffect:
        return soundTitle(courseware, action.As<ztc::SoundEffectAction>()->resourceId);
    case ActionType::DynamicPanel:
        return dynamicPanelTitle(page, *action.As<ztc::DynamicPanelAction>());
    case ActionType::Effect:
        return layerElementName(page, action.As<ztc::EffectAction>()->targetId);
    case ActionType::RescissionRestrictions:
        return page_util::fullPageTitle(&courseware, action.As<ztc::RescissionRestrictionsAction>()->pageId);
    case ActionType::ShowLayer:
        return layerName(page, action.As<ztc::ShowLayerAction>()->targetId);
    case ActionType::HideLayer:
        return layerName(page, action.As<ztc::HideLayerAction>()->targetId);
    case ActionType::ShowAllLayers:
    case ActionType::HideAllLayers:
        // For callers that want the title alone. actionText() leaves it out, since the verb
        // already says "all layers".
        return tr("All layers");
    default:
        return {};
    }
}

QString actionText(const Page* page, const ztc::TriggerAction* action, Missing missing)
{
    if (!page || !action)
        return {};
    QString title = actionTitle(*page, *action);
    if (title.isEmpty())
        title = missingTargetName(*page, *action, missing);
    const int kind = static_cast<int>(action->type);
    switch (action->type) {
    case ActionType::OpenUrl:
        return verbAndTitle(kind, title);
    case ActionType::GotoStory:
    case ActionType::GotoPage:
    case ActionType::PlayMedia:
    case ActionType::PauseMedia:
    case ActionType::SoundEffect:
    case ActionType::RescissionRestrictions:
        return verbAndTitle(kind, title);
    case ActionType::ShowLayer:
    case ActionType::HideLayer: {
        // A layer without a name still shows as a pair of quotes.
        const int layerId = action->type == ActionType::ShowLayer ? action->As<ztc::ShowLayerAction>()->targetId
                                                                  : action->As<ztc::HideLayerAction>()->targetId;
        const QString verb = textOf(kActionVerbs, kind);
        // Three outcomes for a shown layer: an existing one gives show "Name", a missing one that
        // is to be named gives show "missing layer", and any other missing one gives just the
        // verb.
        return page->layerById(layerId) || !title.isEmpty() ? spaced(verb, quoted(title)) : verb;
    }
    // The verb says everything here; the title is not used.
    case ActionType::PlayMainMedia:
    case ActionType::PauseMainMedia:
    case ActionType::ShowAllLayers:
    case ActionType::HideAllLayers:
        return textOf(kActionVerbs, kind);
    case ActionType::DynamicPanel:
        // The title is already the full phrase from setDynamicTitle(). The fallback comes from the
        // list of action names, because kActionVerbs has no row for this kind.
        return title.isEmpty() ? getActionTypeStr(kind) : title;
    case ActionType::Effect:
        return effectText(*page, *action->As<ztc::EffectAction>(), title);
    case ActionType::Assignment:
        return assignmentText(*page, *action->As<ztc::AssignmentAction>(), missing);
    case ActionType::ChangeElementState: {
        const auto* change = action->As<ztc::ChangeElementStateAction>();
        // Known states appear translated, while a state named by the user keeps its own name.
        const QString state = state_util::displayNameByStateName(QString::fromStdString(change->stateName));
        return tr("Change element %1 state to %2")
            .arg(quoted(elementNameOr(*page, change->targetId, missing)), quoted(state));
    }
    case ActionType::RestudyPages:
        return restudyText(*page, *action->As<ztc::RestudyPagesTriggerAction>());
    default:
        return {};
    }
}

// Joins the translated words and the quoted names into: change "Layer 1-Panel" to "Page 2". An
// empty name still leaves its pair of quotes, so the gap stays visible.
QString setDynamicTitle(const QString& target, const QString& panel)
{
    return spaced(spaced(spaced(tr("change"), quoted(target)), tr("to")), quoted(panel));
}

QString getPropertyName(const QString& property)
{
    // The comparison is exact and uses the untranslated names that the model stores.
    for (const char* name : kPropertyNames) {
        if (property == QLatin1String(name))
            return tr(name);
    }
    return {};
}

QString getOperatorDescription(ztc::Expression::Operator op)
{
    switch (op) {
    // The joining words are fixed English text, as are the "if" and "else if" of
    // getCaseExprDescription(); the other operators take the model's own notation.
    case ztc::Expression::Operator::And:
        return QStringLiteral("and");
    case ztc::Expression::Operator::Or:
        return QStringLiteral("or");
    default:
        return QString::fromStdString(ztc::Expression::toOperatorString(op));
    }
}

// Describes one side of a comparison. An empty result means that the operand's target is gone and
// was not to be named, or that the kind has no description; spaced() then leaves no gap for it.
QString getOperandDescription(const Page& page, const ztc::Operand& operand, const ztc::DragDropExercise* exercise,
                              Missing missing)
{
    const QString content = QString::fromStdString(operand.content);
    switch (operand.type) {
    case OperandType::Variable: {
        const QString name =
            variableById(page, operand.id) ? variableName(page, operand.id) : missingVariable(operand.id, missing);
        // A variable that exists without a name still reads as empty quotes followed by ".value";
        // only one that is gone and not to be named gives nothing.
        if (name.isEmpty() && !variableById(page, operand.id))
            return {};
        return quoted(name) + tr(".value");
    }
    case OperandType::ElementProperty:
    case OperandType::ElementResult: {
        const QString name = page.elementById(operand.id, true) ? layerElementName(page, operand.id)
                                                                : missingElement(operand.id, missing);
        // An existing element always yields at least the hyphen, so emptiness alone marks one that
        // is gone.
        if (name.isEmpty())
            return {};
        return quoted(name) + tr(".") + getPropertyName(content);
    }
    case OperandType::Expression:
        return spaced(tr("expression"), quoted(content));
    case OperandType::ExerciseResult:
        return tr("Exercise.result");
    case OperandType::QuestionResult: {
        const QString letter = questionLetter(page, operand, exercise);
        // With a letter this reads "Question A.result", otherwise "Question.result". The letter is
        // joined before the suffix so that no space falls in front of the dot.
        return (letter.isEmpty() ? tr("Question") : spaced(tr("Question"), letter)) + tr(".result");
    }
    case OperandType::Boolean:
    case OperandType::Number:
        // Numbers and truth values stand bare, while texts and state names are quoted, so the
        // number 5 and the text "5" can be told apart.
        return content;
    case OperandType::Text:
    case OperandType::StateName:
        return quoted(content);
    case OperandType::LayerProperty: {
        const bool exists = page.layerById(operand.id);
        const QString name = exists ? layerName(page, operand.id) : missingLayer(operand.id, missing);
        // As with variables, an existing layer without a name is kept and shown as empty quotes.
        if (!exists && name.isEmpty())
            return {};
        return quoted(name) + tr(".") + getPropertyName(content);
    }
    default:
        return {};
    }
}

QString getExprDescription(const Page& page, const ztc::Expression& expression, const ztc::DragDropExercise* exercise,
                           Missing missing)
{
    // The nested spaced() calls drop the space next to an empty operand, so a missing left side
    // leaves the operator at the start.
    return spaced(spaced(getOperandDescription(page, expression.lvalue, exercise, missing),
                         getOperatorDescription(expression.op)),
                  getOperandDescription(page, expression.rvalue, exercise, missing));
}

QString getCompositeExprDescription(const Page& page, const ztc::CompositeExpression& guard,
                                    const ztc::DragDropExercise* exercise, Missing missing)
{
    QStringList parts;
    for (const ztc::Expression* expression : guard.GetSubs())
        parts.append(getExprDescription(page, *expression, exercise, missing));
    // The operator stands only between members: two comparisons joined by And read "first and
    // second", a single one has no operator, and a guard without members gives an empty string.
    return parts.join(QLatin1Char(' ') + getOperatorDescription(guard.GetOperator()) + QLatin1Char(' '));
}

QString getCaseExprDescription(const Page& page, const ztc::TriggerCase& triggerCase, bool elseCase,
                               const ztc::DragDropExercise* exercise, Missing missing)
{
    const ztc::ExpressionCondition* guard = triggerCase.GetExpressionCondition();
    const QString description =
        guard ? getCompositeExprDescription(page, guard->expression, exercise, missing) : QString();
    // A case without a guard and one whose guard has no members are treated alike: no brackets and
    // no "if".
    if (description.isEmpty())
        return {};
    return (elseCase ? QStringLiteral("( else if ") : QStringLiteral("( if ")) + description + QStringLiteral(" )");
}

QString getVariableName(const Page& page, const ztc::VariableChangedCondition* condition)
{
    // The emptiness check must come before front(), which is undefined on an empty container.
    if (!condition || condition->observables.empty())
        return {};
    // Only the first observed variable is named, even when the condition watches several.
    return variableName(page, condition->observables.front().id);
}

QString genCaseName(const QSet<QString>& names)
{
    const QString base = tr("case");
    // Takes the lowest free number from 1 upwards, so gaps are filled: with "case1" and "case3" in
    // use the result is "case2". The loop ends because the set is finite.
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!names.contains(candidate))
            return candidate;
    }
}

QString genCaseName(const ztc::Trigger& trigger)
{
    QSet<QString> names;
    for (const ztc::TriggerCase* triggerCase : trigger.GetCases())
        names.insert(QString::fromStdString(triggerCase->GetName()));
    return genCaseName(names);
}

QString defaultCaseName(const ztc::Trigger& trigger, const ztc::TriggerCase& triggerCase)
{
    // Goes by position alone, counted from 1, and does not check whether another case already
    // bears the name; nameForNamelessCase() does.
    return tr("case") + QString::number(trigger.IndexOfCase(&triggerCase) + 1);
}

QString nameForNamelessCase(const QSet<QString>& names, int position)
{
    const QString byPlace = tr("case") + QString::number(position + 1);
    // The name for the place is preferred. At position 1 that is "case2"; if it is in use, the
    // lowest free number is taken, which may be "case1".
    return names.contains(byPlace) ? genCaseName(names) : byPlace;
}

void nameNamelessCases(ztc::Trigger& trigger)
{
    // All names are collected before the first one is given, so that an early case cannot take the
    // name of a later one. The empty names that get into the set do no harm, since generated names
    // always end in a number.
    QSet<QString> names;
    for (const ztc::TriggerCase* triggerCase : trigger.GetCases())
        names.insert(QString::fromStdString(triggerCase->GetName()));
    for (ztc::TriggerCase* triggerCase : trigger.GetCases()) {
        if (!triggerCase->GetName().empty())
            continue;
        const QString name = nameForNamelessCase(names, trigger.IndexOfCase(triggerCase));
        triggerCase->SetName(name.toStdString());
        // Each new name counts as used for the cases that follow. With the names "", "case1", "",
        // "case3", the first case becomes "case2" and the third "case4"; without this line both
        // would become "case2".
        names.insert(name);
    }
}

} // namespace trigger_util
