#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace platform {

/// The files that the platform serves, by the path of their address ("/local/res/1/a.png"). A file is made in a staging
/// folder and then moved in, so it is there whole or not at all. Any thread.
class FileStore
{
public:
    /// Removes what an earlier run left half made.
    explicit FileStore(const QDir& dataDir);

    /// Whether a file or folder of the store may have that name.
    static bool isStoredName(const QString& name);
    /// Where the file of that address lies, or would lie. Refuses a path that could lead outside the store, or one
    /// with a name that the store does not give.
    QString localPath(const QString& urlPath) const;

    /// Where files are made; what it holds when the store starts is removed.
    QString stagingPath() const { return m_staging.absolutePath(); }
    /// An empty folder on the store's file system, which goes with the object.
    std::unique_ptr<QTemporaryDir> makeStagingFolder() const;
    /// Moves a staged file, or a folder of files, to its address and onto the disk.
    void commit(const QString& stagedPath, const QString& urlPath) const;
    void write(const QString& urlPath, const QByteArray& bytes) const;

    /// Keeps a copy of a stored file outside the served files.
    void keepCopy(const QString& urlPath) const;
    /// Puts back the kept copies below that folder whose stored files are missing, and answers how many.
    int restoreMissing(const QString& urlFolder) const;

private:
    QString keptPath(const QString& urlPath) const;

    QDir m_files;
    QDir m_staging;
    QDir m_kept;
};

/// Both throw std::runtime_error.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
/// Copies a file to a new one that is its owner's alone, as every file of the platform is, where a copy would keep the
/// rights of the original. False when it could not.
bool copyToOwnFile(const QString& original, const QString& copy);

} // namespace platform
