#include "editor/services/settings/user_settings.h"

#include "base/json.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/util/files.h"
#include "editor/services/util/text.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace {

constexpr char kSettingsFile[] = "settings.txt";
constexpr char kServiceSettingsFile[] = "service_settings.txt";
constexpr int kCorrectedVideoCompressLimit = 500;

template <typename Record>
using TextKey = std::pair<const char*, QString Record::*>;

constexpr TextKey<UserSettings> kSettingsTexts[] = {
    {"coursewareId", &UserSettings::coursewareId},
    {"coursewareName", &UserSettings::coursewareName},
    {"previousDir", &UserSettings::previousDir},
    {"resLibCurrentPath", &UserSettings::resLibCurrentPath},
    {"ignoreMajorVersion", &UserSettings::ignoreMajorVersion},
    {"ignoreUpdateDate", &UserSettings::ignoreUpdateDate},
};

constexpr TextKey<OpenCoursewareArgs> kRecentTexts[] = {
    {"id", &OpenCoursewareArgs::coursewareId},          {"name", &OpenCoursewareArgs::coursewareName},
    {"tenant_id", &OpenCoursewareArgs::tenantId},       {"user_id", &OpenCoursewareArgs::userId},
    {"callback_url", &OpenCoursewareArgs::callbackUrl}, {"publish_url", &OpenCoursewareArgs::publishUrl},
};
/// Where older versions kept each recent courseware's sign in the clear. It is still read, so that their last
/// coursewares open as before, and is never written again.
constexpr char kOldRecentSign[] = "user_sign";

constexpr TextKey<EditorServiceUrls> kServiceOverrides[] = {
    {"editorUrl", &EditorServiceUrls::editorUrl},     {"playerUrl", &EditorServiceUrls::playerUrl},
    {"resourceUrl", &EditorServiceUrls::resourceUrl}, {"packageUrl", &EditorServiceUrls::packageUrl},
    {"widgetUrl", &EditorServiceUrls::widgetUrl},     {"widgetAuthUrl", &EditorServiceUrls::widgetAuthUrl},
    {"mergeUrl", &EditorServiceUrls::mergeUrl},
};

