/*
 * Keeps a list of shared page handles in step with the page references of the story model, so that
 * an index means the same page in both. Insertions go through link(), which changes the two lists
 * and connects the page; removals undo this page by page. When a page's duration changes, the
 * pages are laid end to end again and the new duration is announced. Saving brings the times up to
 * date first, because the controller nodes, which tell when primary video shows, are computed from
 * them.
 */
#include "editor/document/courseware/story.h"

#include "base/primary_media_sign.h"
#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/pages/timer_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/selection/story_selection_model.h"
#include "model/courseware.h"
#include "model/resource_manager.h"

#include <QDebug>

namespace {

constexpr char kSummaryControlType[] = "summaryControl";
constexpr char kWidgetType[] = "widget";

bool isVideo(const ztc::MediaResource& slice)
{
    return slice.type == ztc::MediaType::Video;
}

} // namespace

Story::Story(Courseware* courseware, PageManager* pageManager, ztc::Story* model, QObject* parent)
    : QObject(parent)
    , m_courseware(courseware)
    , m_pageManager(pageManager)
    , m_model(model)
{
    if (m_model->GetTitle().empty())
        setTitle(tr("Story"));
    for (const ztc::PageRef& reference : m_model->GetPages()) {
        if (!reference.page)
            continue;
        // A page that the manager already knows is reused, so that the story shares its handle.
        SharedPage page = m_pageManager->pageById(reference.page->GetId());
        if (!page)
            page = m_pageManager->addPage(reference.page, true);
        m_pages.append(page);
        connectPageSignals(page.Get());
    }
    // The page signals are connected by now, but `m_retiming` keeps the moves made here from being
    // announced.
    retimePages();
    m_selectionModel = new StorySelectionModel(this, this);
}

Story::~Story()
{
    // Pages are shared and can outlive the story. They are cut off while its members still exist,
    // so no page signal reaches a half-destroyed object.
    disconnectPages();
}

int Story::index() const
{
    return m_courseware->storyIndexOf(this);
}

void Story::setTitle(const QString& title)
{
    m_model->SetTitle(title.toStdString());
    emit titleChanged(title, QPrivateSignal());
}

const Page* Story::findPageAt(int index) const
{
    // value() gives an empty handle for an index out of range, so the result is null there.
    // removePageAt() relies on this when it removes the only page.
    return m_pages.value(index).Get();
}

int Story::pageIndexById(Id id) const
{
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i]->id() == id)
            return i;
    }
    return -1;
}

int Story::pageIndexAt(qint64 time) const
{
    const std::vector<ztc::PageRef>& references = m_model->GetPages();
    if (references.empty())
        return -1;
    // With pages at 0 to 3000 and 3000 to 5000, 2999 gives 0 and 3000 gives 1, as the end is
    // exclusive. 5000 and later stay on the last page, and a negative time gives -1.
    if (time >= references.back().endTime)
        return static_cast<int>(references.size()) - 1;
    for (std::size_t i = 0; i < references.size(); ++i) {
        if (references[i].startTime <= time && time < references[i].endTime)
            return static_cast<int>(i);
    }
    return -1;
}

// The page list

SharedPage Story::newPage(Id id)
{
    SharedPage page = m_pageManager->newPage(id, true);
    if (!page || !link(pageCount(), {ztc::PageRef{page->sharedModel()}, page}))
        return {};
    page->setTitle(QObject::tr("Page"));
    emit pageInserted(page.Get(), pageCount() - 1, QPrivateSignal());
    return page;
}

SharedPage Story::insertPage(int index, const QString& xml, Id id, bool reset)
{
    if (id != 0 && m_model->Contains(id))
        return {};
    SharedPage page = m_pageManager->newPage(id, true, xml);
    // The manager may hand back a page that is already in the story, and it must not be listed
    // twice.
    if (!page || contains(page.Get()))
        return {};
    if (xml.isEmpty())
        page->setTitle(QObject::tr("Page"));
    if (reset) {
        page->primaryMedia()->clear();
        page->timerManager()->clear();
        page->effectManager()->clear();
        page->model()->SetTimeCursor(0);
    }
    // Comes after the title and the reset, so that these steps do not leave a new page marked as
    // modified.
    page->setModified(false);
    // -1 asks for the place after the current page. With four pages and the current one at index 1
    // it gives 2; without a current page it falls through to the end, as 9 or -5 do.
    if (index == -1 && m_selectionModel && m_selectionModel->currentPage()) {
        const int current = pageIndexById(m_selectionModel->currentPageId());
        index = current < 0 ? 0 : current + 1;
    }
    if (index < 0 || index > pageCount())
        index = pageCount();
    link(index, {ztc::PageRef{page->sharedModel()}, page});
    emit pageInserted(page.Get(), index, QPrivateSignal());
    emit durationChanged(QPrivateSignal());
    return page;
}

SharedPage Story::insertPage(int index, const PageRef& reference)
{
    if (!reference.page)
        return {};
    // Here -1 means the end, regardless of the current page.
    if (index < 0 || index > pageCount())
        index = pageCount();
    if (!link(index, reference))
        return {};
    emit pageInserted(reference.page.Get(), index, QPrivateSignal());
    return reference.page;
}

