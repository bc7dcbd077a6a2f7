#include "editor/packaging/courseware/save_courseware_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/packaging/courseware/lesson_fonts_task.h"
#include "editor/packaging/courseware/unsent_save.h"
#include "editor/packaging/courseware/upload_records.h"
#include "editor/packaging/publish/summary_picture.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "model/courseware.h"
#include "webapi/editor/courseware_version_info.h"
#include "webapi/editor/upload_resources_task.h"
#include "webapi/error_code.h"
#include "webapi/failure_text.h"

#include <QDebug>
#include <QFileInfo>
#include <QMetaMethod>

#include <algorithm>
#include <optional>

namespace {

/// The version that a save made, as the platform names it in its answer, else `otherwise`.
int madeVersion(const ztcb::Response& response, int otherwise)
{
    const int made = response.data[QLatin1String("version")].toInt();
    return made > 0 ? made : otherwise;
}

} // namespace

SaveCoursewareTask::SaveCoursewareTask(Courseware* courseware, const QString& saveMode, QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_courseware(courseware)
    , m_saveMode(saveMode)
{}

SaveCoursewareTask::~SaveCoursewareTask() = default;

QString SaveCoursewareTask::statusMessage() const
{
    return tr("Saving...");
}

qint64 SaveCoursewareTask::evaluateTotalMSecs() const
{
    return m_uploadTask ? m_uploadTask->evaluateTotalMSecs() : 0;
}

void SaveCoursewareTask::startImpl()
{
    if (!m_courseware) {
        notifyFailed(ztcb::error_code::kLocalError, tr("Failed to save."));
        return;
    }
    if (UserSettings::instance()->userSign(m_courseware->id()).isEmpty()) {
        saveLocally();
        return;
    }
    // Kept here first, as a save still to be acknowledged: until the platform answers, this is its only copy.
    m_sentContent = courseware_util::toEditorXml(*m_courseware);
    saveLocalCopy(m_sentContent, m_sentContent);
    if (m_replacesLatest)
        addLessonFonts();
    else
        checkLatestVersion();
}

void SaveCoursewareTask::checkLatestVersion()
{
    Transport::singleton->getCoursewareVersions(m_courseware->id(), QString(), 1,
                                                {this, &SaveCoursewareTask::onLatestVersion});
}

void SaveCoursewareTask::onLatestVersion(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    // A save that was terminated, as an auto-save that a manual save takes the place of, sends nothing more.
    if (!isRunning())
        return;
    if (!m_courseware) {
        notifyFailed(ztcb::error_code::kLocalError, tr("Failed to save."));
        return;
    }
    if (response.status != 0) {
        failForReply(response);
        return;
    }
    const QList<CoursewareVersionInfo> versions = CoursewareVersionInfo::listFromJson(response.data);
    // A courseware never saved here has no version of its own, and the platform none but 0.
    const int base = std::max(m_courseware->version(), 0);
    if (versions.isEmpty() || versions.first().version <= base) {
        addLessonFonts();
        return;
    }
    const CoursewareVersionInfo& latest = versions.first();
    m_newerVersion = {latest.version, latest.updateAt, latest.editorUserName};
    qWarning() << "SaveCoursewareTask: the platform's version" << latest.version << "is newer than" << base;
    if (isSignalConnected(QMetaMethod::fromSignal(&SaveCoursewareTask::newerVersionFound))) {
        emit newerVersionFound();
        return;
    }
    notifyFailed(kNewerVersionOnPlatform,
                 tr("Version %1 on the platform is newer than the one this work was made from.").arg(latest.version));
}

void SaveCoursewareTask::saveOnTop(bool save)
{
    if (!isRunning() || !m_courseware || m_newerVersion.version == 0)
        return;
    if (!save) {
        forgetUnsentWork();
        notifyFailed(ztcb::error_code::kCancelled, tr("Not saved."));
        return;
    }
    m_courseware->setVersion(m_newerVersion.version);
    // The work kept here goes on top of that version now, and an open after a failure here weighs it so.
    saveLocalCopy(m_sentContent, m_sentContent);
    addLessonFonts();
}

void SaveCoursewareTask::terminateImpl()
{
    if (m_fontsTask) {
        disconnect(m_fontsTask, nullptr, this, nullptr);
        m_fontsTask->terminate();
    }
    if (m_uploadTask) {
        // Its failure is this save's end, which the termination makes.
        disconnect(m_uploadTask, nullptr, this, nullptr);
        m_uploadTask->terminate();
        if (m_uploadTask)
            m_uploadTask->deleteLater();
        m_uploadTask = nullptr;
    }
    if (m_courseware) {
        forgetUnsentWork();
        m_courseware->setSaving(false);
    }
}

void SaveCoursewareTask::saveLocally()
{
    if (!courseware_util::saveContent(m_courseware->id(), courseware_util::toEditorXml(*m_courseware), "editor.xml",
                                      -1)) {
        qCritical() << "Failed to save content to disk.";
        notifyFailed(ztcb::error_code::kLocalError, tr("Failed to save."));
        return;
    }
    qDebug() << "save content to local.";
    if (m_saveMode == QLatin1String(kManualMode))
        m_courseware->markSaved();
    finish();
}

void SaveCoursewareTask::addLessonFonts()
{
    const QList<FontInfo*> fonts = LessonFontsTask::addDownloaded(*m_courseware);
    if (fonts.isEmpty()) {
        beginToSave();
        return;
    }
    m_fontsTask = new LessonFontsTask(fonts, this, 0);
    connect(m_fontsTask, &ztcb::Task::finished, this, &SaveCoursewareTask::beginToSave);
    // The work matters more than the faces: it is saved as the texts are drawn now, and the next save tries again.
    connect(m_fontsTask, &ztcb::Task::failed, this, [this](int error, const QString& message) {
        qWarning().noquote() << "The lesson's fonts could not be downloaded:" << error << message;
        beginToSave();
    });
    m_fontsTask->start();
}

void SaveCoursewareTask::beginToSave()
{
    if (!isRunning())
        return;
    if (!m_courseware) {
        notifyFailed(ztcb::error_code::kLocalError, tr("Failed to save."));
        return;
    }
    Courseware& courseware = *m_courseware;
    courseware.beginToSave();
    courseware.setSaving(true);
    const bool textModified = courseware.isTextModified();
    courseware.setPackageFlags(courseware.packageFlags() | (textModified ? 2u : 1u));

    // A snapshot whose file is gone would be uploaded as a missing resource.
    PageManager& pages = *courseware.pageManager();
    for (int index = 0; index < pages.count(); ++index) {
        Page* page = pages.pageAt(index).Get();
        if (!page->snapshotResId().isEmpty()
            && !QFileInfo::exists(courseware.resourceLocalFileName(page->snapshotResId())))
            page->setSnapshotResId({});
    }
    courseware.resourceManager()->clean(textModified ? QString() : QStringLiteral("font"));
    courseware_util::saveStyleLibrary(courseware);

    m_workingCopy = courseware.model()->Clone(true);
    startUploads();
}

void SaveCoursewareTask::startUploads()
{
    ResourceManager resources(m_workingCopy->GetResources());
    resources.setRootDir(courseware_folders::coursewareResDir());
    if (resources.count() == 0) {
        saveEditorContent();
        return;
    }

    QList<ztcb::UploadResource> uploads;
    for (const ztc::Resource* resource : m_workingCopy->GetResources().GetAll()) {
        if (!resource->url.empty())
            continue;
        const QString id = QString::fromStdString(resource->id);
        const QString file = m_courseware->resourceLocalFileName(id);
        if (file.isEmpty() || !QFileInfo::exists(file)) {
            notifyFailed(ztcb::error_code::kLocalError, tr("can't find the local resource"));
            return;
        }
        uploads.append(upload_records::forResource(*resource, m_courseware->id()));
    }

    const ztc::ResourceManager& model = m_workingCopy->GetResources();
    if (model.Contains(summary_picture::kFormerId) && !model.Contains(summary_picture::kCurrentId)) {
        // The open courseware keeps its former id; its saved text is rewritten instead.
        resources.add(summary_picture::kCurrentId, {}, summary_picture::installedFile(), ztc::ResourceLocation::Local);
        if (const ztc::Resource* record = model.GetById(summary_picture::kCurrentId))
            uploads.append(upload_records::forResource(*record, m_courseware->id()));
    }

    if (uploads.isEmpty()) {
        saveEditorContent();
        return;
    }

    const QString sign = UserSettings::instance()->userSign(m_courseware->id());
    m_uploadTask = new ztcb::UploadResourcesTask(
        this, Transport::singleton, GlobalSettings::instance()->currentUrls().resourceUrl,
        upload_records::tenantFolder(), courseware_folders::coursewareResDir(), uploads, 0, false, 0, 1);
    connect(m_uploadTask, &ztcb::Task::finished, this, &SaveCoursewareTask::onUploadResourcesFinished);
    connect(m_uploadTask, &ztcb::Task::failed, this, &SaveCoursewareTask::onUploadResourcesFailed);
    m_uploadTask->setHeaders({{ztcb::Transport::kUserSignHeader, sign}});
    m_uploadTask->start();
}

void SaveCoursewareTask::onUploadResourcesFinished()
{
    if (!m_courseware) {
        notifyFailed(ztcb::error_code::kLocalError, tr("Failed to save."));
        return;
    }
    ResourceManager copy(m_workingCopy->GetResources());
    upload_records::takeAddresses(m_uploadTask->uploadedResources(), {&copy, m_courseware->resourceManager()},
                                  "recv err resources item:(%1, %2)");
    saveEditorContent();
}

void SaveCoursewareTask::onUploadResourcesFailed(int error, const QString& message)
{
    qCritical().noquote() << "Failed to save courseware, error: " << message;
    const QString xml = courseware_util::toEditorXml(*m_workingCopy);
    saveLocalCopy(xml, summary_picture::withCurrentId(xml));
    failToSend(error, message);
}

void SaveCoursewareTask::saveEditorContent()
{
    const QString xml = courseware_util::toEditorXml(*m_courseware);
    m_sentContent = summary_picture::withCurrentId(xml);
    saveLocalCopy(xml, m_sentContent);
    qDebug() << "Begin to save editor content...";
    Transport::singleton->saveEditorCourseware(m_courseware->id(), m_sentContent, m_saveMode,
                                               {this, &SaveCoursewareTask::onSaveEditorCourseware});
}

void SaveCoursewareTask::onSaveEditorCourseware(const ztcb::Request& /*request*/, const ztcb::Response& response)
{
    if (!isRunning()) {
        // A save terminated after it had sent its content, as an auto-save that a manual save took the place of: the
        // platform holds that content now, which the other save builds on, and whose own answer settles the work kept
        // on this computer.
        if (response.status == 0 && m_courseware)
            m_courseware->setVersion(std::max(m_courseware->version(), madeVersion(response, 0)));
        return;
    }
    if (response.status != 0 || !m_courseware) {
        failForReply(response);
        return;
    }
    qDebug() << "Finished saving editor content.";
    unsent_save::acknowledged(m_courseware->id(), m_sentContent);
    if (m_saveMode == QLatin1String(kManualMode))
        m_courseware->markSaved();
    m_courseware->setVersion(madeVersion(response, m_courseware->info().version + 1));
    m_courseware->setSaving(false);
    finish();
}

void SaveCoursewareTask::saveLocalCopy(const QString& xml, const QString& sent)
{
    // Noted first: a local file newer than the platform's must outlive a kill before the platform's answer.
    const QString id = m_courseware->id();
    // Work that is to replace the latest, whatever it is, was made on no version of the platform's.
    const std::optional<int> madeOn =
        m_replacesLatest ? std::nullopt : std::optional<int>(std::max(m_courseware->version(), 0));
    if (unsent_save::mark(id, sent, madeOn))
        m_keptHere = courseware_util::saveContent(id, xml, "editor.xml", -1);
    else
        qWarning() << "SaveCoursewareTask: cannot note the local save, which stays as it was";
}

void SaveCoursewareTask::forgetUnsentWork()
{
    unsent_save::clear(m_courseware->id());
    m_keptHere = false;
}

void SaveCoursewareTask::failForReply(const ztcb::Response& response)
{
    if (response.status == kLockedByAnotherEditor) {
        notifyFailed(kLockedByAnotherEditor, tr("The courseware is editing by an other editor, can't save."));
        return;
    }
    qCritical().noquote() << "Failed to save." << response.message;
    failToSend(response.status, response.message);
}

void SaveCoursewareTask::failToSend(int error, const QString& message)
{
    if (!m_keptHere) {
        notifyFailed(error, message);
        return;
    }
    if (m_courseware)
        m_courseware->setSaving(false);
    QString text = ztcb::failureText(tr("Failed to save.", "kept on this computer"), error, message);
    // The next save, by hand or automatic, sends it once the platform answers, and an open before that finds it.
    if (ztcb::error_code::isTransferFailure(error))
        text += QLatin1Char(' ') + tr("The work is kept on this computer and goes to the platform with the next save.");
    fail(error, text);
}

void SaveCoursewareTask::notifyFailed(int error, const QString& message)
{
    if (m_courseware)
        m_courseware->setSaving(false);
    fail(error, ztcb::failureText(tr("Failed to save."), error, message));
}
