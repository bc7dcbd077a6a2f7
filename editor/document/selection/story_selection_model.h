#pragma once

#include "editor/document/id.h"

#include <QList>
#include <QObject>

class Page;
class Story;

/// The current page of a story and the order in which its pages were selected; the selection itself is the pages'
/// own flags. The story is its parent.
class StorySelectionModel : public QObject
{
    Q_OBJECT

public:
    StorySelectionModel(Story* story, QObject* parent);

    Id currentPageId() const { return m_currentPageId; }
    const Page* currentPage() const;
    int currentIndex() const;
    /// With `exclusive`, only the new current page stays selected.
    void setCurrentPageId(Id pageId, bool exclusive);
    void setCurrentPage(Page* page, bool exclusive);
    void setCurrentIndex(int index, bool exclusive);

    /// In story order.
    QList<const Page*> selectedPages() const;
    /// The same, writable, for the command or the step that edits them; views read the const ones.
    Page* currentPageToEdit();
    QList<Page*> selectedPagesToEdit();
    void selectPage(Page* page, bool exclusive);
    void selectPages(const QList<Page*>& pages, bool exclusive);
    void selectAllPages();
    void unselectAllPages();
    void unselectPages(const QList<Page*>& pages);
    /// Selects the pages between the earliest selected page and `page`, and unselects the others.
    void shiftSelectPage(Page* page);
    /// Neighbours in the order of selection.
    const Page* previous(const Page* page) const;
    const Page* next(const Page* page) const;

signals:
    void currentPageChanged(Page* page);

private:
    void onPageSelectedStateChanged(Page* page);
    void onPageInserted(Page* page, int index);
    void onPageAboutToBeRemoved(Page* page);
    void follow(Page* page);
    QList<Page*> pages() const;
    QList<Page*> gatherSelectedPages() const;
    int selectionOrderIndexOf(const Page* page) const;

    Story* m_story;
    Id m_currentPageId = 0;
    QList<Page*> m_selectionOrder;
};
