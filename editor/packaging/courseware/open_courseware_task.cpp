/*
 * Opens a courseware in stages, each started by the callback of the one before: the editor
 * content, if needed the newest manual version or the published content, the choice between that
 * reply and work saved locally, the downloads, and last the filling of the live document. The
 * reply travels as one body, held in m_pendingBody while a question is open and in m_response
 * while downloads run. m_platformLatest keeps the first answer for the latest version, against
 * which local work is judged. A lost primary file leads once through a restore request and a timer
 * back into the download stage.
 */
#include "editor/packaging/courseware/open_courseware_task.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/courseware/courseware_downloads.h"
#include "editor/packaging/courseware/unsent_save.h"
#include "editor/services/files/file_transport.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "media/media_player.h"
#include "model/util.h"
#include "webapi/download_resource_task.h"
#include "webapi/download_resources_task.h"
#include "webapi/editor/courseware_version_info.h"
#include "webapi/editor/task_group.h"
#include "webapi/failure_text.h"

#include <QDebug>
#include <QFileInfo>
#include <QMetaMethod>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace {

constexpr qint64 kFixedCostMSecs = 50;
/// The platform's published content with this status is still read.
constexpr int kAcceptedPlayerStatus = 400;
constexpr int kPublished = 2;
/// A courseware updated within this time after its publication needs no packaging.
constexpr qint64 kPublishSlackSecs = 10;
constexpr int kResourceAttempts = 3;
/// Pending-package flags: everything packaged, or content and texts both to be packaged again.
constexpr unsigned kNothingToPackage = 0;
constexpr unsigned kPackageEverything = 6;

const QString kSaveModeManual = QStringLiteral("manual");

// QUrl::path() leaves out the query, so "a/b/clip.mp3?x=1" gives "clip.mp3". An address that ends
// in a slash gives an empty name, which callers have to expect.
QString lastPathSegment(const QString& url)
{
    return QUrl(url).path().section('/', -1);
}

} // namespace

OpenCoursewareTask::OpenCoursewareTask(Courseware* templateCourseware, Courseware* courseware, int version,
                                       QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_templateCourseware(templateCourseware)
    , m_courseware(courseware)
    , m_version(version)
{}

OpenCoursewareTask::~OpenCoursewareTask() = default;

QString OpenCoursewareTask::statusMessage() const
{
    return m_restoring ? tr("Restore...") : tr("Open...");
}

// The estimate grows as the stages create their workers: only the fixed cost at first, then the
// downloads, and the hashing and copying of the primary file only when a transport does it in the
// background.
qint64 OpenCoursewareTask::evaluateTotalMSecs() const
{
    qint64 total = kFixedCostMSecs;
    if (m_downloads)
        total += m_downloads->evaluateTotalMSecs();
    if (m_fileTransport)
        total += FileTransportWorker::calcFileIDCost(m_primaryMediaSize)
                 + FileTransportWorker::copyFileCost(m_primaryMediaSize);
    return total;
}

QString OpenCoursewareTask::formatErrorMessage(int error, const QString& message)
{
    return ztcb::failureText(tr("Failed to open."), error, message);
}

void OpenCoursewareTask::startImpl()
{
    if (!m_courseware || !m_templateCourseware || m_courseware->id().isEmpty()) {
        fail(ztcb::error_code::kLocalError, tr("Invalid coursewre id."));
        return;
    }
    requestEditorContent(m_version);
}

void OpenCoursewareTask::terminateImpl()
{
    if (m_downloads)
        m_downloads->terminate();
    dropDownloads();
    delete m_fileTransport;
    m_fileTransport = nullptr;
    // A timer left alive would call downloadResources() after the task has ended.
    delete m_restoreTimer;
    m_restoreTimer = nullptr;
}

void OpenCoursewareTask::requestEditorContent(int version)
{
    Transport::singleton->getEditorCourseware(m_courseware->id(), version, {},
                                              {this, &OpenCoursewareTask::onOpenEditorCourseware});
}

void OpenCoursewareTask::requestPlayerContent()
{
    Transport::singleton->getPlayerCourseware(m_courseware->id(), {}, -1,
                                              {this, &OpenCoursewareTask::onOpenPlayerCourseware});
}

void OpenCoursewareTask::onOpenEditorCourseware(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        qWarning().noquote() << "Can't get editor content, error:" << response.status << response.message;
        // Only an open of the latest version falls back to the published content. A timeout, the
        // no-fallback status or a chosen version ends the task instead, as published content would
        // not be what was asked for.
        if (response.status == kNoFallbackStatus || response.status == ztcb::error_code::kTimeout
            || m_version != kLatestVersion) {
            fail(ztcb::error_code::kRequestFailed, formatErrorMessage(response.status, response.message));
        } else {
            requestPlayerContent();
        }
        return;
    }

    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    qDebug() << "save mode" << body.saveMode << "version" << body.coursewareInfo.version;
    // m_version stays at the latest even while an older manual version is being fetched, so
    // without the second test that later reply would replace the true latest.
    if (m_version == kLatestVersion && !m_platformLatest) {
        // The first answer is the platform's latest, before any fall back to an older manual version.
        m_platformLatest = body.content;
        m_platformVersion = body.coursewareInfo.version;
        m_platformChangedAt = body.coursewareInfo.updateAt;
    }
    // An empty save mode passes as if it were manual, and case does not matter: "Manual" is opened
    // directly, any other word leads to the version list.
    if (m_version == kLatestVersion && m_versionFallback && !body.saveMode.isEmpty()
        && body.saveMode.compare(kSaveModeManual, Qt::CaseInsensitive) != 0) {
        // The latest is an automatic save, which the user never chose to keep.
        Transport::singleton->getCoursewareVersions(m_courseware->id(), kSaveModeManual, 1,
                                                    {this, &OpenCoursewareTask::onGetVersionsCourseware});
        return;
    }
    // An empty content that was not published goes on as it is; acceptContent() then decides by
    // whether it can be read.
    if (body.content.isEmpty() && body.coursewareInfo.publishState == kPublished)
        requestPlayerContent();
    else
        onGetCoursewareContent(body, false);
}

