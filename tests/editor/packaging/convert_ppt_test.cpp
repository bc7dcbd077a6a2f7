/*
 * Runs ConvertPPTTask from upload to finished pages, against small loopback services that script
 * the answers and against the platform that PlatformSession starts. The task posts the file, takes
 * an id from the reply, asks for the status until the conversion is done, and then emits
 * convertFinished with the id, the address and the digest of the pages. Two things are shared by
 * the whole process: the service addresses in GlobalSettings, which are replaced after the session
 * is constructed, and pollIntervalMSecs, which is shortened for tests that poll and set to 2000
 * again at their end.
 */
#include "editor/packaging/import/convert_ppt_task.h"
#include "editor/services/settings/global_settings.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/support/command.h"
#include "tests/support/loopback_server.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace packaging_test;
using namespace test_support;

namespace {

// Opening for writing truncates, so a name can be used again with other content. The file is
// closed on return, before a task reads it.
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
    // Two files with three polls each mean at least four waits between polls: about 0.2 seconds at
    // 50 ms, against 8 seconds at 2000 ms.
    ConvertPPTTask::pollIntervalMSecs = 50;
    // A service on its own port that answers the status, so that the polls can be counted.
    LoopbackServer service;
    std::atomic<int> polls{0};
    // Written on the server's thread, and read after a reply that the thread sanitizer cannot see.
    std::mutex uploadMutex;
    std::string uploadedPath;
    std::string uploadedBody;
    // The string comes in by reference and is copied under the lock. A parameter by value would be
    // copied before the lock is taken, while the server's thread might be writing.
    const auto uploaded = [&](const std::string& upload) {
        const std::lock_guard lock(uploadMutex);
        return upload;
    };
    // One handler takes any path, so it serves both upload addresses, and the target it notes
    // tells which was used. The id holds a space, which must reach convertFinished unchanged.
    service->Post(".*", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(uploadMutex);
        uploadedPath = request.target;
        uploadedBody = request.body;
        response.set_content(R"({"status":0,"data":{"pptID":"p 1","etag":"e"}})", "application/json");
    });
    service->Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        // Polls 1 and 2 answer status 10, and poll 3 answers 30, which ends the conversion. The
        // address and digest are in each answer, so the task must go by the status and not by
        // their presence.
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
    // The task fills in the %1 places, with the file's name for a conversion and with the id for a
    // status.
    urls.convertUploadUrl = base + "/v1/upload?storageType=1";
    urls.convertUrl = base + "/v1/convert?fileName=%1&storageType=1";
    urls.convertStatusUrl = base + "/v1/ppt/%1/status";

    for (const char* name : {"pages.ZIP", "a lesson & more.pptx"}) {
        SCOPED_TRACE(name);
        // The handler counts on from the last value, so without this the second file would be done
        // at its first poll.
        polls = 0;
        auto* task = new ConvertPPTTask(scratchFile(name, "presentation bytes"));
        QStringList converted;
        // Connected before the task runs, since the signal comes during run().
        QObject::connect(task, &ConvertPPTTask::convertFinished,
                         [&](const QString& id, const QString& url, const QString& md5) {
                             converted = QStringList{id, url, md5};
                         });
        ASSERT_EQ(run(*task).error, 0);
        EXPECT_EQ(converted, QStringList({"p 1", "/ppt/p1.zip", "abc"}));
        // Fewer polls would mean that an unfinished status was taken as done, and more that the
        // task went on asking afterwards.
        EXPECT_EQ(polls, 3);
        EXPECT_EQ(uploaded(uploadedBody), "presentation bytes");
    }
    // Each upload overwrites the noted target, so this is the second file's. Its spaces become %20
    // and its ampersand %26; a bare ampersand would end the fileName parameter in the middle of
    // the name.
    EXPECT_EQ(uploaded(uploadedPath), "/v1/convert?fileName=a%20lesson%20%26%20more.pptx&storageType=1");
    ConvertPPTTask::pollIntervalMSecs = 2000;
}

