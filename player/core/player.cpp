#include "player/core/player.h"

#include "base/log_stream.h"
#include "base/util.h"
#include "base/widgets/toast_label.h"
#include "player/core/player_private.h"
#include "player/view/bi.h"

#include <QDebug>

#include <utility>

namespace ztcp {

PlayerPrivate::PlayerPrivate(Player* player, const QString& rootDir, const QString& settingsJson)
    : q(player)
    , settings(settingsJson)
    , mediaPlayer(true, player)
    , transport(player)
    , records(&storage)
    , courseware(&records, player)
    , loader(player, &mediaPlayer, &transport, &storage, rootDir)
    , resourceLoader(&transport, player)
    , pageLoader(&resourceLoader, player)
    , coursewarePlayer(&settings, &mediaPlayer, &pageLoader, player)
    , interpreter(&courseware)
{
    environments.setCurrentLineIndex(settings.serviceLineIndex());
    settings.setResourceServiceURLs(environments.resourceServiceUrls());
    transport.setServiceUrls(environments.currentLine());
    coursewarePlayer.setCourseware(&courseware);
}

void PlayerPrivate::report(const QString& eventId, const QString& json) const
{
    emit q->reportRequested(BI::kPlayerEvent, eventId, BI::getEventName(eventId), json);
}

void PlayerPrivate::toast(const QString& text, int ms) const
{
    if (widget)
        ztcb::ToastLabel::showMessage(text, widget, ms, {}, ztcb::ToastLabel::Placement::Top);
}

void PlayerPrivate::setViewMode(PlayerWidget::Mode mode) const
{
    if (widget)
        widget->setMode(mode);
}

void PlayerPrivate::applyResourceService()
{
    const QString root = settings.resourceServiceURL();
    const QString playlistRoot = loader.m3u8ServiceUrl();
    const bool followsLine = playlistRoot.isEmpty() || ServiceLine::isRecordUrl(playlistRoot);
    mediaPlayer.setServiceUrl(followsLine ? root : playlistRoot);
    resourceLoader.setLocalDir(courseware.resourceRootDir());
    resourceLoader.setRootUrl(root);
}

Player::Player(const QString& rootDir, const QString& settings, QWidget* parent)
    : QObject(parent)
    , d(std::make_unique<PlayerPrivate>(this, rootDir, settings))
{
    // Before the view connects, so that it finds the player up to date when it hears of a change.
    connectParts();

    d->widget = new PlayerWidget(this, parent);
    d->widget->setStyleSheet(ztcb::util::getStyleSheet(":/ztcp/qss/style"));
    connect(d->widget, &PlayerWidget::reportRequested, this,
            [this](const QString& eventId, const QString& json) { d->report(eventId, json); });

    d->storage.open(d->loader.rootDir() + '/' + CoursewareStorage::kFileName);
    ztcb::installLogHandler({true, this, [sink = d->logSink](int level, const QString& text) {
                                 const std::lock_guard lock(sink->mutex);
                                 if (sink->player)
                                     sink->player->logHandler(level, text);
                             }});
}

Player::~Player()
{
    d->courseware.disconnect(this);
    d->coursewarePlayer.disconnect(this);
    d->mediaPlayer.disconnect(this);
    if (d->widget)
        d->widget->disconnect(this);

    d->coursewarePlayer.stop();
    d->mediaPlayer.setVideoOutput(nullptr);
    close();
    // Whoever watches the view while it goes finds none, rather than a widget that is no longer one.
    delete std::exchange(d->widget, nullptr).data();

    // The guard of the handler is of no use to other threads: this object may be gone between its test and the call.
    const std::lock_guard lock(d->logSink->mutex);
    d->logSink->player = nullptr;
}

void Player::connectParts()
{
    connect(&d->loader, &CoursewareLoader::finished, this, &Player::onLoadFinished);
    connect(&d->courseware, &Courseware::propertyChanged, this, &Player::propertyChanged);

    const CoursewarePlayer* playback = &d->coursewarePlayer;
    connect(playback, &CoursewarePlayer::currentStoryChanged, this, &Player::onCurrentStoryChanged);
    connect(playback, &CoursewarePlayer::currentStoryChanged, this, &Player::currentStoryChanged);
    connect(playback, &CoursewarePlayer::currentTimeChanged, this, &Player::onCurrentTimeChanged);
    connect(playback, &CoursewarePlayer::currentPageChanged, this, &Player::onCurrentPageChanged);
    connect(playback, &CoursewarePlayer::stateChanged, this, &Player::onStateChanged);

    // Queued, because a medium that fails first stops, and only then says why.
    connect(&d->mediaPlayer, &ztcm::AbstractLineMediaPlayer::mediaStatusChanged, this, &Player::onMediaStatusChanged,
            Qt::QueuedConnection);
    connect(&d->mediaPlayer, &ztcm::AbstractLineMediaPlayer::error, this, &Player::onMediaPlayerError);
}

// Runs on whichever thread logs, so it leaves the player's state alone.
void Player::logHandler(int level, const QString& text)
{
    switch (static_cast<ztcb::LogLevel>(level)) {
    case ztcb::LogLevel::Debug:
        qDebug() << text;
        break;
    case ztcb::LogLevel::Info:
        qInfo() << text;
        break;
    case ztcb::LogLevel::Warning:
        qWarning() << text;
        break;
    case ztcb::LogLevel::Error:
    case ztcb::LogLevel::Fatal:
        qCritical() << text;
        break;
    }
    emit logRequested(level, text);
}

void Player::onError(int code, const QString& message)
{
    d->toast(message, PlayerPrivate::kToastMs);
    emit error(code, message);
}

PlayerWidget* Player::view() const
{
    return d->widget;
}

Courseware* Player::courseware() const
{
    return &d->courseware;
}

CoursewareLoader* Player::coursewareLoader() const
{
    return &d->loader;
}

PageLoader* Player::pageLoader() const
{
    return &d->pageLoader;
}

CoursewarePlayer* Player::coursewarePlayer() const
{
    return &d->coursewarePlayer;
}

Transport* Player::transport() const
{
    return &d->transport;
}

ScriptInterpreter* Player::scriptInterpreter() const
{
    return &d->interpreter;
}

PlayerSettings* Player::settings()
{
    return &d->settings;
}

const PlayerSettings* Player::settings() const
{
    return &d->settings;
}

const ServiceEnvironments& Player::serviceEnviorments() const
{
    return d->environments;
}

void Player::setServiceEnv(int environment)
{
    if (environment == d->environments.current())
        return;
    d->environments.setCurrent(environment);
    d->settings.setResourceServiceURLs(d->environments.resourceServiceUrls());
    d->transport.setServiceUrls(d->environments.currentLine());
}

void Player::setServiceLineIndex(int line)
{
    if (line < 0 || line >= ServiceEnvironments::kLineCount || line == d->environments.currentLineIndex())
        return;

    d->environments.setCurrentLineIndex(line);
    d->settings.setServiceLineIndex(line);
    d->transport.setServiceUrls(d->environments.currentLine());
    if (!hasOpened() || isOffline())
        return;

    const bool wasPlaying = isPlaying();
    d->coursewarePlayer.stop();
    // A medium that was opened but never played would stay on the old line.
    d->mediaPlayer.stop();
    d->courseware.setResourceRootUrl(d->settings.resourceServiceURL());
    d->applyResourceService();
    if (d->widget)
        d->widget->refresh();
    if (wasPlaying)
        play();
}

void Player::switchServiceLineIndex(int line)
{
    if (line < 0 || line >= ServiceEnvironments::kLineCount)
        return;

    setServiceLineIndex(line);
    const QPointer<Player> alive(this);
    if (!hasOpened())
        onRetry();
    if (alive)
        d->toast(tr("Switched to line %1.").arg(line + 1), PlayerPrivate::kToastMs);
}

void Player::switchNextServiceLine()
{
    switchServiceLineIndex((d->environments.currentLineIndex() + 1) % ServiceEnvironments::kLineCount);
}

void Player::setAuthentication(const QString& tenantId, const QString& userSign, const QString& accessToken)
{
    d->transport.setAuthentication(tenantId, userSign, accessToken);
}

void Player::setCoursewareLang(const QString& language)
{
    d->settings.setCoursewareLang(language);
    if (d->widget)
        d->widget->setCoursewareLang(language);
}

SafeWatermarkInfo Player::safeWatermarkInfo() const
{
    return d->safeWatermark;
}

void Player::setSafeWatermarkInfo(const SafeWatermarkInfo& info)
{
    d->safeWatermark = info;
}

bool Player::isNetworkOnline() const
{
    return d->networkOnline;
}

void Player::notifyNetworkState(bool online)
{
    ztcb::logStream(ztcb::LogLevel::Debug).debug() << "dozerovez: notify widget network state" << online;
    if (std::exchange(d->networkOnline, online) != online)
        emit networkStateChanged(online);
}

} // namespace ztcp
