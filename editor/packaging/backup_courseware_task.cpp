/*
 * Backs up a courseware into a folder by copying its resource files one after another and writing
 * the content file last. It works on a clone of the model, which it trims and strips without
 * touching the open document. startImpl() collects the resource ids, then startNextCopy() and
 * onCopyFinished() call each other in turn until the ids run out or a copy fails.
 */
#include "editor/packaging/backup_courseware_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/services/files/file_transport.h"
#include "model/courseware.h"
#include "model/page.h"
#include "model/util.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

// The clone is taken here and not at the start, so the backup holds the document as it was when
// the task was created. The courseware must not be null.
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
    // Runs after the lost snapshots are cleared and before the ids are collected, so the list
    // holds what the cleaning leaves.
    m_workingCopy->GetResources().Clean(nullptr, false);

    m_estimate = 0;
    for (ztc::Resource* resource : m_workingCopy->GetResources().GetAll()) {
        resource->url.clear();
        resource->tag.clear();
        m_estimate += FileTransportWorker::copyFileCost(resource->size);
        m_ids.append(QString::fromStdString(resource->id));
    }
    startNextCopy();
}

// The index moves on before it is used: with three ids, 0, 1 and 2 each start a copy and 3 writes
// the content. With no ids the content is written at once.
void BackupCoursewareTask::startNextCopy()
{
    ++m_index;
    if (m_index >= m_ids.size()) {
        writeContent();
        return;
    }
    const QString& id = m_ids.at(m_index);
    const ztc::Resource* resource = m_workingCopy->GetResources().GetById(id.toStdString());
    // The courseware is checked again for every copy, since it may have gone while the previous
    // one ran; the empty source then ends the task as a failure.
    const QString source = m_courseware ? m_courseware->resourceLocalFileName(id) : QString();
    if (source.isEmpty()) {
        fail(ztcb::error_code::kLocalError, tr("Can't back up the resource %1.").arg(id));
        return;
    }
    // The file is named by id and extension: id "ab12" with extension "png" becomes "ab12.png".
    m_transport->copy(source, m_folder, id + '.' + QString::fromStdString(resource->extension));
}

// An empty result means the copy failed. It ends the chain, so no content file is written for an
// incomplete set of resources.
void BackupCoursewareTask::onCopyFinished(const QString& source, const QString& result)
{
    if (result.isEmpty()) {
        fail(ztcb::error_code::kLocalError, tr("Can't back up the resource %1.").arg(QFileInfo(source).fileName()));
        return;
    }
    startNextCopy();
}

void BackupCoursewareTask::writeContent()
{
    m_workingCopy->GetPrimaryResources().Clear();
    for (ztc::Story* story : m_workingCopy->GetStories()) {
        story->SetSign({});
        story->GetPrimaryMedias().Clear();
    }
    // QSaveFile replaces the target on commit(), so a failed open or write leaves an earlier
    // content file as it was.
    QSaveFile file(QDir(m_folder).absoluteFilePath(kContentFileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(courseware_util::toEditorXml(*m_workingCopy).toUtf8()) < 0
        || !file.commit()) {
        fail(ztcb::error_code::kLocalError, tr("Can't write content xml to disk"));
        return;
    }
    finish();
}
