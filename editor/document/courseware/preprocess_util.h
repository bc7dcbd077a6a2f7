#pragma once

#include <QtGlobal>

namespace ztc {
class CompositeEffect;
class Courseware;
class EffectNode;
class Element;
class ElementText;
class Layer;
class Page;
class Story;
class Trigger;
struct DragDropExercise;
} // namespace ztc

/// Turns a model as the editor keeps it into what the player expects. That cannot be taken back or done twice, so it
/// is done to a clone; only preprocessTriggerActions() with `editing` is meant for the open document.
namespace preprocess_util {

/// `withPrimaryMedia` is for previews, which play the slices' own files instead of packaged ones.
void preprocessCourseware(ztc::Courseware& courseware, bool withPrimaryMedia);
/// Covers the pages of the story and those of their dynamic panels.
void preprocessStory(ztc::Story& story, bool withPrimaryMedia);

/// Drops the points that lie on no page, and makes the others count from the start of the story.
void preprocessKnowledgePoints(ztc::Courseware& courseware);
/// Builds the story's track from the slices of its pages, with a primary resource for each slice.
void preprocessPrimaryMedia(ztc::Story& story);
/// Times the page's triggers for the beginning and the end of its timeline.
void preprocessTriggers(ztc::Page& page);
/// Makes clipped pictures forget their uncut files.
void preprocessElements(ztc::Layer& layer);
/// Drops what names missing elements, and marks the targets and inputs that remain.
void preprocessExercise(ztc::Layer& layer);

/// Drops the effects that cannot play, and replaces composite effects by their parts.
void preprocessEffects(ztc::Element& element);
void preprocessEffects(ztc::Layer& layer);
/// Deletes `composite` if it is one of the element's effects.
void preprocessCompositeEffect(ztc::Element& element, ztc::CompositeEffect& composite);
/// Moves the effects of the subtree to the element.
void preprocessEffectNode(ztc::Element& element, ztc::EffectNode& node, qint64 start);
/// Drops the effects on characters that the text no longer has.
void clearInvalidPartTextEffects(ztc::ElementText* text);

// Page ids in actions. With `editing`, the id of `page` becomes "the current page", so that copies of the page point
// at themselves. Without it, "current", "next" and "previous" become the ids of `page` and its neighbours in `story`,
// also on the pages of its dynamic panels.
void preprocessTriggerActions(ztc::Story& story, bool editing);
void preprocessTriggerActions(const ztc::Story& story, ztc::Page& page, bool editing);
void preprocessTriggerActions(const ztc::Story& story, const ztc::Page& page, ztc::Layer& layer, bool editing);
void preprocessTriggerActions(const ztc::Story& story, const ztc::Page& page, ztc::Element& element, bool editing);
void preprocessTriggerActions(const ztc::Story& story, const ztc::Page& page, ztc::Trigger& trigger, bool editing);
void preprocessTriggerActions(const ztc::Story& story, const ztc::Page& page, ztc::DragDropExercise& exercise,
                              bool editing);

} // namespace preprocess_util