// The model goes first because it can refuse, and then the handles and connections are untouched.
// No signal is sent; that is up to the callers, once both lists agree.
bool Story::link(int index, const PageRef& reference)
{
    ztc::PageRef model = reference.model;
    // The model page is taken from the handle, so both lists refer to the same page whatever
    // `reference.model` held. Its other fields are kept.
    model.page = reference.page->sharedModel();
    if (!m_model->Insert(index, model))
        return false;
    m_pages.insert(index, reference.page);
    connectPageSignals(reference.page.Get());
    return true;
}

// Only cuts the signals. The caller takes the page out of both lists.
void Story::unlink(Page* page)
{
    disconnect(page, nullptr, this, nullptr);
}

void Story::removePageAt(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    // Held until the signals are out, so that listeners can still read the page.
    const SharedPage page = m_pages[index];
    // The selection moves while the page is still listed: to the next page, or to the previous one
    // if this is the last. With a single page the index is -1 and the selection becomes null.
    if (m_selectionModel && m_selectionModel->currentPage() == page.Get())
        m_selectionModel->setCurrentPage(findPageAt(index + 1 < pageCount() ? index + 1 : index - 1), true);
    emit pageAboutToBeRemoved(page.Get(), QPrivateSignal());
    unlink(page.Get());
    m_pages.removeAt(index);
    m_model->RemoveAt(index);
    const Id id = page->id();
    emit pageRemoved(id, QPrivateSignal());
    emit durationChanged(QPrivateSignal());
}

void Story::clear()
{
    if (m_model->GetPageCount() == 0)
        return;
    if (m_selectionModel)
        m_selectionModel->setCurrentPage(nullptr, true);
    // Runs from the back, so the remaining indexes stay valid. Each page gets its own pair of
    // signals, but the duration is announced once, after the loop.
    for (int i = pageCount() - 1; i >= 0; --i) {
        const SharedPage page = m_pages[i];
        emit pageAboutToBeRemoved(page.Get(), QPrivateSignal());
        unlink(page.Get());
        m_model->RemoveAt(i);
        m_pages.removeAt(i);
        emit pageRemoved(page->id(), QPrivateSignal());
    }
    m_model->Clear();
    emit durationChanged(QPrivateSignal());
}

void Story::sortPagesByNumber()
{
    if (m_pages.isEmpty())
        return;
    m_model->SortPagesByNumber();
    // The model's order is the one that counts; the handles follow it.
    QList<SharedPage> sorted;
    sorted.reserve(m_pages.size());
    for (const ztc::PageRef& reference : m_model->GetPages()) {
        for (const SharedPage& page : qAsConst(m_pages)) {
            if (page->model() == reference.page.Get()) {
                sorted.append(page);
                break;
            }
        }
    }
    m_pages = sorted;
    emit pagesSorted(QPrivateSignal());
    retimePages();
}

// Timing

void Story::updatePagesTimes()
{
    if (retimePages())
        emit durationChanged(QPrivateSignal());
}

// Lays the pages end to end: durations of 3000 and 2000 give starts of 0 and 3000. The result
// tells whether a start moved, not whether the total changed, so it is false when only the last
// page grows.
bool Story::retimePages()
{
    bool moved = false;
    m_retiming = true;
    qint64 start = 0;
    for (int i = 0; i < m_pages.size(); ++i) {
        Page* page = m_pages[i].Get();
        const qint64 duration = page->duration();
        // Compared before moveStartTime() overwrites the old start.
        moved = moved || page->startTime() != start;
        page->moveStartTime(start);
        m_model->SetPageTime(i, start, start + duration);
        start += duration;
    }
    m_retiming = false;
    return moved;
}

void Story::connectPageSignals(const Page* page)
{
    connect(page, &Page::startTimeChanged, this, &Story::onPageStartTimeChanged);
    connect(page, &Page::durationChanged, this, &Story::onPageDurationChanged);
}

void Story::disconnectPages()
{
    for (const SharedPage& page : qAsConst(m_pages))
        unlink(page.Get());
}

void Story::onPageStartTimeChanged()
{
    // While retimePages() runs, each moved page would otherwise announce a duration from a
    // half-updated story.
    if (!m_retiming)
        emit durationChanged(QPrivateSignal());
}

void Story::onPageDurationChanged()
{
    // The result is ignored because a longer last page moves no start, yet changes the duration.
    retimePages();
    emit durationChanged(QPrivateSignal());
}

qint64 Story::duration() const
{
    // Without primary media the duration is a number of pages, not milliseconds: four pages give
    // 4.
    if (!hasPrimaryMedia())
        return pageCount();
    qint64 total = 0;
    for (const SharedPage& page : m_pages)
        total += page->duration();
    return total;
}

bool Story::hasPrimaryMedia() const
{
    for (const SharedPage& page : m_pages) {
        if (!page->primaryMedia()->empty())
            return true;
    }
    return false;
}

