// Saving the open courseware: the manual save, to the platform or into its local folder, and the auto-save of an
// online courseware.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/mainview/session/courseware_session.h"
#include "editor/mainview/session/editor_lock.h"
#include "editor/packaging/courseware/save_courseware_task.h"
#include "editor/services/settings/user_settings.h"
#include "webapi/error_code.h"

#include <QPointer>
#include <QTimer>

namespace {

constexpr int kAutoSaveIntervalMs = 10 * 60 * 1000;
constexpr char kEditorFileName[] = "editor.xml";

} // namespace

bool CoursewareSession::save(bool closeAfterSave)
{
    if (Page* page = m_courseware->selectionModel()->currentPageToEdit(); page && page->isEditState())
        page->endEditState();
    const UserSettings& settings = *UserSettings::instance();
    const QString id = m_courseware->id();
    const bool online = !id.isEmpty() && !settings.tenantId.isEmpty() && !settings.userSign(id).isEmpty();
    if (online) {
        saveOnline(closeAfterSave);
        return !m_courseware->isModified();
    }
    if (!saveLocal()) {
        m_host.warn(tr("Save Courseware"), tr("Failed to save."));
        return false;
    }
    emit saveFinished(closeAfterSave);
    return true;
}

void CoursewareSession::saveOnline(bool closeAfterSave)
{
    stopAutoSave();
    auto* task = new SaveCoursewareTask(m_courseware, QStringLiteral("manual"), this);
    // Asked from the event loop, not inside the platform's reply; the task waits for the answer.
    connect(
        task, &SaveCoursewareTask::newerVersionFound, this,
        [this, task = QPointer<SaveCoursewareTask>(task)] {
            if (!task)
                return;
            const SaveCoursewareTask::NewerVersion newer = task->newerVersion();
            const bool save = m_host.saveOverNewerVersion(newer.version, newer.changedAt, newer.editorName);
            if (task)
                task->saveOnTop(save);
        },
        Qt::QueuedConnection);
    connect(task, &ztcb::Task::finished, this, [this, closeAfterSave] {
        emit saveFinished(closeAfterSave);
        if (closeAfterSave)
            return;
        m_lock->getCurrentEditor();
        startAutoSave();
    });
    connect(task, &ztcb::Task::failed, this, [this](int code) {
        learnWhoHoldsIt(code);
        startAutoSave();
    });
    // A save is a moment in the work: what the teacher types meanwhile belongs to the text being written.
    m_host.runTask(*task, tr("Save Courseware"), true);
}

void CoursewareSession::learnWhoHoldsIt(int saveFailure)
{
    // Another editor took the courseware since the last check.
    if (saveFailure == SaveCoursewareTask::kLockedByAnotherEditor)
        m_lock->getCurrentEditor();
}

bool CoursewareSession::saveLocal()
{
    Courseware& courseware = *m_courseware;
    courseware.beginToSave();
    courseware.resourceManager()->clean(QString());
    courseware_util::saveStyleLibrary(courseware);
    const QString xml = courseware_util::toEditorXml(courseware);
    if (!courseware_util::saveContent(courseware.id(), xml, QString::fromLatin1(kEditorFileName),
                                      OpenCoursewareArgs::kLatestVersion))
        return false;
    courseware.markSaved();
    return true;
}

// Auto-save, for online coursewares only

void CoursewareSession::autoSave()
{
    if (!m_autoSaveTimer) {
        m_autoSaveTimer = new QTimer(this);
        m_autoSaveTimer->setInterval(kAutoSaveIntervalMs);
        connect(m_autoSaveTimer, &QTimer::timeout, this, &CoursewareSession::autoSave, Qt::QueuedConnection);
        m_autoSaveTimer->start();
        return;
    }
    const Page* page = m_courseware->selectionModel()->currentPage();
    // The last save started after the last change: an edit in the same millisecond as its start is saved again.
    const bool savedSince = m_lastAutoSaveTime.isValid() && m_lastAutoSaveTime > m_courseware->modifiedTime();
    const bool nothingToSave =
        isPreviewMode() || !m_courseware->isModified() || (page && page->isEditState()) || !isOnline() || savedSince;
    if (nothingToSave) {
        m_autoSaveTimer->start();
        return;
    }
    if (m_autoSaveTask)
        return; // The one that runs still takes the changes.
    m_autoSaveTask = new SaveCoursewareTask(m_courseware, QStringLiteral("auto"), this);
    // Edits made while the save runs are newer than this, so the next auto-save takes them.
    const QDateTime started = QDateTime::currentDateTime();
    connect(m_autoSaveTask, &ztcb::Task::finished, this, [this, started] {
        emit autoSaveFinished();
        m_lastAutoSaveTime = started;
    });
    connect(m_autoSaveTask, &ztcb::Task::failed, this, [this](int code, const QString&) {
        learnWhoHoldsIt(code);
        if (code != ztcb::error_code::kCancelled)
            emit autoSaveFailed();
    });
    m_autoSaveTask->start();
}

void CoursewareSession::startAutoSave()
{
    if (m_autoSaveTimer)
        m_autoSaveTimer->start();
}

void CoursewareSession::stopAutoSave()
{
    if (m_autoSaveTimer)
        m_autoSaveTimer->stop();
    if (m_autoSaveTask) {
        // Ended at once: deleted later only, it would go on inside the progress window of the save that takes its
        // place, whose event loop runs no deletion asked for outside it, and send its own save beside that one.
        const QPointer<ztcb::Task> dropped = m_autoSaveTask;
        m_autoSaveTask.clear();
        dropped->terminate();
        if (dropped)
            dropped->deleteLater();
    }
}
