/*
 * Wraps model pages as Page objects and keeps one counted handle for each, keyed by the model
 * page, beside a list that sets the order. newPage(), addPage(), copyPage() and initFromValue()
 * all go through wrap(), which registers the page, and then markAsNew(), which comes last because
 * it clears the modified flag. Once the manager's own handle is the last one, onPageRefEqualOne()
 * drops the page. m_ready turns that off while pages are wrapped or cleared in bulk.
 */
#include "editor/document/pages/page_manager.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page_background.h"
#include "model/courseware.h"
#include "model/elements/element_factory_manager.h"
#include "model/page_manager.h"
#include "parser/fragments.h"

#include <QVariant>

namespace {

constexpr char kSummaryControlType[] = "summaryControl";

/// Gives a page that the manager has just made what every new page has.
void markAsNew(Page* page)
{
    page->setProperty(PageManager::kNewAddedProperty, true);
    if (page->layerCount() == 0)
        page->newLayer(0);
    page->setModified(false);
}

/// A story page made while a background is applied to all pages takes that background, inside the step that makes
/// the page.
void takeAppliedBackground(Page& page, const Courseware& courseware)
{
    const PageBackground& applied = courseware.appliedBackground();
    if (!page.isStoryPage() || !applied.applyToAll)
        return;
    if (applied.type == PageBackground::Picture && page.backgroundUrl() != applied.url)
        page.setBackgroundUrl(applied.url);
    else if (applied.type == PageBackground::Colour && page.backgroundColor() != applied.color)
        page.setBackgroundColor(applied.color);
}

} // namespace

PageManager::PageManager(Courseware* courseware)
    : m_courseware(courseware)
    , m_model(&courseware->model()->GetPageManager())
    , m_self(std::make_shared<PageManager*>(this))
{
    // wrap() gives each handle a weak pointer to m_self, so this has to run after the
    // initialisers.
    initFromValue();
}

PageManager::~PageManager()
{
    // Clears while m_self still points here; the null set afterwards keeps late releases from
    // calling into a manager that is gone.
    clear();
    *m_self = nullptr;
}

ztc::ElementFactoryManager* PageManager::elementFactoryManager()
{
    static ztc::ElementFactoryManager factories;
    return &factories;
}

void PageManager::initFromValue()
{
    if (!m_pages.isEmpty())
        return;

    // The handle that wrap() returns is dropped at once in the loop below, leaving only the
    // manager's. With m_ready set, that release would delete the page just made.
    m_ready = false;
    // The pages of panels come first, so that the elements of story pages find them when they are wrapped.
    for (const bool storyPages : {false, true}) {
        // A number below 0 puts a page in the first pass. Pages numbered 0, -1 and 1 are thus
        // wrapped as -1, 0, 1, which is why the list is rebuilt afterwards.
        for (ztc::Page* modelPage : m_model->GetPages()) {
            if ((modelPage->GetNumber() >= 0) == storyPages)
                wrap(m_model->GetById(modelPage->GetId()), storyPages);
        }
    }
    // Back to the model's order.
    QList<Page*> ordered;
    ordered.reserve(m_pages.size());
    for (ztc::Page* modelPage : m_model->GetPages()) {
        const auto handle = m_handles.find(modelPage);
        if (handle != m_handles.end())
            ordered.append(handle->second.Get());
    }
    m_pages = ordered;
    for (Page* page : qAsConst(m_pages))
        markAsNew(page);
    m_ready = true;
}

void PageManager::clear()
{
    m_ready = false;
    m_pages.clear();
    // Handles that are held elsewhere keep their pages, which are deleted when the last one goes.
    std::unordered_map<const ztc::Page*, SharedPage> handles;
    // Swapped out before any page is deleted, so that code run by a deletion finds an empty map
    // instead of one being emptied.
    handles.swap(m_handles);
    handles.clear();
    m_model->Clear();
    m_ready = true;
}

const Page* PageManager::findPage(Id id) const
{
    if (id == 0)
        return nullptr;
    const auto handle = m_handles.find(m_model->FindPage(id));
    return handle == m_handles.end() ? nullptr : handle->second.Get();
}

