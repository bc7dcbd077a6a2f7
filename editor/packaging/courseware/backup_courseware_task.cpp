/*
 * Writes a copy of a courseware into a folder: all resource copies are requested together, and the
 * content file follows when the last one has succeeded. Sources are resolved up front, so a
 * resource without a local file name fails the task before anything is copied. After that a
 * counter of pending copies drives the task, going down with each success; the first failure ends
 * it.
 */
#include "editor/packaging/courseware/backup_courseware_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/services/files/file_transport.h"
#include "model/courseware.h"
#include "model/page.h"
#include "model/util.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

// The model is cloned at construction, so later edits don't reach the backup, and the changes made
// to it below stay out of the open document.
BackupCoursewareTask::BackupCoursewareTask(Courseware* courseware, const QString& folder, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_courseware(courseware)
    , m_workingCopy(courseware->model()->Clone(true))
    , m_folder(folder)
    , m_transport(new FileTransport(this))
{
    connect(m_transport, &FileTransport::finished, this, &BackupCoursewareTask::onCopyFinished);
}

BackupCoursewareTask::~BackupCoursewareTask() = default;

QString BackupCoursewareTask::statusMessage() const
{
    return tr("Backup......");
}

void BackupCoursewareTask::startImpl()
{
    if (!m_courseware) {
        fail(ztcb::error_code::kLocalError, tr("Can't write content xml to disk"));
        return;
    }
    // A page snapshot is made again from the page, so one whose file is gone is left out, as a save does.
    for (ztc::Page* page : m_workingCopy->GetPageManager().GetPages()) {
        const QString snapshot = QString::fromStdString(page->GetSnapshot());
        if (!snapshot.isEmpty() && !QFileInfo::exists(m_courseware->resourceLocalFileName(snapshot)))
            page->SetSnapshot({});
    }
    m_workingCopy->GetResources().Clean(nullptr, false);

    // The sum starts from zero and adds the transport's cost for each resource's size, in the same
    // pass that builds the list of copies.
    m_estimate = 0;
    QList<std::pair<QString, QString>> copies; // Source and name in the folder.
    for (ztc::Resource* resource : m_workingCopy->GetResources().GetAll()) {
        // The backup's content file is written from this working copy, so it carries neither value
        // for its resources.
        resource->url.clear();
        resource->tag.clear();
        m_estimate += FileTransportWorker::copyFileCost(resource->size);
        const QString id = QString::fromStdString(resource->id);
        const QString source = m_courseware->resourceLocalFileName(id);
        if (source.isEmpty()) {
            fail(ztcb::error_code::kLocalError, tr("Can't back up the resource %1.").arg(id));
            return;
        }
        copies.append({source, id + '.' + QString::fromStdString(resource->extension)});
    }
    // Without a copy no completion would ever arrive to trigger the content file, so it is written
    // directly.
    if (copies.isEmpty()) {
        writeContent();
        return;
    }
    // All at once: the worker goes from one copy to the next without waiting for this thread.
    m_pendingCopies = copies.size();
    // The counter already holds the full number here, so an early completion can't bring it to
    // zero while copies are still being requested.
    for (const auto& [source, name] : qAsConst(copies))
        m_transport->copy(source, m_folder, name);
}

void BackupCoursewareTask::onCopyFinished(const QString& source, const QString& result)
{
    // Copies requested together may still report after one has failed the task. Their results are
    // dropped here, so the task doesn't fail twice or write the content after a failure.
    if (!isRunning())
        return;
    if (result.isEmpty()) {
        fail(ztcb::error_code::kLocalError, tr("Can't back up the resource %1.").arg(QFileInfo(source).fileName()));
        return;
    }
    // With three copies the counter goes 2, 1, 0, and the third success writes the content. The
    // order in which they finish doesn't matter.
    if (--m_pendingCopies == 0)
        writeContent();
}

void BackupCoursewareTask::writeContent()
{
    // Primary resources, story signs and primary medias are emptied before the XML is made, so the
    // content file is written without them.
    m_workingCopy->GetPrimaryResources().Clear();
    for (ztc::Story* story : m_workingCopy->GetStories()) {
        story->SetSign({});
        story->GetPrimaryMedias().Clear();
    }
    QSaveFile file(QDir(m_folder).absoluteFilePath(kContentFileName));
    // The conditions run in order and stop at the first failure: commit() is reached after a
    // successful write, and it alone puts the new file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(courseware_util::toEditorXml(*m_workingCopy).toUtf8()) < 0
        || !file.commit()) {
        fail(ztcb::error_code::kLocalError, tr("Can't write content xml to disk"));
        return;
    }
    finish();
}
