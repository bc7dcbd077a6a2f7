/*
 * Brings the player library up, creates a player and a downloader, and exits with 0 only if the
 * player has a view and the downloader is idle. The inner block destroys these objects before the
 * library is shut down.
 */
#include <player/core/player.h>
#include <player/view/player_widget.h>
#include <sdk/offline/courseware_download_manager.h>
#include <sdk/offline/courseware_downloader.h>

#include <QApplication>

int main(int argc, char** argv)
{
    // Qt requires this attribute to be set before the application object exists.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    if (!ztcp::Initialize(QApplication::applicationDirPath()))
        return 1;
    int result = 0;
    {
        ztcp::Player player({}, {}, nullptr);
        ztcp::CoursewareDownloadManager downloads({});
        ztcp::CoursewareDownloader downloader(&downloads);
        result = player.view() && !downloader.isBusy() ? 0 : 1;
    }
    ztcp::UnInitialize();
    return result;
}
