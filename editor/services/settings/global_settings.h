#pragma once

#include "base/deployment.h"
#include "editor/services/settings/editor_service_urls.h"

#include <QDir>
#include <QString>

#include <array>

/// The editor's built-in configuration and its data folders. Nothing here is saved.
/// The fields belong to the GUI thread; the folder functions may be called on any.
class GlobalSettings
{
public:
    /// The courseware ids under which the platform keeps the shared libraries.
    struct LibraryIds
    {
        QString resourceLibraryId;
        QString effectLibraryId;
    };

    explicit GlobalSettings(const ztcb::Deployment& deployment = ztcb::Deployment::current());

    static GlobalSettings* instance();

    /// The entries of the environment in use. Ask at the moment of use: the environment can change.
    EditorServiceUrls& currentUrls() { return environments[static_cast<size_t>(environment)]; }
    const LibraryIds& currentLibraryIds() const { return libraryIds[static_cast<size_t>(environment)]; }
    /// Ignores a number that names no environment.
    void selectEnvironment(int index);

    /// The absolute form of a path that is relative to the application's folder, such as `elementsDir`.
    static QString installedPath(const QString& relativePath);

    static QDir rootDir();
    /// The user's choice, or else the root. The only one of these folders that is not created.
    static QDir cacheDir();
    /// Where one of these cannot be made, a private folder in the system's temporary folder stands in.
    static QDir logDir();
    static QDir resDir();
    static QDir tempDir();
    static QDir tempSubDir(const QString& name);

    QString appKey;
    QString jsObjectName = QStringLiteral("ZEZuz"); ///< What web pages call their bridge to the editor.
    QString packageName;
    QString orgCode;
    ztcb::Environment environment = ztcb::Environment::Production;
    QString publishUrl;
    QString onlinePreviewUrlPrefix;
    std::array<EditorServiceUrls, ztcb::Deployment::kEnvironmentCount> environments;
    QString updateManifestUrl;
    QString styleDir = QStringLiteral("../resources/style/");
    QString translatorsDir = QStringLiteral("../resources/translators");
    QString elementsDir = QStringLiteral("../resources/elements");
    QString cameraDevice;
    QString audioDevice;
    QString testSoundFile = QStringLiteral("../resources/audio/test.wav");
    QString soundEffectConfig = QStringLiteral("../resources/audio/effect.cfg");
    std::array<LibraryIds, ztcb::Deployment::kEnvironmentCount> libraryIds;
};

/// Always false: URL schemes are declared when the editor is installed, never by the running program.
bool registerProtocol();
