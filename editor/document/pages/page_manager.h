#pragma once

#include "editor/document/id.h"
#include "editor/document/pages/page.h"
#include "editor/document/read_only_list.h"

#include <QList>

#include <memory>
#include <unordered_map>
#include <utility>

namespace ztc {
class PageManager;
}

/// Makes and finds the pages of a courseware, those of stories and those of dynamic panels alike.
///
/// A page is deleted the moment its last handle outside the manager is released, so whoever creates one keeps the
/// handle until a story or a panel holds the page. Handles may outlive clear() and the manager itself.
class PageManager
{
public:
    /// The dynamic property that every page has until the editor first shows it.
    static constexpr char kNewAddedProperty[] = "NewAdded";

    explicit PageManager(Courseware* courseware);
    PageManager(const PageManager&) = delete;
    PageManager& operator=(const PageManager&) = delete;
    ~PageManager();

    /// The one registry of element kinds in the process.
    static ztc::ElementFactoryManager* elementFactoryManager();

    ztc::PageManager* model() { return m_model; }
    const ztc::PageManager* model() const { return m_model; }

    /// Wraps the pages of a model that was just read. Does nothing when the manager has pages.
    void initFromValue();
    /// Forgets all pages. Those that are still held elsewhere live on until they are released.
    void clear();

    int count() const { return m_pages.size(); }
    /// Empty when there is no such page.
    SharedPage pageAt(int index) const { return handleOf(m_pages.value(index)); }
    SharedPage pageById(Id id) const { return handleOf(findPage(id)); }
    /// These lend pages without a handle, and so never cause one to be deleted.
    const QList<Page*>& pages() { return m_pages; }
    ReadOnlyList<Page> pages() const { return ReadOnlyList<Page>(m_pages); }
    const Page* findPage(Id id) const;
    Page* findPage(Id id) { return const_cast<Page*>(std::as_const(*this).findPage(id)); }
    bool existPage(Id id) const { return findPage(id) != nullptr; }
    bool containsSummaryControlElement() const;

    /// The page of that id as it is, or else a new one, filled from `xml` unless that is empty. 0 draws a fresh id.
    SharedPage newPage(Id id, bool isStoryPage, const QString& xml = {});
    /// The page for one that the model's manager holds.
    SharedPage addPage(const ztc::PagePtr& modelPage, bool isStoryPage);
    /// Empty without a source, or when `newId` is taken. 0 draws a fresh id.
    SharedPage copyPage(Id sourceId, bool isStoryPage, Id newId);

private:
    SharedPage wrap(const ztc::PagePtr& modelPage, bool isStoryPage);
    SharedPage handleOf(const Page* page) const;
    void onPageRefEqualOne(Page* page);
    static void deletePage(Page* page);

    Courseware* m_courseware;
    ztc::PageManager* m_model;
    QList<Page*> m_pages;
    // By model page, which the model's manager finds by id, also after the id has changed.
    std::unordered_map<const ztc::Page*, SharedPage> m_handles;
    bool m_ready = true;
    // The handles reach the manager through this, which tells them when it is gone.
    std::shared_ptr<PageManager*> m_self;
};
