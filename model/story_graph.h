#pragma once

#include <vector>

namespace ztc {
class Courseware;
class Graph;
class Page;
class Story;
} // namespace ztc

namespace ztc::util {

/// Adds an edge from `story` for every go-to-story action anywhere on the page or on the pages of its panels.
/// Stories that are not vertices of the graph are skipped.
void EnumGotoStoryActions(const Page& page, const Story& story, Graph& graph);

/// The ids of the stories that go-to-story actions connect to the first one, in either direction, that one last.
/// Empty for a courseware with fewer than two stories.
void BreadthFirstSearch(const Courseware& courseware, std::vector<int>& storyIds);

} // namespace ztc::util
