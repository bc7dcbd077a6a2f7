#pragma once

#include "player/interaction/drag_drop/drag_drop_exercise.h"
#include "player/view/records/element_record.h"

#include <map>
#include <memory>

// The record tree mirrors the run-time objects. Each level keeps its children under their ids.
namespace ztcp {

class Page;
class Story;

struct ExerciseRecord
{
    DragDropExercise::Inputs questions;
    bool done = false;
};

struct LayerRecord
{
    LayerRecord() = default;
    explicit LayerRecord(const Layer& layer);
    void apply(Layer& layer) const;

    bool visible = true;
    /// The direct children of groups too.
    std::map<int, std::unique_ptr<ElementRecord>> elements;
    ExerciseRecord exercise;
};

struct PageRecord
{
    PageRecord() = default;
    explicit PageRecord(const Page& page);
    void apply(Page& page) const;

    bool prohibitSkip = false;
    bool answered = false;
    std::map<int, LayerRecord> layers;
};

/// Has the pages that hold a web exercise, and those that keep their state and have been left.
struct StoryRecord
{
    StoryRecord() = default;
    explicit StoryRecord(const Story& story);
    void apply(Story& story) const;

    std::map<int, PageRecord> pages;
};

} // namespace ztcp
