#pragma once

#include "model/effects/effect.h"
#include "model/effects/effect_node.h"

#include <memory>
#include <string>
#include <vector>

namespace ztc {

/// A ready-made effect of the effect library: several animations, in a tree, under one name.
class CompositeEffect final : public Effect
{
public:
    static constexpr const char* kClassId = "CompositeEffect";

    /// An id of 0 takes a fresh one.
    explicit CompositeEffect(int id = 0);

    std::string GetClassId() const override;
    std::unique_ptr<Effect> Clone() const override;

    // Both cover the effects of the tree as well.
    bool IsResourceUsed(const std::string& resourceId) const override;
    void GetResourceList(ResourceIdSet& ids) const override;

    EffectNode& GetRoot() { return m_root; }
    const EffectNode& GetRoot() const { return m_root; }

    /// Appends a node that plays `effect` to the root.
    EffectNode* NewNode(std::unique_ptr<Effect> effect);

    /// The tunables of the whole tree, each node's before those of its children.
    std::vector<EffectExportProperty*> GetAllExportProperties() const;

    /// Whether there is anything to play.
    bool IsValid() const { return ContainsEffect(m_root); }
    /// Whether `node` or a node below it holds an effect.
    static bool ContainsEffect(const EffectNode& node);

    /// Whether the two, trees included, agree in all that a document keeps of them.
    bool HasSameStoredForm(const CompositeEffect& other) const;

private:
    EffectNode m_root;
};

} // namespace ztc
