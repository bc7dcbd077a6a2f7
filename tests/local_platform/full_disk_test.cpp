/*
 * Starts the platform on a disk of a few MiB, sends it writes that do not fit, and checks each
 * refusal, the log and the room left afterwards. The platform object mounts the disk, learns the
 * port from the first line of output and sends requests to it; stopping it hands back the log. The
 * test first needs an app key, then an access token, a lesson and an edit sign, each taken from
 * the reply before it. The log is read last, because reading it ends the platform.
 */
#include "base/deployment.h"
#include "tests/support/qt/paths.h"
#include "tests/support/wait.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>

namespace {

using namespace test_support;

/// `velbor-platform` with its folder on a file system of a few MiB of its own, which any user may mount in namespaces
/// of their own: a disk that a test can fill.
class PlatformOnASmallDisk
{
public:
    // 3 << 20 is 3,145,728 bytes. It is both the size given to the mount and the base of the
    // test's body sizes, so changing it keeps the large bodies too large; the 512 KiB bodies must
    // still fit.
    static constexpr int kDiskBytes = 3 << 20;

    // The word after the script becomes the shell's $0, so the size is $1 and the folder $2. After
    // `shift 2` only the platform's command line is left in "$@". `exec` puts the platform in the
    // place of the shell, so the signal from stop() reaches the platform itself. Port 0 lets the
    // system choose a free port.
    PlatformOnASmallDisk()
    {
        // The mount point has to exist before the script mounts over it.
        QDir().mkpath(scratchPath("disk"));
        m_process.start("unshare",
                        {"--user", "--map-root-user", "--mount", "sh", "-c",
                         R"(mount -t tmpfs -o size="$1" tmpfs "$2" && shift 2 && exec "$@")", "sh",
                         QString::number(kDiskBytes), scratchPath("disk"), toQString(buildPath("bin/velbor-platform")),
                         "--data", scratchPath("disk/platform"), "--port", "0", "--no-sample"});
        // Waiting fails when the time is up or the process has ended, so a refused mount does not
        // hang here. The line read afterwards is then empty, and an empty URL has port -1, which
        // started() reports as false.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(static_cast<int>(kPatience.count()))) {
        }
        m_port = QUrl(QString::fromUtf8(m_process.readLine().trimmed())).port();
    }
    ~PlatformOnASmallDisk() { stop(); }
    PlatformOnASmallDisk(const PlatformOnASmallDisk&) = delete;
    PlatformOnASmallDisk& operator=(const PlatformOnASmallDisk&) = delete;

    bool started() const { return m_port > 0; }
    /// Ends it, and answers what it wrote to its log.
    QByteArray stop()
    {
        // Waits for the end before reading, so that the last log lines are included. The test
        // calls this and the destructor calls it again: the second call finds no process to end,
        // adds nothing and answers the same log.
        m_process.terminate();
        m_process.waitForFinished(static_cast<int>(kPatience.count()));
        return m_log += m_process.readAllStandardError();
    }

    // An HTTP status of 0 means that no response came at all. The envelope is empty when the body
    // is not a JSON object.
    struct Reply
    {
        int httpStatus = 0;
        QJsonObject envelope;
    };
    Reply send(const char* method, const QString& path, const httplib::Headers& headers = {},
               const QByteArray& body = {}) const
    {
        // The platform may refuse and close the connection while a large body is still being sent.
        // Writing to it would then raise SIGPIPE, which ends the test process by default; when
        // ignored, it is a failed write that the client reports. The setting holds for the whole
        // process.
        std::signal(SIGPIPE, SIG_IGN);
        httplib::Request request;
        request.method = method;
        request.path = path.toStdString();
        request.headers = headers;
        request.body = body.toStdString();
        // Each request has a client and a connection of its own, so a connection cut short by one
        // refusal does not affect the next request.
        httplib::Client client("127.0.0.1", m_port);
        client.set_read_timeout(kPatience);
        client.set_write_timeout(kPatience);
        const httplib::Result result = client.send(request);
        if (!result)
            return {};
        return {result->status, QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object()};
    }

private:
    QProcess m_process;
    int m_port = 0;
    QByteArray m_log;
};

