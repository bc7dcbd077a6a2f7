/*
 * Moves requests from a queue through a fixed pool of reusable download tasks. download() queues a
 * request or joins it to one with the same id, startNext() hands the first in the queue to an idle
 * task, and onDownloadEnded() removes its record and posts the announcement. A request is in
 * m_queue or in m_inFlight, not in both, and the id stored on the task leads back to its record.
 */
#include "player/core/loading/resource_loader.h"

#include "base/util.h"
#include "player/core/loading/cache_file.h"
#include "webapi/download_resource_task.h"

#include <QFileInfo>
#include <QVariant>

#include <algorithm>

namespace ztcp {

namespace {

using Download = ztcb::DownloadResourceTask;

/// Tells which request a task of the pool is working for.
constexpr char kIdProperty[] = "res_id";

QList<ResourceRequest>::iterator find(QList<ResourceRequest>& requests, const QString& id)
{
    return std::find_if(requests.begin(), requests.end(),
                        [&id](const ResourceRequest& request) { return request.id == id; });
}

bool join(QList<ResourceRequest>& requests, const QString& id)
{
    const auto request = find(requests, id);
    if (request == requests.end())
        return false;
    ++request->waiters;
    return true;
}

} // namespace

ResourceLoader::ResourceLoader(ztcb::Transport* transport, QObject* parent)
    : QObject(parent)
{
    for (Download*& task : m_pool) {
        task = new Download(this, transport, ztcb::Request::Method::Get, false, 0, false, 0, 1);
        connect(task, &Download::finished, this, [this, task] { onDownloadEnded(task, 0, {}); });
        // A cancelled task is not reported: whoever terminated it has dealt with its request.
        connect(task, &Download::failed, this, [this, task](int code, const QString& message) {
            if (code != ztcb::error_code::kCancelled)
                onDownloadEnded(task, code, message);
        });
    }
}

void ResourceLoader::setRootUrl(const QString& url)
{
    m_rootUrl = url.endsWith('/') ? url.chopped(1) : url;
    if (m_inFlight.isEmpty())
        return;

    // The records stay in m_inFlight while the tasks stop, so they can go back to the queue with
    // their waiters.
    terminateDownloads();
    while (!m_inFlight.isEmpty())
        m_queue.prepend(m_inFlight.takeFirst());
    startNext();
}

void ResourceLoader::setLocalDir(const QString& path)
{
    // The path is built when a download starts, so queued requests go to the new folder and
    // running ones stay with the old.
    m_localDir = path;
}

bool ResourceLoader::exists(const QString& localName, qint64 size, const QString& /*tag*/) const
{
    // A missing file has size 0 and so counts as absent. With 500 bytes expected, a file of 200 is
    // absent too; with the size unknown, it is accepted.
    const qint64 sizeOnDisk = localName.isEmpty() ? 0 : QFileInfo(cacheFilePath(m_localDir, localName)).size();
    return sizeOnDisk > 0 && (size <= 0 || size == sizeOnDisk);
}

bool ResourceLoader::download(const QString& id, const QString& address, qint64 size, const QString& tag,
                              const QString& localName, bool force, bool urgent)
{
    if (id.isEmpty() || address.isEmpty() || cacheFilePath(m_localDir, localName).isNull())
        return false;
    if (!force && exists(localName, size, tag))
        return false;

    if (!join(m_queue, id) && !join(m_inFlight, id))
        m_queue.insert(urgent ? 0 : m_queue.size(), {id, address, size, tag, localName});
    startNext();
    return true;
}

void ResourceLoader::cancel(const QSet<QString>& ids)
{
    for (auto request = m_queue.begin(); request != m_queue.end();) {
        // A request with two waiters survives the first cancel with one left, and is erased by the
        // second.
        const bool withdrawn = ids.contains(request->id) && --request->waiters <= 0;
        request = withdrawn ? m_queue.erase(request) : request + 1;
    }
}

void ResourceLoader::cancelAll()
{
    // Announcements already posted carry the old number and are dropped. The records are cleared
    // before the tasks stop, so a late end finds none.
    ++m_generation;
    m_inFlight.clear();
    m_queue.clear();
    terminateDownloads();
}

void ResourceLoader::startNext()
{
    // Requests may queue up before the address and the folder are known; they wait here.
    if (m_queue.isEmpty() || m_rootUrl.isEmpty() || m_localDir.isEmpty())
        return;
    const auto idle = std::find_if(m_pool.begin(), m_pool.end(), [](Download* task) { return !task->isRunning(); });
    if (idle == m_pool.end())
        return;

    const ResourceRequest request = m_queue.takeFirst();
    // The record and the id must be in place before start(), which may fail at once and call
    // onDownloadEnded().
    m_inFlight.append(request);
    Download* task = *idle;
    task->setProperty(kIdProperty, request.id);
    task->setUrl(ztcb::util::spliceFullUrl(m_rootUrl, request.address), 0, cacheFilePath(m_localDir, request.localName),
                 {});
    task->start();
}

// The request is settled at once, so that a change of line does not start it again. The rest waits for the event loop,
// because a task that cannot write its file fails within start(), before the caller of download() is waiting for it.
void ResourceLoader::onDownloadEnded(const Download* task, int code, const QString& message)
{
    const QString id = task->property(kIdProperty).toString();
    const auto request = find(m_inFlight, id);
    if (request == m_inFlight.end())
        return;
    m_inFlight.erase(request);

    const auto announce = [this, id, code, message, generation = m_generation] {
        if (generation != m_generation)
            return;
        // The free task gets new work before the signal, whose receivers may cancel everything;
        // nothing here is touched after it.
        startNext();
        emit loaded(id, code, message);
    };
    QMetaObject::invokeMethod(this, announce, Qt::QueuedConnection);
}

void ResourceLoader::terminateDownloads()
{
    for (Download* task : m_pool)
        task->terminate();
}

} // namespace ztcp
