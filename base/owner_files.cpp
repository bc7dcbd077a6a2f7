/*
 * Takes the rights of the group and others away from folders and files. Folders and trees are
 * changed only where the current user owns the entry and such a right is set, while
 * keepFileToOwner works through an open descriptor and tells whether it succeeded.
 */
#include "base/owner_files.h"

#include <QDir>
#include <QFile>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ztcb {
namespace {

constexpr mode_t kOthersRights = S_IRWXG | S_IRWXO;

bool isLooseAndOurs(const struct stat& status)
{
    return status.st_uid == getuid() && (status.st_mode & kOthersRights) != 0;
}

void tighten(const char* path)
{
    struct stat status = {};
    // chmod follows links, so links are left out here to keep their targets unchanged. A mode of
    // 0755 becomes 0700.
    if (lstat(path, &status) == 0 && !S_ISLNK(status.st_mode) && isLooseAndOurs(status))
        chmod(path, status.st_mode & ~kOthersRights);
}

} // namespace

bool makeOwnFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat status = {};
    if (stat(nativePath.constData(), &status) == 0 && isLooseAndOurs(status))
        chmod(nativePath.constData(), status.st_mode & ~kOthersRights);
    return true;
}

void keepTreeToOwner(const QString& folder)
{
    const std::filesystem::path root = QFile::encodeName(folder).toStdString();
    // The iterator yields only what lies below the root, so the root itself is done here.
    tighten(root.c_str());
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entries(root, error), end; !error && entries != end;
         entries.increment(error))
        tighten(entries->path().c_str());
}

bool keepFileToOwner(const QString& path)
{
    // The mode counts only when the file is made here; an existing one keeps its content and is
    // tightened below.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return false;
    struct stat status = {};
    const bool kept =
        ::fstat(descriptor, &status) == 0
        && ((status.st_mode & kOthersRights) == 0 || ::fchmod(descriptor, status.st_mode & ~kOthersRights) == 0);
    ::close(descriptor);
    return kept;
}

} // namespace ztcb
