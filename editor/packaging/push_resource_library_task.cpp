/*
 * Pushes the library in a chain of calls: upload of files, version check, editing lock, save of
 * the text. Each handler starts the next call, and the steps with nothing to do are passed over:
 * no files means no upload, and a forced push asks for no versions. The library is borrowed and
 * may vanish between calls, so the handlers test the pointer before they use it. The uploads come
 * before the save because they supply the urls that are set on the library's resources.
 */
#include "editor/packaging/push_resource_library_task.h"

#include "editor/document/resources/resource_library.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/web/transport.h"
#include "model/util.h"
#include "webapi/editor/courseware_version_info.h"
#include "webapi/editor/upload_resources_task.h"
#include "webapi/response.h"

#include <QDebug>
#include <QJsonObject>

namespace {

constexpr char kManualMode[] = "manual";
constexpr int kMessageLength = 100;
constexpr int kBucketType = 1;

// Serves both as the courseware id in the transport's calls and as the key under which the user
// sign is kept.
QString libraryId()
{
    return GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
}

// Replaces a sign that the platform refused by an empty one, so that the next push does not send
// the refused sign again.
void clearUserSign()
{
    UserSettings::instance()->setUserSign(libraryId(), QString());
}

} // namespace

PushResourceLibraryTask::PushResourceLibraryTask(ResourceLibrary* library, bool forced, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_library(library)
    , m_forced(forced)
{}

// With code 1003 and an empty message the untranslated result is "Failed to push. (1003 )".
QString PushResourceLibraryTask::formatErrorMessage(int code, const QString& message) const
{
    return tr("Failed to push.") + QStringLiteral(" (%1 %2)").arg(code).arg(message.left(kMessageLength));
}

void PushResourceLibraryTask::startImpl()
{
    if (!m_library) {
        fail(kRequestFailed, formatErrorMessage(kRequestFailed, QString()));
        return;
    }
    const QString remoteFolder = QStringLiteral("%1/%2/").arg(QStringLiteral("res"), libraryId());
    // Must come before the list is built, or files that nothing uses would be uploaded too.
    m_library->value()->Clean();
    QList<ztcb::UploadResource> uploads;
    for (const ztc::Resource* resource : m_library->value()->GetAll()) {
        // A url means that the platform already has the file. Only resources without one are sent.
        if (!resource->url.empty())
            continue;
        const std::string fileName = resource->id + "." + resource->extension;
        // A name from the shared library that would leave the folder is never read.
        if (!ztc::util::IsPlainFileName(fileName)) {
            qWarning().noquote() << "library resource without a plain file name is not uploaded:"
                                 << QString::fromStdString(resource->id);
            continue;
        }
        // For a library with the id 42 the remote folder is "res/42/", and a resource a1 with the
        // extension png goes there as "a1.png".
        uploads.append({QString::fromStdString(resource->id), QString::fromStdString(fileName),
                        QString::fromStdString(resource->tag), resource->size, QString(), remoteFolder, kBucketType});
    }
    if (uploads.isEmpty()) {
        beginToSaveStructure();
        return;
    }
    m_uploadTask = new ztcb::UploadResourcesTask(
        this, Transport::singleton, GlobalSettings::instance()->currentUrls().resourceUrl,
        QStringLiteral("/%1/").arg(UserSettings::instance()->tenantId), m_library->rootDir(), uploads, 0, true, 0, 1);
    m_uploadTask->setHeaders({{ztcb::Transport::kUserSignHeader, UserSettings::instance()->userSign(libraryId())}});
    connect(m_uploadTask, &ztcb::Task::finished, this, &PushResourceLibraryTask::onUploadResourcesFinished);
    // The upload's own code and message are passed on as they are, without formatErrorMessage().
    connect(m_uploadTask, &ztcb::Task::failed, this, &PushResourceLibraryTask::fail);
    m_uploadTask->start();
}

void PushResourceLibraryTask::onUploadResourcesFinished()
{
    if (m_library) {
        for (const ztcb::UploadedResource& uploaded : m_uploadTask->uploadedResources()) {
            // Without a path the resource keeps its empty url, so a later push will pick it up
            // again.
            if (uploaded.filePath.isEmpty())
                continue;
            if (!uploaded.filePath.contains(uploaded.eTag))
                qDebug().noquote()
                    << QStringLiteral("recv err resources item:(%1, %2)").arg(uploaded.filePath, uploaded.eTag);
            m_library->setResourceUrl(uploaded.id, uploaded.filePath, uploaded.eTag);
        }
    }
    // Goes on even when the library is gone; onKickOffEditor() then ends the task before anything
    // is saved.
    beginToSaveStructure();
}

void PushResourceLibraryTask::beginToSaveStructure()
{
    // Forcing skips only the version check. The editing lock is still taken.
    if (m_forced) {
        saveStructure();
        return;
    }
    Transport::singleton->getCoursewareVersions(libraryId(), kManualMode, 1,
                                                {this, &PushResourceLibraryTask::onGetLatestVersion});
}

void PushResourceLibraryTask::onGetLatestVersion(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        if (response.status == kSignRefused)
            clearUserSign();
        fail(kRequestFailed, formatErrorMessage(response.status, response.message));
        return;
    }
    const QList<CoursewareVersionInfo> versions = CoursewareVersionInfo::listFromJson(response.data);
    // Compared with the newest version known rather than the base: after one refusal a plain push goes through.
    if (!versions.isEmpty() && m_library && versions.first().version > m_library->latestVersion) {
        // If the library knows version 5 and the platform has 7, this push fails and 7 is
        // remembered. On the next push 7 is not greater than 7, so it goes on to the lock, unless
        // a still newer version has appeared.
        m_library->latestVersion = versions.first().version;
        fail(kNewerVersion, formatErrorMessage(kNewerVersion, tr("Exist latest version.")));
        return;
    }
    saveStructure();
}

void PushResourceLibraryTask::saveStructure()
{
    Transport::singleton->kickCoursewareEditor(libraryId(), {this, &PushResourceLibraryTask::onKickOffEditor});
}

void PushResourceLibraryTask::onKickOffEditor(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (response.status != 0) {
        qDebug().noquote() << "failed to take the resource library's lock" << response.status << response.message;
        fail(kRequestFailed, formatErrorMessage(response.status, response.message));
        return;
    }
    if (!m_library) {
        fail(kRequestFailed, formatErrorMessage(kRequestFailed, QString()));
        return;
    }
    // The text is made only now, so it includes the urls set after the upload and whatever else
    // changed in the library while the calls were under way.
    Transport::singleton->saveEditorCourseware(libraryId(), m_library->toXml(), kManualMode,
                                               {this, &PushResourceLibraryTask::onSaveStructure});
}

void PushResourceLibraryTask::onSaveStructure(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    // Handled ahead of the general case to give the user a clearer message. From here on the
    // platform's status is also the task's error code, where the earlier calls report
    // kRequestFailed.
    if (response.status == kLockedByAnotherEditor) {
        fail(response.status,
             formatErrorMessage(response.status, tr("The courseware is editing by an other editor, can't save.")));
        return;
    }
    if (response.status != 0) {
        if (response.status == kSignRefused)
            clearUserSign();
        fail(response.status, formatErrorMessage(response.status, response.message));
        return;
    }
    qDebug() << "Finished saving structure.";
    const int version = response.data.toObject().value(QStringLiteral("version")).toInt();
    if (m_library) {
        // Both versions move to the one just saved, so the next version check refuses only if the
        // platform has gained a newer one since.
        m_library->latestVersion = version;
        m_library->baseVersion = version;
        m_library->modified = false;
    }
    finish();
}
