/*
 * Keeps, for each page, the set of resource ids it still waits for, and lets ResourceLoader do the
 * downloads. load() fills the set, onResourceLoaded() strikes out one id after another, and the
 * page is announced when its set is empty. Requests for single elements have a table of their own,
 * fed by the same signal.
 */
#include "player/core/loading/page_loader.h"

#include "base/log_stream.h"
#include "base/util.h"
#include "player/core/loading/cache_file.h"
#include "player/core/loading/resource_loader.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/resource.h"

#include <QPointer>

namespace ztcp {

namespace {

bool isStreamed(const Resource& resource)
{
    return ztcb::util::isAudioSuffix(resource.extension()) || ztcb::util::isVideoSuffix(resource.extension());
}

} // namespace

PageLoader::PageLoader(ResourceLoader* loader, QObject* parent)
    : QObject(parent)
    , m_loader(loader)
{
    connect(loader, &ResourceLoader::loaded, this, &PageLoader::onResourceLoaded);
}

bool PageLoader::load(Page* page, bool urgent)
{
    // A page that is already pending keeps its first set, so its resources are not requested twice
    // and `loaded` comes once.
    if (!page || m_pendingPages.contains(page))
        return false;

    QSet<QString> awaited;
    const QSet<QString> used = page->usedResourceList();
    // If a page uses a picture on disk, a missing picture and a video, only the missing picture is
    // awaited. The page enters the table after the requests are made, which is in time because
    // ResourceLoader announces results from the event loop.
    for (const QString& id : used) {
        const Resource resource(page->courseware()->resource(id));
        if (!isStreamed(resource) && fetchIfMissing(resource, urgent))
            awaited.insert(resource.id());
    }

    page->setLoadStatus(awaited.isEmpty() ? Page::LoadStatus::Loaded : Page::LoadStatus::Pending);
    if (!awaited.isEmpty())
        m_pendingPages.insert(page, awaited);
    return awaited.isEmpty();
}

void PageLoader::cancel(Page* page)
{
    // Gives back one request per awaited id, so another page that waits for the same file still
    // gets it. A page that is not pending yields an empty set.
    m_loader->cancel(m_pendingPages.take(page));
}

void PageLoader::cancelAll()
{
    m_loader->cancel({m_elementRequests.keyBegin(), m_elementRequests.keyEnd()});
    m_elementRequests.clear();
    for (const QSet<QString>& awaited : qAsConst(m_pendingPages))
        m_loader->cancel(awaited);
    m_pendingPages.clear();
}

void PageLoader::loadElementResource(Page* page, int elementId, const QString& resourceId)
{
    const Resource resource(page ? page->courseware()->resource(resourceId) : nullptr);
    // A null page gives an invalid resource and ends here, so page->id() below is not reached with
    // null.
    if (!fetchIfMissing(resource, true))
        return;

    QVector<QPair<int, int>>& elements = m_elementRequests[resource.id()];
    if (const QPair<int, int> element(page->id(), elementId); !elements.contains(element))
        elements.append(element);
}

bool PageLoader::fetchIfMissing(const Resource& resource, bool urgent)
{
    return resource.isValid()
           && m_loader->download(resource.id(), resource.url(), resource.size(), resource.tag(),
                                 cacheFileName(resource), false, urgent);
}

void PageLoader::onResourceLoaded(const QString& id, int code, const QString& message)
{
    if (code != 0)
        ztcb::logStream(ztcb::LogLevel::Error).debug() << "dozerovez: download error: " << code << message;

    // The tables are settled first: a page that resumes may load further pages, or close the courseware.
    QVector<QPointer<Page>> completed;
    // A failed download is struck out like a good one. With pages waiting for {a} and {a, b}, the
    // end of a completes the first and leaves {b} to the second.
    for (auto pending = m_pendingPages.begin(); pending != m_pendingPages.end();) {
        if (pending->remove(id) && pending->isEmpty()) {
            pending.key()->setLoadStatus(Page::LoadStatus::Loaded);
            completed.append(pending.key());
            pending = m_pendingPages.erase(pending);
        } else {
            ++pending;
        }
    }

    // Guarded pointers, since a receiver may delete a page that is still to be announced.
    for (Page* page : qAsConst(completed)) {
        if (page)
            emit loaded(page);
    }
    // A copy, as receivers may change the table during the loop.
    const QVector<QPair<int, int>> elements = m_elementRequests.value(id);
    for (const auto& [pageId, elementId] : elements)
        emit elementResourceDownloaded(pageId, elementId);
}

} // namespace ztcp
