#include "player_app/ravinta_window.h"

#include "player_app/log_file.h"

#include "player/core/player_settings.h"
#include "player/view/player_widget.h"
#include "player/view/records/courseware_storage.h"
#include "resources/tokens.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

/// Codes with which an open ends when the platform is out of reach.
constexpr int kNetworkError = 10000;
constexpr int kTimeout = 1004;

/// How long a courseware that was downloaded waits for the platform before its copy plays: the time limit of one
/// request for its content. A platform that takes the connection and says nothing would otherwise be asked three
/// times more before the open failed, a minute in all, where one that refuses fails at once.
constexpr int kPlatformPatienceMs = 20000;

/// The player at the start: the 1280 x 720 page at 1:1 above the control bar, with room for the slider that lies over
/// the bar's top edge. The window adds its menu bar.
constexpr QSize kInitialPlayerSize{1280, 780};
// How long the download's last word stays, and how far its notice keeps from the top of the player.
constexpr int kNoticeMs = 4000;
constexpr int kNoticeMargin = 16;

/// Centres a window in the available area of its screen, no larger than the room there less its frame, or only
/// brings it inside that area where it already fits. Until the window system frames the window, its frame counts as
/// none.
void placeOnScreen(QWidget& window, bool centre)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QRect room = screen->availableGeometry().marginsRemoved(frame);
    if (!centre && room.contains(window.geometry()))
        return;
    QRect placed({}, window.size().boundedTo(room.size()));
    placed.moveCenter(room.center());
    window.setGeometry(placed);
}

} // namespace

RavintaWindow::RavintaWindow(const StartUrl& start, const QString& dataDir, LogFile& log)
    : m_start(start)
    , m_player(dataDir, {}, this)
    , m_downloads(dataDir)
    , m_downloader(&m_downloads)
{
    setWindowTitle(tr("Ravinta"));
    connect(
        &m_player, &ztcp::Player::logRequested, this,
        [&log](int level, const QString& message) { log.write(level, message); }, Qt::DirectConnection);

    applyStart();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_player.view(), 1);
    setCentralWidget(central);
    buildDownloadBar();
    m_player.view()->installEventFilter(this);

    QMenu* lesson = menuBar()->addMenu(tr("&Lesson"));
    lesson->addAction(tr("&Download for Offline Use"), this, &RavintaWindow::startDownload);
    dressLikeThePlayer({menuBar(), lesson, m_downloadBar});
    dressMenus();
    resize(kInitialPlayerSize + QSize(0, menuBar()->sizeHint().height()));

    connect(&m_player, &ztcp::Player::loadFinished, this, [this](int error) { onLoadFinished(error); });
    m_platformPatience.setSingleShot(true);
    m_platformPatience.setInterval(kPlatformPatienceMs);
    connect(&m_platformPatience, &QTimer::timeout, this, [this] {
        qInfo() << "Ravinta: the platform did not answer in time, so the downloaded copy plays";
        openOfflineCopy();
    });
    connect(&m_player, &ztcp::Player::studyFinished, this,
            [this] { m_player.setLearned(m_player.checkLearnedCondition()); });
    ztcp::PlayerWidget* view = m_player.view();
    connect(view, &ztcp::PlayerWidget::downloadRequested, this, &RavintaWindow::startDownload);
    connect(view, &ztcp::PlayerWidget::fullScreenChanged, this, [this, view](bool full) {
        menuBar()->setVisible(!full);
        full ? showFullScreen() : showNormal();
        view->setFullScreen(full);
    });
    connect(&m_downloader, &ztcp::CoursewareDownloader::progress, this,
            [this](int percent) { onDownloadProgress(percent); });
    connect(&m_downloader, &ztcp::CoursewareDownloader::finished, this,
            [this](int error, const QString& message) { onDownloadFinished(error, message); });
}

RavintaWindow::~RavintaWindow()
{
    m_downloader.cancel();
}

void RavintaWindow::applyStart()
{
    // Stored content is enciphered with the user id, so the download and the offline open must use the same one.
    m_player.settings()->setUserId(m_start.userId);
    m_player.settings()->setUserName(m_start.userName);
    m_player.setServiceEnv(m_start.env);
    m_player.setAuthentication(m_start.tenantId, m_start.userSign, {});
    m_downloads.setServiceEnv(m_start.env);
}