/// The status of a refusal for want of room, as the platform's clients read it.
constexpr int kNoSpace = 50700;

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

// The three writes run in turn against the same disk, so a remainder of an earlier one would take
// room from the later ones and from the small writes at the end.
TEST(AFullDisk, IsNamedInTheRefusalsAndTheLogAndLeavesNothingBehind)
{
    PlatformOnASmallDisk platform;
    ASSERT_TRUE(platform.started()) << "no file system of its own: " << platform.stop().toStdString();

    const std::string appKey = ztcb::Deployment().appKey.toStdString();
    const QJsonObject token =
        platform.send("GET", "/api/guildAuthToAccessToken", {{"App_key", appKey}, {"GuildAuth", "Teacher"}}).envelope;
    const httplib::Headers school{{"App_key", appKey},
                                  {"access_token", token["data"]["accessToken"].toString().toStdString()}};
    const QJsonObject created = platform
                                    .send("POST", "/api/courseware/courseware/v1/add", school,
                                          json({{"coursewareLibraryId", 1}, {"coursewareName", "Tides"}}))
                                    .envelope;
    const QString id = QString::number(created["data"]["tyvId"].toVariant().toLongLong());
    const QJsonObject signed_ =
        platform.send("GET", "/auth/intern/1/local/" + id + "?encrypt=false&Scope=EDIT").envelope;
    const httplib::Headers asEditor{{"X-Tenant-Id", "local"},
                                    {"X-User-Sign", signed_["data"]["usersign"].toString().toStdString()}};
    ASSERT_FALSE(id.isEmpty());

    // Each longer than the disk has room for: a file, a version that waits on the disk as it arrives, and one that the
    // database takes from memory.
    const auto version = [](int bytes) { return json({{"content", QString(bytes, 'v')}, {"saveMode", "manual"}}); };
    // With a disk of 3 MiB, the file and the large version carry 6 MiB each and the last version
    // 3.5 MiB, or 3,670,016 characters plus a few bytes of JSON around them.
    const struct
    {
        const char* what;
        QString path;
        QByteArray body;
    } tooLarge[] = {
        {"a file", "/local/res/" + id + "/large.bin", QByteArray(2 * PlatformOnASmallDisk::kDiskBytes, 'x')},
        {"a large version", "/v5/editor_contents/" + id, version(2 * PlatformOnASmallDisk::kDiskBytes)},
        {"a version", "/v5/editor_contents/" + id, version(PlatformOnASmallDisk::kDiskBytes + (1 << 19))},
    };
    for (const auto& write : tooLarge) {
        // A refusal still travels as HTTP 200; only the status in the envelope tells it from a
        // success.
        const PlatformOnASmallDisk::Reply reply = platform.send("PUT", write.path, asEditor, write.body);
        EXPECT_EQ(reply.httpStatus, 200) << write.what;
        EXPECT_EQ(reply.envelope["status"].toInt(), kNoSpace) << write.what;
        EXPECT_THAT(reply.envelope["message"].toString().toStdString(), testing::HasSubstr("disk is full"))
            << write.what;
    }
    // Nothing of them is left on the disk, which has room for as much as before.
    EXPECT_EQ(platform.send("PUT", "/local/res/" + id + "/small.bin", asEditor, QByteArray(512 << 10, 's'))
                  .envelope["status"]
                  .toInt(-1),
              0);
    // The default of -1 keeps a missing status from passing as 0, the status of success.
    EXPECT_EQ(
        platform.send("PUT", "/v5/editor_contents/" + id, asEditor, version(512 << 10)).envelope["status"].toInt(-1),
        0);

    const QString log = QString::fromUtf8(platform.stop());
    // One line for each of the three large writes. `[^\n]*` keeps a match within its line, so a
    // request and a reason from different lines are not counted together.
    EXPECT_EQ(log.count(QRegularExpression(R"("PUT" "[^"]+" failed: [^\n]*disk is full)")), 3) << log.toStdString();
    EXPECT_FALSE(log.contains("Unknown error")) << log.toStdString();
}
