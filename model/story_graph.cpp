/*
 * Finds the stories linked by go-to-story actions. BreadthFirstSearch makes a vertex for each
 * story id, has EnumGotoStoryActions add the edges page by page, and leaves the walk itself to
 * Graph. Of the two helpers, one visits the trigger lists of a page and the other picks the
 * go-to-story actions out of a list.
 */
#include "model/story_graph.h"

#include "model/courseware.h"
#include "model/graph.h"
#include "model/panel_pages.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"

namespace ztc::util {

namespace {

// The triggers of the page, its layers and its elements are visited separately; dropping a visit
// would lose the edges that its actions give.
void ForEachTriggerList(const Page& page, const TriggerListVisitor& visit)
{
    visit(page.GetTriggers());
    for (const Layer* layer : page.GetLayers())
        layer->ForEachOwnTriggerList(visit);
    page.ForEachElement([&visit](const Element& element) { visit(element.GetTriggers()); });
}

void AddGotoEdges(const TriggerList& triggers, const GraphVertex* source, Graph& graph)
{
    for (const Trigger* trigger : triggers) {
        for (const TriggerCase* triggerCase : trigger->GetCases()) {
            for (const TriggerAction* action : triggerCase->GetActions()) {
                if (action->type == ActionType::GotoStory)
                    graph.AddEdge(source, graph.Vertex(action->As<GotoAction>()->storyId));
            }
        }
    }
}

} // namespace

void EnumGotoStoryActions(const Page& page, const Story& story, Graph& graph)
{
    const GraphVertex* source = graph.Vertex(story.GetId());
    for (const Page* shown : WithPanelPages(page))
        ForEachTriggerList(*shown, [&](const TriggerList& triggers) { AddGotoEdges(triggers, source, graph); });
}

void BreadthFirstSearch(const Courseware& courseware, std::vector<int>& storyIds)
{
    storyIds.clear();
    if (courseware.GetStoryCount() < 2)
        return;

    Graph graph;
    for (const Story* story : courseware.GetStories())
        graph.AddVertex(story->GetId());
    // An action may lead to a story later in the list, so the edges wait until every story has its
    // vertex.
    for (const Story* story : courseware.GetStories()) {
        for (const PageRef& reference : story->GetPages())
            EnumGotoStoryActions(*reference.page, *story, graph);
    }
    graph.BreadthFirstSearch(graph.Vertex(courseware.GetStoryAt(0)->GetId()), storyIds);
}

} // namespace ztc::util
