/*
 * Rewrites a model in place for playback. The entry points for a story or a courseware first treat
 * the content of the pages, panel pages included: effects, exercises and timeline triggers. A
 * second pass then replaces the page markers in actions by real ids. Page content must be treated
 * once only, so a set of finished pages goes along with the first pass. The action functions also
 * work alone, and with `editing` they go the other way and turn a page's own id into a marker.
 */
#include "editor/document/courseware/preprocess_util.h"

#include "base/text_util.h"
#include "base/util.h"
#include "model/constants.h"
#include "model/courseware.h"
#include "model/effects/composite_effect.h"
#include "model/effects/effect_node.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_text.h"
#include "model/layer.h"
#include "model/panel_pages.h"
#include "model/resource_manager.h"
#include "model/story.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"

#include <QString>

#include <algorithm>
#include <unordered_set>

namespace {

// Page ids that actions store in place of real ones.
constexpr int kCurrentPageId = 8888;
constexpr int kNextPageId = 9999;
constexpr int kPreviousPageId = -9999;

constexpr char kImageType[] = "image";
constexpr char kTextType[] = "text";
constexpr char kMediaResourceType[] = "media";

using Pages = std::unordered_set<const ztc::Page*>;

/// Calls `visit` with each element of the layer and each element inside one: the members of groups and of states,
/// at any depth. The player makes all of them elements with effects and triggers of their own.
void forElementsAndChildren(ztc::Layer& layer, const ztc::ElementVisitor& visit)
{
    for (ztc::Element* element : layer.GetElements()) {
        // The element gets its own call because ForEachDescendant() covers only what is inside it.
        visit(*element);
        element->ForEachDescendant(visit);
    }
}

bool isCompositeEffect(const ztc::Effect& effect)
{
    return effect.GetClassId() == ztc::CompositeEffect::kClassId;
}

/// The story page after or before `page`, or 0.
int neighbourPageId(const ztc::Story& story, const ztc::Page& page, int step)
{
    const int index = story.IndexOf(&page);
    if (index < 0)
        return 0;
    // For the first page and a step of -1 this asks for index -1. A reference without a page gives
    // 0, as does a page that is not in the story.
    const ztc::PageRef neighbour = story.GetPageAt(index + step);
    return neighbour.page ? neighbour.page->GetId() : 0;
}

/// Resolves or marks the page id of a go-to-page or lift-restrictions action.
int mapPageId(const ztc::Story& story, const ztc::Page& page, int pageId, bool editing)
{
    // Only the page's own id is turned into a marker. On page 12, 12 becomes 8888, while 15 and
    // the next-page marker 9999 stay as they are.
    if (editing)
        return pageId == page.GetId() ? kCurrentPageId : pageId;
    // In a story with the pages 11, 12 and 13, seen from page 12, 9999 gives 13, -9999 gives 11
    // and 8888 gives 12. Other ids pass through without a check that the page exists.
    switch (pageId) {
    case kNextPageId:
        return neighbourPageId(story, page, 1);
    case kPreviousPageId:
        return neighbourPageId(story, page, -1);
    case kCurrentPageId:
        return page.GetId();
    default:
        return pageId;
    }
}

// Rebuilds the list from the pages that the story has, in order of page number. On page 12,
// numbered 1, with page 15 numbered 2 and no page 40, {15, 8888, 40} becomes {12, 15}. An id that
// is listed twice stays twice.
void resolvePageList(const ztc::Story& story, const ztc::Page& page, ztc::RestudyPagesTriggerAction& action)
{
    std::vector<const ztc::Page*> pages;
    for (const int id : action.ids) {
        const int pageId = id == kCurrentPageId ? page.GetId() : id;
        const ztc::PageRef reference = story.GetPageById(pageId);
        if (reference.page)
            pages.push_back(reference.page.Get());
    }
    // Stable, so pages with equal numbers keep the order that the action gave them.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const ztc::Page* a, const ztc::Page* b) { return a->GetNumber() < b->GetNumber(); });
    std::vector<int> ids;
    for (const ztc::Page* resolved : pages)
        ids.push_back(resolved->GetId());
    if (ids != action.ids)
        action.ids = ids;
}

/// Walks the triggers of `layers` as those of `page`: the page's own, or those of the pages of its dynamic panels.
void resolveLayerActions(const ztc::Story& story, const ztc::Page& page, ztc::Page& holder, bool editing)
{
    // `holder` supplies the triggers and `page` the identity. For a panel page the two differ, and
    // the current-page marker then means the story page around the panel.
    for (ztc::Layer* layer : holder.GetLayers())
        preprocess_util::preprocessTriggerActions(story, page, *layer, editing);
    for (ztc::Trigger* trigger : holder.GetTriggers())
        preprocess_util::preprocessTriggerActions(story, page, *trigger, editing);
}

/// Actions on the pages of a story page's dynamic panels count from that story page.
void resolveActionsWithPanels(const ztc::Story& story, ztc::Page& page, bool editing)
{
    // The pages of the page's panels are its own, so as writable as the page.
    for (const ztc::Page* shown : ztc::WithPanelPages(page))
        resolveLayerActions(story, page, const_cast<ztc::Page&>(*shown), editing);
}

// Points the first part of each case's guard expression at this exercise and at the question's
// index. The index is stored, so this has to run after the last question has been removed, and
// again on triggers copied from another question.
void fixFeedback(ztc::DragDropExercise& exercise, int index)
{
    ztc::DragDropExercise::Question& question = exercise.questions[index];
    ztc::Trigger* feedback = question.triggers.GetById(question.onSubmit);
    if (!feedback)
        return;
    for (ztc::TriggerCase* triggerCase : feedback->GetCases()) {
        ztc::ExpressionCondition* guard = triggerCase->GetExpressionCondition();
        // A case without a guard, or whose expression has no first part, is left as it is.
        ztc::Expression* first = guard ? guard->expression.GetSubAt(0) : nullptr;
        if (!first)
            continue;
        first->lvalue.id = exercise.id;
        first->lvalue.extra = index;
    }
}

bool hasQuestions(const ztc::Layer* layer)
{
    return !layer->GetExercise().questions.empty();
}

/// The steps that a page, a story page or a page of a panel, takes once for the player.
void preprocessPageContent(ztc::Page& page)
{
    page.AdjustTimerToAbsoluteTime();
    page.SetBackgroundRawImage({});
    bool emptiedAnUnlockingExercise = false;
    for (ztc::Layer* layer : page.GetLayers()) {
        preprocess_util::preprocessElements(*layer);
        preprocess_util::preprocessEffects(*layer);
        // Read before preprocessExercise() can remove questions. A layer that had none to begin
        // with must not count as emptied.
        const bool hadQuestions = hasQuestions(layer);
        preprocess_util::preprocessExercise(*layer);
        emptiedAnUnlockingExercise |= hadQuestions && !hasQuestions(layer) && layer->GetExercise().skipPageAllowed;
    }
    // An exercise whose every question lacked its target is not played, so its submission can never lift the skip
    // prohibition that it brought to the page: with nothing to do, it counts as done.
    const auto& layers = page.GetLayers();
    // Checked after the loop, when the exercises of all layers have their final questions. One
    // question left on one layer is enough to keep the prohibition, since there is still something
    // to submit.
    if (emptiedAnUnlockingExercise && std::none_of(layers.begin(), layers.end(), hasQuestions))
        page.SetProhibitSkipPage(false);
    preprocess_util::preprocessTriggers(page);
}

void preprocessStoryPages(ztc::Story& story, Pages& done)
{
    for (const ztc::PageRef& reference : story.GetPages()) {
        if (!reference.page)
            continue;
        for (const ztc::Page* shown : ztc::WithPanelPages(*reference.page)) {
            // False for a page met before, in this story or in an earlier one that was given the
            // same set. Its content has been converted by then and must not be converted again.
            if (done.insert(shown).second)
                preprocessPageContent(const_cast<ztc::Page&>(*shown));
        }
    }
    // Next and previous depend on the story's own page list, so this pass goes by the references
    // of the story and does not consult `done`.
    for (const ztc::PageRef& reference : story.GetPages()) {
        if (reference.page)
            resolveActionsWithPanels(story, *reference.page, false);
    }
}

} // namespace

