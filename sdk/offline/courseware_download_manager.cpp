/*
 * Keeps one cache folder, the store opened inside it, the chosen service line and the transport
 * for several downloads to share. A change of environment or line updates the environments first,
 * then the transport's addresses, and only then emits serviceChanged, so listeners already see the
 * new state. Removal clears the store entry before it touches the courseware's files.
 */
#include "sdk/offline/courseware_download_manager.h"

#include "player/core/loading/courseware_loader.h"
#include "player/core/service_environments.h"
#include "player/view/records/courseware_storage.h"
#include "player/widgets/transport.h"
#include "sdk/offline/offline_folders.h"

#include <QDir>
#include <QFileInfo>

namespace ztcp {

struct CoursewareDownloadManagerPrivate
{
    ServiceEnvironments environments;
    CoursewareStorage storage;
    Transport* transport = nullptr;
    QString cacheDir;
};

CoursewareDownloadManager::CoursewareDownloadManager(const QString& dir, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<CoursewareDownloadManagerPrivate>())
{
    d->transport = new Transport(this);
    applyServiceLine();
    d->cacheDir = CoursewareLoader::resolveRootDir(dir);
    d->storage.open(QDir(d->cacheDir).absoluteFilePath(CoursewareStorage::kFileName));
}

CoursewareDownloadManager::~CoursewareDownloadManager()
{
    // Left to QObject, this child would be deleted only after `d` is gone. Deleting it here also
    // takes it off the child list, so it is not deleted twice.
    delete d->transport;
}

const ServiceEnvironments* CoursewareDownloadManager::serviceEnvironments() const
{
    return &d->environments;
}

CoursewareStorage* CoursewareDownloadManager::storage() const
{
    return &d->storage;
}

Transport* CoursewareDownloadManager::transport() const
{
    return d->transport;
}

const QString& CoursewareDownloadManager::cacheDir() const
{
    return d->cacheDir;
}

void CoursewareDownloadManager::setServiceEnv(int env)
{
    if (env == d->environments.current())
        return;
    d->environments.setCurrent(env);
    applyServiceLine();
    emit serviceChanged();
}

void CoursewareDownloadManager::setServiceLine(int line)
{
    if (line == d->environments.currentLineIndex())
        return;
    d->environments.setCurrentLineIndex(line);
    applyServiceLine();
    emit serviceChanged();
}

void CoursewareDownloadManager::remove(const QString& coursewareId)
{
    // The id becomes a path below, so a name such as "res" must stop here. When the store does not
    // delete its entry, the files stay too.
    if (!offline_folders::isCoursewareFolderName(coursewareId) || !QFileInfo(d->cacheDir).isDir()
        || !d->storage.delContent(coursewareId))
        return;
    QDir folder(QDir(d->cacheDir).filePath(coursewareId));
    if (!folder.exists() || !folder.isReadable())
        return;
    for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(file);
    // rmdir takes only an empty folder, so one that still holds a subfolder stays.
    QDir(d->cacheDir).rmdir(coursewareId);
}

void CoursewareDownloadManager::applyServiceLine()
{
    d->transport->setServiceUrls(d->environments.currentLine());
}

} // namespace ztcp
