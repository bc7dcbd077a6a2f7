/*
 * Carries one row through a chain of asynchronous stages: creation on the platform if needed, the
 * file copy, the media checks, building the courseware in memory, and a group of platform steps.
 * Each stage starts the next one from its callback or on success, and a failure at any stage
 * reports a row status and fails the task. The list item carries the ids from stage to stage and
 * into later runs, so a retry doesn't create a second lesson. The task owns the built courseware
 * and the steps only borrow it, so they are released first.
 */
#include "editor/videomaker/make_video_courseware_task.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/packaging/courseware/get_user_sign_task.h"
#include "editor/packaging/courseware/save_courseware_task.h"
#include "editor/packaging/publish/package_courseware_task.h"
#include "editor/services/files/file_transport.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/videomaker/video_courseware_content.h"
#include "editor/videomaker/video_courseware_make_list.h"
#include "editor/videomaker/video_limits.h"
#include "editor/web/transport.h"
#include "media/media_player.h"
#include "webapi/editor/task_group.h"
#include "webapi/response.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonObject>

#include <optional>

namespace {

using ztcb::error_code::kCancelled;
using ztcb::error_code::kLocalError;

/// What the checks need to know of a copied medium.
struct Probe
{
    bool isVideo = false;
    int frameRate = 0;
    // In bits per second; the log message divides by 1000 for kbps.
    int bitRate = 0;
    qint64 duration = 0;
};

/// None when the engine cannot open the file or knows no duration for it: such a file would make a page of weeks.
std::optional<Probe> probe(const QString& path)
{
    ztcm::MediaPlayer player;
    if (!player.open(path))
        return std::nullopt;
    const ztcm::MediaInfo info = player.mediaInfo();
    Probe found{info.isVideo, info.videoFrameRate, info.videoBitRate, player.duration()};
    // Stopped only after the media info and the duration have been read from the open file.
    player.stop();
    if (found.duration >= video_limits::kUnknownDuration)
        return std::nullopt;
    return found;
}

} // namespace

// Size and name are taken once, here. A null list or a missing row gives size 0, which startImpl
// turns into a failure.
MakeVideoCoursewareTask::MakeVideoCoursewareTask(VideoCoursewareMakeList* list, int row, int libraryId, QObject* parent)
    : ztcb::Task(0, false, 0, parent)
    , m_list(list)
    , m_row(row)
    , m_libraryId(libraryId)
    , m_mediaSize(list && list->at(row) ? QFileInfo(list->at(row)->mediaPath).size() : 0)
    , m_name(list && list->at(row) ? QFileInfo(list->at(row)->mediaPath).completeBaseName() : QString())
{}

MakeVideoCoursewareTask::~MakeVideoCoursewareTask()
{
    releaseSteps();
}

QString MakeVideoCoursewareTask::statusMessage() const
{
    return tr("making...");
}

// Size times the shared rate. At the initial 15000 ms per MiB, a video of 10 MiB is estimated at
// 150000 ms.
qint64 MakeVideoCoursewareTask::evaluateTotalMSecs() const
{
    return static_cast<qint64>(static_cast<double>(m_mediaSize) * s_msecsPerByte);
}

void MakeVideoCoursewareTask::startImpl()
{
    // The size test comes first: it is 0 for a null list, so the list is not dereferenced then.
    if (m_mediaSize < 1 || !m_list->at(m_row)) {
        failWith(MediaMissing, tr("media not exist"), kLocalError, tr("media not exist"));
        return;
    }
    // The lesson exists already, from the list file or from an earlier run that failed later on.
    // Only its content is made again.
    if (m_list->at(m_row)->lessonId != 0) {
        copyMedia();
        return;
    }
    Transport::singleton->createCourseware(m_libraryId, m_name, {this, &MakeVideoCoursewareTask::onCreateCourseware});
}

void MakeVideoCoursewareTask::onCreateCourseware(const ztcb::Request&, const ztcb::Response& response)
{
    // A reply after a cancel or time-out changes nothing.
    if (!isRunning())
        return;
    if (response.status != 0) {
        failWith(CreateFailed, tr("failed to create courseware"), response.status, response.message);
        return;
    }
    VideoCoursewareMakeItem& item = *m_list->at(m_row);
    const QJsonObject data = response.data.toObject();
    // Stored in the list item, not in the task, so the ids outlive this run and the page can show
    // them when Created arrives.
    item.lessonId = data.value(QStringLiteral("coursewareId")).toInt();
    item.name = data.value(QStringLiteral("coursewareName")).toString();
    // Read from the reply's own text, which keeps every digit.
    item.tyvId = ztcb::util::getKeyNumberValue(QString::fromUtf8(response.rawData), QStringLiteral("\"tyvId\""));
    item.packState = VideoCoursewareMakeItem::NotPackaged;
    emit statusChanged(m_row, Created, tr("created courseware"));
    copyMedia();
}

void MakeVideoCoursewareTask::copyMedia()
{
    m_fileTransport = new FileTransport(this);
    connect(m_fileTransport, &FileTransport::finished, this, &MakeVideoCoursewareTask::onCopyAndRenameMedia);
    m_fileTransport->copy(m_list->at(m_row)->mediaPath, courseware_folders::coursewareResDir());
}

