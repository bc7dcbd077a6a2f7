#include "editor/reslib/resource_library_dialog.h"

#include "base/editor/loading_frame.h"
#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/document/resources/resource_library.h"
#include "editor/packaging/library/get_common_library_user_sign_task.h"
#include "editor/packaging/library/push_resource_library_task.h"
#include "editor/reslib/import_dir_to_library_task.h"
#include "editor/reslib/library_rights.h"
#include "editor/reslib/resource_dir_widget.h"
#include "editor/reslib/resource_list_view.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/web/transport.h"
#include "model/libraries/resource_dir.h"
#include "webapi/download_resources_task.h"
#include "webapi/editor/courseware_version_info.h"
#include "webapi/editor/open_editor_response_body.h"
#include "webapi/response.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

constexpr int kLatestVersion = -1;
constexpr int kPushToastMsecs = 3000;
constexpr int kReplyToastMsecs = 2000;
constexpr int kDownloadAttempts = 1;
constexpr int kResourceBucket = 1;
constexpr char kManualMode[] = "manual";

ResourceLibrary* library()
{
    return ResourceLibrary::instance_;
}

QString libraryId()
{
    return GlobalSettings::instance()->currentLibraryIds().resourceLibraryId;
}

QString userSign()
{
    return UserSettings::instance()->userSign(libraryId());
}

void clearUserSign()
{
    UserSettings::instance()->setUserSign(libraryId(), QString());
}

bool contains(const ztc::ResourceDir& dir, const ztc::ResourceDir* inner)
{
    for (const ztc::ResourceDir* at = inner; at; at = at->GetParent()) {
        if (at == &dir)
            return true;
    }
    return false;
}

/// The resources whose files the folder's entries show: their snapshots, and the pictures of file entries. Only
/// those on the platform count, each once, and none whose id and extension would name a file outside the folder.
QList<const ztc::Resource*> shownResources(const ztc::ResourceDir& dir)
{
    QList<const ztc::Resource*> resources;
    const ResourceLibrary* shared = library();
    if (!shared)
        return resources;
    QSet<QString> seen;
    const auto need = [&](const std::string& text, bool picturesOnly) {
        const QString id = QString::fromStdString(text);
        const ztc::Resource* resource = shared->resourceById(id);
        if (!resource || resource->url.empty() || seen.contains(id))
            return;
        if (picturesOnly && !ztcb::util::imageSuffixJoinString().contains(QString::fromStdString(resource->extension)))
            return;
        if (shared->resourceLocalFileName(id).isEmpty()) {
            qWarning().noquote() << "library resource without a plain file name is not fetched:" << id;
            return;
        }
        seen.insert(id);
        resources.append(resource);
    };
    for (const ztc::ResourceFile& file : dir.GetFiles()) {
        if (!file.snapshot.empty())
            need(file.snapshot, false);
        if (file.kind == ztc::ResourceFileKind::File)
            need(file.res, true);
    }
    return resources;
}

bool isPresent(const ztc::Resource& resource)
{
    const QFileInfo file(library()->resourceLocalFileName(QString::fromStdString(resource.id)));
    return file.isFile() && file.size() == resource.size;
}

} // namespace

ResourceLibraryDialog::ResourceLibraryDialog(QWidget* parent)
    : ztcb::Dialog(parent)
{
    setWindowTitle(tr("Resource Library"));
    setMinimumSize(kMinimumSize);
    setupUi();
}