namespace preprocess_util {

void preprocessCourseware(ztc::Courseware& courseware, bool withPrimaryMedia)
{
    // Shared by all stories, so that a page which two of them refer to has its content treated
    // once.
    Pages done;
    for (ztc::Story* story : courseware.GetStories()) {
        preprocessStoryPages(*story, done);
        if (withPrimaryMedia)
            preprocessPrimaryMedia(*story);
    }
    // Knowledge points and the style library resource belong to the courseware, so
    // preprocessStory() does not touch them.
    preprocessKnowledgePoints(courseware);
    courseware.GetResources().Remove(ztc::ResourceManager::styleLibraryResourceId(courseware));
}

void preprocessStory(ztc::Story& story, bool withPrimaryMedia)
{
    Pages done;
    preprocessStoryPages(story, done);
    if (withPrimaryMedia)
        preprocessPrimaryMedia(story);
}

void preprocessKnowledgePoints(ztc::Courseware& courseware)
{
    ztc::KnowledgePointList& points = courseware.GetKnowledgePoints();
    const ztc::PageManager& pages = courseware.GetPageManager();
    // Runs from the back because RemoveAt() shifts the points behind the removed one.
    for (int i = points.GetCount() - 1; i >= 0; --i) {
        ztc::KnowledgePoint* point = points.GetAt(i);
        const ztc::Page* page = pages.FindPage(point->pageId);
        // A point exactly at the end of its page is kept. For a page that starts at 60000 and
        // lasts 30000, a point at 30000 becomes 90000, one at 12000 becomes 72000, and one at
        // 30001 is dropped.
        if (!page || point->time > page->GetDuration()) {
            points.RemoveAt(i);
            continue;
        }
        // Adds to the stored time, so a second run would shift the point again.
        point->time += page->GetStartTime();
    }
    // The times now count from another origin, so the list is put in order again.
    points.Sort();
}

void preprocessPrimaryMedia(ztc::Story& story)
{
    story.UpdatePrimaryMediasFromPages();
    ztc::MediaResourceManager& slices = story.GetPrimaryMedias();
    if (slices.IsEmpty())
        return;
    // A story outside a courseware still gets its track, but there is nowhere to put primary
    // resources, and `genRes` is left alone.
    ztc::Courseware* courseware = story.GetCourseware();
    if (!courseware)
        return;
    for (int i = 0; i < slices.GetCount(); ++i) {
        ztc::MediaResource* slice = slices.GetAt(i);
        if (const ztc::Resource* source = courseware->GetResources().GetById(slice->res)) {
            // The location is changed on a copy, so the entry among the courseware's ordinary
            // resources keeps its own.
            ztc::Resource copy = *source;
            copy.location = ztc::ResourceLocation::Local;
            // Several slices can be cut from one resource. Removing the id first keeps it from
            // being added once per slice.
            courseware->GetPrimaryResources().Remove(copy.id);
            courseware->GetPrimaryResources().Add(copy);
            slice->genRes = source->id;
        } else {
            // A slice without a source gets a media resource with empty fields, so that `genRes`
            // still names an entry. The id joins the story id and the slice's position: the third
            // slice of story 7 gets "7-2".
            const std::string id = QStringLiteral("%1-%2").arg(story.GetId()).arg(i).toStdString();
            courseware->GetPrimaryResources().Add(id, {}, {}, {}, 0, {}, kMediaResourceType,
                                                  ztc::ResourceLocation::Local);
            slice->genRes = id;
        }
    }
}

void preprocessTriggers(ztc::Page& page)
{
    for (ztc::Trigger* trigger : page.GetTriggers()) {
        ztc::TriggerCondition* condition = trigger->GetEventCondition();
        auto* time = condition ? condition->As<ztc::TimeCondition>() : nullptr;
        if (!time)
            continue;
        // Conditions of another time type keep the time they have. The time is stored as text, so
        // both ends of the timeline go through the same formatter.
        if (time->type == ztc::ConditionType::TimelineEnd)
            time->time = ztcb::util::millisecondsToString(page.GetDuration()).toStdString();
        else if (time->type == ztc::ConditionType::TimelineBegin)
            time->time = ztcb::util::millisecondsToString(0).toStdString();
    }
}

void preprocessElements(ztc::Layer& layer)
{
    forElementsAndChildren(layer, [](ztc::Element& element) {
        if (element.GetTypeName() != kImageType)
            return;
        if (auto* picture = element.As<ztc::ElementPic>())
            picture->SetOriginResId({});
    });
}

void preprocessEffects(ztc::Element& element)
{
    ztc::EffectList& effects = element.GetEffects();
    effects.ClearInvalidEffects();
    // The list changes during the loop, as a composite is removed and its parts are added.
    // Counting down, the loop is not disturbed by parts that land behind `i`.
    for (int i = effects.GetCount() - 1; i >= 0; --i) {
        ztc::Effect* effect = effects.GetAt(i);
        // The class id test is what makes the static_cast below valid.
        if (effect && isCompositeEffect(*effect))
            preprocessCompositeEffect(element, static_cast<ztc::CompositeEffect&>(*effect));
    }
    // Comes after the composites have been split, so that their parts are checked against the text
    // as well.
    if (element.GetTypeName() == kTextType)
        clearInvalidPartTextEffects(element.As<ztc::ElementText>());
}

void preprocessEffects(ztc::Layer& layer)
{
    forElementsAndChildren(layer, [](ztc::Element& element) { preprocessEffects(element); });
}

void preprocessCompositeEffect(ztc::Element& element, ztc::CompositeEffect& composite)
{
    ztc::EffectList& effects = element.GetEffects();
    // Without this test, the parts of a composite that belongs elsewhere would be moved to this
    // element.
    if (effects.IndexOf(&composite) < 0)
        return;
    // The parts are taken out of the composite, which is deleted afterwards.
    preprocessEffectNode(element, composite.GetRoot(), composite.startTime);
    // The caller's reference to the composite is dead from here on.
    effects.Remove(&composite);
}

void preprocessEffectNode(ztc::Element& element, ztc::EffectNode& node, qint64 start)
{
    // A node with an effect ends the descent: it gets the start time handed down, and its children
    // are not visited.
    if (node.GetEffect()) {
        // Ownership passes from the node to the element's list, so deleting the composite later
        // does not delete the effect.
        std::unique_ptr<ztc::Effect> effect = node.TakeEffect();
        effect->startTime = start;
        element.GetEffects().Add(std::move(effect));
        return;
    }
    // Siblings start together, and the waits add up with depth. A node reached at 1000 whose
    // GetMaxEffectDuration() is 500 hands 1500 to each child.
    const qint64 childStart = start + node.GetMaxEffectDuration();
    for (ztc::EffectNode* child : node.GetChildren())
        preprocessEffectNode(element, *child, childStart);
}

void clearInvalidPartTextEffects(ztc::ElementText* text)
{
    // Null is accepted because preprocessEffects() passes the result of its cast unchecked.
    if (!text || text->GetCharacterCount() == ztc::ElementText::kUncountedCharacters)
        return; // Nothing has measured the text, so nothing tells which letters it has.
    ztc::EffectList& effects = text->GetEffects();
    const int count = text->GetCharacterCount();
    for (int i = effects.GetCount() - 1; i >= 0; --i) {
        const ztc::Effect* effect = effects.GetAt(i);
        // Letters count from 0, so a text of 5 characters ends at letter 4. An effect on letters 2
        // to 5 is dropped whole, not shortened to fit.
        if (ztcb::text_util::isPartTextEffect(effect->effectValue)
            && (effect->startLetter >= count || effect->endLetter >= count))
            effects.Remove(effect);
    }
}

// The order of the steps matters. Dead ids and questions go first, then feedback is bound to the
// question indexes that are left, and at the end the candidate inputs are rebuilt from the inputs
// that the questions name.
void preprocessExercise(ztc::Layer& layer)
{
    ztc::DragDropExercise& exercise = layer.GetExercise();
    const ztc::ElementList& elements = layer.GetElements();
    // Members of groups count, as in the player.
    const auto find = [&elements](int id) { return id == 0 ? nullptr : elements.GetElementById(id, true); };
    // An id without an element becomes 0, which find() takes as no element without a search.
    for (int* button : {&exercise.submitButton, &exercise.resetButton, &exercise.redoButton}) {
        if (!find(*button))
            *button = 0;
    }

    // Filled before a question's target is looked up, so the existing inputs of a question that is
    // then dropped remain candidates that can be dragged.
    std::vector<int> usedInputs;
    // Runs from the back because questions are removed on the way. The candidates therefore begin
    // with the inputs of the last question.
    for (int k = static_cast<int>(exercise.questions.size()) - 1; k >= 0; --k) {
        ztc::DragDropExercise::Question& question = exercise.questions[k];
        for (std::vector<int>& inputs : question.correctInputs) {
            inputs.erase(std::remove_if(inputs.begin(), inputs.end(), [&find](int id) { return !find(id); }),
                         inputs.end());
            usedInputs.insert(usedInputs.end(), inputs.begin(), inputs.end());
        }
        ztc::Element* target = find(question.inputTarget);
        if (!target) {
            // `question` must not be used after this, as the removal changes the vector it refers
            // to.
            exercise.RemoveQuestionAt(k);
            continue;
        }
        target->SetAcceptDrops(true);
        // Alignment applies only if the first set of inputs has at least two. {5} gives None even
        // where Column was set; {5, 6} keeps Column and turns everything else into Row.
        if (question.correctInputs.empty() || question.correctInputs.front().size() < 2)
            question.inputAlignment = ztc::InputAlignment::None;
        else if (question.inputAlignment != ztc::InputAlignment::Column)
            question.inputAlignment = ztc::InputAlignment::Row;
    }

    const int questionCount = static_cast<int>(exercise.questions.size());
    if (exercise.feedbackUniform) {
        // Uniform feedback means that the first question's submit trigger serves them all. If it
        // has none, there is nothing to share and the questions keep what they have.
        if (questionCount > 0 && exercise.questions.front().triggers.GetById(exercise.questions.front().onSubmit)) {
            fixFeedback(exercise, 0);
            for (int i = 1; i < questionCount; ++i) {
                // The id and the triggers are copied together, since the id is looked up in the
                // question's own triggers. The source was just bound to question 0, so each copy
                // has to be bound to its own index afterwards.
                exercise.questions[i].onSubmit = exercise.questions.front().onSubmit;
                exercise.questions[i].triggers = exercise.questions.front().triggers;
                fixFeedback(exercise, i);
            }
        }
    } else {
        for (int i = questionCount - 1; i >= 0; --i)
            fixFeedback(exercise, i);
    }

    exercise.candidateInputs.clear();
    std::unordered_set<int> added;
    for (const int id : usedInputs) {
        ztc::Element* input = find(id);
        // insert() reports false for an id seen before, so {5, 6, 5} gives the candidates {5, 6}.
        if (input && added.insert(id).second) {
            exercise.candidateInputs.push_back(id);
            input->SetDragEnabled(true);
        }
    }
}

// Page ids in actions

void preprocessTriggerActions(ztc::Story& story, bool editing)
{
    for (const ztc::PageRef& reference : story.GetPages()) {
        if (reference.page)
            preprocessTriggerActions(story, *reference.page, editing);
    }
}

void preprocessTriggerActions(const ztc::Story& story, ztc::Page& page, bool editing)
{
    resolveActionsWithPanels(story, page, editing);
}

void preprocessTriggerActions(const ztc::Story& story, const ztc::Page& page, ztc::Layer& layer, bool editing)
{
    for (ztc::Element* element : layer.GetElements()) {
        element->ForEachDescendant([&](ztc::Element& inner) { preprocessTriggerActions(story, page, inner, editing); });
        preprocessTriggerActions(story, page, *element, editing);
    }
    for (ztc::Trigger* trigger : layer.GetTriggers())
        preprocessTriggerActions(story, page, *trigger, editing);
    preprocessTriggerActions(story, page, layer.GetExercise(), editing);
}

void preprocessTriggerActions(const ztc::Story& story, const ztc::Page& page, ztc::Element& element, bool editing)
{
    for (ztc::Trigger* trigger : element.GetTriggers())
        preprocessTriggerActions(story, page, *trigger, editing);
}

void preprocessTriggerActions(const ztc::Story& story, const ztc::Page& page, ztc::Trigger& trigger, bool editing)
{
    for (ztc::TriggerCase* triggerCase : trigger.GetCases()) {
        for (ztc::TriggerAction* action : triggerCase->GetActions()) {
            // A GotoAction of another type is left as it is.
            if (auto* go = action->As<ztc::GotoAction>(); go && action->type == ztc::ActionType::GotoPage) {
                // Written in both modes, so that an action on a page brought over from another
                // story names this one.
                go->storyId = story.GetId();
                go->pageId = mapPageId(story, page, go->pageId, editing);
            } else if (auto* lift = action->As<ztc::RescissionRestrictionsAction>()) {
                lift->storyId = story.GetId();
                lift->pageId = mapPageId(story, page, lift->pageId, editing);
            } else if (auto* restudy = action->As<ztc::RestudyPagesTriggerAction>()) {
                // Such an action ends what is normalised for editing; the player's form resolves every action.
                if (editing)
                    return;
                if (!restudy->ids.empty())
                    resolvePageList(story, page, *restudy);
            }
        }
    }
}

void preprocessTriggerActions(const ztc::Story& story, const ztc::Page& page, ztc::DragDropExercise& exercise,
                              bool editing)
{
    // Only triggers that these ids refer to are treated, and an id without a trigger is skipped.
    // The same holds for the questions below.
    for (const int id : {exercise.onSubmit, exercise.onRedo, exercise.onReset}) {
        if (ztc::Trigger* trigger = exercise.triggers.GetById(id))
            preprocessTriggerActions(story, page, *trigger, editing);
    }
    for (auto question = exercise.questions.rbegin(); question != exercise.questions.rend(); ++question) {
        if (ztc::Trigger* trigger = question->triggers.GetById(question->onSubmit))
            preprocessTriggerActions(story, page, *trigger, editing);
    }
}

} // namespace preprocess_util
