/*
 * Runs the push as a chain of asynchronous requests, where the handler of one answer starts the
 * next request. Files go up first, because their addresses must be in the library text before that
 * text is saved; then come the version check, the editing lock and the save. The library can go
 * away while a request is under way, so the steps that need its content ask store() again. A
 * failed step ends the task, and the version numbers and the changed flag are settled only after a
 * successful save.
 */
#include "editor/packaging/library/push_library_task.h"

#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/library/shared_library.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "model/util.h"
#include "webapi/editor/courseware_version_info.h"
#include "webapi/editor/upload_resources_task.h"
#include "webapi/failure_text.h"
#include "webapi/response.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>

namespace {

// Used for both the version query and the save, so the check looks at the kind of version that the
// save makes.
constexpr char kManualMode[] = "manual";
constexpr int kResourceBucket = 1;

} // namespace

PushLibraryTask::PushLibraryTask(std::unique_ptr<SharedLibrary> library, bool forced, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_library(std::move(library))
    , m_forced(forced)
{}

PushLibraryTask::~PushLibraryTask() = default;

// metaObject() is virtual, so the context is the class name of the subclass, such as
// PushResourceLibraryTask. A subclass needs Q_OBJECT for this; without it the base class's name
// would be used.
QString PushLibraryTask::translated(const char* text) const
{
    return QCoreApplication::translate(metaObject()->className(), text);
}

QString PushLibraryTask::formatErrorMessage(int code, const QString& message) const
{
    return ztcb::failureText(translated("Failed to push."), code, message);
}

void PushLibraryTask::startImpl()
{
    ResourceManager* resources = m_library->store();
    if (!resources) {
        fail(kRequestFailed, formatErrorMessage(kRequestFailed, QString()));
        return;
    }
    // For a library id "abc" this gives "res/abc/".
    const QString remoteFolder = QStringLiteral("%1/%2/").arg(QStringLiteral("res"), m_library->libraryId());
    // Cleaning comes before the scan, so that unused resources are neither uploaded nor written
    // into the saved text.
    m_library->clean();
    QList<ztcb::UploadResource> uploads;
    for (const ztc::Resource* resource : resources->model()->GetAll()) {
        // A resource with an address is already on the platform. A push repeated after a later
        // step failed therefore skips the files whose addresses were recorded.
        if (!resource->url.empty())
            continue;
        const std::string fileName = resource->id + "." + resource->extension;
        // A name from the shared library that would leave the folder is never read.
        if (!ztc::util::IsPlainFileName(fileName)) {
            qWarning().noquote() << "library resource without a plain file name is not uploaded:"
                                 << QString::fromStdString(resource->id);
            continue;
        }
        uploads.append({QString::fromStdString(resource->id), QString::fromStdString(fileName),
                        QString::fromStdString(resource->tag), resource->size, QString(), remoteFolder,
                        kResourceBucket});
    }
    if (uploads.isEmpty()) {
        beginToSaveStructure();
        return;
    }
    m_uploadTask = new ztcb::UploadResourcesTask(
        this, Transport::singleton, GlobalSettings::instance()->currentUrls().resourceUrl,
        QStringLiteral("/%1/").arg(UserSettings::instance()->tenantId), resources->rootDir(), uploads, 0, true, 0, 1);
    m_uploadTask->setHeaders({{ztcb::Transport::kUserSignHeader, m_library->userSign()}});
    connect(m_uploadTask, &ztcb::Task::finished, this, &PushLibraryTask::onUploadResourcesFinished);
    // The upload's code and message are passed on as they are, without the "Failed to push." lead.
    connect(m_uploadTask, &ztcb::Task::failed, this, &PushLibraryTask::fail);
    m_uploadTask->start();
}

void PushLibraryTask::onUploadResourcesFinished()
{
    // With the library gone there is nowhere to record the addresses; the chain still goes on and
    // ends in onKickOffEditor, which tests the store again.
    if (ResourceManager* resources = m_library->store()) {
        for (const ztcb::UploadedResource& uploaded : m_uploadTask->uploadedResources()) {
            // Without an address there is nothing to record, so the resource's entry stays as it
            // was.
            if (uploaded.filePath.isEmpty())
                continue;
            if (!uploaded.filePath.contains(uploaded.eTag))
                qWarning().noquote() << "An uploaded resource's address does not hold its ETag:" << uploaded.filePath
                                     << uploaded.eTag;
            resources->setResourceUrl(uploaded.id, uploaded.filePath, uploaded.eTag);
        }
    }
    beginToSaveStructure();
}

void PushLibraryTask::beginToSaveStructure()
{
    // A forced push skips only the version check; it still takes the lock.
    if (m_forced) {
        saveStructure();
        return;
    }
    Transport::singleton->getCoursewareVersions(m_library->libraryId(), kManualMode, 1,
                                                {this, &PushLibraryTask::onGetLatestVersion});
}

void PushLibraryTask::onGetLatestVersion(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        // A refused sign is forgotten, so that the next attempt does not send it again.
        if (response.status == kSignRefused)
            m_library->clearUserSign();
        fail(kRequestFailed, formatErrorMessage(response.status, response.message));
        return;
    }
    const QList<CoursewareVersionInfo> versions = CoursewareVersionInfo::listFromJson(response.data);
    // Compared with the newest version known rather than the base: after one refusal a plain push goes through.
    if (!versions.isEmpty() && m_library->store() && versions.first().version > m_library->latestVersion()) {
        m_library->setLatestVersion(versions.first().version);
        fail(kNewerVersion, formatErrorMessage(kNewerVersion, translated("Exist latest version.")));
        return;
    }
    saveStructure();
}

void PushLibraryTask::saveStructure()
{
    Transport::singleton->kickCoursewareEditor(m_library->libraryId(), {this, &PushLibraryTask::onKickOffEditor});
}

void PushLibraryTask::onKickOffEditor(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        qWarning().noquote() << "failed to take the lock of library" << m_library->libraryId() << response.status
                             << response.message;
        fail(kRequestFailed, formatErrorMessage(response.status, response.message));
        return;
    }
    // This test must precede toXml(), which gives an empty text once the library has gone; saving
    // that would replace the platform's content by nothing.
    if (!m_library->store()) {
        fail(kRequestFailed, formatErrorMessage(kRequestFailed, QString()));
        return;
    }
    Transport::singleton->saveEditorCourseware(m_library->libraryId(), m_library->toXml(), kManualMode,
                                               {this, &PushLibraryTask::onSaveStructure});
}

void PushLibraryTask::onSaveStructure(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    // From here the platform's own status is the failure code, unlike the earlier steps, which
    // report kRequestFailed. A caller can thus tell a lock held by someone else from other
    // failures.
    if (response.status == kLockedByAnotherEditor) {
        fail(response.status,
             formatErrorMessage(response.status,
                                translated("The courseware is editing by an other editor, can't save.")));
        return;
    }
    if (response.status != 0) {
        if (response.status == kSignRefused)
            m_library->clearUserSign();
        fail(response.status, formatErrorMessage(response.status, response.message));
        return;
    }
    qDebug() << "Finished saving structure.";
    // An answer without a number under "version" reads as 0.
    const int version = response.data.toObject().value(QStringLiteral("version")).toInt();
    m_library->setVersion(version);
    m_library->setModified(false);
    finish();
}
