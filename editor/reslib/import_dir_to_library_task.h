#pragma once

#include "webapi/task.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

class ImportFilesTask;
class ResourceLibrary;

namespace ztc {
class ResourceDir;
}

/// Brings a folder of the disk into a library folder: its pictures, audio and video within their limits (see
/// material_limits) are stored in the library, and its sub-folders become library folders of the same names, merged
/// into those that exist. A folder reached again through a link is left out. Deletes itself when it ends; the library
/// and the folder are borrowed and must stay while it runs.
class ImportDirToLibraryTask : public ztcb::Task
{
    Q_OBJECT

public:
    ImportDirToLibraryTask(ResourceLibrary* library, ztc::ResourceDir* dir, const QString& path,
                           QObject* parent = nullptr);

    /// Appends the absolute paths of the importable files below `path`, depth first, in the order of the disk.
    static void enumFiles(const QString& path, QList<QString>& files);

    /// How many importable files could not be stored (on a full disk, say) and so were left out; known once the
    /// task has finished.
    int missedFileCount() const { return m_missedFiles; }

protected:
    void startImpl() override;
    void terminateImpl() override;

private:
    static void enumFiles(const QString& path, QList<QString>& files, QSet<QString>& visited);
    void onImportFinished();
    /// Answers whether it created a folder or added an entry.
    bool createDirsAndAddFiles(ztc::ResourceDir* dir, const QString& path, QSet<QString>& visited);
    /// The entry's resource id, once the file is in the library's store; empty when it is not.
    QString storeFile(const QString& source);

    ResourceLibrary* const m_library;
    ztc::ResourceDir* const m_dir;
    const QString m_path;
    QPointer<ImportFilesTask> m_import;
    // The import's tables, read once it has finished.
    QHash<QString, QString> m_storedFiles;
    QHash<QString, QString> m_posters;
    int m_missedFiles = 0;
};