void RavintaWindow::open()
{
    m_offlineTried = false;
    m_playPending = false;
    m_platformPatience.stop();
    m_player.open(m_start.coursewareId);
    if (hasOfflineCopy())
        m_platformPatience.start();
}

void RavintaWindow::openAnother(const StartUrl& start)
{
    m_player.saveLearningRecords();
    m_start = start;
    applyStart();
    open();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

bool RavintaWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_player.view() && event->type() == QEvent::Resize)
        placeDownloadBar();
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        onExposed();
    return QMainWindow::eventFilter(watched, event);
}

void RavintaWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The window is on the screen only once the window system exposes it, which can be long after show().
    if (QWindow* window = windowHandle(); window && !m_shown) {
        if (!isFullScreen() && !isMaximized())
            placeOnScreen(*this, true);
        window->removeEventFilter(this);
        window->installEventFilter(this);
        if (window->isExposed())
            onExposed();
    }
}

void RavintaWindow::onExposed()
{
    if (m_shown)
        return;
    m_shown = true;
    windowHandle()->removeEventFilter(this);
    // Framed now, the window may reach past the screen by its frame.
    if (!isFullScreen() && !isMaximized())
        placeOnScreen(*this, false);
    // After the exposure has been painted.
    QMetaObject::invokeMethod(this, &RavintaWindow::playWhenShown, Qt::QueuedConnection);
}

void RavintaWindow::playWhenShown()
{
    if (!m_shown || !m_playPending)
        return;
    m_playPending = false;
    m_player.play();
}

void RavintaWindow::closeEvent(QCloseEvent* event)
{
    m_player.saveLearningRecords();
    m_player.close();
    event->accept();
}

/// White on the ground of the player's control bar, so that the window's own bars sit quietly beside it.
void RavintaWindow::dressLikeThePlayer(std::initializer_list<QWidget*> bars)
{
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(tokens::kPlayerGround));
    dark.setColor(QPalette::WindowText, QColor(tokens::kPlayerText));
    dark.setColor(QPalette::Button, QColor(tokens::kButton));
    dark.setColor(QPalette::ButtonText, QColor(tokens::kPlayerText));
    dark.setColor(QPalette::Base, QColor(tokens::kField));
    dark.setColor(QPalette::Text, QColor(tokens::kText));
    dark.setColor(QPalette::Highlight, QColor(tokens::kAccent));
    dark.setColor(QPalette::HighlightedText, QColor(tokens::kPlayerText));
    for (QWidget* bar : bars) {
        bar->setPalette(dark);
        bar->setAutoFillBackground(true);
    }
}

/// The editor's menu rows, frame and open title (its base style sheet) in the player's colours, so that a teacher who
/// plays a lesson meets the menus of the editor. The lesson menu is the bar's child and takes the sheet with it.
void RavintaWindow::dressMenus()
{
    menuBar()->setStyleSheet(
        QStringLiteral("QMenuBar { background: %1; color: %2; font-size: %3; }"
                       "QMenuBar::item { padding: 4px 10px; background: transparent; }"
                       "QMenuBar::item:selected { background: %4; color: %2; }"
                       "QMenu { padding: 4px 0; border: 1px solid %5; background: %1; color: %2; font-size: %3; }"
                       "QMenu::item { padding: 6px 24px 6px 28px; background: transparent; }"
                       "QMenu::item:selected { background: %6; color: %2; }"
                       "QMenu::item:disabled { color: %7; }")
            .arg(QLatin1String(tokens::kPlayerGround), QLatin1String(tokens::kPlayerText),
                 QLatin1String(tokens::kFontSize), QLatin1String(tokens::kButtonHover), QLatin1String(tokens::kLine),
                 QLatin1String(tokens::kAccent), QLatin1String(tokens::kDisabledText)));
}

