/*
 * Stores the current page as an id and leaves the selection to the pages' own flags. It listens to
 * every page of the story, and the slot for a changed flag maintains m_selectionOrder, so the
 * selecting methods here only set flags and never touch that list themselves. The order therefore
 * also follows flags that are set from elsewhere. Pages that join or leave the story are followed
 * or dropped through the story's signals.
 */
#include "editor/document/selection/story_selection_model.h"

#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/read_only_list.h"

#include <algorithm>

StorySelectionModel::StorySelectionModel(Story* story, QObject* parent)
    : QObject(parent)
    , m_story(story)
{
    // Pages already in the story send no pageInserted(), so they are followed here; later ones
    // come in through the signal.
    for (Page* page : pages())
        follow(page);
    connect(story, &Story::pageInserted, this, &StorySelectionModel::onPageInserted);
    connect(story, &Story::pageAboutToBeRemoved, this, &StorySelectionModel::onPageAboutToBeRemoved);
}

QList<Page*> StorySelectionModel::pages() const
{
    QList<Page*> all;
    for (int k = 0; k < m_story->pageCount(); ++k) {
        // An entry of the story may have no page behind it; such entries are left out.
        if (Page* page = m_story->pageAt(k).page.Get())
            all.append(page);
    }
    return all;
}

void StorySelectionModel::follow(Page* page)
{
    // Naming `this` as the receiver is what lets onPageAboutToBeRemoved() cut the connection
    // again, which a lambda alone would not allow.
    connect(page, &Page::selectedStateChanged, this, [this, page] { onPageSelectedStateChanged(page); });
}

const Page* StorySelectionModel::currentPage() const
{
    return m_story->pageById(m_currentPageId).page.Get();
}

Page* StorySelectionModel::currentPageToEdit()
{
    return m_story->pageById(m_currentPageId).page.Get();
}

int StorySelectionModel::currentIndex() const
{
    return m_story->pageIndexById(m_currentPageId);
}

void StorySelectionModel::setCurrentPageId(Id pageId, bool exclusive)
{
    if (pageId == m_currentPageId)
        return;
    // A state is edited on the canvas of its page: leaving the page ends the edit, as leaving the story does.
    if (Page* left = currentPageToEdit(); left && left->isEditState())
        left->endEditState();
    // From here on currentPageToEdit() finds the new page, so the old page's edit had to end
    // above.
    m_currentPageId = pageId;
    // Noted before the signal goes out, so a page that a listener selects in answer to it is not
    // unselected below.
    const QList<Page*> noted = gatherSelectedPages();
    Page* page = currentPageToEdit();
    emit currentPageChanged(page);
    if (page)
        page->setSelected(true);
    if (!exclusive)
        return;
    // The new page was selected first, so the selection does not run empty in between. With no new
    // page, all the noted ones are unselected.
    for (Page* other : noted) {
        if (other != page)
            other->setSelected(false);
    }
}

void StorySelectionModel::setCurrentPage(Page* page, bool exclusive)
{
    // A null page becomes the id 0, the value m_currentPageId starts with, and so clears the
    // current page.
    setCurrentPageId(page ? page->id() : 0, exclusive);
}

void StorySelectionModel::setCurrentIndex(int index, bool exclusive)
{
    const Page* page = m_story->pageAt(index).page.Get();
    setCurrentPageId(page ? page->id() : 0, exclusive);
}

QList<const Page*> StorySelectionModel::selectedPages() const
{
    return constParts(gatherSelectedPages());
}

QList<Page*> StorySelectionModel::selectedPagesToEdit()
{
    return gatherSelectedPages();
}

QList<Page*> StorySelectionModel::gatherSelectedPages() const
{
    QList<Page*> selected = pages();
    selected.erase(std::remove_if(selected.begin(), selected.end(), [](const Page* p) { return !p->isSelected(); }),
                   selected.end());
    return selected;
}

