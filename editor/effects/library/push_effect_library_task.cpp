#include "editor/effects/library/push_effect_library_task.h"

#include "editor/effects/library/effect_library.h"
#include "editor/effects/library/effect_library_platform.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/web/transport.h"
#include "webapi/editor/courseware_version_info.h"
#include "webapi/editor/upload_resources_task.h"
#include "webapi/response.h"

#include <QDebug>
#include <QJsonObject>

namespace platform = effect_library_platform;

namespace {

constexpr char kManualMode[] = "manual";
constexpr int kMessageLength = 100;

} // namespace

PushEffectLibraryTask::PushEffectLibraryTask(EffectLibrary* library, bool forced, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_library(library)
    , m_forced(forced)
{}

QString PushEffectLibraryTask::formatErrorMessage(int code, const QString& message) const
{
    return tr("Failed to push.") + QStringLiteral(" (%1 %2)").arg(code).arg(message.left(kMessageLength));
}

void PushEffectLibraryTask::startImpl()
{
    if (!m_library) {
        fail(platform::kPushStepFailed, formatErrorMessage(platform::kPushStepFailed, QString()));
        return;
    }
    const QString remoteFolder = platform::remoteFolder();
    m_library->value()->Clean();
    QList<ztcb::UploadResource> uploads;
    for (const ztc::Resource* resource : m_library->value()->GetAll()) {
        if (!resource->url.empty())
            continue;
        const QString fileName = EffectLibrary::safeFileName(*resource);
        if (fileName.isEmpty()) {
            qWarning().noquote() << "effect library resource without a plain file name is not uploaded:"
                                 << QString::fromStdString(resource->id);
            continue;
        }
        uploads.append({QString::fromStdString(resource->id), fileName, QString::fromStdString(resource->tag),
                        resource->size, QString(), remoteFolder, platform::kResourceBucket});
    }
    if (uploads.isEmpty()) {
        beginToSaveStructure();
        return;
    }
    m_uploadTask = new ztcb::UploadResourcesTask(
        this, Transport::singleton, GlobalSettings::instance()->currentUrls().resourceUrl,
        QStringLiteral("/%1/").arg(UserSettings::instance()->tenantId), m_library->rootDir(), uploads, 0, true, 0, 1);
    m_uploadTask->setHeaders({{ztcb::Transport::kUserSignHeader, platform::userSign()}});
    connect(m_uploadTask, &ztcb::Task::finished, this, &PushEffectLibraryTask::onUploadResourcesFinished);
    connect(m_uploadTask, &ztcb::Task::failed, this, &PushEffectLibraryTask::fail);
    m_uploadTask->start();
}

void PushEffectLibraryTask::onUploadResourcesFinished()
{
    if (m_library) {
        for (const ztcb::UploadedResource& uploaded : m_uploadTask->uploadedResources()) {
            if (uploaded.filePath.isEmpty())
                continue;
            if (!uploaded.filePath.contains(uploaded.eTag))
                qDebug().noquote()
                    << QStringLiteral("recv err resources item:(%1, %2)").arg(uploaded.filePath, uploaded.eTag);
            m_library->setResourceUrl(uploaded.id, uploaded.filePath, uploaded.eTag);
        }
    }
    beginToSaveStructure();
}

void PushEffectLibraryTask::beginToSaveStructure()
{
    if (m_forced) {
        saveStructure();
        return;
    }
    Transport::singleton->getCoursewareVersions(platform::libraryId(), kManualMode, 1,
                                                {this, &PushEffectLibraryTask::onGetLatestVersion});
}

void PushEffectLibraryTask::onGetLatestVersion(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status != 0) {
        if (response.status == platform::kSignRefused)
            platform::clearUserSign();
        fail(platform::kPushStepFailed, formatErrorMessage(response.status, response.message));
        return;
    }
    const QList<CoursewareVersionInfo> versions = CoursewareVersionInfo::listFromJson(response.data);
    // Compared with the newest version known rather than the base: after one refusal a plain push goes through.
    if (!versions.isEmpty() && m_library && versions.first().version > m_library->latestVersion()) {
        m_library->setLatestVersion(versions.first().version);
        fail(platform::kPullFailed, formatErrorMessage(platform::kPullFailed, tr("Exist latest version.")));
        return;
    }
    saveStructure();
}

void PushEffectLibraryTask::saveStructure()
{
    Transport::singleton->kickCoursewareEditor(platform::libraryId(), {this, &PushEffectLibraryTask::onKickOffEditor});
}

void PushEffectLibraryTask::onKickOffEditor(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status != 0) {
        qDebug().noquote() << "failed to take the effect library's lock" << response.status << response.message;
        fail(platform::kPushStepFailed, formatErrorMessage(response.status, response.message));
        return;
    }
    if (!m_library) {
        fail(platform::kPushStepFailed, formatErrorMessage(platform::kPushStepFailed, QString()));
        return;
    }
    Transport::singleton->saveEditorCourseware(platform::libraryId(), m_library->toXml(), kManualMode,
                                               {this, &PushEffectLibraryTask::onSaveStructure});
}

void PushEffectLibraryTask::onSaveStructure(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status == platform::kLockedByAnotherEditor) {
        fail(response.status,
             formatErrorMessage(response.status, tr("The courseware is editing by an other editor, can't save.")));
        return;
    }
    if (response.status != 0) {
        if (response.status == platform::kSignRefused)
            platform::clearUserSign();
        fail(response.status, formatErrorMessage(response.status, response.message));
        return;
    }
    qDebug() << "Finished saving structure.";
    const int version = response.data.toObject().value(QStringLiteral("version")).toInt();
    if (m_library) {
        m_library->setLatestVersion(version);
        m_library->setBaseVersion(version);
        m_library->setModified(false);
    }
    finish();
}
