/*
 * Puts files in place by way of a staging folder: the content is written there, flushed, renamed
 * to its target, and then the folders above the target are flushed. Paths of addresses go through
 * localPath(), which checks each name, before they touch the served or the kept tree. keepCopy()
 * and restoreMissing() copy between these two trees, which have the same layout. A rename works
 * only within one file system, and all three folders lie in the data directory.
 */
#include "local_platform/store/file_store.h"

#include "local_platform/refusal.h"
#include "model/util.h"

#include <QRegularExpression>

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

void flushToDisk(const fs::path& path)
{
    // Reading rights are enough for fsync(), and a folder, which is flushed here too, cannot be
    // opened for writing.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool flushed = descriptor >= 0 && fsync(descriptor) == 0;
    // Saved before close(), which may overwrite errno, and does so when open() failed and the
    // descriptor is -1.
    const int error = errno;
    close(descriptor);
    if (!flushed)
        throwWriteFailure(QString::fromStdString(path.string()), "cannot flush it", error);
}

} // namespace

FileStore::FileStore(const QDir& dataDir)
    : m_files(dataDir.absoluteFilePath("files"))
    , m_staging(dataDir.absoluteFilePath("staging"))
    , m_kept(dataDir.absoluteFilePath("kept"))
{
    // Only one store at a time may use a data directory, because this would take away the files
    // that another is making.
    m_staging.removeRecursively();
    if (!dataDir.mkpath(m_files.path()) || !dataDir.mkpath(m_staging.path()) || !dataDir.mkpath(m_kept.path()))
        throw std::runtime_error("cannot write to " + dataDir.path().toStdString());
}

bool FileStore::isStoredName(const QString& name)
{
    // What the platform and its clients name files: ids, digests and counters with a kind after a dot. Nothing that
    // another file system, a shell or a browser reads otherwise, such as a colon, a space or a leading dot.
    constexpr int kMaxNameLength = 255;
    // \z accepts the very end only, where $ would also let a newline through. As the first
    // character cannot be a dot, "." and ".." fail here.
    static const QRegularExpression kStoredName(R"(\A[A-Za-z0-9_-][A-Za-z0-9._-]*\z)");
    return name.size() <= kMaxNameLength && kStoredName.match(name).hasMatch()
           && ztc::util::IsPlainFileName(name.toStdString());
}

QString FileStore::localPath(const QString& urlPath) const
{
    const QStringList names = urlPath.split('/', Qt::SkipEmptyParts);
    if (names.isEmpty() || !std::all_of(names.begin(), names.end(), isStoredName))
        throw Refusal(Status::BadRequest, "This is not the path of a file.");
    // Not filePath(), which takes a name that begins with a colon for an absolute path.
    return m_files.absolutePath() + '/' + names.join('/');
}

std::unique_ptr<QTemporaryDir> FileStore::makeStagingFolder() const
{
    auto folder = std::make_unique<QTemporaryDir>(m_staging.filePath("XXXXXX"));
    if (!folder->isValid())
        throwWriteFailure(m_staging.path(), folder->errorString(), errno);
    return folder;
}

void FileStore::commit(const QString& stagedPath, const QString& urlPath) const
{
    const fs::path staged = stagedPath.toStdString();
    const fs::path target = localPath(urlPath).toStdString();
    // The content has to be on disk before the rename, or a power failure could leave the address
    // with a file that lacks its bytes. This goes one level deep, so files in folders inside a
    // staged folder would not be flushed.
    if (fs::is_directory(staged)) {
        for (const fs::directory_entry& file : fs::directory_iterator(staged))
            flushToDisk(file);
    }
    flushToDisk(staged);

    try {
        fs::create_directories(target.parent_path());
        // Replaces an existing file in one step. An existing folder gives way to a staged one only
        // if it is empty.
        fs::rename(staged, target);
    } catch (const fs::filesystem_error& error) {
        throwWriteFailure(QString::fromStdString(target.string()), error.what(), error.code().value());
    }
    const fs::path root = m_files.absolutePath().toStdString();
    // A new name lasts only once the folder that holds it is flushed, and the folders above may be
    // new as well. For "/local/res/1/a.png" this flushes "1", "res", "local" and then the root.
    for (fs::path entry = target; entry != root; entry = entry.parent_path())
        flushToDisk(entry.parent_path());
}

void FileStore::write(const QString& urlPath, const QByteArray& bytes) const
{
    const auto staging = makeStagingFolder();
    writeFile(staging->filePath("file"), bytes);
    commit(staging->filePath("file"), urlPath);
}

// Swaps the root of a checked path: "<data>/files/res/a.png" loses "<data>/files" and becomes
// "<data>/kept/res/a.png".
QString FileStore::keptPath(const QString& urlPath) const
{
    // The same checks as for a served file, and the same layout below another root.
    return m_kept.absolutePath() + localPath(urlPath).mid(m_files.absolutePath().size());
}

void FileStore::keepCopy(const QString& urlPath) const
{
    const auto staging = makeStagingFolder();
    const QString copy = staging->filePath("kept");
    if (!copyToOwnFile(localPath(urlPath), copy))
        throwWriteFailure(copy, "cannot copy the stored file", errno);
    flushToDisk(copy.toStdString());
    const fs::path target = keptPath(urlPath).toStdString();
    fs::create_directories(target.parent_path());
    // Replaces an older kept copy in one step, so a copy that fails halfway leaves the older one
    // as it was.
    fs::rename(copy.toStdString(), target);
}

int FileStore::restoreMissing(const QString& urlFolder) const
{
    const fs::path folder = keptPath(urlFolder).toStdString();
    if (!fs::is_directory(folder))
        return 0;
    int restored = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        // With "/local/res" as the folder, the kept file "1/a.png" below it gets the address
        // "/local/res/1/a.png".
        const QString urlPath = urlFolder + '/' + QString::fromStdString(fs::relative(entry.path(), folder).string());
        // Only missing files are restored; one that exists stays, even if it differs from its kept
        // copy.
        if (QFileInfo::exists(localPath(urlPath)))
            continue;
        // Copied and not moved, so that the kept file is still there for the next time.
        const auto staging = makeStagingFolder();
        const QString copy = staging->filePath("restored");
        if (!copyToOwnFile(QString::fromStdString(entry.path().string()), copy))
            throwWriteFailure(copy, "cannot copy the kept file", errno);
        commit(copy, urlPath);
        ++restored;
    }
    return restored;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // flush() hands Qt's buffer to the system, so that a full disk shows here and not unnoticed in
    // the destructor. It does not force the bytes onto the disk, which is the work of commit().
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throwWriteFailure(path, file.errorString(), errno);
}

bool copyToOwnFile(const QString& original, const QString& copy)
{
    // QFile::copy() does not overwrite, so the answer is false if `copy` exists already.
    return QFile::copy(original, copy) && QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace platform
