/*
 * Joins the folder tree to the grid and keeps both on the same folder. A choice in the tree
 * arrives at onCurrentDirChanged, which remembers its path, fills the grid and fetches the files
 * its entries lack. reload rebuilds both panes from the library's root, and importDir runs a task
 * that adds to a folder and then shows the result. The panes hold plain pointers into the folder
 * tree, so they are moved off a folder before it goes.
 */
#include "editor/reslib/resource_library_dialog.h"

#include "base/util.h"
#include "editor/document/resources/resource_library.h"
#include "editor/packaging/library/push_resource_library_task.h"
#include "editor/packaging/library/resource_library_platform.h"
#include "editor/reslib/import_dir_to_library_task.h"
#include "editor/reslib/resource_dir_widget.h"
#include "editor/reslib/resource_list_view.h"
#include "editor/services/settings/user_settings.h"
#include "model/libraries/resource_dir.h"

#include <QDebug>
#include <QFileDialog>
#include <QSet>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

constexpr int kReplyToastMsecs = 2000;

ResourceLibrary* library()
{
    return ResourceLibrary::instance_;
}

// Climbs from `inner` through its parents. A folder contains itself by this test, and a null
// `inner` is contained in none.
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
        // An empty url means that the platform does not have the resource, so there is nothing to
        // fetch. The seen set keeps a snapshot shared by several entries from being listed twice.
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
        // A file entry may also be audio or video, which the grid shows without their contents;
        // picturesOnly keeps those from being downloaded just to show the folder.
        if (file.kind == ztc::ResourceFileKind::File)
            need(file.res, true);
    }
    return resources;
}

} // namespace

ResourceLibraryDialog::ResourceLibraryDialog(QWidget* parent)
    : LibraryDialog(resource_library_platform::shared(library()), parent)
{
    setWindowTitle(tr("Resource Library"));
    setMinimumSize(kMinimumSize);
    setupUi();
}

void ResourceLibraryDialog::setupUi()
{
    // The root has no item in the tree, so a library without folders gets a first one, which can
    // be selected.
    if (ResourceLibrary* shared = library(); shared && shared->value()->GetDir().GetSubCount() == 0)
        shared->value()->GetDir().AddSub(tr("Dir").toStdString());

    m_dirWidget = new ResourceDirWidget(library(), this);
    m_listView = new ResourceListView(library(), this);
    auto* splitter = new QSplitter;
    splitter->addWidget(m_dirWidget);
    splitter->addWidget(m_listView);
    // Extra width goes to the grid, which cannot be collapsed, while the tree keeps its own.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setCollapsible(1, false);
    splitter->setSizes({240, 960});
    LibraryDialog::setupUi(splitter, m_dirWidget);

    connect(m_dirWidget, &ResourceDirWidget::currentDirChanged, this, &ResourceLibraryDialog::onCurrentDirChanged);
    connect(m_dirWidget, &ResourceDirWidget::importRequested, this, &ResourceLibraryDialog::importLocalDir);
    connect(m_dirWidget, &ResourceDirWidget::pullRequested, this, &ResourceLibraryDialog::pull);
    connect(m_dirWidget, &ResourceDirWidget::dirAboutToBeDeleted, this, &ResourceLibraryDialog::onDirAboutToBeDeleted);
    // The grid may show the folder that held a folder just deleted, which then holds one folder less.
    connect(m_dirWidget->tree()->model(), &QAbstractItemModel::rowsRemoved, m_listView,
            &ResourceListView::updateEmptyNote);

    m_versionTimer = new QTimer(this);
    m_versionTimer->setInterval(kVersionCheckMs);
    connect(m_versionTimer, &QTimer::timeout, this, &ResourceLibraryDialog::checkLatestVersion);
    m_versionTimer->start();
}

// Leaves both panes without a folder, so that neither points into a tree that is about to be
// replaced.
void ResourceLibraryDialog::releaseFolders()
{
    m_listView->setDir(nullptr);
    m_dirWidget->setDir(nullptr);
}

PushLibraryTask* ResourceLibraryDialog::newPushTask(bool forced)
{
    return new PushResourceLibraryTask(library(), forced, this);
}

// Showing the library

