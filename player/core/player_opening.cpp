/*
 * Opens, retries and closes a courseware or a plain media address, and turns the loader's and the
 * media player's results into loadFinished or error. Each way of opening goes through beginOpen(),
 * which closes what was open and stores the request in the session, and then hands over to the
 * loader. onLoadFinished() restores the saved learning state and jumps to the requested place. For
 * an online courseware whose medium is still loading, loadFinished is held back until a media
 * handler settles it. The session carries the state between these steps, so it is filled first on
 * opening and emptied near the end of closing.
 */
#include "base/log_stream.h"
#include "player/core/loading/cache_file.h"
#include "player/core/player_error.h"
#include "player/core/player_private.h"
#include "player/view/bi.h"

#include <QFileInfo>

namespace ztcp {

namespace {

using ztcb::LogLevel;
using ztcb::logStream;

/// Above the levels that also go to Qt's message log.
constexpr int kMediaFailureLogLevel = 5;
constexpr int kMediaFailureToastMs = 3000;

} // namespace

bool Player::open(const QString& coursewareId, int storyIndex, qint64 position)
{
    logStream(LogLevel::Debug).debug() << "dozerovez: open courseware" << coursewareId << storyIndex << position;
    // The loader starts only if beginOpen() accepted the request; an empty id gives false here and
    // no loadFinished from the loader.
    return beginOpen({OpenKind::Online, coursewareId, storyIndex, position})
           && d->loader.load(&d->courseware, coursewareId);
}

bool Player::openOffline(const QString& coursewareId, int storyIndex, qint64 position)
{
    logStream(LogLevel::Debug).debug() << "dozerovez: open offline courseware" << coursewareId << storyIndex
                                       << position;
    return beginOpen({OpenKind::Offline, coursewareId, storyIndex, position})
           && d->loader.loadOffline(&d->courseware, coursewareId);
}

bool Player::openContent(const QString& coursewareId, const QString& name, const QString& content, int storyIndex,
                         qint64 position)
{
    return beginOpen({OpenKind::Content, coursewareId, storyIndex, position, name, content})
           && d->loader.load(&d->courseware, coursewareId, name, content);
}

bool Player::openUrl(const QString& url, bool showControls, qint64 position)
{
    logStream(LogLevel::Debug).debug() << "dozerovez: open url" << url;
    if (!beginOpen({OpenKind::Url, {}, 0, position, {}, {}, url, showControls}))
        return false;
    d->report(BI::kEventUrlPlay, BI::getValueUrl(url, 0));
    return d->loader.openUrl(d->courseware, url, position);
}

bool Player::beginOpen(const OpenRequest& request)
{
    // This comes before the request is stored, because close() empties the session. It also runs
    // for an empty request, so such a call still closes the current courseware.
    close();
    if (request.isEmpty())
        return false;

    d->session.request = request;
    if (request.kind != OpenKind::Url)
        d->setViewMode(PlayerWidget::CoursewareMode);
    else
        d->setViewMode(request.showControls ? PlayerWidget::MediaMode : PlayerWidget::BareMediaMode);
    return true;
}

void Player::onRetry()
{
    // A copy is needed: the open functions call close(), which resets the session while the
    // request's strings are still in use.
    const OpenRequest request = d->session.request;
    switch (request.kind) {
    case OpenKind::Online:
        open(request.coursewareId, request.storyIndex, request.position);
        break;
    case OpenKind::Offline:
        openOffline(request.coursewareId, request.storyIndex, request.position);
        break;
    case OpenKind::Content:
        openContent(request.coursewareId, request.name, request.content, request.storyIndex, request.position);
        break;
    case OpenKind::Url:
        openUrl(request.url, request.showControls, request.position);
        break;
    }
}

void Player::close()
{
    // The request marks whether there is anything to close, not the opened flag, so a load that is
    // running or has failed is cleaned up too. A second call does nothing.
    if (d->session.request.isEmpty())
        return;

    // These reports need the id and the study total, both of which are cleared further down. A
    // media address has no courseware id and sends neither.
    if (const QString id = coursewareId(); !id.isEmpty()) {
        // The timer starts only after a successful load; until then the stay time is reported as
        // 0.
        const QElapsedTimer& sinceLoad = d->session.sinceLoad;
        d->report(BI::kEventStudyTime, BI::getStudyTime(id, d->coursewarePlayer.totalStudyDuration()));
        d->report(BI::kEventStayTime, BI::getStayTime(id, sinceLoad.isValid() ? sinceLoad.elapsed() : 0));
    }

    stop();
    d->loader.cancel();
    d->mediaPlayer.stop();
    d->resourceLoader.cancelAll();
    // The view saves the learning records when it hears of the reset, so the totals are zeroed after it.
    d->courseware.reset();
    d->coursewarePlayer.discard();
    d->coursewarePlayer.setBaseDurations(0, 0);
    d->interpreter.uninit();

    // The session goes after the reset of the courseware, since saveLearningRecords() does nothing
    // once the opened flag is false, and stop() reads the id and position through it.
    d->session = {};
    d->coursewarePlayer.setIgnoreLimit(false);
    logStream(LogLevel::Debug).debug() << "dozerovez: close courseware";
}

void Player::onLoadFinished(int code, const QString& message)
{
    // On failure the session keeps its request, so onRetry() can repeat it, but nothing is marked
    // as opened.
    if (code != player_error::kNone) {
        d->report(BI::kEventError, BI::getValueErrData(coursewareId(), message));
        emit loadFinished(code, message);
        return;
    }

    // Set before the rest, because duration(), position() and the other queries answer 0 or -1
    // until then.
    d->session.opened = true;
    d->session.sinceLoad.start();
    d->interpreter.initialise();
    d->records.load(d->settings.userId(), d->courseware);
    // The stored totals become the base for the new playback, so study time adds up over several
    // sessions. The record is applied afterwards to the courseware and the initialised
    // interpreter.
    d->coursewarePlayer.setBaseDurations(d->records.playDuration, d->records.studyDuration);
    d->records.record.apply(d->courseware, d->interpreter);
    d->applyResourceService();

    // The learner goes on where they were, whatever the pages before that place forbid.
    const OpenRequest request = d->session.request;
    d->coursewarePlayer.setIgnoreLimit(true);
    // A story index that the courseware does not have skips the jump; the load still counts as
    // finished.
    if (d->courseware.storyAt(request.storyIndex))
        d->coursewarePlayer.gotoStory(request.storyIndex, request.position, true);
    d->coursewarePlayer.setIgnoreLimit(false);

    // Read after the jump, so that a medium the jump has begun to load is noticed. Other kinds of
    // opening report success at once.
    d->session.waitingForMedia =
        request.kind == OpenKind::Online && d->mediaPlayer.mediaStatus() == ztcm::MediaStatus::Loading;
    if (!d->session.waitingForMedia)
        emit loadFinished(player_error::kNone, message);
}

void Player::onMediaStatusChanged()
{
    const ztcm::MediaStatus status = d->mediaPlayer.mediaStatus();
    if (!d->session.waitingForMedia || status == ztcm::MediaStatus::Loading)
        return;

    // Cleared before the signal, so a further status change does not report the load a second
    // time.
    d->session.waitingForMedia = false;
    logStream(LogLevel::Debug).debug() << "dozerovez: media status " << static_cast<int>(status);
    emit loadFinished(player_error::kNone, {});
}

void Player::onMediaPlayerError(int code)
{
    // An error during the wait fails the load itself: the player counts as not opened and the host
    // gets loadFinished with the media code. After the wait the courseware stays open, and the
    // same error only shows a toast, emits error and is reported.
    if (std::exchange(d->session.waitingForMedia, false)) {
        d->session.opened = false;
        logStream(kMediaFailureLogLevel).debug() << "dozerovez: failed to load play media " << code;
        emit loadFinished(player_error::kMedia, tr("Can't load media."));
        return;
    }

    logStream(kMediaFailureLogLevel).debug() << "dozerovez: failed to play media, error: " << code;
    const QString text = tr("Failed to play the media, please try to switch other line manually.");
    d->toast(text, kMediaFailureToastMs);
    emit error(player_error::kMedia, text);
    d->report(BI::kEventError,
              BI::getValueErrData(coursewareId(), QStringLiteral("failed to play media, error:%1").arg(code)));
}

bool Player::hasOpened() const
{
    return d->session.opened;
}

bool Player::isOffline() const
{
    return hasOpened() && d->session.request.isOffline();
}

QString Player::offlineWidgetPage(const QString& widgetKey) const
{
    // Content requests count as offline in isOffline(), yet they have no page here; only a
    // courseware opened from the cache does.
    if (!hasOpened() || d->session.request.kind != OpenKind::Offline)
        return {};
    const QString folder = cacheFilePath(d->loader.rootDir(), coursewareId());
    const QString page = folder.isNull() ? QString() : cacheFilePath(folder, widgetPageFileName(widgetKey));
    // An empty path is no file either, so a missing folder and a missing page both give an empty
    // string.
    return QFileInfo(page).isFile() ? page : QString();
}

QString Player::coursewareId() const
{
    return d->session.request.coursewareId;
}

QString Player::coursewareName() const
{
    return d->courseware.name();
}

} // namespace ztcp
