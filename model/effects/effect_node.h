#pragma once

#include "model/effects/effect.h"
#include "model/effects/effect_export_property.h"
#include "model/owning_list.h"

#include <memory>
#include <string>
#include <string_view>

namespace ztc {

/// A node in the tree of a composite effect. It may play an effect, export fields of that effect as tunables, and
/// group further nodes.
class EffectNode
{
public:
    EffectNode() = default;
    explicit EffectNode(std::unique_ptr<Effect> effect);
    explicit EffectNode(std::string name);
    /// A deep copy without a parent.
    EffectNode(const EffectNode& other);
    /// Keeps the parent.
    EffectNode& operator=(const EffectNode& other);

    /// Removes the effect, its tunables and the children.
    void Clear();

    EffectNode* GetParent() const { return m_parent; }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// May be null. Replacing or taking the effect removes the tunables.
    Effect* GetEffect() const { return m_effect.get(); }
    void SetEffect(std::unique_ptr<Effect> effect);
    std::unique_ptr<Effect> TakeEffect();

    const OwningList<EffectNode>& GetChildren() const { return m_children; }
    int GetChildCount() const { return m_children.GetCount(); }
    EffectNode* GetChildAt(int index) const { return m_children.GetAt(index); }
    bool IsChild(const EffectNode* node) const { return m_children.IndexOf(node) >= 0; }
    EffectNode* GetChildByName(std::string_view name) const;
    /// The first child whose effect has that name.
    EffectNode* GetEffectByName(std::string_view name) const;
    /// Gives the node back on loan; null is ignored.
    EffectNode* AddChild(std::unique_ptr<EffectNode> node);
    void RemoveChild(const EffectNode* node) { m_children.Remove(node); }

    const OwningList<EffectExportProperty>& GetExportProperties() const { return m_exportProperties; }
    int GetExportPropertyCount() const { return m_exportProperties.GetCount(); }
    EffectExportProperty* GetExportProperty(int index) const { return m_exportProperties.GetAt(index); }
    bool ContainsExportProperty(EffectExportProperty::ID id) const;
    /// Does nothing without an effect, or for an id that is unknown or already exported.
    void AddExportProperty(EffectExportProperty::ID id);
    void ClearExportProperties() { m_exportProperties.Clear(); }

    /// The total duration of the node's effect or, without one, the longest among the effects of its direct children.
    int GetMaxEffectDuration() const;

    /// Whether the two subtrees agree in all that a document keeps of them.
    bool HasSameStoredTree(const EffectNode& other) const;

    /// Calls `visit(const EffectNode&)` for this node and then for each subtree in order.
    template <class Visitor>
    void Walk(const Visitor& visit) const
    {
        visit(*this);
        for (const EffectNode* child : m_children)
            child->Walk(visit);
    }

private:
    void AdoptChildren();

    EffectNode* m_parent = nullptr;
    std::unique_ptr<Effect> m_effect;
    std::string m_name;
    OwningList<EffectNode> m_children;
    OwningList<EffectExportProperty> m_exportProperties;
};

} // namespace ztc
