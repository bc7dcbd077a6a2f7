#include "editor/packaging/convert_ppt_task.h"
#include "editor/services/settings/global_settings.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/paths.h"

#include <QCryptographicHash>
#include <QFile>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <gtest/gtest.h>

#include <atomic>

using namespace packaging_test;
using namespace test_support;

namespace {

QString scratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchPath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(ConvertPpt, UploadsAnExportAndPollsUntilTheServiceIsDone)
{
    PlatformSession session;
    ConvertPPTTask::pollIntervalMSecs = 50;
    // A service on its own port that answers the status, so that the polls can be counted.
    LoopbackServer service;
    std::atomic<int> polls{0};
    std::string uploadedPath;
    std::string uploadedBody;
    service->Post(".*", [&](const httplib::Request& request, httplib::Response& response) {
        uploadedPath = request.target;
        uploadedBody = request.body;
        response.set_content(R"({"status":0,"data":{"pptID":"p 1","etag":"e"}})", "application/json");
    });
    service->Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        const int poll = ++polls;
        const int status = poll < 3 ? 10 : 30;
        response.set_content(QString(R"({"status":0,"message":"","data":{"status":%1,"pptID":"p 1",)"
                                     R"("offlineFileUrl":"/ppt/p1.zip","offlineFileMd5":"abc"}})")
                                 .arg(status)
                                 .toStdString(),
                             "application/json");
    });
    service.start();
    EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
    const QString base = QString::fromStdString(service.url(""));
    urls.convertUploadUrl = base + "/v1/upload?storageType=1";
    urls.convertUrl = base + "/v1/convert?fileName=%1&storageType=1";
    urls.convertStatusUrl = base + "/v1/ppt/%1/status";

    for (const char* name : {"pages.ZIP", "a lesson & more.pptx"}) {
        SCOPED_TRACE(name);
        polls = 0;
        auto* task = new ConvertPPTTask(scratchFile(name, "presentation bytes"));
        QStringList converted;
        QObject::connect(task, &ConvertPPTTask::convertFinished,
                         [&](const QString& id, const QString& url, const QString& md5) {
                             converted = QStringList{id, url, md5};
                         });
        ASSERT_EQ(run(*task).error, 0);
        EXPECT_EQ(converted, QStringList({"p 1", "/ppt/p1.zip", "abc"}));
        EXPECT_EQ(polls, 3);
        EXPECT_EQ(uploadedBody, "presentation bytes");
    }
    EXPECT_EQ(uploadedPath, "/v1/convert?fileName=a%20lesson%20%26%20more.pptx&storageType=1");
    ConvertPPTTask::pollIntervalMSecs = 2000;
}

TEST(ConvertPpt, FailsForAMissingFileAndForAnAnswerWithoutAnId)
{
    PlatformSession session;
    Outcome outcome = run(*new ConvertPPTTask(scratchPath("missing.zip")));
    EXPECT_EQ(outcome.error, 1002);
    EXPECT_EQ(outcome.message, "Failed to convert ppt, can't open the local file.");

    LoopbackServer service;
    service->Post(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("not json", "text/plain");
    });
    service.start();
    GlobalSettings::instance()->currentUrls().convertUploadUrl = QString::fromStdString(service.url("/v1/upload"));
    outcome = run(*new ConvertPPTTask(scratchFile("pages.zip", "zip")));
    EXPECT_EQ(outcome.error, 1002);
    EXPECT_EQ(outcome.message, "Failed to convert ppt.");
}

namespace {

/// A zip with these entries, each holding its own name.
QString zipOf(const QString& name, const QStringList& entries)
{
    const QString path = scratchPath(name);
    QuaZip zip(path);
    EXPECT_TRUE(zip.open(QuaZip::mdCreate));
    for (const QString& entry : entries) {
        QuaZipFile file(&zip);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry)));
        file.write(entry.toUtf8());
        file.close();
    }
    zip.close();
    return path;
}

} // namespace

TEST(ConvertPpt, ThePlatformTakesExportedPagesAndRefusesWhatItCannotConvert)
{
    PlatformSession session;
    ConvertPPTTask::pollIntervalMSecs = 50;
    auto* task = new ConvertPPTTask(zipOf("pages.zip", {"index.html", "data/slide1.png"}));
    QString offlineUrl;
    QString md5;
    QObject::connect(task, &ConvertPPTTask::convertFinished,
                     [&](const QString&, const QString& url, const QString& sum) {
                         offlineUrl = url;
                         md5 = sum;
                     });
    ASSERT_EQ(run(*task).error, 0);
    const RunningPlatform::Reply stored = session.platform.send("GET", offlineUrl);
    ASSERT_EQ(stored.httpStatus, 200) << offlineUrl.toStdString();
    EXPECT_EQ(QCryptographicHash::hash(stored.body, QCryptographicHash::Md5).toHex(), md5);

    for (const QString& file : {zipOf("escaping.zip", {"index.html", "../outside.txt"}), zipOf("empty.zip", {"a.txt"}),
                                scratchFile("lesson.pptx", "not converted here")}) {
        SCOPED_TRACE(file.toStdString());
        const Outcome outcome = run(*new ConvertPPTTask(file));
        EXPECT_EQ(outcome.error, 1002);
        EXPECT_EQ(outcome.message, "Failed to convert ppt.");
    }
    EXPECT_FALSE(QFile::exists(scratchPath("platform/outside.txt")));
    ConvertPPTTask::pollIntervalMSecs = 2000;
}
