// The life of the open courseware: new, open, close, save, auto-save and the questions before work is lost.

#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/global_resource_usage_table.h"
#include "editor/document/resources/resource_library.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/preview/preview_view.h"
#include "editor/mainview/read_only_guard.h"
#include "editor/packaging/courseware/open_courseware_task.h"
#include "editor/packaging/courseware/save_courseware_task.h"
#include "editor/packaging/courseware/unsent_save.h"
#include "editor/packaging/dialogs/new_courseware_dialog.h"
#include "editor/packaging/dialogs/task_progress_dialog.h"
#include "editor/packaging/library/pull_resource_library_task.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "webapi/courseware_info.h"
#include "webapi/editor/task_group.h"
#include "webapi/error_code.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

constexpr int kAutoSaveIntervalMs = 10 * 60 * 1000;
constexpr int kShortToastMs = 2000;
constexpr int kResultToastMs = 3000;
constexpr int kCloseDelayMs = 5;
/// The editor dialect that this editor writes.
constexpr double kEditorDialectVersion = 1.8;
constexpr char kEditorFileName[] = "editor.xml";
constexpr QSize kProgressDialogSize(400, 176);

/// The record of a courseware that the platform has not described.
ztcb::CoursewareInfo emptyInfo()
{
    ztcb::CoursewareInfo info;
    info.version = -1;
    return info;
}

/// Whether the document was written by a newer editor than this one.
bool isNewerDocument(const ztc::Courseware& model)
{
    const double version = QString::fromStdString(model.GetVersionName()).toDouble();
    if (version > kEditorDialectVersion)
        return true;
    return qFuzzyCompare(version, kEditorDialectVersion) && model.GetVersionCode() > 0;
}

} // namespace

// New and open

void EditorMainView::newCourseware()
{
    closeCourseware();
    const QString id = ztcb::util::generateUuidString();
    courseware_folders::prepareCourseware(id, OpenCoursewareArgs::kLatestVersion);
    m_currentCourseware->setId(id);
    m_currentCourseware->setName(tr("New Courseware"));
    m_currentCourseware->setResRootDir(courseware_folders::coursewareResDir());

    UserSettings& settings = *UserSettings::instance();
    settings.coursewareId = id;
    settings.coursewareName = m_currentCourseware->name();
    settings.version = OpenCoursewareArgs::kLatestVersion;
    settings.tenantId.clear();
    settings.setUserSign(id, QString());
    settings.editorUser.clear();
    settings.editorUserName.clear();
    settings.callbackUrl.clear();
    settings.previewMode = false;
    settings.save();

    onOpenCoursewareFinished();
    m_editorView->setFocus(Qt::OtherFocusReason);
}

bool EditorMainView::prepareToReplace(const QString& nextId)
{
    if (nextId.isEmpty())
        return false;
    if (isOnline() && m_currentCourseware->id() == nextId)
        return false;
    return settleUnsavedWork();
}

