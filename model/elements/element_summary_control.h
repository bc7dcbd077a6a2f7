#pragma once

#include "model/elements/element_group.h"
#include "model/elements/element_kind.h"
#include "model/owning_list.h"
#include "model/properties/property_summary_control.h"

#include <string>

namespace ztc {

/// The summary of a courseware's exercises. It shows one of two groups, which it owns but which are not its children.
class ElementSummaryControl final : public ElementKind<ElementSummaryControl>
{
public:
    static constexpr char kTypeName[] = "summaryControl";
    static constexpr int kLearnedGroupId = 1;
    static constexpr int kUnlearnedGroupId = 2;

    explicit ElementSummaryControl(int id = 0);

    bool IsAccuracyVisible() const { return GetProperty<PropertySummaryControl>()->accuracyVisible; }
    void SetAccuracyVisible(bool visible) { GetProperty<PropertySummaryControl>()->accuracyVisible = visible; }

    /// Shown when the courseware counts as learned.
    ElementGroup* GetLearnedGroup() const { return static_cast<ElementGroup*>(m_groups.GetAt(1)); }
    ElementGroup* GetUnlearnedGroup() const { return static_cast<ElementGroup*>(m_groups.GetAt(0)); }

    /// Also visits the two groups.
    void ForEachInner(const ElementVisitor& visit) const override;
    void MapNewResource(const std::string& oldId, const std::string& newId) override;

private:
    OwningList<Element> m_groups;
};

} // namespace ztc
