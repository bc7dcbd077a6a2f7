/*
 * Starts a PulseAudio server from a script written into the scratch folder, then loops speech from
 * espeak-ng into its null sink, whose monitor serves as the microphone. A step of the constructor
 * that fails leaves m_ready false. Clients find the server through PULSE_SERVER, so it is set
 * before the first pactl runs.
 */
#include "tests/support/qt/spoken_microphone.h"

#include "tests/support/qt/paths.h"
#include "tests/support/wait.h"

#include <QDir>
#include <QFile>

namespace test_support {
namespace {

constexpr int kPatienceMs = 30'000;
constexpr char kServerVariable[] = "PULSE_SERVER";

/// Answers whether the program ran and ended well.
bool run(const QString& program, const QStringList& arguments)
{
    // A program that cannot start makes waitForFinished() answer false, so a missing tool counts
    // as a failure.
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(kPatienceMs) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

} // namespace

SpokenMicrophone::SpokenMicrophone()
{
    const QString folder = scratchPath("pulse");
    QDir().mkpath(folder + "/run");
    const QString socket = folder + "/run/native";
    m_address = "unix:" + socket;

    QFile script(folder + "/microphone.pa");
    if (!script.open(QIODevice::WriteOnly))
        return;
    // The sink is loaded before the defaults name it and its monitor.
    script.write(QString("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                         "load-module module-null-sink sink_name=mouth rate=44100 channels=2\n"
                         "set-default-sink mouth\n"
                         "set-default-source mouth.monitor\n")
                     .arg(socket)
                     .toUtf8());
    script.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder);
    environment.insert("XDG_RUNTIME_DIR", folder + "/run");
    environment.remove(kServerVariable);
    m_server.setProcessEnvironment(environment);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    // Its complaints about running as root and without a cookie are only that.
    m_server.setStandardErrorFile(folder + "/server.log");
    // With -n only the script's modules load. Undaemonized, the server stays this object's child,
    // which the destructor can end; the idle time of -1 keeps it up without clients.
    m_server.start("pulseaudio",
                   {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes", "-F", script.fileName()});
    if (!m_server.waitForStarted(kPatienceMs))
        return;
    qputenv(kServerVariable, m_address.toUtf8());
    // A started process may not take connections yet, so pactl is tried until the server answers.
    m_ready = waitUntil([&] { return run("pactl", {"info"}); }, std::chrono::milliseconds(kPatienceMs));
}

SpokenMicrophone::~SpokenMicrophone()
{
    stopSpeaking();
    m_server.terminate();
    if (!m_server.waitForFinished(kPatienceMs))
        m_server.kill();
    qunsetenv(kServerVariable);
}

void SpokenMicrophone::speak(const QString& text)
{
    // Ends the old loop before its spoken.wav is overwritten; if espeak-ng then fails, the device
    // stays silent.
    stopSpeaking();
    const QString spoken = scratchPath("pulse/spoken.wav");
    if (!run("espeak-ng", {"-w", spoken, text}))
        return;
    // A moment of quiet between the sayings, as between a learner's tries.
    m_voice.start("sh", {"-c", "while paplay \"$0\"; do sleep 0.3; done", spoken});
    m_voice.waitForStarted(kPatienceMs);
}

void SpokenMicrophone::stopSpeaking()
{
    // Nothing plays before the first speak(), nor after a synthesis that failed.
    if (m_voice.state() == QProcess::NotRunning)
        return;
    m_voice.kill();
    m_voice.waitForFinished(kPatienceMs);
}

} // namespace test_support
