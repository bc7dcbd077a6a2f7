/*
 * Collects the elements that need a recording, asks for all of them in one request, downloads the
 * answered files and then writes each one's content id into its element. The table built in the
 * constructor carries the state through these stages: its keys go out with the request and match
 * the replies to their elements, and an entry's file name, set once a reply is accepted, marks it
 * for the last stage. Each stage is started by the callback of the one before, and a stage left
 * with nothing to do ends the task early without `gotten`.
 */
#include "editor/packaging/courseware/get_pronunciations_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/packaging/publish/package_courseware_task.h"
#include "editor/services/files/file_transport_worker.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/web/transport.h"
#include "model/elements/element_oral_control.h"
#include "model/util.h"
#include "webapi/download_resources_task.h"
#include "webapi/oral_pronunciation.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kEstimatedMSecs = 100;
constexpr int kPronunciationBucket = 1;
constexpr qint64 kExpectedFileSize = 100 * 1024;
constexpr int kDownloadAttempts = 1;
const QString kLanguage = QStringLiteral("en-us");
const QString kSuffix = QStringLiteral(".mp3");

// Null for a null element as well, so callers need only one test before they use the oral control.
ztc::ElementOralControl* oralOf(Element* element)
{
    return element ? element->model()->As<ztc::ElementOralControl>() : nullptr;
}

} // namespace

GetPronunciationsTask::GetPronunciationsTask(int type, const QList<Element*>& elements, QObject* parent)
    : ztcb::Task(type, false, 0, parent)
{
    for (Element* element : elements) {
        PronunciationInfo info;
        info.element = element;
        // An element that is not an oral control still gets an entry, with an empty text;
        // needsRequest() leaves it out of the request later.
        if (const ztc::ElementOralControl* oral = oralOf(element))
            info.text = QString::fromStdString(oral->GetReferenceText());
        m_pronunciations.insert(element_util::generateElementUuid(*element), info);
    }
}

GetPronunciationsTask::~GetPronunciationsTask() = default;

void GetPronunciationsTask::install()
{
    PackageCoursewareTask::pronunciationStep = [](const QList<Element*>& elements, QObject* parent, int type,
                                                  std::function<void(const QHash<int, QString>&)> gotten) {
        // The task is sender and context of the connection at once, so the callback goes away with
        // the task. It is returned unstarted; starting it is up to the caller.
        auto* task = new GetPronunciationsTask(type, elements, parent);
        connect(task, &GetPronunciationsTask::gotten, task, std::move(gotten));
        return static_cast<ztcb::Task*>(task);
    };
}

qint64 GetPronunciationsTask::evaluateTotalMSecs() const
{
    return kEstimatedMSecs;
}

// True when the control itself asks for a recording, or when the recording it names has no file on
// disk. The control is asked first, which spares the lookup of the file.
bool GetPronunciationsTask::needsRequest(const PronunciationInfo& info) const
{
    const ztc::ElementOralControl* oral = oralOf(info.element);
    if (!oral)
        return false;
    if (oral->NeedRequestPronunciationRes())
        return true;
    const Courseware* courseware = info.element->courseware();
    // An element outside any courseware leaves the path empty, which counts as a missing file and
    // leads to a request.
    const QString local =
        courseware ? courseware->resourceLocalFileName(QString::fromStdString(oral->GetSystemPronunciationRes()))
                   : QString();
    return local.isEmpty() || !QFileInfo::exists(local);
}

void GetPronunciationsTask::startImpl()
{
    QList<ztcb::OralPronunciation> requests;
    for (auto entry = m_pronunciations.cbegin(); entry != m_pronunciations.cend(); ++entry) {
        if (needsRequest(entry.value())) {
            const QString text = QString::fromStdString(oralOf(entry.value().element)->GetReferenceText());
            requests.append({entry.key(), text, kLanguage});
        }
    }
    // With nothing to ask for or no transport to ask through, the step counts as done and
    // packaging goes on with the recordings that the elements have.
    if (requests.isEmpty() || !Transport::singleton) {
        finish();
        return;
    }
    Transport::singleton->getPronunciations(requests, {this, &GetPronunciationsTask::onGetPronunciations});
}

