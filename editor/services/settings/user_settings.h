#pragma once

#include "editor/services/settings/open_courseware_args.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QRect>
#include <QStringList>

/// The user's preferences, which "settings.txt" keeps, and the state of the courseware being edited. GUI thread.
class UserSettings
{
public:
    static constexpr int kMinCanvasScale = 25;
    static constexpr int kMaxCanvasScale = 200;
    static constexpr int kActualSize = 100;
    static constexpr int kFitPreview = -1;
    static constexpr int kMinVideoCompressLimit = 400;
    static constexpr int kMaxVideoCompressLimit = 1024;
    static constexpr int kMaxRecentCoursewares = 20;

    struct WidgetPackage
    {
        QString name;
        QString version;
    };

    static UserSettings* instance();
    /// The user's documents folder, or home when there is none: where file dialogs first open.
    static QString defaultFileDir();

    /// A missing or damaged file changes nothing.
    void load();
    /// Replaces the file atomically. On false the old one is still there.
    bool save() const;
    /// Lets "service_settings.txt" override addresses of the environment in use.
    void loadServiceUrls() const;

    QString userSign(const QString& coursewareId) const { return userSigns.value(coursewareId); }
    void setUserSign(const QString& coursewareId, const QString& sign) { userSigns.insert(coursewareId, sign); }

    /// The cache folder of this run, and that of the next.
    QString currentCacheDir() const;
    QString newCacheDir() const;
    /// Ignores a folder that does not exist.
    void setNewCacheDir(const QString& dir);

    /// Puts the courseware at the head of `recentCoursewares`.
    void addRecentCourseware(const OpenCoursewareArgs& args);

    /// The tenant's code; 0 for a tenant without one.
    int widgetBusinessType() const { return widgetBusinessTypes.value(tenantId.toLower()); }
    static WidgetPackage widgetPackageName(const QString& kind);

    // Saved

    QString coursewareId;
    QString coursewareName;
    int windowState = Qt::WindowNoState;
    QRect windowRect;
    QList<int> viewSizes;
    bool adaptiveScale = true;
    int canvasScale = kActualSize;  ///< In percent.
    int previewScale = kFitPreview; ///< kFitPreview or kActualSize.
    QStringList collectionColors;
    /// The folder where file dialogs open: the last one chosen, or the user's documents on a fresh start.
    QString previousDir = defaultFileDir();
    bool effectTipsVisible = true;
    QString resLibCurrentPath;
    int videoCompressLimit = 512;
    QString ignoreMajorVersion;
    QString ignoreUpdateDate;
    QList<OpenCoursewareArgs> recentCoursewares; ///< The most recent first.

    // For this run only

    QLocale::Language language = QLocale::Chinese; ///< What web pages are told.
    int version = OpenCoursewareArgs::kLatestVersion;
    QString tenantId = QStringLiteral("tyv_intern");
    QString editorUser;
    QString editorUserName;
    QHash<QString, QString> userSigns; ///< By courseware id.
    QString callbackUrl;
    bool previewMode = false;
    QMap<QString, int> widgetBusinessTypes{{"10002", 1}, {"class_tyv", 2}, {"fable_yard", 3}, {"tyv_intern", 4}};
    bool ashOtherElements = true; ///< Whether editing an element's states dims the other elements.
    int managerEnvironment = 0;   ///< The environment whose page the courseware manager shows.

private:
    QString m_currentCacheDir;
    QString m_newCacheDir;
};
