#pragma once

#include "model/elements/element_kind.h"
#include "model/elements/white_data.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ztc {

/// Replays a recorded drawing. The player loads the nodes from the resource file.
class ElementWhiteBoard final : public ElementKind<ElementWhiteBoard>
{
public:
    static constexpr char kTypeName[] = "whiteboard";

    /// By draw time in milliseconds.
    using Nodes = std::map<int, std::vector<WhiteData>>;

    using ElementKind::ElementKind;
    /// The copy has no nodes and is loaded again from its resource.
    ElementWhiteBoard(const ElementWhiteBoard& other)
        : ElementKind(other)
        , m_resId(other.m_resId)
    {}

    /// The drawing file.
    const std::string& GetResId() const { return m_resId; }
    void SetResId(std::string resId) { m_resId = std::move(resId); }
    /// Whether the drawing file has been read into the nodes.
    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }

    const Nodes& GetNodes() const { return m_nodes; }
    Nodes& GetNodes() { return m_nodes; }
    /// May move the other nodes of that draw time in memory.
    void AddNode(int drawTime, WhiteData node) { m_nodes[drawTime].push_back(std::move(node)); }

    /// Maps all points from recorded to page coordinates. Only the first call that finds nodes has an effect.
    void ResetPonits(double scaleX, double scaleY, double offsetX, double offsetY);
    bool IsPointsReset() const { return m_pointsReset; }

    /// The drawing file is needed for playing, but `IsResourceUsed` does not report it.
    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;

private:
    std::string m_resId;
    Nodes m_nodes;
    bool m_loaded = false;
    bool m_pointsReset = false;
};

} // namespace ztc