void OpenCoursewareTask::onGetVersionsCourseware(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        qWarning().noquote() << "Can't get editor versions, error:" << response.status << response.message;
        fail(ztcb::error_code::kRequestFailed, formatErrorMessage(response.status, response.message));
        return;
    }
    const QList<CoursewareVersionInfo> versions = CoursewareVersionInfo::listFromJson(response.data);
    // No manual version was ever saved, so the published content is tried before giving up.
    if (versions.isEmpty()) {
        requestPlayerContent();
        return;
    }
    // Cleared before the request, so that its reply is taken whatever its save mode says;
    // otherwise the two requests could follow each other without end.
    m_versionFallback = false;
    requestEditorContent(versions.first().version);
}

void OpenCoursewareTask::onOpenPlayerCourseware(const ztcb::Request& request, const ztcb::Response& response)
{
    if (response.status != 0 && response.status != kAcceptedPlayerStatus) {
        qCritical().noquote() << "Failed to open." << response.message;
        fail(ztcb::error_code::kRequestFailed, formatErrorMessage(response.status, response.message));
        return;
    }
    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    // Only logged here, since unsent local work may still take the place of the empty content. If
    // none does, the reading check in acceptContent() settles it.
    if (body.content.isEmpty())
        qWarning().noquote() << "Player content is empty. url: " << request.url;
    onGetCoursewareContent(body, true);
}