// Runs the checks from cheap to costly: the copy's name, its presence and size, then opening it in
// the media engine. Each failure has its own status, so the page can name the reason.
void MakeVideoCoursewareTask::onCopyAndRenameMedia(const QString&, const QString& copy)
{
    if (copy.isEmpty()) {
        failWith(CopyFailed, tr("failed to copy media"), kLocalError, tr("failed to copy media"));
        return;
    }
    const QFileInfo file(copy);
    // A copy can report a target name and still leave no file or an empty one.
    if (!file.exists() || file.size() == 0) {
        failWith(CopyMissing, tr("file is not exist"), kLocalError, tr("file is not exist)"));
        return;
    }
    if (file.size() > video_limits::kMaxFileBytes) {
        failWith(TooBig, tr("to big(>1GB)"), kLocalError, tr("to big(>1GB)"));
        return;
    }
    const std::optional<Probe> media = probe(copy);
    if (!media) {
        qWarning().noquote() << "failed to open media:" << copy;
        failWith(OpenFailed, tr("failed to open media"), kLocalError, tr("failed to open media"));
        return;
    }
    switch (video_limits::judge(media->isVideo, media->frameRate, media->bitRate)) {
    case video_limits::Verdict::FrameRateTooHigh:
        qWarning().noquote() << QStringLiteral(
                                    "The video frame rate(%1) is too high, can't import. The frame rate must "
                                    "be less than 30.")
                                    .arg(media->frameRate)
                             << copy;
        failWith(FrameRateTooHigh, tr("The frame rate is too high"), kLocalError, tr("The frame rate is too high"));
        return;
    case video_limits::Verdict::BitRateTooHigh:
        qWarning().noquote() << QStringLiteral(
                                    "The video bit rate(%1kbps) is too high, can't import. The bit rate must "
                                    "be less than 1572kbps.")
                                    .arg(media->bitRate / 1000)
                             << copy;
        failWith(BitRateTooHigh, tr("The bit rate is too high"), kLocalError, tr("The bit rate is too high"));
        return;
    case video_limits::Verdict::Fits:
        break;
    }
    // On false the task has already failed, so nothing more may be started or reported here.
    if (buildCourseware(copy, media->duration))
        runPlatformSteps();
}

bool MakeVideoCoursewareTask::buildCourseware(const QString& copy, qint64 durationMs)
{
    const QString tyvId = m_list->at(m_row)->tyvId;
    courseware_folders::prepareCourseware(tyvId, -1);
    // Held by the task because the save and package steps work on a raw pointer to it.
    m_courseware = std::make_unique<Courseware>();
    m_courseware->setId(tyvId);
    m_courseware->setResRootDir(courseware_folders::coursewareResDir());
    // A video that cannot become a resource would give a courseware without its video.
    if (!video_courseware_content::append(*m_courseware, copy, durationMs)) {
        failWith(CopyFailed, tr("failed to copy media"), kLocalError, tr("failed to copy media"));
        return false;
    }
    return true;
}

// Signs, saves and packages as one group. Each step reports its own status to the row, while the
// group's end decides the end of this task.
void MakeVideoCoursewareTask::runPlatformSteps()
{
    const QString tyvId = m_list->at(m_row)->tyvId;
    m_steps = new ztcb::TaskGroup(0, false, 0, this);
    auto* save =
        new SaveCoursewareTask(m_courseware.get(), QString::fromLatin1(SaveCoursewareTask::kManualMode), m_steps);
    // The courseware is made anew from its video, to be the lesson's latest whatever an earlier making left.
    save->replaceLatest();
    // The order matters: packaging comes after saving, and the edit sign is fetched before both.
    // Each step is paired with the status that its failure gives the row.
    const std::pair<ztcb::Task*, Status> steps[] = {
        {new GetUserSignTask(tyvId, QStringLiteral("EDIT"), true, m_steps), SignFailed},
        {save, SaveFailed},
        {new PackageCoursewareTask(m_courseware.get(), m_steps), PackageFailed},
    };
    for (const auto& [step, status] : steps) {
        // The init-capture copies the status, since a structured binding can't be captured by name
        // in C++17.
        connect(step, &ztcb::Task::failed, this, [this, status = status](int code, const QString& message) {
            // A cancelled step is not a failure of the row. The check is needed because
            // releaseSteps disconnects only the group, not the single steps.
            if (code != kCancelled)
                emit statusChanged(m_row, status, message);
        });
        m_steps->add(step);
    }
    connect(m_steps, &ztcb::Task::finished, this, [this] {
        // The whole run is measured, creation and copy included. 100 MiB made in 200 s sets about
        // 0.0019 ms per byte for all later estimates.
        if (m_mediaSize > 0)
            s_msecsPerByte = static_cast<double>(elapsedMSecs()) / static_cast<double>(m_mediaSize);
        emit statusChanged(m_row, Done, QString());
        finish();
    });
    connect(m_steps, &ztcb::Task::failed, this, [this](int code, const QString& message) { fail(code, message); });
    m_steps->start();
}

// The row status goes out before fail() ends the task.
void MakeVideoCoursewareTask::failWith(Status status, const QString& text, int code, const QString& message)
{
    emit statusChanged(m_row, status, text);
    fail(code, message);
}

void MakeVideoCoursewareTask::terminateImpl()
{
    // The copy stops at its next block; its result is no longer wanted.
    if (m_fileTransport) {
        // Disconnected first, so a copy that still finishes can't carry on the chain of a
        // cancelled task.
        disconnect(m_fileTransport, nullptr, this, nullptr);
        m_fileTransport->deleteLater();
        m_fileTransport = nullptr;
    }
    releaseSteps();
}

// Serves both cancelling and destruction, and does nothing when no group is left.
void MakeVideoCoursewareTask::releaseSteps()
{
    if (!m_steps)
        return;
    ztcb::TaskGroup* steps = m_steps;
    // Cleared before terminate(), so that a nested call finds nothing to release.
    m_steps = nullptr;
    disconnect(steps, nullptr, this, nullptr);
    // Without a parent the group isn't deleted along with this task and lives until its deferred
    // deletion.
    steps->setParent(nullptr);
    steps->terminate();
    steps->deleteLater();
}