void ResourceLibraryDialog::setupUi()
{
    if (ResourceLibrary* shared = library(); shared && shared->value()->GetDir().GetSubCount() == 0)
        shared->value()->GetDir().AddSub(tr("Dir").toStdString());

    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_menuBar = new QMenuBar(clientFrame());
    m_menuBar->setObjectName(QStringLiteral("main"));
    m_toolMenu = m_menuBar->addMenu(tr("Tool(&T)"));
    m_mergeAction = m_toolMenu->addAction(tr("Merge"), this, &ResourceLibraryDialog::merge);
    m_pullAction = m_toolMenu->addAction(tr("Forced Pull"), this, &ResourceLibraryDialog::pull);
    m_toolMenu->addSeparator();
    m_pushAction = m_toolMenu->addAction(tr("Push"), this, [this] { push(false); });
    m_forcedPushAction = m_toolMenu->addAction(tr("Forced Push"), this, [this] { push(true); });
    connect(m_toolMenu, &QMenu::aboutToShow, this, &ResourceLibraryDialog::updateToolMenu);
    updateToolMenu();
    layout->addWidget(m_menuBar, 0);

    m_dirWidget = new ResourceDirWidget(library(), this);
    m_listView = new ResourceListView(library(), this);
    auto* splitter = new QSplitter(clientFrame());
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(m_dirWidget);
    splitter->addWidget(m_listView);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setCollapsible(1, false);
    splitter->setSizes({240, 960});
    layout->addWidget(splitter, 1);
    m_panes = splitter;
    adjustSize();

    connect(m_dirWidget, &ResourceDirWidget::currentDirChanged, this, &ResourceLibraryDialog::onCurrentDirChanged);
    connect(m_dirWidget, &ResourceDirWidget::importRequested, this, &ResourceLibraryDialog::importLocalDir);
    connect(m_dirWidget, &ResourceDirWidget::pullRequested, this, &ResourceLibraryDialog::pull);
    connect(m_dirWidget, &ResourceDirWidget::dirAboutToBeDeleted, this, &ResourceLibraryDialog::onDirAboutToBeDeleted);

    m_versionTimer = new QTimer(this);
    m_versionTimer->setInterval(kVersionCheckMs);
    connect(m_versionTimer, &QTimer::timeout, this, &ResourceLibraryDialog::checkLatestVersion);
    m_versionTimer->start();
}

bool ResourceLibraryDialog::mayPush()
{
    return library_rights::mayEdit();
}

void ResourceLibraryDialog::updateToolMenu()
{
    const int behind = library() ? library()->latestVersion - library()->baseVersion : 0;
    const QString count = behind > 0 ? QStringLiteral("(%1)").arg(behind) : QString();
    m_mergeAction->setText(tr("Merge") + count);
    m_pullAction->setText(tr("Forced Pull") + count);
    // Only editors of the shared libraries change the one every editor pulls.
    m_pushAction->setEnabled(mayPush());
    m_forcedPushAction->setEnabled(mayPush());
}

bool ResourceLibraryDialog::isBusy() const
{
    return m_loadingFrame && m_loadingFrame->isVisible();
}

// Showing the library

void ResourceLibraryDialog::reload()
{
    ResourceLibrary* shared = library();
    if (!shared)
        return;
    ztc::ResourceDir& root = shared->value()->GetDir();
    m_listView->setDir(nullptr);
    m_dirWidget->setDir(nullptr);
    const bool added = root.GetSubCount() == 0;
    if (added)
        root.AddSub(tr("Dir").toStdString());
    m_dirWidget->setDir(&root);
    ztc::ResourceDir* start = added ? root.GetSubAt(0) : shared->dirByPath(UserSettings::instance()->resLibCurrentPath);
    if (!start)
        start = root.GetSubAt(0);
    // Choosing the folder fetches what it lacks; the download hides the loading frame when it ends.
    m_dirWidget->setCurrentDir(start);
    if (m_listView->dir() != start)
        onCurrentDirChanged(start);
    if (added || isDirReady(start))
        hideLoadingFrame();
}

void ResourceLibraryDialog::onCurrentDirChanged(ztc::ResourceDir* dir)
{
    if (!dir) {
        m_listView->setDir(nullptr);
        return;
    }
    UserSettings::instance()->resLibCurrentPath = ResourceLibrary::pathOf(*dir);
    m_listView->setDir(dir);
    downloadDirNecessaryFiles(dir);
}

void ResourceLibraryDialog::onDirAboutToBeDeleted(ztc::ResourceDir* dir, ztc::ResourceDir* parent)
{
    if (!dir || !parent || !contains(*dir, m_listView->dir()))
        return;
    // A top-level folder's parent is the root, which has no item: the grid shows the root's own entries.
    m_dirWidget->setCurrentDir(parent);
    if (m_listView->dir() != parent)
        onCurrentDirChanged(parent);
}