bool PageManager::containsSummaryControlElement() const
{
    for (const Page* page : m_pages) {
        if (page->containsElement(kSummaryControlType))
            return true;
    }
    return false;
}

// An id that is already wrapped gives that page untouched, and one known only to the model is
// wrapped and marked as new. In both cases `xml` is ignored and no applied background is taken.
SharedPage PageManager::newPage(Id id, bool isStoryPage, const QString& xml)
{
    if (id != 0) {
        if (SharedPage existing = pageById(id))
            return existing;
        if (ztc::PagePtr modelPage = m_model->GetById(id)) {
            SharedPage page = wrap(modelPage, isStoryPage);
            markAsNew(page.Get());
            return page;
        }
    }

    const ztc::PagePtr modelPage = m_model->NewPage(id);
    if (!modelPage)
        return {};
    if (!xml.isEmpty()) {
        const QSize size = m_courseware->size();
        ztcparser::util::InitPageFromXml(xml.toStdString(), *elementFactoryManager(), *m_model, *modelPage,
                                         size.width(), size.height());
        // Set again after the parse, so that the page ends with the requested id whatever the xml
        // carries.
        if (id != 0)
            modelPage->SetId(id);
    }
    SharedPage page = wrap(modelPage, isStoryPage);
    // Done before markAsNew(), so that the background does not leave the new page modified.
    takeAppliedBackground(*page, *m_courseware);
    markAsNew(page.Get());
    return page;
}

SharedPage PageManager::addPage(const ztc::PagePtr& modelPage, bool isStoryPage)
{
    if (!modelPage)
        return {};
    if (const auto existing = m_handles.find(modelPage.Get()); existing != m_handles.end())
        return existing->second;
    SharedPage page = wrap(modelPage, isStoryPage);
    markAsNew(page.Get());
    return page;
}

SharedPage PageManager::copyPage(Id sourceId, bool isStoryPage, Id newId)
{
    if ((newId != 0 && existPage(newId)) || !existPage(sourceId))
        return {};
    const ztc::PagePtr modelPage = m_model->CopyPage(sourceId, newId);
    if (!modelPage)
        return {};
    SharedPage page = wrap(modelPage, isStoryPage);
    takeAppliedBackground(*page, *m_courseware);
    markAsNew(page.Get());
    return page;
}

SharedPage PageManager::wrap(const ztc::PagePtr& modelPage, bool isStoryPage)
{
    auto* page = new Page(modelPage, m_courseware, *elementFactoryManager(), isStoryPage);
    // Weak, as a handle may outlive the manager: the callback then fails to lock it, or finds
    // null, and does nothing.
    const std::weak_ptr<PageManager*> self = m_self;
    SharedPage handle(
        page,
        [self](Page* released) {
            if (const auto manager = self.lock(); manager && *manager)
                (*manager)->onPageRefEqualOne(released);
        },
        &PageManager::deletePage);
    // The map keeps one handle and the caller gets another. If the caller lets go before anything
    // else holds the page, the page is deleted.
    m_handles.emplace(modelPage.Get(), handle);
    m_pages.append(page);
    return handle;
}

SharedPage PageManager::handleOf(const Page* page) const
{
    if (!page)
        return {};
    const auto handle = m_handles.find(page->model());
    return handle == m_handles.end() ? SharedPage() : handle->second;
}

void PageManager::onPageRefEqualOne(Page* page)
{
    if (!m_ready)
        return;
    const auto handle = m_handles.find(page->model());
    // Only the registered wrapper is dropped; a page that has already left the map is ignored.
    if (handle == m_handles.end() || handle->second.Get() != page)
        return;
    m_pages.removeOne(page);
    // Moved out first, for deleting the page may release handles of other pages, such as those of its panels.
    SharedPage last = std::move(handle->second);
    m_handles.erase(handle);
    last.Reset();
}

// Static, so that a page can still be deleted after the manager is gone.
void PageManager::deletePage(Page* page)
{
    delete page;
}