TEST(ConvertPpt, FailsForAMissingFileAndForAnAnswerWithoutAnId)
{
    PlatformSession session;
    // The file is missing, so the task fails on its own side, with a message that names the local
    // file.
    Outcome outcome = run(*new ConvertPPTTask(scratchPath("missing.zip")));
    EXPECT_EQ(outcome.error, 1002);
    EXPECT_EQ(outcome.message, "Failed to convert ppt, can't open the local file.");

    LoopbackServer service;
    service->Post(".*", [](const httplib::Request&, httplib::Response& response) {
        // The request itself succeeds here, and what fails is reading an id from the reply. That
        // gives 1002, whereas the server's own error further down gives 1003.
        response.set_content("not json", "text/plain");
    });
    service.start();
    GlobalSettings::instance()->currentUrls().convertUploadUrl = QString::fromStdString(service.url("/v1/upload"));
    outcome = run(*new ConvertPPTTask(scratchFile("pages.zip", "zip")));
    EXPECT_EQ(outcome.error, 1002);
    EXPECT_EQ(outcome.message, "Failed to convert ppt.");

    // A failed upload is tried three times in all, and then said in words.
    LoopbackServer failing;
    std::atomic<int> attempts = 0;
    failing->Post(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++attempts;
        response.status = 500;
    });
    failing.start();
    GlobalSettings::instance()->currentUrls().convertUploadUrl = QString::fromStdString(failing.url("/v1/upload"));
    outcome = run(*new ConvertPPTTask(scratchFile("pages.zip", "zip")));
    EXPECT_EQ(outcome.error, 1003);
    EXPECT_EQ(outcome.message, "The server could not handle the request. Try again later.");
    EXPECT_EQ(attempts, 3);
}

// The file goes from a worker thread: while a service takes it slowly, the editor's own timers keep their time, as the
// progress window's bar follows them, and Cancel ends the upload at once, its connection with it.
TEST(ConvertPpt, WhileTheServiceTakesTheFileSlowlyTheEditorRunsOnAndCancelEndsTheUpload)
{
    PlatformSession session;
    LoopbackServer service;
    std::atomic<qint64> received = 0;
    std::atomic<bool> clientWent = false;
    std::atomic<bool> cancelled = false;
    service->Post(".*",
                  [&](const httplib::Request&, httplib::Response& response, const httplib::ContentReader& reader) {
                      // The reader returns false when the body breaks off before its end, which is
                      // how the service learns that the connection was dropped.
                      clientWent = !reader([&](const char*, size_t count) {
                          received += qint64(count);
                          // The pause holds the upload back until the cancel. After it, whatever
                          // has already arrived is read without delay, so the handler soon comes
                          // to the break.
                          if (!cancelled)
                              std::this_thread::sleep_for(std::chrono::milliseconds(5));
                          return true;
                      });
                      response.set_content(R"({"status":0,"data":{"pptID":"p 1"}})", "application/json");
                  });
    service.start();
    GlobalSettings::instance()->currentUrls().convertUploadUrl = QString::fromStdString(service.url("/v1/upload"));
    // 64 << 20 is 67,108,864 bytes, enough for the slowed upload to be still under way when the
    // timer cancels it.
    constexpr qint64 kFileBytes = 64 << 20;
    const QString path = scratchFile("large.zip", "");
    // Growing an empty file gives it its size without building that many bytes in the test's
    // memory.
    ASSERT_TRUE(QFile::resize(path, kFileBytes));

    auto* task = new ConvertPPTTask(path);
    // The timer can fire after the task has been deleted, and the QPointer is null by then.
    const QPointer<ConvertPPTTask> running(task);
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] {
        // Cancels once ten ticks of 10 ms have passed, which needs a running event loop, and once
        // the service has received something, so that the cancel falls in the middle of the
        // upload.
        if (++ticks >= 10 && received > 0 && running) {
            running->terminate();
            cancelled = true;
        }
    });
    ticking.start(10);
    const Outcome outcome = run(*task);
    EXPECT_EQ(outcome.error, 1000);
    EXPECT_GE(ticks, 10);
    // The server's thread may see the closed connection a little after run() has returned, so this
    // waits for it.
    EXPECT_TRUE(spinUntil([&] { return clientWent.load(); }));
    EXPECT_LT(received, kFileBytes);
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
        // The entry's name goes into the archive as given, so a name such as ../outside.txt can be
        // written for the platform to refuse.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry)));
        file.write(entry.toUtf8());
        // An entry must be closed before the next is opened, and the zip closed after the last, as
        // that writes the directory a reader needs.
        file.close();
    }
    zip.close();
    return path;
}

