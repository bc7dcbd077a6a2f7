#include "model/panel_pages.h"

#include "model/elements/element_dynamic_panel.h"
#include "model/page_manager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace ztc {

namespace {

// Walks and destructors recurse through panel pages, and visit a page once for every path that leads to it.
constexpr int kMaxPanelDepth = 32;
constexpr int kMaxPanelPaths = 10'000;

class PanelStateChecker
{
public:
    void Check(const Page& page) { Measure(page, 0); }

private:
    struct Extent
    {
        bool complete = false; ///< False while the page is being measured, when meeting it again is a cycle.
        int depth = 0;
        int paths = 1;
    };

    Extent Measure(const Page& page, int level)
    {
        const auto known = m_extents.find(&page);
        if (known != m_extents.end())
            return known->second;
        if (level > kMaxPanelDepth)
            return {};

        Extent& extent = m_extents[&page];
        ForEachPanel(page, [&](ElementDynamicPanel& element) {
            element.GetPanels().RemoveIf([&](const ElementDynamicPanel::Panel& panel) {
                if (panel.page && Include(extent, Measure(*panel.page, level + 1)))
                    return false;
                m_dropped.push_back(panel.page);
                return true;
            });
        });
        extent.complete = true;
        return extent;
    }

    static bool Include(Extent& outer, const Extent& inner)
    {
        if (!inner.complete || inner.depth >= kMaxPanelDepth || outer.paths + inner.paths > kMaxPanelPaths)
            return false;
        outer.depth = std::max(outer.depth, inner.depth + 1);
        outer.paths += inner.paths;
        return true;
    }

    std::unordered_map<const Page*, Extent> m_extents;
    std::vector<PagePtr> m_dropped; // No page may die before all are measured.
};

} // namespace

void ForEachPanel(const Page& page, const std::function<void(ElementDynamicPanel&)>& visit)
{
    page.ForEachElement([&visit](Element& element) {
        if (element.GetTypeName() == ElementDynamicPanel::kTypeName)
            visit(static_cast<ElementDynamicPanel&>(element));
    });
}

std::vector<const Page*> WithPanelPages(const Page& page)
{
    std::vector<const Page*> pages{&page};
    std::unordered_set<const Page*> seen{&page};
    for (size_t next = 0; next < pages.size(); ++next) {
        ForEachPanel(*pages[next], [&](const ElementDynamicPanel& element) {
            for (const ElementDynamicPanel::Panel* panel : element.GetPanels()) {
                if (panel->page && seen.insert(panel->page.Get()).second)
                    pages.push_back(panel->page.Get());
            }
        });
    }
    return pages;
}

void DropUnsoundPanelStates(const PageManager& pages)
{
    PanelStateChecker checker;
    for (const Page* page : pages.GetPages())
        checker.Check(*page);
}

void DropUnsoundPanelStates(const Page& page)
{
    PanelStateChecker().Check(page);
}

} // namespace ztc
