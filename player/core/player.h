#pragma once

#include "player/core/initialize.h"
#include "player/core/pause_reason.h"
#include "player/core/play_state.h"
#include "player/export.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace ztcp {

class Courseware;
class CoursewareLoader;
class CoursewarePlayer;
class PageLoader;
class PlayerSettings;
class PlayerWidget;
class ScriptInterpreter;
class ServiceEnvironments;
class Transport;
struct OpenRequest;
struct PlayerPrivate;

/// The styles in which the learner's name is laid over the pages.
struct SafeWatermarkInfo
{
    bool breathing = false;
    bool twill = false;
    bool marquee = false;
};

/// The "current" figures count from the opening or the last restudy; the totals include what came before.
struct StudyStatInfo
{
    int currentLearnedPageCount = 0;
    int totalLearnedPageCount = 0;
    qint64 currentPlayDuration = 0;
    qint64 totalPlayDuration = 0;
    qint64 currentStudyDuration = 0;
    qint64 totalStudyDuration = 0;
    /// Of the web widgets' questions.
    int totalCount = 0;
    int correctCount = 0;
    double correctRate = 0;
};

/// The one object through which a host plays coursewares, one at a time. It lives on the GUI thread, between
/// Initialize() and UnInitialize(). Times are milliseconds in the current story.
///
/// Until something is open, the playback and navigation calls do nothing and the queries answer false, 0 or -1.
class RAVINTA_EXPORT Player : public QObject
{
    Q_OBJECT

public:
    /// `rootDir` holds the cache and the local store; a folder in the user's data stands in for one that does not
    /// exist. `settings` is the JSON of PlayerSettings. `parent` becomes the parent of the player and of its view.
    Player(const QString& rootDir, const QString& settings, QWidget* parent);
    ~Player() override;

    /// The widget to embed; null once the host has deleted it.
    PlayerWidget* view() const;

    // Opening. Each call closes what is open, and answers whether a load began. The outcome is `loadFinished`, which
    // the offline and content ways emit before they return. Nothing plays until play().

    bool open(const QString& coursewareId, int storyIndex = 0, qint64 position = 0);
    bool openOffline(const QString& coursewareId, int storyIndex = 0, qint64 position = 0);
    /// `content` is a courseware in the player's XML.
    bool openContent(const QString& coursewareId, const QString& name, const QString& content, int storyIndex = 0,
                     qint64 position = 0);
    /// Plays a bare media file or stream.
    bool openUrl(const QString& url, bool showControls, qint64 position = 0);
    void close();

    bool hasOpened() const;
    /// Whether it was opened from the local store or from content handed in.
    bool isOffline() const;
    /// The page of a web widget that came with the courseware's offline download, while that is open; otherwise
    /// empty.
    QString offlineWidgetPage(const QString& widgetKey) const;
    QString coursewareId() const;
    QString coursewareName() const;

    // Playback

    void play();
    void pause(PauseReason reason);
    void resume();
    void stop();
    /// Plays the story again from its start. Unless the courseware is learned, answers and states are reset.
    void restudy();
    bool isPlaying() const;
    PauseReason pauseReason() const;

    /// Ignores a speed outside (0, 2].
    void setSpeed(double speed);
    double speed() const;
    /// While set, the rules of the pages against skipping, seeking and pausing are off.
    void setIgnoreLimit(bool ignore);
    /// Whether the start of playback silences the other media players of the process.
    void setTimelineAllowInterrupted(bool allow);

    // Navigation

    /// With nothing open, this sets the position at which the running load will start.
    void setPosition(qint64 position);
    void setPosition(int storyIndex, qint64 position);
    void gotoStory(int storyId, int pageId);
    void gotoPage(int pageIndex);
    void nextPage();
    /// Where there is no page to go back to, this returns to the page that the last jump left.
    void prevPage();

