/*
 * Runs one download as a chain in which the end of each step starts the next: content request,
 * resource list, listed files, widget pages, store. The steps share the stage, the current task
 * and the content reply in the private struct. A progress listener may cancel or restart the
 * download, so the steps check the stage again after emitting. Success and failure both end in
 * notifyFinished, which resets the state before it emits finished; cancel resets it without that
 * signal.
 */
#include "sdk/offline/courseware_downloader.h"

#include "base/log_stream.h"
#include "base/util.h"
#include "player/core/loading/cache_file.h"
#include "player/core/loading/get_courseware_content_task.h"
#include "player/core/service_environments.h"
#include "player/view/records/courseware_storage.h"
#include "player/widgets/transport.h"
#include "sdk/offline/courseware_download_manager.h"
#include "sdk/offline/offline_folders.h"
#include "sdk/offline/offline_lists.h"
#include "sdk/offline/offline_record.h"
#include "webapi/download_resources_task.h"
#include "webapi/error_code.h"
#include "webapi/open_courseware_response_body.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cmath>

namespace ztcp {

namespace {

using Body = ztcb::OpenCoursewareResponseBody;
using ztcb::LogLevel;
using ztcb::logStream;

// Besides marking the step, this decides what a change of the service line does: only Content and
// ResourceList are started again.
enum class Stage { Content = 0, ResourceList = 1, Resources = 2, Widgets = 3, Storing = 4 };

/// The finish codes of this class; the others are the tasks'.
constexpr int kUndecryptable = 2;
constexpr int kNoWidgetPage = 96;
constexpr int kNotStored = 97;
constexpr int kNoResourceList = 98;

constexpr int kListBucket = 0;
constexpr int kFileBucket = 1;
constexpr int kRetries = 1;

// The bar stands at 5 once the content is there, moves from 5 to 10 with the list and from 10 to
// 95 with the files, and shows 95 before storing and 100 on success.
constexpr int kContentPercent = 5;
constexpr int kListPercent = 5;
constexpr int kFilesPercent = 10;
constexpr int kFilesShare = 85;
constexpr int kStoringPercent = 95;
constexpr int kDonePercent = 100;

// `whole` must not be 0, which the callers check. The offset is added before the cut: 50 of 200
// bytes with share 85 and offset 10 give 0.25 * 85 + 10 = 31.25, so 31.
int percentOf(double part, double whole, int share, int offset)
{
    return static_cast<int>(std::trunc(part / whole * share + offset));
}

} // namespace

struct CoursewareDownloaderPrivate
{
    CoursewareDownloadManager* manager = nullptr;
    QPointer<GetCoursewareContentTask> contentTask;
    // A QPointer turns null when its task is deleted, so stopCurrentTask never reaches a dead one.
    QPointer<ztcb::Task> currentTask;
    QString coursewareId;
    QString tenantId;
    QString userSign;
    QString userId;
    Stage stage = Stage::Content;
    bool busy = false;
    // The content reply, kept because the later steps read it and a change of line runs the list
    // step on it again.
    Body body;
    qint64 totalBytes = 0;
    QStringList resourceUrls{QString(), QString(), QString()};
    /// The widgets whose pages are still to come, and the request for the first one's address.
    QStringList widgetKeys;
    int widgetRequest = 0;

