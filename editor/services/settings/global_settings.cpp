#include "editor/services/settings/global_settings.h"

#include "base/owner_files.h"
#include "editor/services/settings/user_settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kRootName[] = "BrenmorVelbor";

// The editor deletes old files in its folders, so it must never take the shared temporary folder for one of them.
QString privateTemporaryFolder()
{
    const QString path = QDir::temp().absoluteFilePath(QString(kRootName) + '-' + QString::number(getuid()));
    const QByteArray nativePath = QFile::encodeName(path);
    mkdir(nativePath.constData(), S_IRWXU);

    struct stat status = {};
    if (lstat(nativePath.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid()
        && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return path;

    // Someone else was there first.
    static const QTemporaryDir spare;
    return spare.isValid() ? spare.path() : path + "-unavailable";
}

QDir dataFolder(const QDir& parent, const QString& name)
{
    QString path = parent.absoluteFilePath(name);
    if (!ztcb::makeOwnFolder(path)) {
        path = privateTemporaryFolder() + '/' + name;
        QDir().mkpath(path);
    }
    return path;
}

} // namespace

GlobalSettings::GlobalSettings(const ztcb::Deployment& deployment)
    : appKey(deployment.appKey)
    , onlinePreviewUrlPrefix(deployment.onlinePreviewUrlPrefix)
{
    for (size_t index = 0; index < environments.size(); ++index) {
        const auto each = static_cast<ztcb::Environment>(index);
        environments[index] = EditorServiceUrls::of(deployment, each);
        libraryIds[index] = {deployment.resourceLibraryId(each), deployment.effectLibraryId(each)};
    }
    if (const QString base = deployment.serviceUrl(ztcb::Service::Update); !base.isEmpty())
        updateManifestUrl = base + "tyv-resources/velbor/packs_mac.xml";
}

GlobalSettings* GlobalSettings::instance()
{
    static GlobalSettings settings;
    return &settings;
}

void GlobalSettings::selectEnvironment(int index)
{
    if (index >= 0 && index < ztcb::Deployment::kEnvironmentCount)
        environment = static_cast<ztcb::Environment>(index);
}

QString GlobalSettings::installedPath(const QString& relativePath)
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relativePath));
}

QDir GlobalSettings::rootDir()
{
    // As the base directory specification says, a relative XDG_DATA_HOME is ignored: it would name the working folder.
    // So is a relative home.
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    const QString path = (QDir::isAbsolutePath(data) ? data : privateTemporaryFolder()) + '/' + kRootName;
    ztcb::makeOwnFolder(path);
    return path;
}

QDir GlobalSettings::cacheDir()
{
    return UserSettings::instance()->currentCacheDir();
}

QDir GlobalSettings::logDir()
{
    return dataFolder(rootDir(), QStringLiteral("log"));
}

QDir GlobalSettings::resDir()
{
    return dataFolder(cacheDir(), QStringLiteral("res"));
}

QDir GlobalSettings::tempDir()
{
    return dataFolder(rootDir(), QStringLiteral("temp"));
}

QDir GlobalSettings::tempSubDir(const QString& name)
{
    const QString path = tempDir().absoluteFilePath(name);
    ztcb::makeOwnFolder(path);
    return path;
}

bool registerProtocol()
{
    return false;
}