void OpenCoursewareTask::onGetCoursewareContent(const OpenEditorResponseBody& body, bool fromPublishedContent)
{
    // A version that was chosen explicitly is opened as it is, without a look at unsent local
    // work.
    if (m_version != kLatestVersion) {
        acceptContent(body, fromPublishedContent, UnsentWork::NotTaken);
        return;
    }
    // The local save is judged against m_platformLatest and not against `body`, because `body` can
    // be an older manual version or the published content.
    const QString id = m_courseware->id();
    // Without the platform's latest editor content only its published content is known, which is older than any save.
    const unsent_save::Judgement judgement = m_platformLatest
                                                 ? unsent_save::judge(id, *m_platformLatest, m_platformVersion)
                                             : unsent_save::exists(id) ? unsent_save::Judgement::LocalIsNewer
                                                                       : unsent_save::Judgement::Nothing;
    switch (judgement) {
    case unsent_save::Judgement::Nothing:
    case unsent_save::Judgement::PlatformHasIt:
        if (m_platformLatest)
            unsent_save::acknowledged(id, *m_platformLatest);
        acceptContent(body, fromPublishedContent, UnsentWork::NotTaken);
        return;
    case unsent_save::Judgement::LocalIsNewer:
        qWarning() << "OpenCoursewareTask: the local save is newer than the platform's version"
                   << body.coursewareInfo.version;
        acceptContent(body, fromPublishedContent, UnsentWork::Taken);
        return;
    case unsent_save::Judgement::BothChanged:
        break;
    }
    qWarning() << "OpenCoursewareTask: the platform's version" << m_platformVersion
               << "is newer than the base of the local save";
    // The conflict, the body and the kind of question are all stored before the signal, because a
    // directly connected slot may read them and answer from inside the emit.
    m_conflict = {unsent_save::savedAt(id), m_platformVersion, m_platformChangedAt};
    m_pendingBody = body;
    m_pendingFromPublished = fromPublishedContent;
    m_question = Question::UnsentWork;
    // Nothing is thrown away without an answer: whoever does not ask keeps the work here, judged again next time.
    if (isSignalConnected(QMetaMethod::fromSignal(&OpenCoursewareTask::unsentWorkFound)))
        emit unsentWorkFound();
    else
        acceptContent(body, fromPublishedContent, UnsentWork::Taken);
}

// Counts only while this very question is open. A second answer, or one that comes after the task
// has ended, finds no pending body and does nothing.
void OpenCoursewareTask::keepUnsentWork(bool keep)
{
    if (!isRunning() || !m_pendingBody || m_question != Question::UnsentWork || !m_courseware || !m_platformLatest)
        return;
    const OpenEditorResponseBody body = *m_pendingBody;
    // Reset before acceptContent(), which may find the local file unreadable and park the body
    // again for the other question; a reset afterwards would wipe that out.
    m_pendingBody.reset();
    if (keep) {
        unsent_save::keepOnTop(m_courseware->id(), *m_platformLatest, m_platformVersion);
        acceptContent(body, m_pendingFromPublished, UnsentWork::Taken);
    } else {
        unsent_save::acknowledged(m_courseware->id(), *m_platformLatest);
        acceptContent(body, m_pendingFromPublished, UnsentWork::NotTaken);
    }
}

// The answer to the unreadable-work question, guarded like keepUnsentWork() so that it cannot
// answer the other one. A refusal ends the task as cancelled and leaves the local file untouched.
void OpenCoursewareTask::openPlatformVersion(bool open)
{
    if (!isRunning() || !m_pendingBody || m_question != Question::UnreadableWork || !m_courseware)
        return;
    const OpenEditorResponseBody body = *m_pendingBody;
    m_pendingBody.reset();
    if (!open) {
        fail(ztcb::error_code::kCancelled, tr("Not opened."));
        return;
    }
    const QString id = m_courseware->id();
    // acceptContent() will save the platform's text as "editor.xml", so when the unreadable file
    // cannot be set aside the open stops before that write.
    if (!unsent_save::setAside(id)) {
        failLocally(tr("Can't open courseware file."));
        return;
    }
    // With only published content known there is no editor text to acknowledge, so the record of
    // the unsent save is cleared instead.
    if (m_platformLatest)
        unsent_save::acknowledged(id, *m_platformLatest);
    else
        unsent_save::clear(id);
    acceptContent(body, m_pendingFromPublished, UnsentWork::NotTaken);
}

// Takes the reply as the platform sent it, not the body with the local text filled in, since that
// reply is what opens if the user agrees.
void OpenCoursewareTask::offerPlatformVersion(const OpenEditorResponseBody& body, bool fromPublishedContent)
{
    qWarning() << "OpenCoursewareTask: the unsent local save is empty or cannot be read";
    // Unasked, the file stays as it is, refused with its note for whoever can mend it.
    if (!isSignalConnected(QMetaMethod::fromSignal(&OpenCoursewareTask::unreadableWorkFound))) {
        failLocally(tr("Can't open courseware file."));
        return;
    }
    m_pendingBody = body;
    m_pendingFromPublished = fromPublishedContent;
    m_question = Question::UnreadableWork;
    emit unreadableWorkFound();
}