void GetPronunciationsTask::onGetPronunciations(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    // A packaging cancelled while the request ran must not go on to download and write the elements.
    if (!isRunning())
        return;
    if (response.status != 0) {
        qWarning() << "the pronunciation request failed:" << response.status;
        fail(kRequestFailed, tr("Failed to request pronunciation."));
        return;
    }
    const Courseware* courseware = nullptr;
    QList<ztcb::DownloadResource> downloads;
    const QHash<QString, QString> urls = ztcb::util::parsePronunciationUrls(response.data);
    // Replies are matched by key, not by order. A key that was not asked for is skipped, and an
    // element without a reply keeps an empty file name and is passed over at the end.
    for (auto reply = urls.cbegin(); reply != urls.cend(); ++reply) {
        auto entry = m_pronunciations.find(reply.key());
        if (entry == m_pronunciations.end() || !entry->element)
            continue;
        courseware = entry->element->courseware();
        // Courseware "c1" and key "p2-e5" give "c1-p2-e5.mp3". This name serves only until the
        // file's content id is known.
        const QString fileName =
            QStringLiteral("%1-%2%3").arg(courseware ? courseware->id() : QString(), reply.key(), kSuffix);
        // The courseware id and the echoed key come from outside; neither may lead the download out of the folder.
        if (!ztc::util::IsPlainFileName(fileName.toStdString()))
            continue;
        entry->url = reply.value();
        entry->fileName = fileName;
        downloads.append({entry->url, fileName, kPronunciationBucket, kExpectedFileSize});
    }
    // No usable reply is not a failure: the elements stay as they are.
    if (downloads.isEmpty()) {
        finish();
        return;
    }

    m_downloadTask = new ztcb::DownloadResourcesTask(
        this, Transport::singleton, GlobalSettings::instance()->currentUrls().resourceUrl, downloads,
        QDir(courseware_folders::coursewareResDir()).absolutePath(), true, 0, true, 0, kDownloadAttempts);
    // Both connections are made before start(), so an end reported at once is still heard. A
    // failed download passes its own code and message on as this task's.
    connect(m_downloadTask, &ztcb::Task::finished, this, &GetPronunciationsTask::onDownloadPronunciationsFinished);
    connect(m_downloadTask, &ztcb::Task::failed, this, &GetPronunciationsTask::fail);
    m_downloadTask->start();
}

void GetPronunciationsTask::onDownloadPronunciationsFinished()
{
    // The download has ended, so terminateImpl() must not reach for it any more.
    m_downloadTask = nullptr;
    const QDir folder(courseware_folders::coursewareResDir());
    QHash<Id, QString> result;
    for (PronunciationInfo& info : m_pronunciations) {
        if (info.fileName.isEmpty())
            continue;
        const QString path = folder.absoluteFilePath(info.fileName);
        // A file that did not arrive is skipped, and its element keeps the recording it had.
        if (!QFileInfo::exists(path))
            continue;
        // The id is computed from the content, so two elements with identical recordings arrive at
        // the same id and share one file.
        const QString id = FileTransportWorker::calcFileID(path, false);
        const QString renamed = QString(path).replace(info.fileName, id + kSuffix);
        // QFile::rename() does not overwrite and returns false when the target exists, which is
        // the normal case for a recording fetched before.
        if (!QFile::rename(path, renamed) && QFileInfo::exists(renamed)) {
            // Named by its content, the file that is there already is this one; the copy would only be left over.
            QFile::remove(path);
        }
        info.resourceId = id;
        if (ztc::ElementOralControl* oral = oralOf(info.element))
            oral->SetSystemPronunciationRes(info.text.toStdString(), id.toStdString());
        // Keyed by the element's own id, unlike m_pronunciations, whose keys also hold the page
        // id.
        result.insert(info.element->id(), renamed);
    }
    emit gotten(result);
    finish();
}

void GetPronunciationsTask::terminateImpl()
{
    if (!m_downloadTask)
        return;
    // Cut off first, so that whatever the download reports while it stops cannot finish or fail
    // this task as well.
    disconnect(m_downloadTask, nullptr, this, nullptr);
    m_downloadTask->terminate();
    m_downloadTask->deleteLater();
    m_downloadTask = nullptr;
}
