/*
 * Copies the state of a running story into records, and puts it back. Constructing a record
 * captures its run-time object and the children below it; apply() walks the same levels in the
 * other direction. Children are matched by id, and a run-time object without a record keeps the
 * state it has.
 */
#include "player/view/records/story_record.h"

#include "player/core/runtime/element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"

namespace ztcp {

LayerRecord::LayerRecord(const Layer& layer)
    : visible(layer.recordedVisible())
    , exercise{layer.exercise()->inputs(), layer.exercise()->isSubmitted()}
{
    // The map owns the new record, and the reference to its slot lets the element fill it in
    // place. The type has to go in first, as it selects the class that captures.
    for (const Element* element : layer.elementsWithGroupChildren()) {
        auto& record = elements[element->id()] = createElementRecord(element->type());
        record->capture(*element);
    }
}

void LayerRecord::apply(Layer& layer) const
{
    for (Element* element : layer.elementsWithGroupChildren()) {
        if (const auto found = elements.find(element->id()); found != elements.end())
            found->second->apply(*element);
    }
    // Unlike the elements, the answers are replaced in any case: a record without questions
    // empties them.
    layer.exercise()->inputs() = exercise.questions;
    layer.exercise()->setSubmitted(exercise.done);
    layer.setRecordedVisible(visible);
}

PageRecord::PageRecord(const Page& page)
    : prohibitSkip(page.currentProhibitSkip())
    , answered(page.answered())
{
    // The subscript makes an empty record first and then moves the captured one in; the unique
    // pointers inside rule out a copy.
    for (const Layer* layer : page.layers())
        layers[layer->id()] = LayerRecord(*layer);
}

void PageRecord::apply(Page& page) const
{
    for (Layer* layer : page.layers()) {
        if (const auto found = layers.find(layer->id()); found != layers.end())
            found->second.apply(*layer);
    }
    page.setCurrentProhibitSkip(prohibitSkip);
    page.setAnswered(answered);
}

StoryRecord::StoryRecord(const Story& story)
{
    for (int index = 0; index < story.pageCount(); ++index) {
        const Page& page = *story.pageAt(index);
        // A page that has been left but does not keep its state gets in only if it holds an
        // exercise, while one with an exercise gets in even before it is left.
        if ((page.leavingStateRecorded() && page.isRecordLeavingStateEnabled()) || page.containExerciseWidget())
            pages[page.id()] = PageRecord(page);
    }
}

void StoryRecord::apply(Story& story) const
{
    for (const auto& [id, record] : pages) {
        Page* page = story.pageById(id);
        // Ids that the story does not know are passed over, and so are pages that neither keep
        // their state nor hold an exercise now.
        if (page && (page->isRecordLeavingStateEnabled() || page->containExerciseWidget())) {
            // The constructor tests this flag, so setting it lets a restored page be captured
            // again without a new visit.
            page->setLeavingStateRecorded(true);
            record.apply(*page);
        }
    }
}

} // namespace ztcp