// Settles which text is opened, proves that it and the template can be read, and only then changes
// the two documents and starts the downloads. Local work replaces just the content; the info, the
// template and the user's sign data still come from the reply.
void OpenCoursewareTask::acceptContent(const OpenEditorResponseBody& reply, bool fromPublishedContent,
                                       UnsentWork unsent)
{
    OpenEditorResponseBody body = reply;
    const bool replyFromPublished = fromPublishedContent;
    if (unsent == UnsentWork::Taken) {
        // Three outcomes: no value means the file is gone and the platform's text is used, an
        // empty string means it is there but unusable and leads to the question, and any other
        // text replaces the reply's content.
        const std::optional<QString> local = unsent_save::localContent(m_courseware->id());
        if (local && local->isEmpty()) {
            offerPlatformVersion(reply, replyFromPublished);
            return;
        }
        if (local) {
            body.content = *local;
            // Local work is editor content, so the copying and cutting of the published primary
            // medium must not run on it.
            fromPublishedContent = false;
        } else {
            // The local file is gone: the platform's version is all there is.
            qWarning() << "OpenCoursewareTask: the unsent local save is gone";
            if (m_platformLatest)
                unsent_save::acknowledged(m_courseware->id(), *m_platformLatest);
            else
                unsent_save::clear(m_courseware->id());
            unsent = UnsentWork::NotTaken;
        }
    }
    // Nothing is changed before both texts are known to read.
    Courseware probe;
    if (!courseware_util::openFromXml(probe, body.content)) {
        if (unsent == UnsentWork::Taken)
            offerPlatformVersion(reply, replyFromPublished);
        else
            failLocally(tr("Can't open courseware file.", "the platform's"));
        return;
    }
    if (!courseware_util::openFromXml(probe, body.templateContent)) {
        failLocally(tr("Can't open courseware file.", "the template"));
        return;
    }

    const ztcb::CoursewareInfo& info = body.coursewareInfo;
    m_courseware->setInfo(info);
    // Work opened in place of the latest, an older manual version or unsent work kept here, is saved on top of it.
    if (m_version == kLatestVersion && m_platformLatest)
        m_courseware->setVersion(m_platformVersion);
    // Published at 12:00:00 and updated at 12:00:08 counts as packaged, as 12:00:10 is not before
    // the update; an update at 12:00:11 does not. A missing time on either side means that
    // everything is packaged again.
    const bool packaged = info.publishState == kPublished && info.publishAt.isValid() && info.updateAt.isValid()
                          && info.publishAt.addSecs(kPublishSlackSecs) >= info.updateAt;
    m_courseware->setPackageFlags(packaged ? kNothingToPackage : kPackageEverything);
    m_response = body;
    m_fromPublishedContent = fromPublishedContent;

    UserSettings& settings = *UserSettings::instance();
    settings.editorUser = body.userSignInfo.userID;
    settings.editorUserName = body.userSignInfo.userName;
    // Only text that came from the platform is written to the local copy; work taken from the
    // local save is left as it lies there.
    if (unsent == UnsentWork::NotTaken)
        courseware_util::saveContent(m_courseware->id(), body.content, "editor.xml", m_version);

    m_templateCourseware->setId(body.templateInfo.coursewareId);
    m_templateCourseware->setInfo(body.templateInfo);
    // The template is filled now because downloadResources() scans it for files and fonts. The
    // courseware itself waits until the downloads have ended.
    courseware_util::openFromXml(*m_templateCourseware, body.templateContent);
    downloadResources();
}