void ResourceLibraryDialog::reload()
{
    ResourceLibrary* shared = library();
    if (!shared)
        return;
    ztc::ResourceDir& root = shared->value()->GetDir();
    // Released even if the root is the same object as before: the grid ignores a folder it already
    // shows, and so would keep its old items.
    releaseFolders();
    const bool added = root.GetSubCount() == 0;
    if (added)
        root.AddSub(tr("Dir").toStdString());
    m_dirWidget->setDir(&root);
    // The remembered path may lead to no folder any more, in which case dirByPath gives nothing to
    // start from and the first folder is taken below. The root has at least one by now.
    ztc::ResourceDir* start = added ? root.GetSubAt(0) : shared->dirByPath(UserSettings::instance()->resLibCurrentPath);
    // The root, remembered after a press on empty space or the deletion of a top folder, has no item to start from.
    if (!start || start == &root)
        start = root.GetSubAt(0);
    // Choosing the folder fetches what it lacks; the download hides the loading frame when it ends.
    m_dirWidget->setCurrentDir(start);
    // If the choice was announced, the grid is already on this folder. Otherwise it is brought
    // there by hand, so that the files are not requested twice.
    if (m_listView->dir() != start)
        onCurrentDirChanged(start);
    // A folder that lacks nothing starts no download that would hide the frame later, and one just
    // added is empty.
    if (added || isDirReady(start))
        hideLoadingFrame();
}

void ResourceLibraryDialog::onCurrentDirChanged(ztc::ResourceDir* dir)
{
    if (!dir) {
        m_listView->setDir(nullptr);
        return;
    }
    // Stored as a path, since a pointer would not outlive the library's folder tree; reload turns
    // it back into a folder.
    UserSettings::instance()->resLibCurrentPath = ResourceLibrary::pathOf(*dir);
    m_listView->setDir(dir);
    downloadDirNecessaryFiles(dir);
}

void ResourceLibraryDialog::onDirAboutToBeDeleted(ztc::ResourceDir* dir, ztc::ResourceDir* parent)
{
    // Deleting a folder elsewhere in the tree leaves the grid alone. With the grid on A/B/C, the
    // deletion of A/B moves it to A, while that of A/D does nothing.
    if (!dir || !parent || !contains(*dir, m_listView->dir()))
        return;
    // A top-level folder's parent is the root, which has no item: the grid shows the root's own entries.
    m_dirWidget->setCurrentDir(parent);
    // Needed when the tree did not announce the parent, as with the root; the grid must be off the
    // old folder before this returns, since the deletion follows.
    if (m_listView->dir() != parent)
        onCurrentDirChanged(parent);
}

bool ResourceLibraryDialog::isDirReady(const ztc::ResourceDir* dir) const
{
    // No folder counts as ready, as there is nothing to wait for.
    return !dir || areFilesPresent(shownResources(*dir));
}

void ResourceLibraryDialog::downloadDirNecessaryFiles(const ztc::ResourceDir* dir)
{
    // The callback redraws the items that exist instead of rebuilding them, so the selection and
    // the search stay as they are.
    if (dir)
        fetchMissingFiles(dir, shownResources(*dir), [this] { m_listView->refresh(); });
}

// Importing a folder of the disk

void ResourceLibraryDialog::importLocalDir(ztc::ResourceDir* dir)
{
    if (!dir)
        return;
    UserSettings& settings = *UserSettings::instance();
    const QString path = QFileDialog::getExistingDirectory(this, tr("Import local dir"), settings.previousDir,
                                                           QFileDialog::ShowDirsOnly);
    // The dialog was cancelled; the remembered folder stays as it was.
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
    // The task deletes itself when it ends, so its count of missed files is read here, while the
    // signal is being handled.
    connect(task, &ztcb::Task::finished, this, [this, dir, task] {
        hideLoadingFrame();
        if (task->missedFileCount() > 0)
            showToast(tr("Some files could not be imported."), kReplyToastMsecs);
        m_dirWidget->updateDir(dir);
        // Opened, so that the folders just made show.
        if (QTreeWidgetItem* item = m_dirWidget->itemOf(dir))
            item->setExpanded(true);
        // setDir returns at once for the folder already on show, so it goes through null to make
        // the grid read the new entries.
        m_listView->setDir(nullptr);
        m_listView->setDir(dir);
    });
    // After a failure the panes stay as they were; only the loading frame goes.
    connect(task, &ztcb::Task::failed, this, &ResourceLibraryDialog::hideLoadingFrame);
    task->start();
}