bool ResourceLibraryDialog::isDirReady(const ztc::ResourceDir* dir) const
{
    if (!dir)
        return true;
    const QList<const ztc::Resource*> resources = shownResources(*dir);
    return std::all_of(resources.begin(), resources.end(), [](const ztc::Resource* r) { return isPresent(*r); });
}

void ResourceLibraryDialog::downloadDirNecessaryFiles(const ztc::ResourceDir* dir)
{
    if (!dir || !Transport::singleton || m_downloading.contains(dir))
        return;
    QList<ztcb::DownloadResource> downloads;
    for (const ztc::Resource* resource : shownResources(*dir)) {
        if (!isPresent(*resource))
            downloads.append(
                {QString::fromStdString(resource->url),
                 QFileInfo(library()->resourceLocalFileName(QString::fromStdString(resource->id))).fileName(),
                 kResourceBucket, resource->size});
    }
    if (downloads.isEmpty())
        return;
    showLoadingFrame();
    m_downloading.insert(dir);
    auto* task = new ztcb::DownloadResourcesTask(
        this, Transport::singleton, GlobalSettings::instance()->currentUrls().resourceUrl, downloads,
        QDir(library()->rootDir()).absolutePath(), true, 0, true, 0, kDownloadAttempts);
    task->setHeaders({{ztcb::Transport::kUserSignHeader, userSign()}});
    connect(task, &ztcb::Task::finished, this, [this, dir] {
        m_downloading.remove(dir);
        hideLoadingFrame();
        m_listView->refresh();
    });
    connect(task, &ztcb::Task::failed, this, [this, dir](int code, const QString& message) {
        m_downloading.remove(dir);
        qDebug().noquote() << "library files not fetched:" << code << message;
        hideLoadingFrame();
    });
    task->start();
}

// Pull, merge and push

void ResourceLibraryDialog::requestUserSign(const std::function<void()>& then, const std::function<void()>& failed)
{
    auto* task = new GetCommonLibraryUserSignTask(libraryId(), this);
    connect(task, &ztcb::Task::finished, this, then);
    connect(task, &ztcb::Task::failed, this, [failed](int code, const QString& message) {
        qDebug().noquote() << "resource library sign not given:" << code << message;
        failed();
    });
    task->start();
}

void ResourceLibraryDialog::requestContent(void (ResourceLibraryDialog::*reply)(const ztcb::Request&,
                                                                                const ztcb::Response&),
                                           const QString& failure)
{
    if (!Transport::singleton)
        return;
    showLoadingFrame();
    const auto send = [this, reply] {
        Transport::singleton->getEditorCourseware(libraryId(), kLatestVersion, QString(), {this, reply});
    };
    if (!userSign().isEmpty()) {
        send();
        return;
    }
    requestUserSign(send, [this, failure] {
        hideLoadingFrame();
        showToast(failure, kReplyToastMsecs);
        if (!m_dirWidget->dir())
            reload();
    });
}

