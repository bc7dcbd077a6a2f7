/*
 * Stores vertices by id, each with a list of pointers to its edges, while the edges themselves are
 * owned by a separate list. Adding and removing must keep both in step, since the search follows
 * the pointers in the vertex lists.
 */
#include "model/graph.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace ztc {

void Graph::Clear()
{
    m_nodes.clear();
    m_edges.Clear();
}

const GraphVertex* Graph::Vertex(int id) const
{
    const auto node = m_nodes.find(id);
    return node == m_nodes.end() ? nullptr : &node->second.vertex;
}

const GraphVertex* Graph::AddVertex(int id)
{
    const auto [node, inserted] = m_nodes.try_emplace(id, Node{{id}, {}});
    return inserted ? &node->second.vertex : nullptr;
}

void Graph::RemoveVertex(int id)
{
    // Taking the node out of the map first keeps RemoveEdge from changing the list that the loop
    // below walks: it finds only the other end.
    const auto node = m_nodes.extract(id);
    if (!node)
        return;
    for (const GraphEdge* edge : node.mapped().edges)
        RemoveEdge(edge);
}

const GraphEdge* Graph::AddEdge(const GraphVertex* source, const GraphVertex* target)
{
    if (!source || !target)
        return nullptr;
    const GraphEdge* edge = m_edges.Add(std::make_unique<GraphEdge>(GraphEdge{source->id, target->id}));
    // An edge with an end whose id is not in this graph is owned but listed at neither end.
    if (Vertex(edge->source) && Vertex(edge->target)) {
        m_nodes.at(edge->source).edges.push_back(edge);
        // A loop from a vertex to itself is listed once.
        if (edge->target != edge->source)
            m_nodes.at(edge->target).edges.push_back(edge);
    }
    return edge;
}

void Graph::RemoveEdge(const GraphEdge* edge)
{
    // Holding the edge here keeps it alive while its ends are read. An edge that this graph does
    // not own changes nothing.
    const std::unique_ptr<GraphEdge> removed = m_edges.Take(edge);
    if (!removed)
        return;
    for (const int id : {removed->source, removed->target}) {
        const auto node = m_nodes.find(id);
        if (node == m_nodes.end())
            continue;
        std::vector<const GraphEdge*>& edges = node->second.edges;
        edges.erase(std::remove(edges.begin(), edges.end(), edge), edges.end());
    }
}

void Graph::BreadthFirstSearch(const GraphVertex* start, std::vector<int>& ids) const
{
    if (!start)
        return;

    // The result doubles as the queue: next walks over it while neighbours are appended. For edges
    // 1-2 and 2-3 and start 1 it grows to 1, 2, 3, and the final reversal gives 3, 2, 1.
    ids = {start->id};
    std::unordered_set<int> seen{start->id};
    for (size_t next = 0; next < ids.size(); ++next) {
        const auto node = m_nodes.find(ids[next]);
        if (node == m_nodes.end())
            continue;
        for (const GraphEdge* edge : node->second.edges) {
            const int neighbour = edge->source == node->first ? edge->target : edge->source;
            // Marking an id when it is queued, not when it is visited, keeps cycles and parallel
            // edges from listing it twice.
            if (seen.insert(neighbour).second)
                ids.push_back(neighbour);
        }
    }
    std::reverse(ids.begin(), ids.end());
}

} // namespace ztc
