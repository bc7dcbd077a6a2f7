/*
 * Keeps one handle to each registered page, next to a list for the order and an index for lookup
 * by id. Register fills all three, and OnPageRefEqualOne takes a page out of all three when the
 * manager's handle is the last one left. Handles find their manager through m_self, so they can
 * outlive it or follow their pages through Swap.
 */
#include "model/page_manager.h"

#include "model/constants.h"
#include "model/elements/element_dynamic_panel.h"
#include "model/id_counter.h"
#include "model/panel_pages.h"
#include "model/sequence.h"

#include <algorithm>
#include <utility>

namespace ztc {

PageManager::PageManager(ElementFactoryManager* factories)
    : m_factories(factories)
    , m_self(std::make_shared<PageManager*>(this))
{}

PageManager& PageManager::operator=(const PageManager& other)
{
    if (this == &other)
        return *this;

    Clear();
    // All clones are registered before any panel is repointed, since a panel may show a page that
    // comes later in the list.
    for (const Page* page : other.m_pages)
        Register(page->Clone());
    for (const Page* page : m_pages)
        RepointPanels(*page);
    return *this;
}

PageManager::~PageManager()
{
    Clear();
}

PagePtr PageManager::NewPage(int id)
{
    if (id == Constants::kInvalidId)
        id = GenNewId();
    return Exist(id) ? GetById(id) : Register(std::make_unique<Page>(id));
}

PagePtr PageManager::NewPage(const Page* page)
{
    if (!page || Exist(page->GetId()))
        return {};
    return Register(page->Clone());
}

PagePtr PageManager::CopyPage(int sourceId, int newId)
{
    const Page* source = FindPage(sourceId);
    if (newId == Constants::kInvalidId)
        newId = GenNewId();
    if (!source || Exist(newId))
        return {};

    std::unique_ptr<Page> copy = source->Clone();
    // The new id must be set before Register, which indexes the page by it.
    copy->SetId(newId);
    return Register(std::move(copy));
}

int PageManager::GenNewId() const
{
    static IdCounter counter;
    int id = counter.Next();
    while (Exist(id))
        id = counter.Next();
    return id;
}

PagePtr PageManager::GetAt(int index) const
{
    return HandleOf(sequence::HasIndex(m_pages, index) ? m_pages[index] : nullptr);
}

int PageManager::IndexOf(const Page* page) const
{
    return sequence::FindIndex(m_pages, [page](const Page* candidate) { return candidate == page; });
}

void PageManager::MoveToBack(const Page& page)
{
    const int index = IndexOf(&page);
    // Moves one page and keeps the order of the rest: B in A, B, C, D gives A, C, D, B.
    if (index >= 0)
        std::rotate(m_pages.begin() + index, m_pages.begin() + index + 1, m_pages.end());
}

void PageManager::Clear()
{
    const std::vector<Page*> pages = std::exchange(m_pages, {});
    m_ids.Clear();
    // Released only once the manager is empty, because dying pages report the pages of their panels. A panel state
    // that leads back to its own page would keep that page, and all that it shows, alive past every handle.
    const auto handles = std::exchange(m_handles, {});
    // Runs while `handles` still keeps the pages alive. Callbacks during their later release find
    // nothing in m_handles and return.
    BreakPanelCycles(pages);
}

void PageManager::Swap(PageManager& other)
{
    std::swap(m_factories, other.m_factories);
    m_pages.swap(other.m_pages);
    m_handles.swap(other.m_handles);
    m_ids.Swap(other.m_ids);
    // Handles refer to the shared pointer cell, so the cell travels with its pages and is then set
    // to their new manager. m_suspensions stays, as each DropSuspension refers to a manager and
    // not to its pages.
    m_self.swap(other.m_self);
    *m_self = this;
    *other.m_self = &other;
}

// The id must be free. The result is a reference because a temporary handle, once released, would
// leave only the manager's and drop the page at once.
const PagePtr& PageManager::Register(std::unique_ptr<Page> page)
{
    const auto onRefEqualOne = [self = std::weak_ptr(m_self)](Page* released) {
        if (const auto manager = self.lock())
            (*manager)->OnPageRefEqualOne(released);
    };
    Page* const key = page.get();
    const PagePtr& handle = m_handles[key] = PagePtr(page.release(), onRefEqualOne, &PageManager::DeletePage);
    m_pages.push_back(key);
    m_ids.Add(*key);
    return handle;
}

PagePtr PageManager::HandleOf(const Page* page) const
{
    return page ? m_handles.at(page) : PagePtr();
}

void PageManager::RepointPanels(const Page& page) const
{
    ForEachPanel(page, [this](ElementDynamicPanel& element) {
        element.GetPanels().RemoveIf([this](ElementDynamicPanel::Panel& panel) {
            if (panel.page)
                panel.page = GetById(panel.page->GetId());
            return !panel.page;
        });
    });
}

void PageManager::OnPageRefEqualOne(Page* page)
{
    if (m_suspensions > 0)
        return;

    // The page dies with this node, after the lists are whole again: its panels' pages come back here then.
    const auto node = m_handles.extract(page);
    if (!node)
        return;
    // A page with a node is also in m_pages, so IndexOf finds it. The node keeps the page alive
    // for the id lookup below.
    m_pages.erase(m_pages.begin() + IndexOf(page));
    m_ids.Remove(*page);
}

void PageManager::DeletePage(Page* page)
{
    delete page;
}

} // namespace ztc
