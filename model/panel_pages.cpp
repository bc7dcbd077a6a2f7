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

void BreakPanelCycles(const std::vector<Page*>& pages)
{
    // A depth-first walk: a state whose page is still on the way to the state's own page closes a cycle. Each page's
    // states are judged as it is entered, when every page on the way to it is already marked.
    enum class Mark { OnTheWay, Done };
    struct Visit
    {
        const Page* page;
        std::vector<const Page*> shown;
        size_t next = 0;
    };
    std::unordered_map<const Page*, Mark> marks;
    std::vector<PagePtr> cut; // A cut state may hold the last handle of a page that the walk still visits.
    std::vector<Visit> way;
    const auto enter = [&](const Page& page) {
        marks[&page] = Mark::OnTheWay;
        Visit visit{&page, {}};
        ForEachPanel(page, [&](ElementDynamicPanel& element) {
            element.GetPanels().RemoveIf([&](ElementDynamicPanel::Panel& panel) {
                if (!panel.page)
                    return false;
                const auto mark = marks.find(panel.page.Get());
                if (mark != marks.end() && mark->second == Mark::OnTheWay) {
                    cut.push_back(panel.page);
                    return true;
                }
                visit.shown.push_back(panel.page.Get());
                return false;
            });
        });
        way.push_back(std::move(visit));
    };

    for (const Page* start : pages) {
        if (marks.count(start) != 0)
            continue;
        enter(*start);
        while (!way.empty()) {
            Visit& visit = way.back();
            if (visit.next == visit.shown.size()) {
                marks[visit.page] = Mark::Done;
                way.pop_back();
            } else if (const Page* next = visit.shown[visit.next++]; marks.count(next) == 0) {
                enter(*next);
            }
        }
    }
}

} // namespace ztc
