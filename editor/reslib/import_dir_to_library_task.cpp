/*
 * Two walks over the same folder tree with an import between them. startImpl gathers the
 * importable paths and hands them to an ImportFilesTask; when that finishes, onImportFinished
 * takes its tables, keyed by source path, and walks the disk again to mirror the folders and add
 * the entries. Both walks keep a set of folders already visited, so links cannot make them run
 * forever.
 */
#include "editor/reslib/import_dir_to_library_task.h"

#include "editor/document/resources/resource_library.h"
#include "editor/packaging/import/import_files_task.h"
#include "editor/reslib/material_limits.h"
#include "model/libraries/resource_dir.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QFileInfoList entriesOf(const QString& path)
{
    // Hidden entries are left out; the order is the disk's.
    return QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
}

/// False for a folder that this walk has been in already, which a link back up the tree would lead to again.
bool enter(const QFileInfo& folder, QSet<QString>& visited)
{
    // The canonical path has its links resolved, so a link a/b/up that leads to a gives the path
    // of a itself, which is in the set by then. It is empty for a folder that does not exist, such
    // as the target of a broken link.
    const QString canonical = folder.canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return false;
    visited.insert(canonical);
    return true;
}

} // namespace

ImportDirToLibraryTask::ImportDirToLibraryTask(ResourceLibrary* library, ztc::ResourceDir* dir, const QString& path,
                                               QObject* parent)
    : ztcb::Task(0, true, 0, parent)
    , m_library(library)
    , m_dir(dir)
    , m_path(path)
{}

void ImportDirToLibraryTask::enumFiles(const QString& path, QList<QString>& files)
{
    // The start folder goes into the set as well, so that a link back to it is recognised.
    QSet<QString> visited;
    if (enter(QFileInfo(path), visited))
        enumFiles(path, files, visited);
}

void ImportDirToLibraryTask::enumFiles(const QString& path, QList<QString>& files, QSet<QString>& visited)
{
    for (const QFileInfo& entry : entriesOf(path)) {
        if (entry.isDir()) {
            if (enter(entry, visited))
                enumFiles(entry.absoluteFilePath(), files, visited);
        } else if (material_limits::isImportable(entry.absoluteFilePath())) {
            files.append(entry.absoluteFilePath());
        }
    }
}

void ImportDirToLibraryTask::startImpl()
{
    QList<QString> files;
    if (m_library && m_dir)
        enumFiles(m_path, files);
    // Nothing to import, or no library or folder to import into, counts as success, not failure.
    if (files.isEmpty()) {
        finish();
        return;
    }
    m_import = new ImportFilesTask(files, true, this);
    connect(m_import, &ztcb::Task::finished, this, &ImportDirToLibraryTask::onImportFinished);
    connect(m_import, &ztcb::Task::failed, this, &ImportDirToLibraryTask::fail);
    m_import->start();
}

void ImportDirToLibraryTask::terminateImpl()
{
    if (!m_import)
        return;
    // Disconnected first, so that nothing the import emits while it is being stopped can call back
    // into this task.
    m_import->disconnect(this);
    m_import->terminate();
    delete m_import;
}

void ImportDirToLibraryTask::onImportFinished()
{
    m_storedFiles = m_import->newFileNames();
    m_posters = m_import->snapshots();
    m_missedFiles = static_cast<int>(std::count(m_storedFiles.cbegin(), m_storedFiles.cend(), QString()));
    QSet<QString> visited;
    // The second walk needs a set of its own, and the library is marked as modified only if that
    // walk changed something.
    if (enter(QFileInfo(m_path), visited) && createDirsAndAddFiles(m_dir, m_path, visited))
        m_library->modified = true;
    finish();
}

bool ImportDirToLibraryTask::createDirsAndAddFiles(ztc::ResourceDir* dir, const QString& path, QSet<QString>& visited)
{
    bool changed = false;
    for (const QFileInfo& entry : entriesOf(path)) {
        if (entry.isDir()) {
            if (!enter(entry, visited))
                continue;
            const std::string name = entry.fileName().toStdString();
            // Asked before AddSub, after which the folder would exist in either case. The |= on
            // the next line evaluates its right side even when changed is already true, so the
            // recursion is not cut short.
            changed |= !dir->ContainsSub(name);
            changed |= createDirsAndAddFiles(dir->AddSub(name), entry.absoluteFilePath(), visited);
            continue;
        }
        // Only the kind is tested here. A 6 MiB PNG passes, but the first walk left it out for its
        // size, so storeFile finds no stored file for it.
        if (material_limits::kindOf(entry.suffix()) == material_limits::Kind::Other)
            continue;
        const QString id = storeFile(entry.absoluteFilePath());
        if (id.isEmpty())
            continue;
        QString snapshot;
        const QString poster = m_posters.value(entry.absoluteFilePath());
        if (!poster.isEmpty()) {
            const QString posterId = QFileInfo(poster).completeBaseName();
            // A poster that the library does not take leaves the snapshot empty; the entry itself
            // is still added.
            if (m_library->add(posterId, posterId, poster, ztc::ResourceLocation::Local))
                snapshot = posterId;
        }
        changed |= dir->AddFile(id.toStdString(), snapshot.toStdString(), std::string());
    }
    return changed;
}

QString ImportDirToLibraryTask::storeFile(const QString& source)
{
    // Empty both for a file that was not in the import and for one that could not be stored.
    const QString stored = m_storedFiles.value(source);
    if (stored.isEmpty())
        return QString();
    // The stored file's base name is the id, while the source's base name becomes the display
    // name: my.clip.mp4 is shown as my.clip.
    const QString id = QFileInfo(stored).completeBaseName();
    const Resource resource =
        m_library->add(id, QFileInfo(source).completeBaseName(), stored, ztc::ResourceLocation::Local);
    return resource ? id : QString();
}
