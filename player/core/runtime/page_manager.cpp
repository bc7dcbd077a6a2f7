#include "player/core/runtime/page_manager.h"

#include "model/constants.h"
#include "model/elements/element_factory_manager.h"
#include "model/page_manager.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"

namespace ztcp {

PageManager::PageManager(Courseware* courseware)
    : m_courseware(courseware)
    , m_value(courseware->pageManager())
{
    initFromValue();
}

PageManager::~PageManager()
{
    clear();
}

ztc::ElementFactoryManager* PageManager::elementFactoryManager()
{
    static ztc::ElementFactoryManager factories;
    return &factories;
}

Page* PageManager::newPage()
{
    const ztc::PagePtr page = m_value->NewPage(ztc::Constants::kInvalidId);
    if (!page)
        return nullptr;
    page->NewLayer(-1, ztc::Constants::kInvalidId);
    return appendFromPageValue(page);
}

Page* PageManager::appendFromPageValue(const ztc::PagePtr& value)
{
    Page* page = m_pages.Add(std::make_unique<Page>(value, m_courseware));
    if (page->id() != ztc::Constants::kInvalidId && !m_pageById.contains(page->id()))
        m_pageById.insert(page->id(), page);
    return page;
}

void PageManager::initFromValue()
{
    for (int index = 0; index < m_value->GetCount(); ++index)
        appendFromPageValue(m_value->GetAt(index));
}

void PageManager::clear()
{
    // The model goes first, or it would search its list for every page that is released here.
    m_value->Clear();
    m_pageById.clear();
    m_pages.Clear();
}

WidgetScore PageManager::totalWidgetScore() const
{
    WidgetScore total;
    for (const Page* page : m_pages)
        total += page->widgetTotalScore();
    return total;
}

} // namespace ztcp
