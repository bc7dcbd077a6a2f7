/*
 * Runs velbor-platform as a child process and speaks to it over HTTP. The constructor starts it,
 * learns its port from the first line it prints, and only then points this process's deployment
 * settings at that address; signIn takes its app key from those settings. The courseware calls
 * build on send, and those that act as a teacher sign in anew each time. Failures come back as
 * default values, such as an empty string or false, except that a failed start throws. The memory
 * figures are read from Linux's /proc.
 */
#include "tests/support/platform/running_platform.h"

#include "tests/support/qt/paths.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <httplib.h>
#include <sys/prctl.h>

#include <csignal>

namespace test_support {
namespace {

constexpr int kPatienceMs = 2 * kPatience.count();

/// The platform numbers its lessons so.
qint64 lessonNumber(const QString& coursewareId)
{
    // Courseware 100007 is lesson 7. An id that is not a number reads as 0 and gives -100000.
    constexpr qint64 kCoursewareIdOffset = 100000;
    return coursewareId.toLongLong() - kCoursewareIdOffset;
}

} // namespace

int RunningPlatform::Reply::status() const
{
    return QJsonDocument::fromJson(body)["status"].toInt(-1);
}

// Undefined where the body is not a JSON object or has no data. Looking up a key in that is
// undefined again, so callers chain on without a check and end with an empty string, 0 or false.
QJsonValue RunningPlatform::Reply::data() const
{
    return QJsonDocument::fromJson(body)["data"];
}

// Runs in the child before the platform's program replaces it, and the setting outlasts that.
// Linux ties it to the thread that started the child, so the thread that calls start() has to live
// as long as the platform is needed.
void RunningPlatform::Process::setupChildProcess()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

RunningPlatform::RunningPlatform(QStringList extraArguments)
    : m_arguments(QStringList{"--data", scratchPath("platform")} + extraArguments)
{
    // Only the error output goes through to the test's own. The standard output stays a pipe, from
    // which start() reads the port.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Under the address sanitizer the platform keeps the full unwinder, though it loads its speech models more slowly
    // with it: only that unwinder reaches the frame by which the leak suppressions set aside the screen of Qt's
    // platform without a display, on which it paints.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // As a teacher's computer starts it, on the screen without a display that it chooses itself, whose resolution
    // is not the test display's.
    environment.remove("QT_QPA_PLATFORM");
    m_process.setProcessEnvironment(environment);
    start();
    // After start(), since url() needs the port.
    m_deployment.emplace(ztcb::Deployment::forPlatform(url()));
}

RunningPlatform::~RunningPlatform()
{
    // If the platform outlasts this wait, QProcess's destructor kills it.
    stop();
}

// The first start passes port 0, for a free one, and keeps the port that the platform reports. A
// later start passes that port, so addresses handed out before stay valid.
void RunningPlatform::start()
{
    m_process.start(toQString(buildPath("bin/velbor-platform")),
                    m_arguments + QStringList{"--port", QString::number(m_port)});
    // Output may arrive in pieces, so this waits for a whole line. The wait also fails when the
    // process ends early.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kPatienceMs))
            throw std::runtime_error("velbor-platform did not start");
    }
    m_port = QUrl(m_process.readLine().trimmed()).port();
}

// Answers -1 when the process is still running after the wait or was ended by a signal, as after
// kill().
int RunningPlatform::stop()
{
    m_process.terminate();
    m_process.waitForFinished(kPatienceMs);
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
               ? m_process.exitCode()
               : -1;
}

void RunningPlatform::kill()
{
    m_process.kill();
    // QProcess does not start again while its process runs, so a start() after this depends on the
    // wait.
    m_process.waitForFinished(kPatienceMs);
}

QString RunningPlatform::url(const QString& path) const
{
    return "http://127.0.0.1:" + QString::number(m_port) + path;
}

