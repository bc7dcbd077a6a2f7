#pragma once

#include <functional>
#include <vector>

namespace ztc {

class ElementDynamicPanel;
class Page;
class PageManager;

/// Visits the dynamic panels of one page, also those inside groups and states.
void ForEachPanel(const Page& page, const std::function<void(ElementDynamicPanel&)>& visit);

/// The page itself, then every page that its panels show, directly or through further panels; each once.
std::vector<const Page*> WithPanelPages(const Page& page);

/// Removes the panel states that a stored document may ask for but that no walk survives: those that lead back to
/// their own page, and those that nest pages absurdly deep or multiply them beyond any use.
void DropUnsoundPanelStates(const PageManager& pages);
/// The same for one page and the pages that it leads to.
void DropUnsoundPanelStates(const Page& page);

/// Removes the panel states that lead back to a page on their own way, so that no page holds a handle to itself
/// through its panels, which would keep it alive once every other handle is gone. The walk holds no stack, so a chain
/// of any length is safe; the pages reached must stay alive while it runs.
void BreakPanelCycles(const std::vector<Page*>& pages);

} // namespace ztc
