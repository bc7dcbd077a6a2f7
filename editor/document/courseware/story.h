#pragma once

#include "editor/document/id.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource.h"
#include "model/story.h"

#include <QList>
#include <QObject>
#include <utility>

class Courseware;
class PageManager;
class StorySelectionModel;

namespace ztc {
struct Resource;
}

/// A page with its place on a story's timeline. It keeps the page alive; both pages are null in an empty one.
struct PageRef
{
    ztc::PageRef model;
    SharedPage page;
};

/// Pages that play one after the other, optionally over primary media. Times are milliseconds.
///
/// Inserting and removing pages does not time the others anew; callers finish with updatePagesTimes().
class Story : public QObject
{
    Q_OBJECT

public:
    Story(Courseware* courseware, PageManager* pageManager, ztc::Story* model, QObject* parent);
    ~Story() override;

    ztc::Story* model() { return m_model; }
    const ztc::Story* model() const { return m_model; }
    Courseware* courseware() { return m_courseware; }
    const Courseware* courseware() const { return m_courseware; }
    PageManager* pageManager() { return m_pageManager; }
    const PageManager* pageManager() const { return m_pageManager; }
    StorySelectionModel* selectionModel() const { return m_selectionModel; }

    Id id() const { return m_model->GetId(); }
    /// The position in the courseware.
    int index() const;
    QString title() const { return QString::fromStdString(m_model->GetTitle()); }
    void setTitle(const QString& title);

    // Pages. Look-ups answer an empty reference, null or -1 when nothing matches.

    const QList<SharedPage>& pages() { return m_pages; }
    ReadOnlyList<Page, SharedPage> pages() const { return ReadOnlyList<Page, SharedPage>(m_pages); }
    int pageCount() const { return m_pages.size(); }
    /// A reference holds the page writable, so only a writable story hands one out.
    PageRef pageAt(int index) { return {m_model->GetPageAt(index), m_pages.value(index)}; }
    PageRef pageById(Id id) { return pageAt(pageIndexById(id)); }
    /// These two lend the page without a handle.
    const Page* findPageAt(int index) const;
    Page* findPageAt(int index) { return const_cast<Page*>(std::as_const(*this).findPageAt(index)); }
    Page* findPage(Id id) { return findPageAt(pageIndexById(id)); }
    const Page* findPage(Id id) const { return findPageAt(pageIndexById(id)); }
    bool contains(const Page* page) const { return page && m_model->Contains(page->model()); }
    int pageIndexOf(const Page* page) const { return page ? m_model->IndexOf(page->model()) : -1; }
    int pageIndexById(Id id) const;
    /// A time beyond the end belongs to the last page.
    int pageIndexAt(qint64 time) const;

    // An id of 0 draws a fresh one, and an index out of range appends. A page that is in the story already is
    // refused with an empty handle.
    SharedPage newPage(Id id);
    /// Inserts the page of that id, or a new one made from `xml`; -1 puts it after the current page. With `reset` it
    /// loses its primary media, timers and effects.
    SharedPage insertPage(int index, const QString& xml, Id id, bool reset);
    /// Puts back a page that was removed.
    SharedPage insertPage(int index, const PageRef& reference);
    /// The page is deleted unless something else holds it.
    void removePageAt(int index);
    void clear();
    /// Orders the pages by the numbers of their models.
    void sortPagesByNumber();

    // Timing and primary media

    /// Lays the pages end to end, with one durationChanged() if any has moved.
    void updatePagesTimes();
    /// Without primary media, the number of pages.
    qint64 duration() const;
    bool hasPrimaryMedia() const;
    bool hasPrimaryVideo() const;

    /// The story's own track, which packaging builds from the slices of the pages.
    int primaryMediaCount() const { return m_model->GetPrimaryMedias().GetCount(); }
    MediaResource primaryMediaAt(int index) const { return MediaResource(m_model->GetPrimaryMedias().GetAt(index)); }
    /// The generated file of a slice of that track, or null.
    const ztc::Resource* primaryMediaResource(int index) const;
    ztc::Resource* primaryMediaResource(int index)
    {
        return const_cast<ztc::Resource*>(std::as_const(*this).primaryMediaResource(index));
    }
    /// A digest of the pages' slices: as they are now with `compute`, otherwise as they were last packaged.
    QString primaryMediaSign(bool compute) const;
    void setPrimaryMediaSign(const QString& sign);

    // Saving

    /// Also true when a page is modified.
    bool isModified() const { return m_modified || findModifiedPage(); }
    bool isTextModified() const;
    /// Setting marks the courseware too; clearing reaches all pages.
    void setModified(bool modified);
    bool isPrimaryMediaModified() const;
    void setPrimaryMediaModified(bool modified);
    void beginToSave();
    /// Tells the player for each stretch of the timeline whether it shows a video, and whether that fills the screen.
    void updateControllerNodes();

signals:
    void titleChanged(const QString& title, QPrivateSignal);
    void pageInserted(Page* page, int index, QPrivateSignal);
    void pageAboutToBeRemoved(Page* page, QPrivateSignal);
    void pageRemoved(Id pageId, QPrivateSignal);
    void pagesSorted(QPrivateSignal);
    void durationChanged(QPrivateSignal);

private:
    friend class Courseware;

    Page* findModifiedPage() const;
    bool link(int index, const PageRef& reference);
    void unlink(Page* page);
    bool retimePages();
    void connectPageSignals(const Page* page);
    void disconnectPages();
    void onPageStartTimeChanged();
    void onPageDurationChanged();

    Courseware* m_courseware;
    PageManager* m_pageManager;
    ztc::Story* m_model;
    StorySelectionModel* m_selectionModel = nullptr;
    QList<SharedPage> m_pages; // One for each of the model's, in the same order.
    bool m_modified = false;
    bool m_primaryMediaModified = false;
    bool m_retiming = false;
};