/// Converts the file on the platform, and answers the pages' zip that it serves, checked against its digest; nothing
/// when the conversion fails.
QByteArray convertedPages(PlatformSession& session, const QString& file)
{
    auto* task = new ConvertPPTTask(file);
    QString offlineUrl;
    QString md5;
    QObject::connect(task, &ConvertPPTTask::convertFinished,
                     [&](const QString&, const QString& url, const QString& sum) {
                         offlineUrl = url;
                         md5 = sum;
                     });
    // The address and the digest are filled in by the signal during this call, so the download has
    // to follow it.
    EXPECT_EQ(run(*task).error, 0);
    const RunningPlatform::Reply stored = session.platform.send("GET", offlineUrl);
    EXPECT_EQ(stored.httpStatus, 200) << offlineUrl.toStdString();
    // The digest that the task reported is compared, as lower-case hex, with one computed from the
    // bytes served.
    EXPECT_EQ(QCryptographicHash::hash(stored.body, QCryptographicHash::Md5).toHex(), md5);
    return stored.httpStatus == 200 ? stored.body : QByteArray();
}

} // namespace

TEST(ConvertPpt, ThePlatformTakesExportedPagesAndRefusesWhatItCannotConvert)
{
    PlatformSession session;
    ConvertPPTTask::pollIntervalMSecs = 50;
    EXPECT_FALSE(convertedPages(session, zipOf("pages.zip", {"index.html", "data/slide1.png"})).isEmpty());

    // The platform's reason follows the task's own words.
    const std::pair<QString, QString> refused[] = {
        {zipOf("escaping.zip", {"index.html", "../outside.txt"}),
         "The file \"../outside.txt\" of the presentation's pages has a name that leads outside their folder. Rename "
         "it and insert the pages again."},
        {zipOf("empty.zip", {"a.txt"}), "The zip has no \"index.html\" at its top."},
        {scratchFile("lesson.txt", "no presentation"), "The file's name does not end in a presentation's suffix."},
    };
    for (const auto& [file, reason] : refused) {
        SCOPED_TRACE(file.toStdString());
        const Outcome outcome = run(*new ConvertPPTTask(file));
        EXPECT_EQ(outcome.error, 1002);
        // The message is two lines: the task's fixed words, then the platform's reason.
        EXPECT_EQ(outcome.message, "Failed to convert ppt.\n" + reason);
    }
    // Refusing the zip is not enough: its entry must not have been written outside the pages'
    // folder either.
    EXPECT_FALSE(QFile::exists(scratchPath("platform/outside.txt")));
    ConvertPPTTask::pollIntervalMSecs = 2000;
}

