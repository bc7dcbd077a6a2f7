/*
 * Builds, copies and compares the nodes of an effect tree. A node owns its effect, children and
 * tunables, while each tunable borrows the effect and each child holds a plain pointer back to its
 * parent. Replacing the effect therefore clears the tunables first, and copying or moving children
 * is followed by setting their parent pointers again.
 */
#include "model/effects/effect_node.h"

#include <algorithm>
#include <utility>

namespace ztc {

EffectNode::EffectNode(std::unique_ptr<Effect> effect)
    : m_effect(std::move(effect))
{}

EffectNode::EffectNode(std::string name)
    : m_name(std::move(name))
{}

EffectNode::EffectNode(const EffectNode& other)
    : m_effect(other.m_effect ? other.m_effect->Clone() : nullptr)
    , m_name(other.m_name)
    , m_children(other.m_children)
{
    AdoptChildren();
    // Tunables are made anew from their ids, because those of `other` borrow its effect and not
    // the clone.
    for (const EffectExportProperty* tunable : other.m_exportProperties)
        AddExportProperty(tunable->GetId());
}

EffectNode& EffectNode::operator=(const EffectNode& other)
{
    if (this == &other)
        return *this;

    // Copied first, because `other` may lie in the subtree that is about to go.
    EffectNode copy(other);
    // Moving the unique_ptr keeps the effect's address, so the tunables moved below still point at
    // the right object.
    m_effect = std::move(copy.m_effect);
    m_name = std::move(copy.m_name);
    m_children = std::move(copy.m_children);
    m_exportProperties = std::move(copy.m_exportProperties);
    // Until this call the moved children name the local `copy` as their parent, which is gone on
    // return.
    AdoptChildren();
    return *this;
}

void EffectNode::Clear()
{
    SetEffect(nullptr);
    m_children.Clear();
}

void EffectNode::SetEffect(std::unique_ptr<Effect> effect)
{
    // The tunables must go while the effect that they borrow still exists.
    ClearExportProperties();
    m_effect = std::move(effect);
}

std::unique_ptr<Effect> EffectNode::TakeEffect()
{
    ClearExportProperties();
    return std::move(m_effect);
}

EffectNode* EffectNode::GetChildByName(std::string_view name) const
{
    return m_children.Find([name](const EffectNode& child) { return child.m_name == name; });
}

EffectNode* EffectNode::GetEffectByName(std::string_view name) const
{
    return m_children.Find([name](const EffectNode& child) { return child.m_effect && child.m_effect->name == name; });
}

EffectNode* EffectNode::AddChild(std::unique_ptr<EffectNode> node)
{
    // This has to precede the move into the list, which leaves `node` empty.
    if (node)
        node->m_parent = this;
    return m_children.Add(std::move(node));
}

bool EffectNode::ContainsExportProperty(EffectExportProperty::ID id) const
{
    return m_exportProperties.Find([id](const EffectExportProperty& tunable) { return tunable.GetId() == id; });
}

void EffectNode::AddExportProperty(EffectExportProperty::ID id)
{
    // The factory must not be given a null effect, hence the first test.
    if (m_effect && !ContainsExportProperty(id))
        m_exportProperties.Add(effect_export_property_factory::NewExportPropery(m_effect.get(), id));
}

int EffectNode::GetMaxEffectDuration() const
{
    if (m_effect)
        return m_effect->GetTotalDuration();

    // The result is 0 when neither the node nor a direct child has an effect. Children lasting 400
    // and 900 give 900; grandchildren do not count.
    int longest = 0;
    for (const EffectNode* child : m_children) {
        if (child->m_effect)
            longest = std::max(longest, child->m_effect->GetTotalDuration());
    }
    return longest;
}

bool EffectNode::HasSameStoredTree(const EffectNode& other) const
{
    // Two missing effects count as equal, a single missing one as a difference.
    const bool sameEffect =
        m_effect && other.m_effect ? m_effect->HasSameStoredFields(*other.m_effect) : !m_effect && !other.m_effect;
    // The ids are enough here, since a tunable's value is a field of the effect.
    const auto sameTunable = [](const auto* a, const auto* b) { return a->GetId() == b->GetId(); };
    const auto sameTree = [](const auto* a, const auto* b) { return a->HasSameStoredTree(*b); };

    // With both end iterators given, std::equal also compares the lengths, so an extra tunable or
    // child makes the trees differ, as does another order.
    return sameEffect && m_name == other.m_name
           && std::equal(m_exportProperties.begin(), m_exportProperties.end(), other.m_exportProperties.begin(),
                         other.m_exportProperties.end(), sameTunable)
           && std::equal(m_children.begin(), m_children.end(), other.m_children.begin(), other.m_children.end(),
                         sameTree);
}

void EffectNode::AdoptChildren()
{
    for (EffectNode* child : m_children)
        child->m_parent = this;
}

} // namespace ztc