void StorySelectionModel::selectPage(Page* page, bool exclusive)
{
    if (!page)
        return;
    if (!page->isSelected()) {
        // Clearing first makes the page the first in the selection order, and thus the start of a
        // later shiftSelectPage().
        if (exclusive)
            unselectAllPages();
        page->setSelected(true);
        return;
    }
    if (!exclusive)
        return;
    const QList<Page*> selected = gatherSelectedPages();
    if (selected.size() <= 1)
        return;
    for (Page* other : selected) {
        if (other != page)
            other->setSelected(false);
    }
}

void StorySelectionModel::selectPages(const QList<Page*>& pages, bool exclusive)
{
    // Pages that are also in the new list lose their flag and regain it, so the order starts
    // afresh: with C, A selected and A, B given, it becomes A, B. Without `exclusive` it becomes
    // C, A, B.
    if (exclusive)
        unselectPages(gatherSelectedPages());
    for (Page* page : pages) {
        if (page)
            page->setSelected(true);
    }
}

void StorySelectionModel::selectAllPages()
{
    for (Page* page : pages())
        page->setSelected(true);
}

void StorySelectionModel::unselectAllPages()
{
    unselectPages(pages());
}

void StorySelectionModel::unselectPages(const QList<Page*>& pages)
{
    for (Page* page : pages) {
        if (page)
            page->setSelected(false);
    }
}

void StorySelectionModel::shiftSelectPage(Page* page)
{
    if (m_selectionOrder.isEmpty() || !page)
        return;
    // The anchor is the page selected first, and it stays first, so repeated calls measure from
    // the same page. With pages 3, 5 and 8 selected in that order, index 6 as target selects 3 to
    // 6 and drops 8; index 1 then selects 1 to 3 and drops the rest.
    const int anchor = m_story->pageIndexOf(m_selectionOrder.first());
    const int target = m_story->pageIndexOf(page);
    const int from = std::min(anchor, target);
    const int to = std::max(anchor, target);
    // A copy is needed because each unselected page is taken out of m_selectionOrder by the slot
    // while the loop below runs.
    const QList<Page*> before = m_selectionOrder;
    const QList<Page*> all = pages();
    for (int k = std::max(0, from); k <= to && k < all.size(); ++k)
        all.at(k)->setSelected(true);
    for (Page* selected : before) {
        const int at = m_story->pageIndexOf(selected);
        if (at < from || at > to)
            selected->setSelected(false);
    }
}

int StorySelectionModel::selectionOrderIndexOf(const Page* page) const
{
    const auto found = std::find(m_selectionOrder.cbegin(), m_selectionOrder.cend(), page);
    return found == m_selectionOrder.cend() ? -1 : int(found - m_selectionOrder.cbegin());
}

const Page* StorySelectionModel::previous(const Page* page) const
{
    const int at = selectionOrderIndexOf(page);
    // Null both for the first page in the order and for a page that is not in it.
    return at > 0 ? m_selectionOrder.at(at - 1) : nullptr;
}

const Page* StorySelectionModel::next(const Page* page) const
{
    const int at = selectionOrderIndexOf(page);
    // A page that is not in the order has the index -1, so the answer is the first selected page;
    // after the last one it is null.
    return m_selectionOrder.value(at + 1, nullptr);
}

// The check for a page already listed keeps each page in the order once, at the place of its first
// selection, even if the signal repeats.
void StorySelectionModel::onPageSelectedStateChanged(Page* page)
{
    // A page taken out of this story may still be selected in another one that shares it, and freed with that.
    if (!page->isSelected())
        m_selectionOrder.removeOne(page);
    else if (!m_selectionOrder.contains(page) && m_story->contains(page))
        m_selectionOrder.append(page);
}

void StorySelectionModel::onPageInserted(Page* page, int /*index*/)
{
    if (page)
        follow(page);
}

// The page may live on in another story that shares it, so the connection is cut, or its later
// flag changes would still arrive here.
void StorySelectionModel::onPageAboutToBeRemoved(Page* page)
{
    m_selectionOrder.removeOne(page);
    // Putting the page back follows it again.
    if (page)
        disconnect(page, nullptr, this, nullptr);
}