bool Story::hasPrimaryVideo() const
{
    for (const SharedPage& page : m_pages) {
        if (page->primaryMedia()->containsVideo())
            return true;
    }
    return false;
}

const ztc::Resource* Story::primaryMediaResource(int index) const
{
    const ztc::MediaResource* slice = m_model->GetPrimaryMedias().GetAt(index);
    if (!slice)
        return nullptr;
    // `genRes` names an entry among the primary resources, not among the courseware's ordinary
    // ones.
    return m_courseware->model()->GetPrimaryResources().GetById(slice->genRes);
}

QString Story::primaryMediaSign(bool compute) const
{
    return compute ? ztcb::primaryMediaSign(*m_model) : fromLatin1(m_model->GetSign());
}

void Story::setPrimaryMediaSign(const QString& sign)
{
    m_model->SetSign(toLatin1(sign));
}

// Saving

Page* Story::findModifiedPage() const
{
    for (const SharedPage& page : m_pages) {
        if (page->isModified())
            return page.Get();
    }
    return nullptr;
}

bool Story::isTextModified() const
{
    for (const SharedPage& page : m_pages) {
        if (page->isTextModified())
            return true;
    }
    return false;
}

// The two directions differ. True is passed up to the courseware and leaves the pages alone; false
// is passed down to the pages and leaves the courseware alone.
void Story::setModified(bool modified)
{
    m_modified = modified;
    if (modified) {
        m_courseware->setModified(true);
        return;
    }
    for (int i = m_pages.size() - 1; i >= 0; --i)
        m_pages[i]->setModified(false);
}

bool Story::isPrimaryMediaModified() const
{
    if (m_primaryMediaModified)
        return true;
    for (const SharedPage& page : m_pages) {
        if (page->primaryMedia()->isModified())
            return true;
    }
    return false;
}

void Story::setPrimaryMediaModified(bool modified)
{
    m_primaryMediaModified = modified;
    if (modified)
        return;
    for (const SharedPage& page : qAsConst(m_pages))
        page->primaryMedia()->setModified(false);
}

void Story::beginToSave()
{
    for (const SharedPage& page : qAsConst(m_pages))
        page->beginToSave();
    // Has to come after the pages have prepared themselves and before the controller nodes, which
    // read the start times.
    updatePagesTimes();
    if (!hasPrimaryMedia())
        m_model->GetPrimaryMedias().Clear();
    updateControllerNodes();
}

// Cuts the story into nodes from `runStart` to `pos`. Neighbouring video slices with the same
// visibility and fullscreen state share a node, also across pages. Audio from 0 to 2000 and then
// video to 5000, on a page with neither a summary control nor a widget and not fullscreen, gives a
// hidden node 0 to 2000 and a visible one 2000 to 5000.
void Story::updateControllerNodes()
{
    m_model->ClearControllerNodes();
    if (m_pages.isEmpty())
        return;

    qint64 pos = 0;
    qint64 runStart = 0;
    bool inRun = false;
    bool runVisible = false;
    bool runFull = false;
    bool anyNode = false;
    // Does not move `runStart`; the caller does so if more can follow.
    const auto addNode = [&](bool visible, bool fullScreen) {
        qDebug().noquote() << "Story: controller node" << ztcb::util::millisecondsToString(runStart) << "to"
                           << ztcb::util::millisecondsToString(pos) << visible << fullScreen;
        m_model->AddControllerNode(runStart, pos, visible, fullScreen);
        anyNode = true;
    };

    for (const SharedPage& page : qAsConst(m_pages)) {
        pos = page->startTime();
        const bool full = page->model()->IsPrimaryFullscreen();
        const bool pip = page->model()->IsPipEnabled();
        // Either of these elements makes the video of the page count as not visible.
        const bool plain = !page->containsElement(kSummaryControlType) && !page->containsElement(kWidgetType);
        const MediaResourceManager* slices = page->primaryMedia();
        for (int k = 0; k < slices->count(); ++k) {
            const ztc::MediaResource& slice = *slices->at(k).model();
            if (isVideo(slice)) {
                if (inRun) {
                    const bool visible = (full || pip) && plain;
                    // A changed state closes the node and opens the next at the same time, so no
                    // gap arises.
                    if (runFull != full || runVisible != visible) {
                        addNode(runVisible, runFull);
                        runVisible = visible;
                        runFull = full;
                        runStart = pos;
                    }
                } else {
                    // The stretch before a video becomes a hidden node, unless it is empty.
                    if (pos != runStart)
                        addNode(false, false);
                    runVisible = plain;
                    runFull = full;
                    runStart = pos;
                    inRun = true;
                }
            } else if (inRun) {
                // Another kind of slice ends the video run. The hidden stretch that begins here is
                // written when a video follows or the story ends.
                addNode(runVisible, runFull);
                inRun = false;
                runFull = false;
                runStart = pos;
            }
            pos += slice.GetDuration();
        }
    }
    // Writes what is still open. A hidden tail counts only after an earlier node, so a story with
    // audio alone gets no nodes.
    if (pos != runStart) {
        if (inRun)
            addNode(runVisible, runFull);
        else if (anyNode)
            addNode(false, false);
    }
}
