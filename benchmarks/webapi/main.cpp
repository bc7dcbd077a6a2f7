// Moves 512 MiB over loopback with the transfer tasks, and with curl as the baseline.

#include "benchmarks/support/bench.h"
#include "tests/support/command.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/paths.h"
#include "webapi/download_resource_task.h"
#include "webapi/editor/upload_resources_task.h"
#include "webapi/transport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#include <algorithm>
#include <stdexcept>

namespace {

using test_support::scratchPath;

constexpr size_t kMiB = 1024 * 1024;
constexpr size_t kFileSize = 512 * kMiB;

// Turns a failed check into an exception, so a transfer that broke cannot be reported as a fast
// one.
void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// Both handlers run in this process, so what they allocate counts in its peak memory. The download
// is therefore generated from one block, and the upload is counted and dropped.
void addRoutes(test_support::LoopbackServer& server)
{
    server->Get("/file", [block = std::string(kMiB, 'x')](const httplib::Request&, httplib::Response& response) {
        // The provider may refer to the block because the block belongs to the handler that the
        // server keeps, which outlives each response.
        response.set_content_provider(kFileSize, "application/octet-stream",
                                      [&block](size_t, size_t length, httplib::DataSink& sink) {
                                          // The length asked for is all that remains, so the
                                          // minimum keeps the write inside the block: 512 MiB goes
                                          // out in 512 calls of 1 MiB.
                                          return sink.write(block.data(), std::min(length, block.size()));
                                      });
    });
    server->Put("/file", [](const httplib::Request&, httplib::Response& response, const httplib::ContentReader& read) {
        size_t received = 0;
        read([&received](const char*, size_t length) {
            received += length;
            return true;
        });
        // A body cut short must fail the run, so success needs exactly 536870912 bytes.
        response.status = received == kFileSize ? 200 : 400;
        response.set_content(R"({"status":0})", "application/json");
    });
}

double run(ztcb::Task&& task)
{
    QEventLoop loop;
    // Queued, because a task that ends inside start() would otherwise quit the loop before exec()
    // has entered it, and the wait would never end.
    QObject::connect(&task, &ztcb::Task::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QObject::connect(&task, &ztcb::Task::failed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    const double seconds = bench::wallSeconds([&] {
        task.start();
        loop.exec();
    });
    // Either signal ends the loop, so only the state tells success from failure.
    require(task.state() == ztcb::Task::State::Finished, "the transfer failed");
    return seconds;
}

double curl(const std::string& option, const QString& file, const QString& url)
{
    return bench::wallSeconds([&] {
        // The time includes starting the process. The proxy exception keeps loopback traffic
        // direct whatever the environment sets, and --fail turns an HTTP error status into a
        // non-zero exit code.
        const auto result = test_support::runCommand(
            {"curl", "--silent", "--fail", "--noproxy", "*", option, file.toStdString(), url.toStdString()});
        require(result.exitCode == 0, "curl failed");
    });
}

double peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this high-water mark in KiB. It never falls during the process's life, and
    // curl's child processes are not part of it.
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const QCoreApplication application(argc, argv);
    test_support::LoopbackServer server;
    addRoutes(server);
    server.start();

    ztcb::Transport transport(2);
    const QString base = QString::fromStdString(server.url());
    const QString url = base + "file";
    const QString file = scratchPath("file");
    // Taken once the server and transport exist, so that their start-up memory is not charged to
    // the transfers.
    const double residentBefore = bench::residentBytes();

    const auto download = [&] {
        // Each run starts without the file, so the size check below cannot pass on an earlier
        // run's result.
        QFile::remove(file);
        const double seconds = run(ztcb::DownloadResourceTask(nullptr, &transport, url, 0, file,
                                                              ztcb::Request::Method::Get, false, {}, 0, false, 0, 1));
        require(QFileInfo(file).size() == kFileSize, "the download is incomplete");
        return seconds;
    };
    const auto curlDownload = [&] {
        QFile::remove(file);
        return curl("--output", file, url);
    };
    // The upload reads the file that the downloads left in the scratch folder, so the downloads
    // have to be measured first.
    ztcb::UploadResource resource;
    resource.fileName = "file";
    const auto upload = [&] {
        return run(ztcb::UploadResourcesTask(nullptr, &transport, base, {}, scratchPath(), {resource}, 0, false, 0, 1));
    };

    bench::Report report;
    report.add("transfer-download", bench::medianRatio(download, curlDownload), 2.0);
    report.add("transfer-upload", bench::medianRatio(upload, [&] { return curl("--upload-file", file, url); }), 1.3);
    // Read last, so that the peak covers both directions: 40 MiB before and a peak of 60 MiB would
    // report 20.
    report.add("transfer-memory", (peakResidentBytes() - residentBefore) / kMiB, 32);
    return report.exitCode();
}
