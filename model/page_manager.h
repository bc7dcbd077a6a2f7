#pragma once

#include "model/id_index.h"
#include "model/page.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace ztc {

class ElementFactoryManager;

/// Registers every page of a courseware and hands out handles to them.
///
/// A page is dropped the moment its last handle outside the manager is released, so whoever creates one keeps the
/// handle until a story or a panel holds the page. Handles may outlive Clear() and the manager itself.
class PageManager
{
public:
    /// While one exists, releasing a handle drops no page. Pages that only the manager holds afterwards stay until a
    /// handle to them is next released.
    class DropSuspension
    {
    public:
        explicit DropSuspension(PageManager& manager)
            : m_manager(manager)
        {
            ++m_manager.m_suspensions;
        }
        DropSuspension(const DropSuspension&) = delete;
        DropSuspension& operator=(const DropSuspension&) = delete;
        ~DropSuspension() { --m_manager.m_suspensions; }

    private:
        PageManager& m_manager;
    };

    explicit PageManager(ElementFactoryManager* factories);
    PageManager(const PageManager&) = delete;
    /// Replaces the pages by clones of the other's, with their panels pointing at the clones.
    PageManager& operator=(const PageManager& other);
    ~PageManager();

    ElementFactoryManager* GetFactoryManager() const { return m_factories; }

    /// The page of that id, created when there is none; an id of 0 is replaced by GenNewId().
    PagePtr NewPage(int id);
    /// Registers a clone with the same id. Empty for null, or when the id is taken.
    PagePtr NewPage(const Page* page);
    /// Registers a clone under `newId`, or a fresh id for 0. Empty without a source, or when the id is taken.
    PagePtr CopyPage(int sourceId, int newId);
    int GenNewId() const;

    /// Empty when there is no such page.
    PagePtr GetById(int id) const { return HandleOf(FindPage(id)); }
    PagePtr GetAt(int index) const;

    /// These lend pages without a handle, and so never cause one to be dropped.
    Page* FindPage(int id) const { return static_cast<Page*>(m_ids.Find(id)); }
    const std::vector<Page*>& GetPages() const { return m_pages; }
    bool Exist(int id) const { return FindPage(id) != nullptr; }
    int GetCount() const { return static_cast<int>(m_pages.size()); }
    int IndexOf(const Page* page) const;
    /// Puts a registered page last in the order of registration.
    void MoveToBack(const Page& page);

    /// Forgets all pages. Those that are still held elsewhere live on until they are released.
    void Clear();
    /// Exchanges the pages of the two managers; their handles then reach the manager that has them.
    void Swap(PageManager& other);

private:
    const PagePtr& Register(std::unique_ptr<Page> page);
    PagePtr HandleOf(const Page* page) const;
    void RepointPanels(const Page& page) const;
    void OnPageRefEqualOne(Page* page);
    static void DeletePage(Page* page);

    ElementFactoryManager* m_factories;
    std::vector<Page*> m_pages; // In order of registration.
    std::unordered_map<const Page*, PagePtr> m_handles;
    IdIndex m_ids;
    int m_suspensions = 0;
    // The handles reach the manager through this, which tells them when it is gone.
    std::shared_ptr<PageManager*> m_self;
};

} // namespace ztc