void ResourceLibraryDialog::pull()
{
    if (library() && library()->modified) {
        const auto answer =
            ztcb::Messagebox::warning(this, tr("Pull"), tr("Local changes will be lost, are you sure to pull?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }
    requestContent(&ResourceLibraryDialog::pullFinished, tr("Failed to pull."));
}

void ResourceLibraryDialog::merge()
{
    requestContent(&ResourceLibraryDialog::getLatestForMergeFinished, tr("Failed to merge."));
}

void ResourceLibraryDialog::push(bool forced)
{
    if (!library() || !Transport::singleton || !mayPush())
        return;
    showLoadingFrame();
    // A sign is renewed only when one is stored: after a refusal cleared it, pushes fail until a pull or merge.
    if (userSign().isEmpty()) {
        startPushTask(forced);
        return;
    }
    requestUserSign([this, forced] { startPushTask(forced); }, [this] { onPushFailed(); });
}

void ResourceLibraryDialog::startPushTask(bool forced)
{
    auto* task = new PushResourceLibraryTask(library(), forced, this);
    connect(task, &ztcb::Task::finished, this, [this] {
        hideLoadingFrame();
        if (m_closeAfterPush) {
            emit closePushFinished();
            close();
            return;
        }
        showToast(tr("Pushed."), kPushToastMsecs);
    });
    connect(task, &ztcb::Task::failed, this, &ResourceLibraryDialog::onPushFailed);
    task->start();
}

void ResourceLibraryDialog::onPushFailed()
{
    hideLoadingFrame();
    m_closeAfterPush = false;
    showToast(tr("Failed to push."), kPushToastMsecs);
}

void ResourceLibraryDialog::replyFailed(const ztcb::Response& response, const QString& failure)
{
    qDebug().noquote() << "resource library not read:" << response.status << response.message;
    hideLoadingFrame();
    showToast(failure, kReplyToastMsecs);
    if (response.status == PushResourceLibraryTask::kSignRefused)
        clearUserSign();
    if (!m_dirWidget->dir())
        reload();
}

void ResourceLibraryDialog::pullFinished(const ztcb::Request&, const ztcb::Response& response)
{
    ResourceLibrary* shared = library();
    if (response.status != 0 || !shared) {
        replyFailed(response, tr("Failed to pull."));
        return;
    }
    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    const int version = body.coursewareInfo.version;
    if (version <= shared->baseVersion) {
        hideLoadingFrame();
        if (!m_dirWidget->dir())
            reload();
        return;
    }
    m_listView->setDir(nullptr);
    m_dirWidget->setDir(nullptr);
    // Content that does not read changes nothing, versions included: a later push must not wipe the shared library.
    const bool empty = body.content.trimmed().isEmpty();
    if (!ResourceLibrary::loadFromXml(body.content, shared->value()) && !empty) {
        qWarning().noquote() << "pulled resource library does not read; the local library is kept";
        reload();
        showToast(tr("Failed to pull."), kReplyToastMsecs);
        return;
    }
    shared->modified = false;
    shared->latestVersion = version;
    shared->baseVersion = version;
    reload();
}

void ResourceLibraryDialog::getLatestForMergeFinished(const ztcb::Request&, const ztcb::Response& response)
{
    ResourceLibrary* shared = library();
    if (response.status != 0 || !shared) {
        replyFailed(response, tr("Failed to merge."));
        return;
    }
    const OpenEditorResponseBody body = OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
    const int version = body.coursewareInfo.version;
    if (version > shared->baseVersion) {
        ztc::ResourceLibrary theirs;
        const bool empty = body.content.trimmed().isEmpty();
        if (ResourceLibrary::loadFromXml(body.content, &theirs) || empty) {
            m_listView->setDir(nullptr);
            m_dirWidget->setDir(nullptr);
            shared->value()->Merge(theirs);
            shared->latestVersion = version;
            shared->baseVersion = version;
            reload();
            return;
        }
        showToast(tr("Failed to merge."), kReplyToastMsecs);
    }
    hideLoadingFrame();
    if (!m_dirWidget->dir())
        reload();
}

void ResourceLibraryDialog::checkLatestVersion()
{
    if (Transport::singleton)
        Transport::singleton->getCoursewareVersions(libraryId(), kManualMode, 1,
                                                    {this, &ResourceLibraryDialog::onGetLatestVersion});
}

void ResourceLibraryDialog::onGetLatestVersion(const ztcb::Request&, const ztcb::Response& response)
{
    if (response.status != 0) {
        qCritical().noquote() << "Failed to open." << response.message;
        if (response.status == PushResourceLibraryTask::kSignRefused)
            clearUserSign();
        return;
    }
    const QList<CoursewareVersionInfo> versions = CoursewareVersionInfo::listFromJson(response.data);
    if (library() && !versions.isEmpty() && versions.first().version > library()->latestVersion)
        library()->latestVersion = versions.first().version;
}

// Importing a folder of the disk

void ResourceLibraryDialog::importLocalDir(ztc::ResourceDir* dir)
{
    if (!dir)
        return;
    UserSettings& settings = *UserSettings::instance();
    const QString path = QFileDialog::getExistingDirectory(this, tr("Import local dir"), settings.previousDir,
                                                           QFileDialog::ShowDirsOnly);
    if (path.isEmpty())
        return;
    settings.previousDir = path;
    importDir(dir, path);
}

void ResourceLibraryDialog::importDir(ztc::ResourceDir* dir, const QString& path)
{
    if (!dir || !library())
        return;
    showLoadingFrame();
    auto* task = new ImportDirToLibraryTask(library(), dir, path, this);
    connect(task, &ztcb::Task::finished, this, [this, dir, task] {
        hideLoadingFrame();
        if (task->missedFileCount() > 0)
            showToast(tr("Some files could not be imported."), kReplyToastMsecs);
        m_dirWidget->updateDir(dir);
        // Opened, so that the folders just made show.
        if (QTreeWidgetItem* item = m_dirWidget->itemOf(dir))
            item->setExpanded(true);
        m_listView->setDir(nullptr);
        m_listView->setDir(dir);
    });
    connect(task, &ztcb::Task::failed, this, &ResourceLibraryDialog::hideLoadingFrame);
    task->start();
}

// Window

void ResourceLibraryDialog::showEvent(QShowEvent* event)
{
    ztcb::Dialog::showEvent(event);
    if (library() && library()->modified)
        reload();
    else
        pull();
}

void ResourceLibraryDialog::closeEvent(QCloseEvent* event)
{
    if (isBusy()) {
        const auto answer =
            ztcb::Messagebox::warning(this, tr("Prompt"), tr("Someone task is running, are you sure to terminate?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    if (library() && library()->modified && mayPush() && !m_closeAfterPush) {
        const auto answer =
            ztcb::Messagebox::warning(this, tr("Prompt"), tr("Local has been changed, do you upload immediately?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            event->ignore();
            m_closeAfterPush = true;
            push(false);
            return;
        }
    }
    m_closing = true;
    ztcb::Dialog::closeEvent(event);
    m_closing = false;
}

void ResourceLibraryDialog::reject()
{
    // A dialog's reject only hides it: no question would be asked, and the hidden window would never be deleted.
    if (m_closing)
        ztcb::Dialog::reject();
    else
        close();
}

void ResourceLibraryDialog::resizeEvent(QResizeEvent* event)
{
    ztcb::Dialog::resizeEvent(event);
    if (m_loadingFrame)
        m_loadingFrame->setGeometry(clientFrame()->rect());
}

void ResourceLibraryDialog::showLoadingFrame()
{
    if (!m_loadingFrame)
        m_loadingFrame = new ztcb::LoadingFrame(clientFrame());
    m_loadingFrame->setGeometry(clientFrame()->rect());
    m_loadingFrame->raise();
    m_loadingFrame->show();
    setPanesEnabled(false);
}

void ResourceLibraryDialog::hideLoadingFrame()
{
    if (m_loadingFrame)
        m_loadingFrame->hide();
    setPanesEnabled(true);
}

void ResourceLibraryDialog::setPanesEnabled(bool enabled)
{
    // The frame covers the panes from the mouse only. Keys would still reach them, and a folder deleted or a tree
    // replaced under a running import, pull or push would lose its work or be written after it is gone.
    if (m_panes->isEnabled() == enabled)
        return;
    if (!enabled) {
        QWidget* focus = QApplication::focusWidget();
        m_focusBeforeBusy = focus && isAncestorOf(focus) ? focus : nullptr;
    }
    m_menuBar->setEnabled(enabled);
    m_panes->setEnabled(enabled);
    if (enabled && m_focusBeforeBusy && m_focusBeforeBusy->isVisible())
        m_focusBeforeBusy->setFocus(Qt::OtherFocusReason);
}

void ResourceLibraryDialog::showToast(const QString& text, int msecs)
{
    ztcb::ToastLabel::showMessage(text, this, msecs);
}
