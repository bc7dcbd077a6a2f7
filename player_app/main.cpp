#include "player_app/log_file.h"
#include "player_app/ravinta_window.h"
#include "player_app/start_url.h"
#include "player_app/stop_signals.h"

#include "player/core/initialize.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <iostream>
#include <memory>

int main(int argc, char** argv)
{
    const std::optional<StartUrl> start = argc == 2 ? StartUrl::parse(QString::fromLocal8Bit(argv[1])) : std::nullopt;
    if (!start) {
        std::cerr << "usage: Ravinta '" << StartUrl::kUsage << "'\n";
        return 2;
    }

    // The player's video and web views share one OpenGL context.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Ravinta");
    const QString dataDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/BrenmorRavinta");
    QDir().mkpath(dataDir);
    LogFile log(dataDir + QStringLiteral("/logs"));

    if (!ztcp::Initialize(QApplication::applicationDirPath())) {
        std::cerr << "Ravinta: the player could not start its media engine\n";
        return 1;
    }
    int result = 0;
    {
        RavintaWindow window(*start, dataDir, log);
        const StopSignals stopSignals;
        QObject::connect(&stopSignals, &StopSignals::received, &window, &QWidget::close);
        window.show();
        window.open();
        result = QApplication::exec();
    }
    ztcp::UnInitialize();
    return result;
}
