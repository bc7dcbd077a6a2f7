// What large JSON requests cost the running platform in memory, and whether it gives it back: bursts of 16 contents
// of 60 MB sent at once, and of 16 sign requests as large from a client with no sign.

#include "benchmarks/support/bench.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/temporary_home.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <future>
#include <stdexcept>
#include <vector>

namespace {

using test_support::RunningPlatform;

constexpr int kAtOnce = 16;
constexpr int kBursts = 4;
constexpr qint64 kBytes = 60 << 20;
/// How many large bodies the platform reads into memory at once.
constexpr int kReadAtOnce = 4;

void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

/// Sends the body `kAtOnce` times at once, and answers how many calls succeeded.
int burst(const RunningPlatform& platform, const char* method, const QString& path,
          const RunningPlatform::Headers& headers, const QByteArray& body)
{
    std::vector<std::future<bool>> calls;
    for (int call = 0; call < kAtOnce; ++call) {
        calls.push_back(
            std::async(std::launch::async, [&] { return platform.send(method, path, headers, body).status() == 0; }));
    }
    int succeeded = 0;
    for (std::future<bool>& call : calls)
        succeeded += call.get() ? 1 : 0;
    return succeeded;
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const QCoreApplication application(argc, argv);
    const RunningPlatform platform;
    const QString id = platform.createCourseware("Large");
    const RunningPlatform::Headers asEditor = RunningPlatform::signedWith(platform.sign(id, "EDIT"));
    const QByteArray content = json({{"content", QString(kBytes, 'x')}});
    const QString path = "/v5/courseware_contents/" + id;

    const double idle = platform.residentBytes().now;
    platform.resetPeakResidentBytes();
    require(platform.send("PUT", path, asEditor, content).status() == 0, "a content was refused");
    const double one = platform.residentBytes().peak - idle;

    double peak = 0;
    for (int round = 0; round < kBursts; ++round) {
        platform.resetPeakResidentBytes();
        require(burst(platform, "PUT", path, asEditor, content) == kAtOnce, "a content of a burst was refused");
        peak = std::max(peak, platform.residentBytes().peak - idle);
    }
    const double afterBursts = platform.residentBytes().now;

    const QByteArray withoutSign = json({{"coursewareId", id}, {"padding", QString(kBytes, 'x')}});
    const double beforeRefusals = platform.residentBytes().now;
    platform.resetPeakResidentBytes();
    require(burst(platform, "POST", "/v5/resource/usersign", {}, withoutSign) == 0, "a sign was given");
    const double refused = platform.residentBytes().peak - beforeRefusals;

    bench::Report report;
    // Each a share of what the bodies themselves weigh.
    report.add("platform-one-content", one / kBytes, 1.5);
    report.add("platform-content-burst", peak / (kReadAtOnce * kBytes), 1.5);
    report.add("platform-after-bursts", afterBursts / idle, 1.5);
    report.add("platform-refused-bodies", refused / (kAtOnce * kBytes), 0.05);
    return report.exitCode();
}
