/*
 * Adds resources of a shared library to a courseware, downloading the files that are not on disk
 * yet. The start goes through the ids once: unknown ones are dropped, those that need no download
 * are added at once, and the rest stay in m_ids while a single download task fetches them. When
 * that task finishes, the remaining ids are added in the same way. The first resource that cannot
 * be added fails the whole import, and those added before it stay in the courseware.
 */
#include "editor/packaging/library/import_material_files_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/resources/resource_library.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "webapi/download_resources_task.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kBucketType = 1;
constexpr int kDownloadAttempts = 1;

} // namespace

ImportMaterialFilesTask::ImportMaterialFilesTask(Courseware* courseware, ResourceLibrary* library,
                                                 const QList<QString>& ids, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_courseware(courseware)
    , m_library(library)
    , m_ids(ids)
{}

QString ImportMaterialFilesTask::statusMessage() const
{
    return tr("Importing...");
}

void ImportMaterialFilesTask::startImpl()
{
    QList<ztcb::DownloadResource> downloads;
    // Runs backwards because entries are removed on the way: taking b out of a, b, c at index 1
    // shifts only c, which has been visited, and a is still found at index 0.
    for (int i = m_ids.size() - 1; i >= 0; --i) {
        const QString id = m_ids.at(i);
        const ztc::Resource* resource = m_library->resourceById(id);
        if (!resource) {
            m_ids.removeAt(i);
            continue;
        }
        // Null when id and extension make no plain file name: such a record is never fetched nor read.
        const QString local = m_library->resourceLocalFileName(id);
        if (local.isEmpty()) {
            qWarning().noquote() << "library resource without a safe file name:" << id;
            failImport();
            return;
        }
        const QFileInfo file(local);
        // Without a URL there is nothing to download, so whatever is on disk is used. With one,
        // the file must have the recorded size: 900 bytes on disk for a resource of 1000 are
        // fetched again.
        if (resource->url.empty() || (file.isFile() && file.size() == resource->size)) {
            if (!addToCourseware(id))
                return;
            m_ids.removeAt(i);
            continue;
        }
        // The file is saved under the name that resourceLocalFileName gave, so the lookup after
        // the download leads to the same path.
        ztcb::DownloadResource download;
        download.url = QString::fromStdString(resource->url);
        download.fileName = file.fileName();
        download.bucketType = kBucketType;
        download.size = resource->size;
        downloads.append(download);
    }
    if (downloads.isEmpty()) {
        finish();
        return;
    }
    auto* task = new ztcb::DownloadResourcesTask(
        this, Transport::singleton, GlobalSettings::instance()->currentUrls().resourceUrl, downloads,
        QDir(m_library->rootDir()).absolutePath(), true, 0, true, 0, kDownloadAttempts);
    const QString libraryId = GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
    task->setHeaders({{ztcb::Transport::kUserSignHeader, UserSettings::instance()->userSign(libraryId)}});
    connect(task, &ztcb::Task::finished, this, &ImportMaterialFilesTask::onDownloadResourcesFinished);
    // The download's own code and message are passed on, unlike kImportFailed, which stands for a
    // resource that could not be added.
    connect(task, &ztcb::Task::failed, this, [this](int code, const QString& message) { fail(code, message); });
    task->start();
}

void ImportMaterialFilesTask::onDownloadResourcesFinished()
{
    for (const QString& id : qAsConst(m_ids)) {
        if (!addToCourseware(id))
            return;
    }
    finish();
}

bool ImportMaterialFilesTask::addToCourseware(const QString& id)
{
    // Looked up afresh instead of being kept across the download: a resource that has left the
    // library by then fails the import and leaves no stale pointer in use.
    const ztc::Resource* resource = m_library->resourceById(id);
    const QString local = m_library->resourceLocalFileName(id);
    if (resource && !local.isEmpty()
        && !m_courseware->resourceManager()
                ->add(id, QString::fromStdString(resource->name), local, ztc::ResourceLocation::Local)
                .isNull())
        return true;
    qWarning().noquote() << "library resource not added to the courseware:" << id << local;
    // The task has failed once this returns false, so callers must return at once and not call
    // finish().
    failImport();
    return false;
}

void ImportMaterialFilesTask::failImport()
{
    fail(kImportFailed, tr("Failed to import material files."));
}
