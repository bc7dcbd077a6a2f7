// The life of the open courseware: new, open, close and the questions before work is lost. Saving is in
// courseware_session_save.cpp.

#include "editor/mainview/session/courseware_session.h"

#include "base/courseware_info.h"
#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/resources/global_resource_usage_table.h"
#include "editor/document/resources/resource_library.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/mainview/session/clean_point.h"
#include "editor/mainview/session/editor_lock.h"
#include "editor/packaging/courseware/get_user_sign_task.h"
#include "editor/packaging/courseware/open_courseware_task.h"
#include "editor/packaging/courseware/unsent_save.h"
#include "editor/packaging/library/pull_resource_library_task.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/transport.h"
#include "webapi/editor/task_group.h"
#include "webapi/error_code.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

/// The editor dialect that this editor writes.
constexpr double kEditorDialectVersion = 1.8;
constexpr char kEditorFileName[] = "editor.xml";
constexpr char kEditScope[] = "EDIT";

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

void resetClosedCourseware(Courseware& courseware)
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

} // namespace

CoursewareSession::CoursewareSession(Host& host, ResourceLibrary& resourceLibrary, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_resourceLibrary(resourceLibrary)
{
    const QString resources = courseware_folders::coursewareResDir();
    m_templateCourseware = new Courseware(this);
    m_templateCourseware->setResRootDir(resources);
    m_courseware = new Courseware(this);
    m_courseware->setTemplateCourseware(m_templateCourseware);
    m_courseware->setResRootDir(resources);
    m_lock = new EditorLock(*m_courseware, this);
    m_cleanPoint = new CleanPoint(*m_courseware, this);
    setResourceLibraryDirs();
}

CoursewareSession::~CoursewareSession()
{
    removeViewedVersion();
    // The template goes after the courseware that refers to it.
    delete m_cleanPoint;
    delete m_lock;
    delete m_courseware;
    delete m_templateCourseware;
}

// The state of the open courseware

bool CoursewareSession::isOnline()
{
    const UserSettings& settings = *UserSettings::instance();
    return !settings.tenantId.isEmpty() && !settings.userSign(settings.coursewareId).isEmpty();
}

bool CoursewareSession::needsSign()
{
    const UserSettings& settings = *UserSettings::instance();
    return !settings.coursewareId.isEmpty() && !settings.tenantId.isEmpty() && !settings.editorUser.isEmpty()
           && settings.userSign(settings.coursewareId).isEmpty();
}

bool CoursewareSession::isPreviewMode()
{
    return UserSettings::instance()->previewMode;
}

bool CoursewareSession::isModified() const
{
    return !isPreviewMode() && m_courseware->isModified();
}

bool CoursewareSession::needPackage() const
{
    return !isPreviewMode() && isOnline() && (m_courseware->packageFlags() != 0 || m_courseware->isModified());
}

// New and open

void CoursewareSession::newCourseware()
{
    closeCourseware();
    const QString id = ztcb::util::generateUuidString();
    courseware_folders::prepareCourseware(id, OpenCoursewareArgs::kLatestVersion);
    m_courseware->setId(id);
    m_courseware->setName(tr("New Courseware"));
    m_courseware->setResRootDir(courseware_folders::coursewareResDir());

    UserSettings& settings = *UserSettings::instance();
    settings.coursewareId = id;
    settings.coursewareName = m_courseware->name();
    settings.version = OpenCoursewareArgs::kLatestVersion;
    settings.tenantId.clear();
    settings.setUserSign(id, QString());
    settings.editorUser.clear();
    settings.editorUserName.clear();
    settings.callbackUrl.clear();
    settings.previewMode = false;
    settings.save();
    // A new lesson has no page on the platform to be published from.
    GlobalSettings::instance()->publishUrl.clear();

    finishOpen();
}

bool CoursewareSession::prepareToReplace(const QString& nextId)
{
    if (nextId.isEmpty())
        return false;
    if (isOnline() && m_courseware->id() == nextId)
        return false;
    return settleUnsavedWork(Host::Replacement::Open);
}

bool CoursewareSession::settleUnsavedWork(Host::Replacement replacement)
{
    if (!isModified())
        return true;
    switch (m_host.askToSaveFirst(replacement)) {
    case Host::SaveAnswer::Discard:
        return true;
    case Host::SaveAnswer::Keep:
        return false;
    case Host::SaveAnswer::Save:
        break;
    }
    save(false);
    return !m_courseware->isModified();
}

void CoursewareSession::loadCourseware(const QString& id, int version)
{
    if (id.isEmpty())
        return;
    closeCourseware();
    m_courseware->setId(id);
    m_courseware->setResRootDir(courseware_folders::coursewareResDir());
    if (isPreviewMode() && version >= 0)
        m_viewedVersionDir = courseware_folders::coursewareDir(id, version);
    if (isOnline() || needsSign())
        openOnline(version);
    else if (openLocal(id, version))
        finishOpen();
}

void CoursewareSession::openOnline(int version)
{
    // The group goes on after a failed open, so that its progress window simply closes.
    auto* group = new ztcb::TaskGroup(0, true, 0, this);
    group->setIgnoreFailure(true);
    auto* open = new OpenCoursewareTask(m_templateCourseware, m_courseware, version, group);
    m_unsentWorkChosen = false;
    // Asked from the event loop, not inside the platform's reply; the task waits for the answer.
    connect(
        open, &OpenCoursewareTask::unsentWorkFound, this,
        [this, task = QPointer<OpenCoursewareTask>(open)] {
            if (!task)
                return;
            const bool keep = m_host.keepUnsentWork(task->unsentConflict());
            m_unsentWorkChosen = keep;
            if (task)
                task->keepUnsentWork(keep);
        },
        Qt::QueuedConnection);
    connect(
        open, &OpenCoursewareTask::unreadableWorkFound, this,
        [this, task = QPointer<OpenCoursewareTask>(open)] {
            if (!task)
                return;
            const bool open = m_host.openPlatformVersionInstead();
            if (task)
                task->openPlatformVersion(open);
        },
        Qt::QueuedConnection);
    connect(open, &ztcb::Task::finished, this, &CoursewareSession::finishOpen, Qt::QueuedConnection);
    connect(open, &ztcb::Task::failed, this, &CoursewareSession::onOpenFailed, Qt::QueuedConnection);
    if (needsSign())
        group->add(askForSign(*group, *open));
    group->add(open);
    // The shared library comes along, unless that would drop unpushed changes or pull under its open window. The
    // group goes on when it fails.
    if (!m_resourceLibrary.modified && !m_host.isResourceLibraryOpen())
        group->add(new PullResourceLibraryTask(&m_resourceLibrary, group));
    m_host.runTask(*group, tr("Open Courseware"), false);
}

ztcb::Task* CoursewareSession::askForSign(ztcb::TaskGroup& group, ztcb::Task& open)
{
    const UserSettings& settings = *UserSettings::instance();
    const QString id = settings.coursewareId;
    auto* task = new GetUserSignTask(id, QString::fromLatin1(kEditScope), true, &group);
    task->setUser(settings.editorUser, settings.tenantId);
    connect(task, &ztcb::Task::finished, this, [id] {
        if (Transport::singleton)
            Transport::singleton->setUserSign(UserSettings::instance()->userSign(id));
    });
    // Without a sign the platform refuses the open too, in words that tell the user less.
    connect(task, &ztcb::Task::failed, this,
            [group = QPointer<ztcb::TaskGroup>(&group), open = QPointer<ztcb::Task>(&open)] {
                if (group && open)
                    group->removeTask(open);
            });
    connect(
        task, &ztcb::Task::failed, this,
        [this](int code, const QString& message) {
            onOpenFailed(code, OpenCoursewareTask::formatErrorMessage(code, message));
        },
        Qt::QueuedConnection);
    return task;
}

bool CoursewareSession::openLocal(const QString& id, int version)
{
    if (!courseware_folders::prepareCourseware(id, version)) {
        onOpenFailed(0, tr("The courseware's folder cannot be made."));
        return false;
    }
    const QString path = QDir(courseware_folders::coursewareDir(id, OpenCoursewareArgs::kLatestVersion))
                             .filePath(QString::fromLatin1(kEditorFileName));
    // Only a folder without a document holds a new courseware: anything at the document's place that cannot be
    // read, an empty file or a folder among them, is a damaged document.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    // A damaged document stays as it is and is not opened, so that no save writes over it.
    if (!courseware_util::openFromFile(*m_courseware, path)) {
        onOpenFailed(0, tr("The courseware file is damaged and cannot be opened."));
        return false;
    }
    return true;
}

void CoursewareSession::onOpenFailed(int code, const QString& message)
{
    m_courseware->setId(QString());
    m_courseware->setInfo(emptyInfo());
    // The user who cancelled knows.
    if (code != ztcb::error_code::kCancelled)
        m_host.warn(tr("Prompt"), message);
}

void CoursewareSession::finishOpen()
{
    if (isNewerDocument(*m_courseware->model()) && !m_host.acceptNewerDocument()) {
        QCoreApplication::quit();
        return;
    }
    initCourseware();
    recordRecentCourseware();
    // A version opened to be looked at is the platform's, whatever is kept on this computer.
    if (isOnline() && !isPreviewMode() && !m_courseware->id().isEmpty() && unsent_save::exists(m_courseware->id())) {
        // The open took the local save in place of the platform's version; it is unsaved work until sent. The user
        // who chose it knows that already.
        m_courseware->setModified(true);
        if (!m_unsentWorkChosen) {
            m_host.warn(tr("Prompt"), tr("The last save of this courseware did not reach the platform. The newer "
                                         "work kept on this computer has been opened; save it to send it."));
        }
    }
    m_unsentWorkChosen = false;
    m_cleanPoint->set();
}

void CoursewareSession::recordRecentCourseware()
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
    args.userId = settings.editorUser;
    args.callbackUrl = settings.callbackUrl;
    args.preview = settings.previewMode;
    args.publishUrl = GlobalSettings::instance()->publishUrl;
    settings.addRecentCourseware(args);
}

