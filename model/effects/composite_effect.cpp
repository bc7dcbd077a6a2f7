/*
 * Extends the resource queries, cloning and comparison of a plain effect to a tree of effects. The
 * inherited fields are handled by the base class and the tree by walking down from the root node.
 * A node may hold no effect, so the walks test for null before they use one.
 */
#include "model/effects/composite_effect.h"

#include <algorithm>
#include <utility>

namespace ztc {

CompositeEffect::CompositeEffect(int id)
    : Effect(id)
{}

std::string CompositeEffect::GetClassId() const
{
    return kClassId;
}

std::unique_ptr<Effect> CompositeEffect::Clone() const
{
    // Overridden so that a copy made through an Effect pointer keeps its type and its tree.
    return std::make_unique<CompositeEffect>(*this);
}

bool CompositeEffect::IsResourceUsed(const std::string& resourceId) const
{
    bool used = Effect::IsResourceUsed(resourceId);
    m_root.Walk([&](const EffectNode& node) {
        // The walk goes on after a match, but the short circuit then skips the remaining lookups.
        used = used || (node.GetEffect() && node.GetEffect()->IsResourceUsed(resourceId));
    });
    return used;
}

void CompositeEffect::GetResourceList(ResourceIdSet& ids) const
{
    Effect::GetResourceList(ids);
    m_root.Walk([&ids](const EffectNode& node) {
        if (const Effect* effect = node.GetEffect())
            effect->GetResourceList(ids);
    });
}

EffectNode* CompositeEffect::NewNode(std::unique_ptr<Effect> effect)
{
    return m_root.AddChild(std::make_unique<EffectNode>(std::move(effect)));
}

std::vector<EffectExportProperty*> CompositeEffect::GetAllExportProperties() const
{
    std::vector<EffectExportProperty*> tunables;
    m_root.Walk([&tunables](const EffectNode& node) {
        tunables.insert(tunables.end(), node.GetExportProperties().begin(), node.GetExportProperties().end());
    });
    return tunables;
}

bool CompositeEffect::ContainsEffect(const EffectNode& node)
{
    const auto& children = node.GetChildren();
    // A leaf without an effect gives false, as any_of() does for an empty range; that ends the
    // recursion.
    return node.GetEffect() || std::any_of(children.begin(), children.end(), [](const EffectNode* child) {
               return ContainsEffect(*child);
           });
}

bool CompositeEffect::HasSameStoredForm(const CompositeEffect& other) const
{
    // A root without children is not stored.
    const bool hasTree = m_root.GetChildCount() > 0 || other.m_root.GetChildCount() > 0;
    // With no children on either side the roots are not compared, even if they differ. Children on
    // one side are enough to compare the trees.
    return HasSameStoredFields(other) && (!hasTree || m_root.HasSameStoredTree(other.m_root));
}

} // namespace ztc
