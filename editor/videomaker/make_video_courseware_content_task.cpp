/*
 * Turns a video file into a new story of the courseware. A file over the user's size limit is
 * first transcoded; the result, or else the source itself, is copied into the resource directory,
 * its length is measured, and the story is appended with an undo step. Each stage starts the next
 * through a signal and first checks that the task still runs and the courseware still exists.
 */
#include "editor/videomaker/make_video_courseware_content_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/media/transcode_media_task.h"
#include "editor/services/files/file_transport.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/courseware/story_list_commands.h"
#include "editor/undo/inverse_command.h"
#include "editor/undo/step_names.h"
#include "editor/undo/undo_stack.h"
#include "editor/videomaker/video_courseware_content.h"
#include "editor/videomaker/video_limits.h"
#include "media/media_player.h"

#include <QDir>
#include <QFileInfo>

namespace {

using ztcb::error_code::kLocalError;

// The 64-bit type carries over to the product with the limit: 4096 megabytes are 4294967296 bytes,
// more than a 32-bit int holds.
constexpr qint64 kBytesPerMegabyte = 1024 * 1024;

} // namespace

MakeVideoCoursewareContentTask::MakeVideoCoursewareContentTask(Courseware* courseware, const QString& videoPath,
                                                               QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_courseware(courseware)
    , m_sourcePath(videoPath)
    , m_workPath(videoPath)
{}

QString MakeVideoCoursewareContentTask::statusMessage() const
{
    return m_transcodeTask && m_transcodeTask->isRunning() ? tr("Compressing video...") : tr("Copying video...");
}

// The transcoder's share counts only once startImpl has created it, so the estimate grows for
// large files.
qint64 MakeVideoCoursewareContentTask::evaluateTotalMSecs() const
{
    return (m_transcodeTask ? m_transcodeTask->evaluateTotalMSecs() : 0) + kOwnEstimateMs;
}

void MakeVideoCoursewareContentTask::startImpl()
{
    const QFileInfo source(m_sourcePath);
    if (!source.exists()) {
        fail(kLocalError, tr("Media file is not exist."));
        return;
    }
    // A file of exactly the limit is still copied as it is: with a limit of 100, up to 104857600
    // bytes.
    if (source.size() <= UserSettings::instance()->videoCompressLimit * kBytesPerMegabyte) {
        copyAndRenameMediaFile();
        return;
    }
    // From here on the copy step reads the transcoded file instead of the source. Only the last
    // suffix is replaced, so "a.b.avi" becomes "a.b.mp4".
    m_workPath = GlobalSettings::resDir().absoluteFilePath(source.completeBaseName() + QStringLiteral(".mp4"));
    m_transcodeTask = new TranscodeMediaTask(m_sourcePath, 0, -1, m_workPath, this);
    connect(m_transcodeTask, &ztcb::Task::finished, this, &MakeVideoCoursewareContentTask::copyAndRenameMediaFile);
    connect(m_transcodeTask, &ztcb::Task::failed, this, &MakeVideoCoursewareContentTask::fail);
    m_transcodeTask->start();
}

void MakeVideoCoursewareContentTask::copyAndRenameMediaFile()
{
    if (!isRunning() || !m_courseware)
        return;
    m_fileTransport = new FileTransport(this);
    connect(m_fileTransport, &FileTransport::finished, this, &MakeVideoCoursewareContentTask::onCopyAndRenameFinished);
    m_fileTransport->copy(m_workPath, QDir(m_courseware->resourceManager()->rootDir()).absolutePath(), QString());
}

void MakeVideoCoursewareContentTask::onCopyAndRenameFinished(const QString&, const QString& target)
{
    if (!isRunning() || !m_courseware)
        return;
    // An empty target is how a failed copy shows itself here.
    if (target.isEmpty()) {
        fail(kLocalError, tr("Failed to copy and rename media file"));
        return;
    }
    m_copiedPath = target;
    qint64 duration = 0;
    {
        // The player lives only in this block, so it is destroyed before the story is appended. It
        // measures the source, also when a transcoded file was copied.
        ztcm::MediaPlayer player;
        if (!player.open(m_sourcePath)) {
            fail(kLocalError, tr("Failed to open media file"));
            return;
        }
        duration = player.duration();
        player.stop();
    }
    // A length that the engine does not know would make a page of weeks.
    if (duration >= video_limits::kUnknownDuration) {
        fail(kLocalError, tr("Failed to open media file"));
        return;
    }
    if (!video_courseware_content::append(*m_courseware, m_copiedPath, duration)) {
        fail(kLocalError, tr("Failed to copy and rename media file"));
        return;
    }
    // The new story is one undo step, which removing it takes back.
    const int added = m_courseware->storyCount() - 1;
    // The story is already in place, so the command is the removal turned round: undo removes the
    // story and redo brings it back. With four stories after the append, the index is 3.
    undo_stack::push(
        new undo_cmds::InverseCommand(std::make_unique<undo_cmds::RemoveStoryCommand>(*m_courseware, QList<int>{added}),
                                      undo_cmds::stepName("New Story")));
    finish();
}

void MakeVideoCoursewareContentTask::terminateImpl()
{
    if (m_transcodeTask)
        m_transcodeTask->terminate();
    if (m_fileTransport) {
        // Cut off first, so that a copy still finishing cannot call back into the ended task.
        // Clearing the pointer keeps a second call from touching the transport again.
        disconnect(m_fileTransport, nullptr, this, nullptr);
        m_fileTransport->deleteLater();
        m_fileTransport = nullptr;
    }
}
