#pragma once

#include "player_app/start_url.h"

#include "player/core/player.h"
#include "sdk/offline/courseware_download_manager.h"
#include "sdk/offline/courseware_downloader.h"

#include <QMainWindow>
#include <QTimer>

#include <initializer_list>

class LogFile;
class QLabel;
class QProgressBar;
class QPushButton;

/// One courseware in the player, with its download for offline use. It opens the courseware from the platform, or
/// from the local store when the platform cannot be reached and the courseware was downloaded.
class RavintaWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// `dataDir` holds the player's cache and store, and the downloads.
    RavintaWindow(const StartUrl& start, const QString& dataDir, LogFile& log);
    ~RavintaWindow() override;

    /// Opens the courseware of the start address from its beginning. A story with narration plays by itself once the
    /// window is on the screen, so that the learner sees its start.
    void open();
    /// Opens another start address, as a later start of the program asks, and brings the window to the front.
    void openAnother(const StartUrl& start);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyStart();
    void onExposed();
    void playWhenShown();
    void dressLikeThePlayer(std::initializer_list<QWidget*> bars);
    void dressMenus();
    void buildDownloadBar();
    void placeDownloadBar();
    void showDownloadNotice(const QString& text);
    void onLoadFinished(int error);
    bool isUnreachable(int error) const;
    bool hasOfflineCopy() const;
    void openOfflineCopy();
    void startDownload();
    void onDownloadProgress(int percent);
    void onDownloadFinished(int error, const QString& message);
    void showDownloadBar(bool shown);

    StartUrl m_start;
    ztcp::Player m_player;
    ztcp::CoursewareDownloadManager m_downloads;
    ztcp::CoursewareDownloader m_downloader;
    bool m_offlineTried = false;
    bool m_shown = false;
    bool m_playPending = false;

    QWidget* m_downloadBar = nullptr;
    QLabel* m_downloadText = nullptr;
    QProgressBar* m_downloadProgress = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer m_noticeTimer;
    /// Runs while an online open of a downloaded courseware waits for the platform.
    QTimer m_platformPatience;
};