// Runs a second time after a restore. The scan starts afresh then, and files that the first run
// completed are skipped because their size matches.
void OpenCoursewareTask::downloadResources()
{
    // A temporary document serves the scan, so the live one is not filled with pages whose files
    // are still missing.
    Courseware content;
    content.setId(m_courseware->id());
    courseware_util::openFromXml(content, m_response.content);
    const QString folder = courseware_folders::coursewareResDir();
    const QString baseUrl = GlobalSettings::instance()->currentUrls().resourceUrl;

    m_downloads = new ztcb::TaskGroup(0, false, 0, this);
    connect(m_downloads, &ztcb::Task::finished, this, &OpenCoursewareTask::onTasksFinished);
    connect(m_downloads, &ztcb::Task::failed, this, &OpenCoursewareTask::onTaskFailed);
    m_downloads->setIgnoreFailure(false);

    if (m_fromPublishedContent && content.storyCount() > 0) {
        const ztc::Resource* primary = content.storyAt(0)->primaryMediaResource(0);
        if (primary && !primary->url.empty()) {
            const QString url = QString::fromStdString(primary->url);
            // This file is stored under the last segment of its address rather than under id and
            // extension, because copyPrimaryMedia() looks for it by that name.
            const QString name = lastPathSegment(url);
            if (!ztc::util::IsPlainFileName(name.toStdString())) {
                failLocally(tr("Can't open courseware file."));
                return;
            }
            // The plain joining relies on the resource folder's path ending in a separator.
            const QFileInfo local(folder + name);
            if (!local.exists() || local.size() != primary->size) {
                m_downloads->add(new ztcb::DownloadResourceTask(
                    m_downloads, Transport::singleton, ztcb::util::spliceFullUrl(baseUrl, url), 0,
                    local.absoluteFilePath(), ztcb::Request::Method::Get, true, {}, 0, true, 0, 1));
            }
        }
    }

    CoursewareDownloads needed;
    // One object gathers the needs of both documents. The group has not been started yet, so a
    // refused name fails the open before any transfer begins.
    if (!needed.scan(content, QDir(folder)) || !needed.scan(*m_templateCourseware, QDir(folder))) {
        failLocally(tr("Can't open courseware file.") + ' ' + needed.refusedName);
        return;
    }
    if (!needed.resources.isEmpty()) {
        auto* task = new ztcb::DownloadResourcesTask(m_downloads, Transport::singleton, baseUrl, needed.resources,
                                                     folder, true, 0, true, 0, kResourceAttempts);
        // Connected before the group hears of the failure, so that a lost primary file can be restored first.
        if (!m_primaryMediaRestored)
            connect(task, &ztcb::Task::failed, this, &OpenCoursewareTask::onDownloadResourcesFailed);
        m_downloads->add(task);
    }
    if (!needed.fonts.isEmpty()) {
        m_downloads->add(new ztcb::DownloadResourcesTask(
            m_downloads, Transport::singleton, FontSettings::instance()->url, needed.fonts,
            FontSettings::downloadDir().absolutePath(), false, 0, true, 0, 1));
    }
    m_restoring = false;
    // The group is started even when nothing was added; the way on to onTasksFinished() depends on
    // its `finished` in that case too.
    m_downloads->start();
}

// Must be called directly by the failing task's signal, as sender() tells which file was lost.
// Only a "not found" for an address with "/primary/" in it is handled here; other failures are
// left to the group, which reports them to onTaskFailed().
void OpenCoursewareTask::onDownloadResourcesFailed(int error, const QString& /*message*/)
{
    auto* task = qobject_cast<ztcb::DownloadResourcesTask*>(sender());
    if (error != QNetworkReply::ContentNotFoundError || m_primaryMediaRestored || !task
        || !task->currentDownloadResource().url.contains("/primary/")) {
        return;
    }
    // Letting go of the group first keeps this same failure from reaching onTaskFailed() and
    // ending the task while the restore is still to come.
    dropDownloads();
    // Allows a single attempt: a primary file that is still missing on the second run fails the
    // open in the ordinary way.
    m_primaryMediaRestored = true;
    m_restoring = true;
    Transport::singleton->restorePrimaryMedia(m_courseware->id(), {this, &OpenCoursewareTask::onRestorePrimaryMedia});
}

void OpenCoursewareTask::onRestorePrimaryMedia(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        qCritical().noquote() << "Failed to open." << response.message;
        fail(ztcb::error_code::kRequestFailed, formatErrorMessage(response.status, response.message));
        return;
    }
    // The platform puts the file back in its own time and tells nobody when it is done.
    m_restoreTimer = new QTimer(this);
    m_restoreTimer->setSingleShot(true);
    m_restoreTimer->setTimerType(Qt::CoarseTimer);
    connect(m_restoreTimer, &QTimer::timeout, this, &OpenCoursewareTask::downloadResources);
    // The wait is fixed and the file is not asked after in between; when it ends, the whole
    // download stage runs again.
    m_restoreTimer->start(restoreWaitMSecs);
}

void OpenCoursewareTask::onTasksFinished()
{
    if (!m_courseware || !m_templateCourseware) {
        failLocally(tr("Can't open courseware file."));
        return;
    }
    if (!m_templateCourseware->id().isEmpty())
        courseware_util::loadStyleLibrary(*m_templateCourseware);
    // The live document gets its pages only here, so a failed download leaves them as they were,
    // although its info and version have been set already.
    courseware_util::openFromXml(*m_courseware, m_response.content);
    if (m_fromPublishedContent)
        copyPrimaryMedia();
    else
        finish();
}

