#pragma once

#include "model/owning_list.h"

#include <unordered_map>
#include <vector>

namespace ztc {

struct GraphVertex
{
    int id;
};

struct GraphEdge
{
    int source;
    int target;
};

/// A small graph over integer ids. Two edges with the same ends are two edges.
class Graph
{
public:
    Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    void Clear();

    const GraphVertex* Vertex(int id) const;
    /// Null, and no change, when the id is taken.
    const GraphVertex* AddVertex(int id);
    /// Its edges go with it.
    void RemoveVertex(int id);

    /// Null, and no change, without both ends. An edge to a vertex of another graph is never followed.
    const GraphEdge* AddEdge(const GraphVertex* source, const GraphVertex* target);
    void RemoveEdge(const GraphEdge* edge);

    /// Lists the vertices that are connected to `start` by edges of either direction, the farthest first and `start`
    /// last. Without a start `ids` stays as it is.
    void BreadthFirstSearch(const GraphVertex* start, std::vector<int>& ids) const;

private:
    struct Node
    {
        GraphVertex vertex;
        std::vector<const GraphEdge*> edges;
    };

    std::unordered_map<int, Node> m_nodes;
    OwningList<GraphEdge> m_edges;
};

} // namespace ztc
