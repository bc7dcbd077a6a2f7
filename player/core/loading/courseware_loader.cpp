#include "player/core/loading/courseware_loader.h"

#include "base/log_stream.h"
#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "parser/player_parser.h"
#include "player/core/loading/cache_file.h"
#include "player/core/loading/get_courseware_content_task.h"
#include "player/core/loading/open_url_task.h"
#include "player/core/player.h"
#include "player/core/player_error.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/resource.h"
#include "player/view/player_widget.h"
#include "player/view/records/courseware_storage.h"
#include "webapi/download_resources_task.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QStandardPaths>

namespace ztcp {

namespace {

using ztcb::LogLevel;
using ztcb::logStream;

/// The newest dialect of the XML that this player knows.
constexpr double kSupportedVersion = 1.6;
constexpr int kResourceBucket = 1;

/// What the XML says about its files, read ahead of the document.
struct ResourceList
{
    explicit ResourceList(const QString& xml)
    {
        std::string laser;
        if (ztcparser::PlayerParser::ParseResources(xml.toStdString(), table, laser) == ztcparser::kParseOk)
            laserResId = QString::fromLatin1(laser.c_str());
        else
            table.Clear();
    }

    ztc::ResourceManager table;
    QString laserResId;
};

/// What must be in `dir` before the courseware is built: its fonts, its laser track and its watermark.
QList<ztcb::DownloadResource> necessaryDownloads(const ResourceList& list, const QString& watermarkUrl,
                                                 const QString& dir)
{
    QList<ztcb::DownloadResource> downloads;
    for (const ztc::Resource* record : list.table.GetAll()) {
        const Resource resource(record);
        if (!resource.isValid() || (record->type != CoursewareFonts::kResourceType && resource.id() != list.laserResId))
            continue;
        const QString path = cacheFilePath(dir, cacheFileName(resource));
        if (const QFileInfo file(path); !path.isNull() && (!file.exists() || file.size() != resource.size()))
            downloads.append({resource.url(), path, kResourceBucket, resource.size()});
    }

    if (!watermarkUrl.isEmpty()) {
        if (const QString path = cacheFilePath(dir, ztcb::util::fileNameFromUrl(watermarkUrl)); !path.isNull())
            downloads.append({watermarkUrl, path, kResourceBucket, 0});
    }
    return downloads;
}

/// The scheme, host and port of an address that has a path; otherwise empty.
QString originOf(const QString& address)
{
    const QString url = address.trimmed();
    const int schemeEnd = url.indexOf("://");
    const int pathStart = url.startsWith('/') ? -1 : url.indexOf('/', schemeEnd > 0 ? schemeEnd + 3 : 0);
    return pathStart < 0 ? QString() : url.left(pathStart);
}

} // namespace

CoursewareLoader::CoursewareLoader(Player* player, ztcm::AbstractLineMediaPlayer* mediaPlayer,
                                   ztcb::Transport* transport, CoursewareStorage* storage, const QString& rootPath)
    : QObject(player)
    , m_player(player)
    , m_mediaPlayer(mediaPlayer)
    , m_transport(transport)
    , m_storage(storage)
    , m_rootPath(rootPath)
{}

bool CoursewareLoader::load(Courseware* courseware, const QString& coursewareId)
{
    if (m_loading || !courseware || coursewareId.isEmpty()) {
        emit finished(m_loading ? player_error::kBusy : player_error::kNoCourseware);
        return false;
    }
    if (!prepareCoursewareDirs())
        return false;

    emit aboutToLoad();
    begin(courseware, coursewareId);
    m_loading = true;
    auto* task = new GetCoursewareContentTask(coursewareId, m_transport, this);
    connect(task, &GetCoursewareContentTask::received, this, &CoursewareLoader::onGetCoursewareContent);
    run(task);
    return true;
}

bool CoursewareLoader::loadOffline(Courseware* courseware, const QString& coursewareId)
{
    if (!courseware || !QFileInfo::exists(rootDir()))
        return false;

    const QString mediaDir = cacheFilePath(rootDir(), coursewareId);
    const QString stored =
        mediaDir.isNull() ? QString() : m_storage->getContent(coursewareId, m_player->settings()->userId());
    if (stored.isEmpty()) {
        emit finished(player_error::kNoOfflineContent);
        return false;
    }

    begin(courseware, coursewareId);
    const Body body = Body::fromJson(stored);
    const QString xml = body.plainText(body.content);
    courseware->setLaserResId(ResourceList(xml).laserResId);
    onResponse(body, xml, mediaDir);
    return true;
}

bool CoursewareLoader::load(Courseware* courseware, const QString& coursewareId, const QString& name,
                            const QString& xml)
{
    if (!courseware || coursewareId.isEmpty() || m_loading || !prepareCoursewareDirs())
        return false;

    begin(courseware, coursewareId);
    courseware->setId(coursewareId);
    courseware->setName(name);
    if (!courseware->loadFromXml(xml)) {
        failAsDamaged("dozerovez: failed to parse content.");
        return false;
    }
    notifyFinished(player_error::kNone);
    return true;
}

bool CoursewareLoader::openUrl(Courseware& courseware, const QString& url, qint64 startPosition)
{
    if (url.isEmpty())
        return false;
    if (m_loading) {
        emit finished(player_error::kBusy);
        return false;
    }

    begin(&courseware, {});
    m_loading = true;
    auto* task = new OpenUrlTask(url, startPosition, &courseware, m_mediaPlayer, this);
    connect(task, &ztcb::Task::finished, this, [this] { notifyFinished(player_error::kNone); });
    run(task);
    return true;
}

void CoursewareLoader::cancel()
{
    if (ztcb::Task* task = std::exchange(m_task, nullptr)) {
        task->disconnect(this);
        task->terminate();
    }
    ++m_cancelCount;
    m_loading = false;
    m_courseware = nullptr;
    m_coursewareId.clear();
    m_m3u8ServiceUrl.clear();
}

QString CoursewareLoader::resolveRootDir(const QString& rootPath)
{
    if (!rootPath.isEmpty() && QFileInfo::exists(rootPath))
        return QDir(rootPath).absolutePath();

    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/BrenmorRavinta";
    QDir().mkpath(dir);
    return dir;
}

QString CoursewareLoader::coursewareResDir() const
{
    return rootDir() + "/res";
}

QString CoursewareLoader::coursewareTempDir() const
{
    return rootDir() + "/temp";
}

bool CoursewareLoader::prepareCoursewareDirs() const
{
    return QDir().mkpath(coursewareResDir()) && QDir().mkpath(coursewareTempDir());
}

// Drops what a courseware keeps of the previous document even when it is reset.
void CoursewareLoader::begin(Courseware* courseware, const QString& coursewareId)
{
    m_courseware = courseware;
    m_coursewareId = coursewareId;
    m_m3u8ServiceUrl.clear();
    courseware->clearLaserData();
    courseware->setInfo({});
    courseware->setResourceRootDir(coursewareResDir());
    courseware->setResourceTempDir(coursewareTempDir());
    courseware->setResourceRootUrl({});
}

void CoursewareLoader::run(ztcb::Task* task)
{
    m_task = task;
    connect(task, &ztcb::Task::failed, this, &CoursewareLoader::onTaskFailed);
    task->start();
}

void CoursewareLoader::onGetCoursewareContent(const Body& body)
{
    PlayerSettings* settings = m_player->settings();
    if (!body.cdnHosts.isEmpty())
        settings->setResourceServiceURLs(body.cdnHosts);

    const QString xml = body.plainText(body.content);
    const ResourceList resources(xml);
    m_courseware->setLaserResId(resources.laserResId);

    // The rest may run a modal loop, so it waits until no task or reply is on the stack.
    const auto proceed = [this, body, xml, cancelCount = m_cancelCount] {
        const auto respond = [=] {
            if (cancelCount == m_cancelCount)
                onResponse(body, xml, {});
        };
        QMetaObject::invokeMethod(this, respond, Qt::QueuedConnection);
    };

    const QString dir = m_courseware->resourceRootDir();
    const QList<ztcb::DownloadResource> downloads = necessaryDownloads(resources, body.info.copyrightWatermark, dir);
    if (downloads.isEmpty()) {
        proceed();
        return;
    }
    auto* task = new ztcb::DownloadResourcesTask(this, m_transport, settings->resourceServiceURL(), downloads, dir,
                                                 false, 0, true, 0, 1);
    connect(task, &ztcb::Task::finished, this, proceed);
    run(task);
}

void CoursewareLoader::onResponse(const Body& body, const QString& xml, const QString& serviceDir)
{
    if (body.userSign.encrypt && xml.isEmpty()) {
        failAsDamaged("dozerovez: failed to decrypt content.");
        return;
    }

    m_courseware->setId(m_coursewareId);
    m_courseware->setInfo(body.info);
    m_courseware->initLaserDatas();
    applyUserSign(body);
    if (!m_courseware->loadFromXml(xml)) {
        failAsDamaged("dozerovez: failed to parse content.");
        return;
    }
    m_courseware->setResourceRootUrl(m_player->settings()->resourceServiceURL());
    if (!checkXMLVersion())
        return;

    m_fonts.uninstallFonts();
    m_fonts.installFonts(*m_courseware);
    CoursewareFonts::mapFontFamilies(*m_courseware);

    registerPlaylists(body);
    m_m3u8ServiceUrl = serviceDir.isEmpty() ? originOf(body.m3u8s.value(0).url) : serviceDir;
    notifyFinished(player_error::kNone);
}

void CoursewareLoader::applyUserSign(const Body& body)
{
    PlayerSettings* settings = m_player->settings();
    if (settings->userId().isEmpty()) {
        settings->setUserId(body.userSign.userID);
        settings->setUserName(body.userSign.userName);
    }
    if (settings->bizData().isEmpty())
        settings->setBizData(body.userSign.bizData);
    settings->setOfflineExpired(body.userSign.offlineExpired);
}

void CoursewareLoader::registerPlaylists(const Body& body)
{
    for (const ztcb::M3u8Info& playlist : body.m3u8s) {
        const QString text = playlist.content.isEmpty() ? playlist.url : body.plainText(playlist.content);
        m_courseware->setPrimaryResourceContent(playlist.resourceId, text, playlist.key.toUtf8());
    }
}

bool CoursewareLoader::checkXMLVersion()
{
    const double version = m_courseware->versionName().toDouble();
    QString advice;
    if (version > kSupportedVersion)
        advice = tr("Please upgrade the new player to play this lesson.");
    else if (qFuzzyCompare(version, kSupportedVersion) && m_courseware->versionCode() > 0)
        advice = tr("Upgrade the new version of the player for a better experience.");
    else
        return true;

    const QPointer<CoursewareLoader> alive(this);
    const int cancelCount = m_cancelCount;
    ztcb::Messagebox::warning(m_player->view(), tr("Suggestion"), advice, QMessageBox::Close, QMessageBox::Ok);
    return alive && cancelCount == m_cancelCount;
}

void CoursewareLoader::failAsDamaged(const char* logLine)
{
    logStream(LogLevel::Error).debug() << logLine;
    notifyFinished(player_error::kBadContent, tr("Play exception"));
}

void CoursewareLoader::onTaskFailed(int code, const QString& message)
{
    // The view would take the number of a refused connection for "still loading".
    notifyFinished(code == QNetworkReply::ConnectionRefusedError ? ztcb::error_code::kNetworkError : code, message);
}

void CoursewareLoader::notifyFinished(int code, const QString& message)
{
    if (code == player_error::kNone)
        m_courseware->addPlaceholderPrimaryMedia();
    else
        logStream(LogLevel::Error).debug() << "dozerovez: error: " << code << ", msg:" << message;

    m_loading = false;
    emit finished(code, code == ztcb::error_code::kTimeout ? tr("Timeout to get courseware content.") : message);
}

} // namespace ztcp