// Passes the group's own code on, while a refused reply is reported as kRequestFailed with the
// status only in its text.
void OpenCoursewareTask::onTaskFailed(int error, const QString& message)
{
    qWarning() << "Failed to open: " << error << message;
    fail(error, formatErrorMessage(error, message));
}

void OpenCoursewareTask::copyPrimaryMedia()
{
    const ztc::Resource* primary =
        m_courseware->storyCount() > 0 ? m_courseware->storyAt(0)->primaryMediaResource(0) : nullptr;
    if (!primary || primary->url.empty()) {
        finish();
        return;
    }
    const QString folder = courseware_folders::coursewareResDir();
    const QString source = folder + lastPathSegment(QString::fromStdString(primary->url));
    // A missing file has size 0 and so takes the direct path below, where an empty result of the
    // copy turns into a failure.
    m_primaryMediaSize = QFileInfo(source).size();
    // Files above the limit are copied in the background so that this thread stays free; smaller
    // ones are copied on the spot. Both ways end in onCopyPrimaryMediaFinished().
    if (m_primaryMediaSize > kSyncCopyLimit) {
        m_fileTransport = new FileTransport(this);
        connect(m_fileTransport, &FileTransport::finished, this, &OpenCoursewareTask::onCopyPrimaryMediaFinished);
        m_fileTransport->copy(source, folder);
        return;
    }
    onCopyPrimaryMediaFinished(source, FileTransportWorker::copyTo(source, folder));
}

void OpenCoursewareTask::onCopyPrimaryMediaFinished(const QString& /*source*/, const QString& result)
{
    if (result.isEmpty()) {
        failLocally(tr("Can't copy the primary media file."));
        return;
    }
    m_primaryMediaPath = result;
    splitPrimaryMedia();
    finish();
}

// Turns the one published medium into a clip for each page, cut by the page's start time and
// duration. All clips refer to the same resource, so the file itself is not divided.
void OpenCoursewareTask::splitPrimaryMedia()
{
    qint64 duration = 0;
    {
        // The inner block closes the player, and with it the file, before the path is handed to
        // the resource manager.
        ztcm::MediaPlayer player;
        if (player.open(m_primaryMediaPath))
            duration = player.duration();
    }
    // A medium whose length cannot be read gives no resource and no clips, yet the open still
    // finishes.
    if (duration <= 0)
        return;

    const QFileInfo file(m_primaryMediaPath);
    // The copy's name without its last suffix becomes the resource id that each clip refers to.
    const QString id = file.completeBaseName();
    m_courseware->resourceManager()->add(id, file.fileName(), m_primaryMediaPath, ztc::ResourceLocation::Local);
    // The published medium is the first story's, so only its pages are cut from it.
    Story* story = m_courseware->storyAt(0);
    const ztc::MediaType type =
        ztcb::util::isVideoSuffix(file.suffix()) ? ztc::MediaType::Video : ztc::MediaType::Audio;
    for (int index = 0; index < story->pageCount(); ++index) {
        Page* page = story->findPageAt(index);
        const qint64 start = page->startTime();
        // In a medium of 60000 ms, a page from 50000 lasting 20000 gets the clip 50000 to 60000; a
        // page that starts at 60000 or later gets none.
        const qint64 end = std::min(duration, start + page->duration());
        if (end <= start)
            continue;
        ztc::MediaResource clip;
        clip.type = type;
        clip.startTime = start;
        clip.endTime = end;
        clip.maxEndTime = duration;
        clip.res = id.toStdString();
        page->primaryMedia()->add(clip);
    }
}

void OpenCoursewareTask::dropDownloads()
{
    if (!m_downloads)
        return;
    // The group may be reporting a failure of its own at this moment.
    disconnect(m_downloads, nullptr, this, nullptr);
    // The pointer is cleared at once although the object lives until the event loop runs, so a
    // second call does nothing and downloadResources() can put a new group in its place.
    m_downloads->deleteLater();
    m_downloads = nullptr;
}

// For failures found on this machine rather than reported by a reply; the local error code goes
// into both the failure and its text.
void OpenCoursewareTask::failLocally(const QString& message)
{
    fail(ztcb::error_code::kLocalError, formatErrorMessage(ztcb::error_code::kLocalError, message));
}