    QString cachePath(const QString& folder) const { return QDir(manager->cacheDir()).absoluteFilePath(folder); }
    /// After a signal, whose listener may have cancelled the download or started it again.
    bool isStill(Stage step) const { return busy && stage == step; }
};

CoursewareDownloader::CoursewareDownloader(CoursewareDownloadManager* manager, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<CoursewareDownloaderPrivate>())
{
    d->manager = manager;
    setResourceUrls(manager->serviceEnvironments()->resourceServiceUrls());
    connect(manager, &CoursewareDownloadManager::serviceChanged, this, &CoursewareDownloader::onServiceChanged);
}

CoursewareDownloader::~CoursewareDownloader() = default;

bool CoursewareDownloader::download(const QString& tenantId, const QString& userSign, const QString& userId,
                                    const QString& coursewareId)
{
    // These checks come before any change to the state, so a refused call leaves a running
    // download as it was.
    if (d->busy || tenantId.isEmpty() || userSign.isEmpty() || !offline_folders::isCoursewareFolderName(coursewareId))
        return false;
    QDir cache(d->manager->cacheDir());
    if (!cache.mkpath(coursewareId) || !cache.mkpath(offline_folders::kShared))
        return false;

    d->tenantId = tenantId;
    d->userSign = userSign;
    d->userId = userId;
    d->coursewareId = coursewareId;
    d->stage = Stage::Content;

    auto* task = new GetCoursewareContentTask(coursewareId, d->manager->transport(), this);
    task->setTenantId(tenantId);
    task->setUserSign(userSign);
    d->contentTask = task;
    d->currentTask = task;
    // Set before start(), because notifyFinished drops a failure that arrives while the download
    // is not busy.
    d->busy = true;
    connect(task, &ztcb::Task::failed, this, &CoursewareDownloader::notifyFinished);
    connect(task, &GetCoursewareContentTask::received, this,
            [this](const Body& body) { onGetCoursewareContent(body, true); });
    task->start();
    return true;
}

void CoursewareDownloader::cancel()
{
    stopCurrentTask();
    reset();
}

bool CoursewareDownloader::isBusy() const
{
    return d->busy;
}

void CoursewareDownloader::onServiceChanged()
{
    // Done when idle too, so the next download has the new addresses. A download past the list is
    // not restarted, but tasks it makes later, such as for the next widget page, take the new
    // address from baseUrl().
    setResourceUrls(d->manager->serviceEnvironments()->resourceServiceUrls());
    if (!d->busy)
        return;
    if (d->stage == Stage::ResourceList) {
        stopCurrentTask();
        // The copy keeps the argument apart from d->body, which the step assigns and a listener's
        // cancel would empty. With `false` the reply's hosts do not replace the addresses set
        // above.
        onGetCoursewareContent(Body(d->body), false);
    } else if (d->stage == Stage::Content) {
        const QString tenantId = d->tenantId;
        const QString userSign = d->userSign;
        const QString userId = d->userId;
        const QString coursewareId = d->coursewareId;
        // The content has not arrived yet, so everything starts over on the new line with the same
        // ids. Without cancel(), download() would refuse because the downloader is busy.
        cancel();
        download(tenantId, userSign, userId, coursewareId);
    }
}

void CoursewareDownloader::notifyFinished(int code, const QString& message)
{
    // A cancelled task is no result to report, and a failure that comes after reset() belongs to
    // no running download.
    if (code == ztcb::error_code::kCancelled || !d->busy)
        return;
    QString text = message;
    if (code != 0) {
        logStream(LogLevel::Error).debug() << "dozerovez: error: " << code << ", msg:" << message;
        if (code == ztcb::error_code::kTimeout)
            text = tr("Timeout to get courseware content.");
    } else {
        emit progress(kDonePercent, d->totalBytes, d->totalBytes);
    }
    // Read before reset() empties the body. The reset in turn comes before the signal, so that a
    // listener can start the next download from inside it.
    const QDateTime lastModified = d->body.lastModified;
    reset();
    emit finished(code, text, lastModified);
}

void CoursewareDownloader::onGetCoursewareContent(const Body& body, bool fromServer)
{
    d->stage = Stage::ResourceList;
    // The content task ends by itself.
    d->contentTask = nullptr;
    // Must be null before the signal: a task found there afterwards is the sign that a nested run
    // of this step has taken over.
    d->currentTask = nullptr;
    d->body = body;
    if (fromServer)
        setResourceUrls(body.cdnHosts);
    emit progress(kContentPercent, 0, 0);
    // A listener may have cancelled, or changed the line, which has run this step again.
    if (!d->isStill(Stage::ResourceList) || d->currentTask)
        return;

    const QString listUrl = body.resourceUri.resourceUri;
    // Without a list address there is nothing to look up, so the reply goes straight to the
    // storing step.
    if (listUrl.isEmpty()) {
        onResponse(d->body);
        return;
    }
    // `shared` is passed for both folders, so the list lands there whatever its ending.
    // onDownloadCwrFinished builds the path in the same way and must stay in step with this.
    const QString shared = d->cachePath(offline_folders::kShared);
    const QString listPath = offline_lists::landingPath(listUrl, shared, shared);
    if (listPath.isNull()) {
        logStream(LogLevel::Error).debug() << "dozerovez: refused the resource list" << listUrl;
        notifyFinished(kNoResourceList, {});
        return;
    }
    auto* task =
        new ztcb::DownloadResourcesTask(this, d->manager->transport(), baseUrl(), {{listUrl, listPath, kListBucket, 0}},
                                        shared, true, 0, true, 0, kRetries);
    d->currentTask = task;
    connect(task, &ztcb::DownloadResourcesTask::progress, this, [this](qint64 received, qint64 total) {
        // Without a known total there is no share to work out, and the division would fail. With
        // 30 of 100 bytes the bar shows 0.3 * 5 + 5 = 6.5, cut to 6.
        if (total > 0)
            emit progress(percentOf(received, total, kListPercent, kContentPercent), 0, 0);
    });
    connect(task, &ztcb::Task::finished, this, &CoursewareDownloader::onDownloadCwrFinished);
    connect(task, &ztcb::Task::failed, this, &CoursewareDownloader::notifyFinished);
    task->start();
}

void CoursewareDownloader::onDownloadCwrFinished()
{
    d->stage = Stage::Resources;
    d->totalBytes = 0;
    emit progress(kFilesPercent, 0, 0);
    if (!d->isStill(Stage::Resources))
        return;

    const QString shared = d->cachePath(offline_folders::kShared);
    const QString own = d->cachePath(d->coursewareId);
    QFile list(offline_lists::landingPath(d->body.resourceUri.resourceUri, shared, shared));
    if (!list.open(QIODevice::ReadOnly)) {
        logStream(LogLevel::Warning).debug() << "dozerovez: failed to open" << list.fileName();
        notifyFinished(kNoResourceList, {});
        return;
    }

    QList<ztcb::DownloadResource> fetches;
    qint64 done = 0;
    for (const auto& [url, size] : offline_lists::resourceFiles(list.readAll())) {
        const QString path = offline_lists::landingPath(url, shared, own);
        // A refused address is skipped without ending the download, and its size stays out of the
        // total, which it could never fill.
        if (path.isNull()) {
            logStream(LogLevel::Warning).debug() << "dozerovez: refused to fetch" << url;
            continue;
        }
        // Only a file of exactly the listed size counts as present, so one that was cut off is
        // fetched again. A listed size of 0 matches only an empty file.
        if (const QFileInfo file(path); file.exists() && file.size() == size)
            done += size;
        else
            fetches.append({url, path, kFileBucket, size});
        d->totalBytes += size;
    }

    // No size is listed for the watermark, so any file that is not empty counts as present.
    if (const QString watermark = d->body.info.copyrightWatermark; !watermark.isEmpty()) {
        const QString path = offline_lists::landingPath(watermark, shared, shared);
        if (path.isNull())
            logStream(LogLevel::Warning).debug() << "dozerovez: refused to fetch" << watermark;
        else if (const QFileInfo file(path); file.exists() && file.size() > 0)
            done += file.size();
        else
            fetches.append({watermark, path, kListBucket, 0});
    }

    if (fetches.isEmpty()) {
        fetchWidgetPages();
        return;
    }
    auto* task = new ztcb::DownloadResourcesTask(this, d->manager->transport(), baseUrl(), fetches, shared, false, 0,
                                                 true, 0, kRetries);
    d->currentTask = task;
    connect(task, &ztcb::DownloadResourcesTask::progress, this, [this, done](qint64 received, qint64) {
        // The total is 0 when the watermark is all there is to fetch, and dividing by it must be
        // avoided.
        if (d->totalBytes <= 0)
            return;
        // Files found on disk count as progress already made. With 500 of 1000 bytes present and
        // 250 received, the bar shows 0.75 * 85 + 10 = 73.75, cut to 73.
        const qint64 bytes = done + received;
        emit progress(percentOf(bytes, d->totalBytes, kFilesShare, kFilesPercent), bytes, d->totalBytes);
    });
    connect(task, &ztcb::Task::finished, this, &CoursewareDownloader::fetchWidgetPages);
    connect(task, &ztcb::Task::failed, this, &CoursewareDownloader::notifyFinished);
    task->start();
}

/// A web widget is a page of the widget store, which offline play takes from the courseware's own folder.
void CoursewareDownloader::fetchWidgetPages()
{
    d->stage = Stage::Widgets;
    // The request for a page's address is not a task, so stopCurrentTask has nothing to end while
    // it runs; onWidgetEntryPage drops a late reply instead.
    d->currentTask = nullptr;
    d->widgetKeys = offline_lists::widgetKeys(d->body.plainText(d->body.content));
    fetchNextWidgetPage();
}

void CoursewareDownloader::fetchNextWidgetPage()
{
    if (!d->isStill(Stage::Widgets))
        return;
    // Pages already on disk are passed over. A key that gives no path has size 0, so it is kept
    // and then fails in onWidgetEntryPage instead of being lost silently.
    while (!d->widgetKeys.isEmpty() && QFileInfo(widgetPagePath()).size() > 0)
        d->widgetKeys.removeFirst();
    if (d->widgetKeys.isEmpty()) {
        onResponse(d->body);
        return;
    }
    d->widgetRequest = d->manager->transport()->widgetEntryPage(d->widgetKeys.first(),
                                                                {this, &CoursewareDownloader::onWidgetEntryPage});
}

QString CoursewareDownloader::widgetPagePath() const
{
    // Speaks of the first key still waiting, so widgetKeys must not be empty here.
    return cacheFilePath(d->cachePath(d->coursewareId), widgetPageFileName(d->widgetKeys.first()));
}

void CoursewareDownloader::onWidgetEntryPage(const ztcb::Request& request, const ztcb::Response& response)
{
    // A reply may come after a cancel or a restart. The number tells it from the current request,
    // and the stage check covers a download that has ended.
    if (request.seq != d->widgetRequest || !d->isStill(Stage::Widgets))
        return;
    // An error status and a reply without an address both give an empty string, so one branch
    // below handles them.
    const QString url = response.status == 0 ? response.data.toObject().value("entry_page").toString() : QString();
    const QString path = widgetPagePath();
    if (url.isEmpty() || path.isNull()) {
        logStream(LogLevel::Error).debug()
            << "dozerovez: no page for the widget" << d->widgetKeys.first() << response.status << response.message;
        notifyFinished(kNoWidgetPage, tr("A web exercise of this courseware could not be downloaded."));
        return;
    }
    auto* task =
        new ztcb::DownloadResourcesTask(this, d->manager->transport(), baseUrl(), {{url, path, kListBucket, 0}},
                                        QFileInfo(path).path(), false, 0, true, 0, kRetries);
    d->currentTask = task;
    // The key leaves the queue only once its page has arrived, since widgetPagePath() relies on it
    // until then. Pages are therefore fetched one after another.
    connect(task, &ztcb::Task::finished, this, [this] {
        d->currentTask = nullptr;
        d->widgetKeys.removeFirst();
        fetchNextWidgetPage();
    });
    connect(task, &ztcb::Task::failed, this, &CoursewareDownloader::notifyFinished);
    task->start();
}

void CoursewareDownloader::onResponse(const Body& body)
{
    d->stage = Stage::Storing;
    emit progress(kStoringPercent, d->totalBytes, d->totalBytes);
    // `body` is d->body itself in both calls, so a listener's cancel empties it. It must not be
    // read before this check.
    if (!d->isStill(Stage::Storing))
        return;

    const std::optional<QString> record = offline_record::make(body);
    if (!record) {
        logStream(LogLevel::Error).debug() << "dozerovez: failed to decrypt content.";
        notifyFinished(kUndecryptable, tr("Failed to decrypt content"));
        return;
    }
    const bool stored = d->manager->storage()->insertContent(d->coursewareId, *record, d->userId);
    notifyFinished(stored ? 0 : kNotStored, {});
}

void CoursewareDownloader::setResourceUrls(const QStringList& urls)
{
    // Entry 0 is settled first, because later lines without an address of their own copy it. One
    // address "a" fills all three entries; an empty list keeps the old first address and copies it
    // to the others.
    for (int line = 0; line < d->resourceUrls.size(); ++line)
        d->resourceUrls[line] = line < urls.size() ? urls[line] : d->resourceUrls[0];
}

QString CoursewareDownloader::baseUrl() const
{
    // value() gives an empty address for an index outside the list, where operator[] would be an
    // error.
    return d->resourceUrls.value(d->manager->serviceEnvironments()->currentLineIndex());
}

void CoursewareDownloader::stopCurrentTask()
{
    if (ztcb::Task* task = d->currentTask) {
        // Disconnected first, so that ending the task cannot call back into notifyFinished.
        // deleteLater is used because this may run inside one of the task's own signals.
        task->disconnect(this);
        task->terminate();
        task->deleteLater();
    }
    d->currentTask = nullptr;
}

// The ids may stay, since download() overwrites them. Clearing `busy` is what makes isStill()
// false for every step still on the call stack.
void CoursewareDownloader::reset()
{
    d->busy = false;
    d->totalBytes = 0;
    d->contentTask = nullptr;
    d->stage = Stage::Content;
    d->body = Body();
    d->widgetKeys.clear();
}

} // namespace ztcp