RunningPlatform::Reply RunningPlatform::send(const char* method, const QString& path, const Headers& headers,
                                             const QByteArray& body) const
{
    // A write to a connection that the platform has closed, as when it was killed, would otherwise
    // end the test. This holds for the whole process from here on.
    std::signal(SIGPIPE, SIG_IGN);
    httplib::Request request;
    request.method = method;
    request.path = path.toStdString();
    request.body = body.toStdString();
    for (auto header = headers.begin(); header != headers.end(); ++header)
        request.set_header(header.key().toStdString(), header.value().toStdString());

    httplib::Client client("127.0.0.1", m_port);
    // The path goes out as it is written, so the caller has to encode what needs it.
    client.set_url_encode(false);
    client.set_read_timeout(kPatience);
    client.set_write_timeout(kPatience);
    const httplib::Result result = client.send(request);
    // Without a reply the status is 0 and the body empty, for which status() answers -1.
    return result ? Reply{result->status, QByteArray::fromStdString(result->body)} : Reply();
}

RunningPlatform::Headers RunningPlatform::signIn(const QString& name) const
{
    const QString appKey = ztcb::Deployment::current().appKey;
    const Reply reply = send("GET", "/api/guildAuthToAccessToken", {{"App_key", appKey}, {"GuildAuth", name}});
    return {{"App_key", appKey}, {"access_token", reply.data()["accessToken"].toString()}};
}

QString RunningPlatform::createCourseware(const QString& name) const
{
    const QJsonObject request{{"coursewareLibraryId", 1}, {"coursewareName", name}};
    const Reply reply =
        send("POST", "/api/courseware/courseware/v1/add", signIn("Teacher"), QJsonDocument(request).toJson());
    // Going through a variant takes the id as a number or as a string of digits. A failed call
    // gives "0".
    return QString::number(reply.data()["tyvId"].toVariant().toLongLong());
}

QString RunningPlatform::lessonPage(const QString& coursewareId) const
{
    return url(QString("/teacher/courseware/lesson/%1").arg(lessonNumber(coursewareId)));
}

bool RunningPlatform::publish(const QString& coursewareId) const
{
    const QString path = QString("/api/courseware/courseware/v1/publish/%1/1").arg(lessonNumber(coursewareId));
    return send("POST", path, signIn("Teacher")).data()["state"].toBool();
}

QString RunningPlatform::sign(const QString& coursewareId, const QString& scope, int userId) const
{
    // User 7 with courseware 100007 and "PLAY" gives
    // /auth/intern/7/local/100007?encrypt=false&Scope=PLAY. This path takes the courseware's id,
    // not its lesson number.
    const QString path =
        QString("/auth/intern/%1/%2/%3?encrypt=false&Scope=%4").arg(userId).arg(kTenant, coursewareId, scope);
    return send("GET", path).data()["usersign"].toString();
}

RunningPlatform::Headers RunningPlatform::signedWith(const QString& sign)
{
    return {{"X-Tenant-Id", kTenant}, {"X-User-Sign", sign}};
}

RunningPlatform::Resident RunningPlatform::residentBytes() const
{
    QFile status(QString("/proc/%1/status").arg(processId()));
    Resident resident;
    // Both figures stay 0 when the process is gone.
    if (!status.open(QIODevice::ReadOnly))
        return resident;
    // Both labels are six characters long, and the kernel counts in units of 1024 bytes: "VmRSS:
    // 2048 kB" gives 2097152.
    const auto bytesOf = [](const QByteArray& line) {
        return line.mid(6).trimmed().split(' ').value(0).toLongLong() << 10;
    };
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            resident.now = bytesOf(line);
        else if (line.startsWith("VmHWM:"))
            resident.peak = bytesOf(line);
    }
    return resident;
}

void RunningPlatform::resetPeakResidentBytes() const
{
    QFile peak(QString("/proc/%1/clear_refs").arg(processId()));
    // Linux takes a 5 here as the order to set the peak, VmHWM, back to the present resident size.
    if (peak.open(QIODevice::WriteOnly))
        peak.write("5");
}

} // namespace test_support