std::optional<QJsonObject> readObject(const char* fileName)
{
    QFile file(GlobalSettings::rootDir().absoluteFilePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = ztcb::readJson(file.readAll());
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

QList<OpenCoursewareArgs> readRecentList(const QJsonArray& array)
{
    QList<OpenCoursewareArgs> list;
    for (const QJsonValue& entry : array) {
        OpenCoursewareArgs args;
        for (const auto& [key, field] : kRecentTexts)
            args.*field = entry[key].toString();
        args.userSign = entry[kOldRecentSign].toString();
        args.version = entry["version"].toInt();
        args.env = entry["env"].toInt();
        if (!args.coursewareId.isEmpty())
            list.append(args);
    }
    return list;
}

QJsonArray writeRecentList(const QList<OpenCoursewareArgs>& list)
{
    QJsonArray array;
    for (const OpenCoursewareArgs& args : list) {
        QJsonObject entry{{"version", args.version}, {"env", args.env}, {"previewMode", false}};
        for (const auto& [key, field] : kRecentTexts)
            entry[key] = args.*field;
        array.append(entry);
    }
    return array;
}

} // namespace

UserSettings* UserSettings::instance()
{
    static UserSettings settings;
    return &settings;
}

QString UserSettings::defaultFileDir()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void UserSettings::load()
{
    const std::optional<QJsonObject> stored = readObject(kSettingsFile);
    if (!stored)
        return;
    const QJsonObject& json = *stored;

    for (const auto& [key, field] : kSettingsTexts)
        this->*field = json[key].toString();
    // A folder that is gone would open the dialogs in the program's working folder.
    if (previousDir.isEmpty() || !QDir(previousDir).exists())
        previousDir = defaultFileDir();

    adaptiveScale = json["adaptiveScale"].toBool();
    canvasScale = json["canvasScale"].toInt();
    if (canvasScale < kMinCanvasScale || canvasScale > kMaxCanvasScale) {
        canvasScale = kActualSize;
        adaptiveScale = true;
    }
    previewScale = json["previewScale"].toInt() == kFitPreview ? kFitPreview : kActualSize;
    if (json.contains("effectTipsVisible"))
        effectTipsVisible = json["effectTipsVisible"].toBool();
    videoCompressLimit = json["videoCompressLimit"].toInt();
    if (videoCompressLimit < kMinVideoCompressLimit || videoCompressLimit > kMaxVideoCompressLimit)
        videoCompressLimit = kCorrectedVideoCompressLimit;

    windowState = json["windowState"].toInt();
    windowRect = util::toRect(json["windowRect"].toString());
    if (const QJsonValue sizes = json["viewSizes"]; sizes.isArray()) {
        viewSizes.clear();
        for (const QJsonValue size : sizes.toArray())
            viewSizes.append(size.toInt());
    }
    if (const QJsonValue colors = json["collectionColors"]; colors.isArray()) {
        collectionColors.clear();
        for (const QJsonValue color : colors.toArray())
            collectionColors.append(color.toString());
    }
    if (const QString dir = json["cacheDirectory"].toString(); QDir::isAbsolutePath(dir) && QDir(dir).exists())
        m_currentCacheDir = m_newCacheDir = dir;
    if (json.contains("recentCoursewares"))
        recentCoursewares = readRecentList(json["recentCoursewares"].toArray());
}

bool UserSettings::save() const
{
    QJsonArray sizes;
    std::copy(viewSizes.begin(), viewSizes.end(), std::back_inserter(sizes));

    QJsonObject json{
        {"adaptiveScale", adaptiveScale},
        {"canvasScale", canvasScale},
        {"previewScale", previewScale},
        {"windowState", windowState},
        {"windowRect", util::toString(windowRect)},
        {"viewSizes", sizes},
        {"collectionColors", QJsonArray::fromStringList(collectionColors)},
        {"cacheDirectory", m_newCacheDir},
        {"effectTipsVisible", effectTipsVisible},
        {"videoCompressLimit", videoCompressLimit},
        {"recentCoursewares", writeRecentList(recentCoursewares)},
    };
    for (const auto& [key, field] : kSettingsTexts)
        json[key] = this->*field;

    // Private, because it names the user's folders and coursewares.
    return util::writePrivateFile(GlobalSettings::rootDir().absoluteFilePath(kSettingsFile),
                                  QJsonDocument(json).toJson(QJsonDocument::Indented));
}

void UserSettings::loadServiceUrls() const
{
    const QJsonObject json = readObject(kServiceSettingsFile).value_or(QJsonObject());
    for (const auto& [key, field] : kServiceOverrides) {
        if (const QString url = json[key].toString(); !url.isEmpty())
            GlobalSettings::instance()->currentUrls().*field = url;
    }
}

QString UserSettings::currentCacheDir() const
{
    return m_currentCacheDir.isEmpty() ? GlobalSettings::rootDir().absolutePath() : m_currentCacheDir;
}

QString UserSettings::newCacheDir() const
{
    return m_newCacheDir.isEmpty() ? currentCacheDir() : m_newCacheDir;
}

void UserSettings::setNewCacheDir(const QString& dir)
{
    if (QDir::isAbsolutePath(dir) && QDir(dir).exists())
        m_newCacheDir = dir;
}

void UserSettings::addRecentCourseware(const OpenCoursewareArgs& args)
{
    QList<OpenCoursewareArgs> list{args};
    for (const OpenCoursewareArgs& older : qAsConst(recentCoursewares)) {
        if (older.coursewareId != args.coursewareId && list.size() < kMaxRecentCoursewares)
            list.append(older);
    }
    recentCoursewares = list;
}

UserSettings::WidgetPackage UserSettings::widgetPackageName(const QString& kind)
{
    using ztcb::Environment;
    const Environment environment = GlobalSettings::instance()->environment;
    const bool isPresentation = kind.contains("ppt", Qt::CaseInsensitive);

    QString name = isPresentation ? "com.brenmor.widget.ppt" : "com.brenmor.widget.exercise";
    if (environment == Environment::Staging || (isPresentation && environment == Environment::Test))
        name += "-yz";
    return {name, environment == Environment::Test ? "0.0.1" : "0.1.0"};
}