void CoursewareSession::setResourceLibraryDirs()
{
    m_resourceLibrary.setRootDir(courseware_folders::coursewareResDir());
    m_resourceLibrary.setTempDir(GlobalSettings::tempDir().absolutePath());
}

void CoursewareSession::initCourseware()
{
    setResourceLibraryDirs();
    Courseware& courseware = *m_courseware;
    if (courseware.storyCount() == 0 && courseware.type() != Courseware::kPortraitType && !m_host.chooseTemplate())
        return;
    m_host.showWorkspace();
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
    m_host.applyCanvasSettings();
    // A first story made here is unsaved work.
    courseware.setModified(created);

    if (isOnline())
        UserSettings::instance()->coursewareName = courseware.name();
    m_lock->watch(isOnline());
    emit opened();
}

// Close

void CoursewareSession::closeCourseware()
{
    emit aboutToClose();
    stopAutoSave();
    GlobalResourceUsageTable::instance()->clear();
    resetClosedCourseware(*m_templateCourseware);
    resetClosedCourseware(*m_courseware);
    // The commands on the stack name the closed courseware's content.
    undo_stack::clear();
    removeViewedVersion();
    emit closed();
}

void CoursewareSession::removeViewedVersion()
{
    // The lesson's own folder is never a version's.
    if (!m_viewedVersionDir.isEmpty())
        QDir(m_viewedVersionDir).removeRecursively();
    m_viewedVersionDir.clear();
}
