#pragma once

#include "model/owning_list.h"
#include "model/page.h"
#include "player/core/runtime/widget_score.h"

#include <QHash>

namespace ztc {
class ElementFactoryManager;
class PageManager;
} // namespace ztc

namespace ztcp {

class Courseware;
class Page;

/// Owns one run-time page for each page of the model, in the same order.
class PageManager
{
public:
    explicit PageManager(Courseware* courseware);
    ~PageManager();

    /// The element kinds of every courseware that the process plays.
    static ztc::ElementFactoryManager* elementFactoryManager();

    ztc::OwningList<Page>::Iterator begin() const { return m_pages.begin(); }
    ztc::OwningList<Page>::Iterator end() const { return m_pages.end(); }
    int count() const { return m_pages.GetCount(); }
    Page* at(int index) const { return m_pages.GetAt(index); }
    Page* pageById(int id) const { return m_pageById.value(id); }

    /// Adds a page with an empty base layer, to the model too.
    Page* newPage();
    Page* appendFromPageValue(const ztc::PagePtr& value);
    /// Appends a page for each of the model's.
    void initFromValue();
    /// Clears the model's pages too.
    void clear();

    WidgetScore totalWidgetScore() const;

private:
    Courseware* m_courseware;
    ztc::PageManager* m_value;
    ztc::OwningList<Page> m_pages;
    QHash<int, Page*> m_pageById;
};

} // namespace ztcp