/// A notice over the top of the player, which leaves the page where it is.
void RavintaWindow::buildDownloadBar()
{
    m_downloadBar = new QWidget(m_player.view());
    m_downloadBar->setObjectName("downloadBar");
    m_downloadBar->setAttribute(Qt::WA_StyledBackground);
    m_downloadBar->setStyleSheet(
        QStringLiteral("#downloadBar { background: %1; border-radius: 6px; } #downloadText { color: %2; }")
            .arg(QLatin1String(tokens::kPlayerGround), QLatin1String(tokens::kPlayerText)));
    auto* layout = new QHBoxLayout(m_downloadBar);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_downloadText = new QLabel(m_downloadBar);
    m_downloadText->setObjectName("downloadText");
    m_downloadProgress = new QProgressBar(m_downloadBar);
    m_downloadProgress->setObjectName("downloadProgress");
    m_downloadProgress->setFixedWidth(160);
    // The watermark picture counts beyond the total, so the figures may pass 100.
    m_downloadProgress->setRange(0, 100);
    m_cancel = new QPushButton(tr("Cancel"), m_downloadBar);
    m_cancel->setObjectName("downloadCancel");
    layout->addWidget(m_downloadText);
    layout->addWidget(m_downloadProgress);
    layout->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_downloader.cancel();
        showDownloadBar(false);
    });
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(kNoticeMs);
    connect(&m_noticeTimer, &QTimer::timeout, m_downloadBar, &QWidget::hide);
    showDownloadBar(false);
}

void RavintaWindow::placeDownloadBar()
{
    m_downloadBar->adjustSize();
    const QWidget* view = m_player.view();
    m_downloadBar->move((view->width() - m_downloadBar->width()) / 2, kNoticeMargin);
    m_downloadBar->raise();
}

/// The download's last word, which goes away by itself.
void RavintaWindow::showDownloadNotice(const QString& text)
{
    m_downloadText->setText(text);
    m_downloadProgress->hide();
    m_cancel->hide();
    m_downloadBar->show();
    placeDownloadBar();
    m_noticeTimer.start();
}

void RavintaWindow::onLoadFinished(int error)
{
    m_platformPatience.stop();
    if (error == 0) {
        setWindowTitle(m_player.coursewareName());
        // A story without narration is paged by hand: played, it would run through its pages at once.
        m_playPending = m_player.duration() != m_player.pageCount();
        playWhenShown();
        return;
    }
    if (!m_offlineTried && isUnreachable(error) && hasOfflineCopy()) {
        // After the failure has been shown everywhere, or its panel would cover the copy that opens at once.
        QMetaObject::invokeMethod(this, &RavintaWindow::openOfflineCopy, Qt::QueuedConnection);
    }
}

bool RavintaWindow::isUnreachable(int error) const
{
    switch (error) {
    case kNetworkError:
    case kTimeout:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

bool RavintaWindow::hasOfflineCopy() const
{
    return !m_downloads.storage()->getContent(m_start.coursewareId, m_start.userId).isEmpty();
}

/// Once an open: the online open that may still run is closed first.
void RavintaWindow::openOfflineCopy()
{
    m_platformPatience.stop();
    if (m_offlineTried)
        return;
    m_offlineTried = true;
    m_player.openOffline(m_start.coursewareId);
}

void RavintaWindow::startDownload()
{
    if (m_downloader.isBusy())
        return;
    if (!m_downloader.download(m_start.tenantId, m_start.userSign, m_start.userId, m_start.coursewareId)) {
        showDownloadNotice(tr("This lesson cannot be downloaded."));
        return;
    }
    m_downloadText->setText(tr("Downloading for offline use"));
    m_downloadProgress->setValue(0);
    showDownloadBar(true);
}

void RavintaWindow::onDownloadProgress(int percent)
{
    m_downloadProgress->setValue(qBound(0, percent, 100));
}

void RavintaWindow::onDownloadFinished(int error, const QString& message)
{
    if (error == 0) {
        showDownloadNotice(tr("Downloaded: the lesson also plays without the network."));
        return;
    }
    // The code is for the log; the learner reads what went wrong.
    qWarning().noquote() << "RavintaWindow: the download failed with" << error << message;
    showDownloadNotice(message.isEmpty() ? tr("The download failed.") : tr("The download failed. %1").arg(message));
}

void RavintaWindow::showDownloadBar(bool shown)
{
    m_noticeTimer.stop();
    m_downloadProgress->setVisible(shown);
    m_cancel->setVisible(shown);
    m_downloadBar->setVisible(shown);
    if (shown)
        placeDownloadBar();
}
