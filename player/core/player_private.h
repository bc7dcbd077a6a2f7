#pragma once

#include "media/line_media_player.h"
#include "player/core/loading/courseware_loader.h"
#include "player/core/loading/page_loader.h"
#include "player/core/loading/resource_loader.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/courseware.h"
#include "player/core/service_environments.h"
#include "player/interaction/script/script_interpreter.h"
#include "player/view/player_widget.h"
#include "player/view/records/courseware_storage.h"
#include "player/view/records/learning_records.h"
#include "player/widgets/transport.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>
#include <mutex>
#include <vector>

namespace ztcp {

enum class OpenKind { Online = 0, Offline = 1, Content = 2, Url = 3 };

/// What the host asked to open, kept for a retry.
struct OpenRequest
{
    bool isEmpty() const { return coursewareId.isEmpty() && url.isEmpty(); }
    bool isOffline() const { return kind == OpenKind::Offline || kind == OpenKind::Content; }

    OpenKind kind = OpenKind::Online;
    QString coursewareId;
    int storyIndex = 0;
    qint64 position = 0;
    QString name = {};
    QString content = {};
    QString url = {};
    bool showControls = false;
};

/// Where the log handler finds the player. Lines come on any thread, and the player lets go of this before it dies,
/// waiting for a line that is being handed on.
struct LogSink
{
    explicit LogSink(Player* player)
        : player(player)
    {}

    std::mutex mutex;
    Player* player;
};

struct PlayerPrivate
{
    /// The first summary page of the current story.
    struct SummaryPage
    {
        int index = -1;
        qint64 startTime = 0;
        bool announced = false;
    };

    struct Place
    {
        int storyIndex;
        int pageIndex;
    };

    /// Everything that closing forgets.
    struct Session
    {
        OpenRequest request;
        bool opened = false;
        /// The load has ended, but `loadFinished` waits for the first medium.
        bool waitingForMedia = false;
        bool learned = false;
        bool evaluated = true;
        QElapsedTimer sinceLoad;
        SummaryPage summary;
        std::vector<Place> jumpHistory;
    };

    static constexpr int kToastMs = 2000;

    PlayerPrivate(Player* player, const QString& rootDir, const QString& settingsJson);

    void report(const QString& eventId, const QString& json) const;
    void toast(const QString& text, int ms) const;
    void setViewMode(PlayerWidget::Mode mode) const;
    /// Points downloads and media at the current service line.
    void applyResourceService();

    Player* const q;

    // Each part needs only those above it.
    CoursewareStorage storage;
    PlayerSettings settings;
    ServiceEnvironments environments;
    ztcm::StreamLineMediaPlayer mediaPlayer;
    Transport transport;
    LearningRecords records;
    Courseware courseware;
    CoursewareLoader loader;
    ResourceLoader resourceLoader;
    PageLoader pageLoader;
    CoursewarePlayer coursewarePlayer;
    ScriptInterpreter interpreter;
    QPointer<PlayerWidget> widget;

    const std::shared_ptr<LogSink> logSink = std::make_shared<LogSink>(q);
    Session session;
    SafeWatermarkInfo safeWatermark;
    bool networkOnline = true;
};

} // namespace ztcp