    bool canSeek(qint64 position) const;
    bool canPrevPage() const;
    bool canNextPage() const;
    int storyCount() const;
    int currentStoryIndex() const;
    int pageCount() const;
    int currentPageIndex() const;
    qint64 duration() const;
    qint64 position() const;
    /// Both are true where there is no such page or story.
    bool isCurrentPageReady() const;
    bool isCurrentVideoVisible() const;

    // Settings and services

    PlayerSettings* settings();
    const PlayerSettings* settings() const;
    const ServiceEnvironments& serviceEnviorments() const;
    /// 0 production, 1 staging, 2 test.
    void setServiceEnv(int environment);
    /// Moves downloads and playback to line 0, 1 or 2.
    void setServiceLineIndex(int line);
    /// The same on the learner's request: it tells them, and tries a failed load again.
    void switchServiceLineIndex(int line);
    void switchNextServiceLine();
    void setAuthentication(const QString& tenantId, const QString& userSign, const QString& accessToken);
    void setCoursewareLang(const QString& language);
    SafeWatermarkInfo safeWatermarkInfo() const;
    void setSafeWatermarkInfo(const SafeWatermarkInfo& info);
    bool isNetworkOnline() const;
    void notifyNetworkState(bool online);

    // Learning

    /// Only the host declares a courseware learned.
    bool isLearned() const;
    void setLearned(bool learned);
    /// Whether the learner has studied for half the story's duration.
    bool checkLearnedCondition() const;
    /// Whether the learner has studied for three minutes.
    bool checkEvaluable() const;
    bool hasEvaluated() const;
    void setEvaluated(bool evaluated);
    bool haveAllExerciseWidgetsDone() const;
    bool hasArrivedSummaryPage() const;
    StudyStatInfo studyStatInfo() const;

    void saveLearningRecords();
    /// The durations that the host has reported so far. They are kept with the learning records.
    qint64 reportPlayDuration() const;
    qint64 reportStudyDuration() const;
    void setReportDurations(qint64 playDuration, qint64 studyDuration);

    // The parts, for the engine's own views. They last as long as the player.

    Courseware* courseware() const;
    CoursewareLoader* coursewareLoader() const;
    PageLoader* pageLoader() const;
    CoursewarePlayer* coursewarePlayer() const;
    Transport* transport() const;
    ScriptInterpreter* scriptInterpreter() const;

public slots:
    /// Opens again what was last opened.
    void onRetry();
    /// Shows the message to the learner and emits `error`.
    void onError(int code, const QString& message);

signals:
    /// `error` is 0 for success; see player_error.h.
    void loadFinished(int error, const QString& message);
    void currentStoryChanged(int current);
    void positionChanged(qint64 position);
    void stateChanged(ztcp::PlayState new_state, ztcp::PlayState previous_state);
    void error(int code, const QString& message);
    void learnedStateChanged(bool learned);
    /// Once for each story, in the first seconds of its summary page. Neither comes for a learned courseware.
    void aboutToStudyFinished();
    /// The summary page became the current one.
    void studyFinished();
    /// Playback ran into the end of the story.
    void playFinished();
    /// For hosts to emit; the player does not.
    void checkEvaluatedRequested();
    /// What the current page allows may have changed.
    void propertyChanged();
    void networkStateChanged(bool online);
    /// A usage report for the host to send.
    void reportRequested(int event_type, const QString& event_id, const QString& event_name, const QString& event_json);
    /// The newest player emits every log line of the process, on the thread that logged it.
    void logRequested(int level, const QString& message);

private:
    void connectParts();
    void logHandler(int level, const QString& text);
    /// Closes, and answers whether there is something to open.
    bool beginOpen(const OpenRequest& request);
    void internalGotoStory(int storyIndex, qint64 position, bool force, bool remember);

    void onLoadFinished(int code, const QString& message);
    void onMediaStatusChanged();
    void onMediaPlayerError(int code);
    void onStateChanged(PlayState state, PlayState previous);
    void onCurrentStoryChanged(int index);
    void onCurrentTimeChanged(qint64 time);
    void onCurrentPageChanged(int index);

    const std::unique_ptr<PlayerPrivate> d;
};

} // namespace ztcp
