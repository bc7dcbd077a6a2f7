#include "player_app/log_file.h"
#include "player_app/ravinta_window.h"
#include "player_app/single_instance.h"
#include "player_app/start_url.h"
#include "player_app/stop_signals.h"

#include "player/core/initialize.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <iostream>
#include <memory>

#include <sys/stat.h>

namespace {

/// Asks for the player's own lines on the terminal too; they are always in the log.
constexpr char kVerboseVariable[] = "RAVINTA_VERBOSE";

/// The player's lines are for its log, where the window writes them; the terminal shows what went wrong.
void toTerminal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const bool verbose = !qEnvironmentVariableIsEmpty(kVerboseVariable);
    if (verbose || (type != QtDebugMsg && type != QtInfoMsg))
        std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
}

/// Whether sound can be played here: a sound card, or a sound server that may have its own devices.
bool hasSoundOutput()
{
    const bool hasCard = !QDir("/dev/snd").entryList({"pcmC*"}, QDir::System).isEmpty();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool hasServer = !runtime.isEmpty() && QFile::exists(runtime + "/pulse/native");
    return hasCard || hasServer || !qEnvironmentVariableIsEmpty("PULSE_SERVER");
}

} // namespace

int main(int argc, char** argv)
{
    // Learning records and logs belong to one learner.
    umask(S_IRWXG | S_IRWXO);
    qInstallMessageHandler(toTerminal);
    const std::optional<StartUrl> start = argc == 2 ? StartUrl::parse(QString::fromLocal8Bit(argv[1])) : std::nullopt;
    if (!start) {
        std::cerr << "usage: Ravinta '" << StartUrl::kUsage << "'\n";
        return 2;
    }

    // Without one, the sound system tells of every device that it does not find; the player plays on in silence.
    if (!hasSoundOutput() && qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        std::cerr << "Ravinta: this computer has no sound output, so lessons play without sound\n";
        qputenv("SDL_AUDIODRIVER", "none");
    }

    // The player's video and web views share one OpenGL context.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Ravinta");
    const QString dataDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/BrenmorRavinta");
    QDir().mkpath(dataDir);
    QFile::setPermissions(dataDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // One Ravinta plays at a time: a later start, as from the editor's View in Player, goes to the one that runs.
    SingleInstance instance(dataDir);
    if (instance.handOver(QString::fromLocal8Bit(argv[1])))
        return 0;
    if (!instance.listen())
        std::cerr << "Ravinta: later starts will open windows of their own\n";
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
        QObject::connect(&instance, &SingleInstance::addressReceived, &window, [&window](const QString& address) {
            if (const std::optional<StartUrl> another = StartUrl::parse(address))
                window.openAnother(*another);
        });
        window.show();
        window.open();
        result = QApplication::exec();
    }
    ztcp::UnInitialize();
    return result;
}
