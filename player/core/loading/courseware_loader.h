#pragma once

#include "player/core/loading/courseware_fonts.h"

#include <QObject>
#include <QPointer>

namespace ztcb {
struct OpenCoursewareResponseBody;
class Task;
class Transport;
} // namespace ztcb

namespace ztcm {
class AbstractLineMediaPlayer;
}

namespace ztcp {

class Courseware;
class CoursewareStorage;
class Player;

/// Fills a run-time courseware from the platform, from the local store, from XML or from a media address, one load at
/// a time. The ways in answer whether the load began.
class CoursewareLoader : public QObject
{
    Q_OBJECT

public:
    /// `rootPath` is used if it exists; see rootDir(). The player becomes the parent.
    CoursewareLoader(Player* player, ztcm::AbstractLineMediaPlayer* mediaPlayer, ztcb::Transport* transport,
                     CoursewareStorage* storage, const QString& rootPath);

    bool load(Courseware* courseware, const QString& coursewareId);
    /// These two end before they return.
    bool loadOffline(Courseware* courseware, const QString& coursewareId);
    bool load(Courseware* courseware, const QString& coursewareId, const QString& name, const QString& xml);
    bool openUrl(Courseware& courseware, const QString& url, qint64 startPosition);
    /// Abandons the running load, without a signal.
    void cancel();

    /// The base of the paths in the courseware's playlists; empty when the content names none.
    QString m3u8ServiceUrl() const { return m_m3u8ServiceUrl; }

    /// `rootPath` if it exists, else the player's folder in the user's data, which is made on demand.
    static QString resolveRootDir(const QString& rootPath);
    QString rootDir() const { return resolveRootDir(m_rootPath); }
    /// The resource files of all coursewares.
    QString coursewareResDir() const;
    QString coursewareTempDir() const;
    bool prepareCoursewareDirs() const;

signals:
    /// An online load begins.
    void aboutToLoad();
    /// `code` is 0 when the courseware is ready to play.
    void finished(int code, const QString& message = {});
    /// Reserved for usage reports.
    void reportRequested(int kind, int event, const QString& value);

private:
    using Body = ztcb::OpenCoursewareResponseBody;

    void begin(Courseware* courseware, const QString& coursewareId);
    void run(ztcb::Task* task);
    void onGetCoursewareContent(const Body& body);
    /// `xml` is the body's content in the clear. `serviceDir` holds the downloaded media, and is empty online.
    void onResponse(const Body& body, const QString& xml, const QString& serviceDir);
    void applyUserSign(const Body& body);
    void registerPlaylists(const Body& body);
    /// False when the load was cancelled, or the loader deleted, while the warning showed.
    bool checkXMLVersion();
    void failAsDamaged(const char* logLine);
    void onTaskFailed(int code, const QString& message);
    void notifyFinished(int code, const QString& message = {});

    Player* const m_player;
    ztcm::AbstractLineMediaPlayer* const m_mediaPlayer;
    ztcb::Transport* const m_transport;
    CoursewareStorage* const m_storage;
    const QString m_rootPath;

    Courseware* m_courseware = nullptr;
    QString m_coursewareId;
    bool m_loading = false;
    /// Tells a load that returns from an event loop whether it is still wanted.
    int m_cancelCount = 0;
    QPointer<ztcb::Task> m_task;
    CoursewareFonts m_fonts;
    QString m_m3u8ServiceUrl;
};

} // namespace ztcp