bool EditorMainView::settleUnsavedWork()
{
    if (!isCoursewareModified())
        return true;
    const auto answer = ztcb::Messagebox::warning(this, tr("Velbor"), tr("Courseware is modified, do you save it?"),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    internalSaveCourseware(false);
    saveUserSettings();
    return !m_currentCourseware->isModified();
}

void EditorMainView::openCourseware(const QString& id, int version)
{
    if (!prepareToReplace(id))
        return;
    loadCourseware(id, version);
}

void EditorMainView::loadCourseware(const QString& id, int version)
{
    if (id.isEmpty())
        return;
    closeCourseware();
    m_currentCourseware->setId(id);
    m_currentCourseware->setResRootDir(courseware_folders::coursewareResDir());
    if (isOnline()) {
        openOnlineCourseware(version);
    } else if (openLocalCourseware(id, version)) {
        onOpenCoursewareFinished();
    }
    m_editorView->setFocus(Qt::OtherFocusReason);
}

void EditorMainView::openOnlineCourseware(int version)
{
    // The group goes on after a failed open, so that its progress dialog simply closes.
    auto* group = new ztcb::TaskGroup(0, true, 0, this);
    group->setIgnoreFailure(true);
    auto* open = new OpenCoursewareTask(m_templateCourseware, m_currentCourseware, version, group);
    connect(open, &ztcb::Task::finished, this, &EditorMainView::onOpenCoursewareFinished, Qt::QueuedConnection);
    connect(open, &ztcb::Task::failed, this, &EditorMainView::onOpenCoursewareFailed, Qt::QueuedConnection);
    group->add(open);
    // The shared library comes along, unless that would drop unpushed changes or pull under its open window. The
    // group goes on when it fails.
    if (!m_resourceLibrary->modified && !isResourceLibraryDialogVisible())
        group->add(new PullResourceLibraryTask(m_resourceLibrary, group));
    runTask(*group, tr("Open Courseware"), tr("Open Courseware"));
}

void EditorMainView::runTask(ztcb::Task& task, const QString& title, const QString& windowTitle, bool passTypingBack)
{
    auto* dialog = new TaskProgressDialog(task, title, this);
    dialog->setWindowTitle(windowTitle);
    dialog->resize(kProgressDialogSize);
    if (passTypingBack)
        dialog->passTypingBack();
    dialog->start();
}

bool EditorMainView::openLocalCourseware(const QString& id, int version)
{
    if (!courseware_folders::prepareCourseware(id, version)) {
        onOpenCoursewareFailed(0, tr("The courseware's folder cannot be made."));
        return false;
    }
    const QString path = QDir(courseware_folders::coursewareDir(id, OpenCoursewareArgs::kLatestVersion))
                             .filePath(QString::fromLatin1(kEditorFileName));
    // Only a folder without a document holds a new courseware: anything at the document's place that cannot be
    // read, an empty file or a folder among them, is a damaged document.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    QFile file(path);
    const QString xml =
        QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    // A damaged document stays as it is and is not opened, so that no save writes over it.
    if (xml.isEmpty() || !courseware_util::openFromXml(*m_currentCourseware, xml)) {
        onOpenCoursewareFailed(0, tr("The courseware file is damaged and cannot be opened."));
        return false;
    }
    return true;
}

void EditorMainView::onOpenCoursewareFailed(int /*code*/, const QString& message)
{
    m_currentCourseware->setId(QString());
    m_currentCourseware->setInfo(emptyInfo());
    ztcb::Messagebox::warning(this, tr("Prompt"), message, QMessageBox::Ok);
}

void EditorMainView::onOpenCoursewareFinished()
{
    if (isNewerDocument(*m_currentCourseware->model())) {
        const auto answer =
            ztcb::Messagebox::warning(this, tr("Prompt"), tr("You are editing a new version of the courseware!"),
                                      QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok) {
            QCoreApplication::quit();
            return;
        }
    }
    initCourseware();
    recordRecentCourseware();
    if (isOnline() && !m_currentCourseware->id().isEmpty() && unsent_save::exists(m_currentCourseware->id())) {
        // The open took the newer local save in place of the platform's version; it is unsaved work until sent.
        m_currentCourseware->setModified(true);
        ztcb::Messagebox::warning(this, tr("Prompt"),
                                  tr("The last save of this courseware did not reach the platform. The newer work "
                                     "kept on this computer has been opened; save it to send it."),
                                  QMessageBox::Ok);
    }
}

void EditorMainView::recordRecentCourseware()
{
    UserSettings& settings = *UserSettings::instance();
    if (settings.coursewareId.isEmpty())
        return;
    OpenCoursewareArgs args;
    args.coursewareId = settings.coursewareId;
    args.coursewareName = settings.coursewareName;
    args.version = settings.version;
    args.env = static_cast<int>(GlobalSettings::instance()->environment);
    args.tenantId = settings.tenantId;
    args.userSign = settings.userSign(settings.coursewareId);
    args.callbackUrl = settings.callbackUrl;
    args.preview = settings.previewMode;
    args.publishUrl = GlobalSettings::instance()->publishUrl;
    settings.addRecentCourseware(args);
}

void EditorMainView::initCourseware()
{
    setResourceLibraryDirs();
    Courseware& courseware = *m_currentCourseware;
    if (courseware.storyCount() == 0 && courseware.type() != Courseware::kPortraitType && !chooseTemplate())
        return;
    if (m_editorView->isHidden()) {
        m_editorView->resize(size());
        m_editorView->show();
    }
    FontSettings::instance()->installFonts();

    bool created = false;
    if (courseware.storyCount() == 0) {
        courseware.newStory(0)->newPage(0);
        created = true;
    }
    Story* first = courseware.storyAt(0);
    first->selectionModel()->setCurrentIndex(0, true);
    courseware.selectionModel()->setCurrentStory(first);

    autoSave();
    const UserSettings& settings = *UserSettings::instance();
    if (settings.adaptiveScale)
        m_editorView->setAdaptiveScale();
    else
        m_editorView->setScale(settings.canvasScale);
    // A first story made here is unsaved work.
    courseware.setModified(created);

    if (isOnline()) {
        UserSettings::instance()->coursewareName = courseware.name();
        window()->setWindowTitle(courseware.name());
        getCurrentEditor();
        m_editorCheckTimer->start();
    } else {
        const QString name = settings.coursewareName.isEmpty() ? tr("Velbor") : settings.coursewareName;
        window()->setWindowTitle(name + tr("[Offline]"));
        m_editorCheckTimer->stop();
    }
    showReadOnly(isPreviewMode());
    qDebug().noquote() << "user id:" << settings.editorUser << "name:" << settings.editorUserName;
}

bool EditorMainView::chooseTemplate()
{
    // Cancelling the video template's guide goes back to the choice of template, where the teacher was before it.
    for (;;) {
        NewCoursewareDialog dialog(this);
        dialog.resize(502, 292);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        switch (dialog.templateIndex()) {
        case NewCoursewareDialog::Ratio9To16:
            m_currentCourseware->setAspectRatioMode(AspectRatioMode::Portrait);
            return true;
        case NewCoursewareDialog::VideoCourseware:
            m_currentCourseware->setAspectRatioMode(AspectRatioMode::Wide);
            if (makeVideoCourseware())
                return true;
            break;
        default:
            m_currentCourseware->setAspectRatioMode(AspectRatioMode::Wide);
            return true;
        }
    }
}

void EditorMainView::showReadOnly(bool readOnly)
{
    m_readOnlyGuard->setOn(readOnly);
    m_readOnlyNotice->setVisible(readOnly);
    if (!readOnly)
        return;
    const int version = UserSettings::instance()->version;
    const QString name = version < 0 ? tr("The latest version") : tr("Version %1").arg(version);
    m_readOnlyNotice->setText(
        tr("%1, opened to be looked at: it takes no changes. To work on it, restore it from the versions.").arg(name));
    window()->setWindowTitle(tr("%1 (%2, read-only)").arg(m_currentCourseware->name(), name));
}

// Close

void EditorMainView::closeCourseware()
{
    if (m_previewView) {
        m_previewView->close();
        m_previewView->deleteLater();
        m_previewView.clear();
    }
    m_editorView->hide();
    showReadOnly(false);
    stopAutoSave();
    GlobalResourceUsageTable::instance()->clear();
    m_snapshotGrab->stop();
    resetClosedCourseware(*m_templateCourseware);
    resetClosedCourseware(*m_currentCourseware);
    // The commands on the stack name the closed courseware's content.
    undo_stack::clear();
    setWindowTitle(tr("Velbor"));
}

void EditorMainView::resetClosedCourseware(Courseware& courseware)
{
    courseware.clear();
    courseware.setInfo(emptyInfo());
    courseware.setId(QString());
    // What belongs to the closed document must not pass to the next one.
    courseware.setAspectRatioMode(AspectRatioMode::Wide);
    courseware.model()->SetVersionName(std::string());
    courseware.model()->SetVersionCode(0);
    courseware.setPackageFlags(0);
    courseware.setModified(false);
}

// Save

void EditorMainView::saveCourseware()
{
    internalSaveCourseware(false);
    saveUserSettings();
}

bool EditorMainView::internalSaveCourseware(bool closeAfterSave)
{
    if (Page* page = m_currentCourseware->selectionModel()->currentPage(); page && page->isEditState())
        page->endEditState();
    const UserSettings& settings = *UserSettings::instance();
    const QString id = m_currentCourseware->id();
    const bool online = !id.isEmpty() && !settings.tenantId.isEmpty() && !settings.userSign(id).isEmpty();
    if (online) {
        saveOnlineCourseware(closeAfterSave);
        return !m_currentCourseware->isModified();
    }
    if (!saveLocalCourseware()) {
        ztcb::Messagebox::warning(this, tr("Save Courseware"), tr("Failed to save."));
        return false;
    }
    if (closeAfterSave)
        closeWindowSoon();
    else
        ztcb::ToastLabel::showMessage(tr("Finished saving."), this, kResultToastMs);
    return true;
}

void EditorMainView::saveOnlineCourseware(bool closeAfterSave)
{
    stopAutoSave();
    auto* task = new SaveCoursewareTask(m_currentCourseware, QStringLiteral("manual"), this);
    connect(task, &ztcb::Task::finished, this, [this, closeAfterSave] {
        if (closeAfterSave) {
            closeWindowSoon();
            return;
        }
        ztcb::ToastLabel::showMessage(tr("Finished saving."), this, kResultToastMs);
        getCurrentEditor();
        startAutoSave();
    });
    connect(task, &ztcb::Task::failed, this, &EditorMainView::startAutoSave);
    // A save is a moment in the work: what the teacher types meanwhile belongs to the text being written.
    runTask(*task, tr("Save Courseware"), tr("Save Courseware"), true);
}

bool EditorMainView::saveLocalCourseware()
{
    Courseware& courseware = *m_currentCourseware;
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

void EditorMainView::closeWindowSoon()
{
    QTimer::singleShot(kCloseDelayMs, window(), &QWidget::close);
}

void EditorMainView::saveUserSettings()
{
    UserSettings& settings = *UserSettings::instance();
    settings.adaptiveScale = m_editorView->isAdaptiveScale();
    settings.canvasScale = m_editorView->scale();
    settings.viewSizes = m_editorView->viewSizes();
}

// Auto-save, for online coursewares only

void EditorMainView::autoSave()
{
    if (!m_autoSaveTimer) {
        m_autoSaveTimer = new QTimer(this);
        m_autoSaveTimer->setInterval(kAutoSaveIntervalMs);
        connect(m_autoSaveTimer, &QTimer::timeout, this, &EditorMainView::autoSave, Qt::QueuedConnection);
        m_autoSaveTimer->start();
        return;
    }
    const Page* page = m_currentCourseware->selectionModel()->currentPage();
    // The last save started after the last change: an edit in the same millisecond as its start is saved again.
    const bool savedSince = m_lastAutoSaveTime.isValid() && m_lastAutoSaveTime > m_currentCourseware->modifiedTime();
    const bool nothingToSave = isPreviewMode() || !m_currentCourseware->isModified() || (page && page->isEditState())
                               || !isOnline() || savedSince;
    if (nothingToSave) {
        m_autoSaveTimer->start();
        return;
    }
    if (m_autoSaveTask)
        return; // The one that runs still takes the changes.
    {
        m_autoSaveTask = new SaveCoursewareTask(m_currentCourseware, QStringLiteral("auto"), this);
        // Edits made while the save runs are newer than this, so the next auto-save takes them.
        const QDateTime started = QDateTime::currentDateTime();
        connect(m_autoSaveTask, &ztcb::Task::finished, this, [this, started] {
            ztcb::ToastLabel::showMessage(tr("Auto save finished."), this, kShortToastMs);
            m_lastAutoSaveTime = started;
        });
        connect(m_autoSaveTask, &ztcb::Task::failed, this, [this](int code, const QString&) {
            if (code != ztcb::error_code::kCancelled)
                ztcb::ToastLabel::showMessage(tr("Auto save failed."), this, kShortToastMs);
        });
    }
    m_autoSaveTask->start();
}

void EditorMainView::startAutoSave()
{
    if (m_autoSaveTimer)
        m_autoSaveTimer->start();
}

void EditorMainView::stopAutoSave()
{
    if (m_autoSaveTimer)
        m_autoSaveTimer->stop();
    if (m_autoSaveTask) {
        m_autoSaveTask->deleteLater();
        m_autoSaveTask.clear();
    }
}

// Closing the window

bool EditorMainView::prepareToClose(QCloseEvent* event)
{
    if (!closeResourceLibraryDialog()) {
        event->ignore();
        return false;
    }
    if (isCoursewareModified()) {
        ztcb::Messagebox box(tr("Prompt"), tr("Courseware is modified, do you save it?"),
                             QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save, this);
        bool notSave = false;
        auto* notSaveButton = new QPushButton(tr("Not Save"));
        notSaveButton->setObjectName(QStringLiteral("normal"));
        notSaveButton->setFlat(true);
        connect(notSaveButton, &QPushButton::clicked, &box, [&notSave, &box] {
            notSave = true;
            box.reject();
        });
        box.insertButton(2, notSaveButton);
        box.exec();
        const auto answer = box.clickedButton();
        if (!notSave && answer == QMessageBox::Save) {
            internalSaveCourseware(true);
            event->ignore();
            return false;
        }
        if (!notSave && (answer == QMessageBox::Cancel || answer == QMessageBox::NoButton)) {
            event->ignore();
            return false;
        }
    }
    if (m_previewView)
        m_previewView->close();
    saveUserSettings();
    m_currentCourseware->selectionModel()->setCurrentStory(nullptr);
    return true;
}