namespace {

/// A presentation of two slides, each with a line of text, written by LibreOffice from its flat XML.
QString makePresentation()
{
    const QString source = scratchFile("lesson.fodp",
                                       R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
  office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.presentation">
 <office:body><office:presentation>
  <draw:page draw:name="one"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm">
   <draw:text-box><text:p>First slide</text:p></draw:text-box></draw:frame></draw:page>
  <draw:page draw:name="two"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm">
   <draw:text-box><text:p>Second slide</text:p></draw:text-box></draw:frame></draw:page>
 </office:presentation></office:body>
</office:document>
)");
    const QString folder = QFileInfo(source).absolutePath();
    // LibreOffice gets a profile of its own in the scratch folder, since with a shared one a
    // running instance could take over the command.
    const std::string profile =
        "-env:UserInstallation=" + QUrl::fromLocalFile(scratchPath("office")).toString().toStdString();
    EXPECT_EQ(runCommand({"soffice", "--headless", "--norestore", profile, "--convert-to", "pptx", "--outdir",
                          folder.toStdString(), source.toStdString()})
                  .exitCode,
              0);
    // The converter keeps the source's base name and changes the suffix, so lesson.fodp becomes
    // lesson.pptx in the same folder.
    return QDir(folder).filePath("lesson.pptx");
}

/// The entries of a zip, by name, with their bytes.
QMap<QString, QByteArray> unzip(const QByteArray& bytes)
{
    // The archive is opened by path, so the downloaded bytes go to a file first.
    const QString path = scratchFile("download.zip", bytes);
    QMap<QString, QByteArray> entries;
    QuaZip zip(path);
    EXPECT_TRUE(zip.open(QuaZip::mdUnzip));
    // Moving on from the last entry returns false, which ends the loop; an archive without entries
    // gives an empty map.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        entries.insert(file.getActualFileName(), file.readAll());
    }
    return entries;
}

} // namespace

TEST(ConvertPpt, ThePlatformTurnsAPresentationIntoOnePictureASlide)
{
    const QString presentation = makePresentation();
    ASSERT_TRUE(QFile::exists(presentation));
    PlatformSession session;
    ConvertPPTTask::pollIntervalMSecs = 50;
    const QMap<QString, QByteArray> entries = unzip(convertedPages(session, presentation));
    // QMap keeps its keys sorted, so this list does not depend on the order of the entries in the
    // archive. The folder data/ is an entry of its own.
    EXPECT_EQ(entries.keys(), QStringList({"data/", "data/slide-1.png", "data/slide-2.png", "index.html"}));
    const QByteArray html = entries.value("index.html");
    // The page must show the slides in the presentation's order, with one image for each.
    EXPECT_LT(html.indexOf("data/slide-1.png"), html.indexOf("data/slide-2.png"));
    EXPECT_EQ(html.count("<img"), 2);
    QImage slide;
    ASSERT_TRUE(slide.loadFromData(entries.value("data/slide-1.png"), "PNG"));
    EXPECT_EQ(slide.width(), 1280);
    ConvertPPTTask::pollIntervalMSecs = 2000;
}

TEST(ConvertPpt, WithoutLibreOfficeAPresentationFails)
{
    // Made while PATH is still whole, because makePresentation itself starts soffice by name.
    const QString presentation = makePresentation();
    // The platform finds no program of the path in an empty folder.
    const QByteArray path = qgetenv("PATH");
    const QString emptyFolder = scratchPath("no-programs");
    QDir().mkpath(emptyFolder);
    // Just the session's construction falls between the two changes of PATH. The platform has to
    // take the empty one as it starts, and the test's process has its own back before the task
    // runs.
    qputenv("PATH", emptyFolder.toLocal8Bit());
    PlatformSession session;
    qputenv("PATH", path);
    bool converted = false;
    auto* task = new ConvertPPTTask(presentation);
    QObject::connect(task, &ConvertPPTTask::convertFinished, [&] { converted = true; });
    ConvertPPTTask::pollIntervalMSecs = 50;
    const Outcome outcome = run(*task);
    EXPECT_EQ(outcome.error, 1002);
    // Unlike the refused files above, this failure has no second line with a reason.
    EXPECT_EQ(outcome.message, "Failed to convert ppt.");
    EXPECT_FALSE(converted);
    ConvertPPTTask::pollIntervalMSecs = 2000;
}
