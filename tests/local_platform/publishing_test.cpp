/*
 * Takes a courseware along its whole path on a local platform: files are uploaded, their
 * attributes are set into a small XML document, the document is stored and packaged by a task, and
 * the resulting record is fetched as a player fetches it. Packaging checks the files that a
 * document names, so uploads come first. The tests look at what a package holds, what a failed one
 * leaves in place, and who may play a lesson before and after it is published.
 */
#include "base/crypt/crypt.h"
#include "local_platform/refusal.h"
#include "local_platform/store/database.h"
#include "tests/local_platform/platform_client.h"
#include "tests/support/media_files.h"
#include "tests/webapi/task_probes.h"
#include "webapi/download_resources_task.h"
#include "webapi/editor/upload_resources_task.h"

using namespace test_support;

namespace {

class Publishing : public PlatformTest
{
protected:
    /// Uploads a file of the scratch folder, and answers the attributes of its entry in a document.
    QString upload(const QString& fileName, const QString& folder)
    {
        // The entry's id is the file's base name, so narration.mp4 is later found as the resource
        // "narration". The size is read from the scratch file.
        ztcb::UploadResource resource;
        resource.fileName = fileName;
        resource.bucketType = 1;
        ztcb::UploadResourcesTask task(nullptr, &transport, platform.url(), "local/" + folder, scratchPath(),
                                       {resource}, 0, false, 0, 1);
        EXPECT_EQ(runToEnd(task), kFinishedOnce);
        const ztcb::UploadedResource stored = task.uploadedResources().value(0);
        EXPECT_TRUE(stored.filePath.contains(stored.eTag));
        const QFileInfo file(scratchPath(fileName));
        return QString(R"(id="%1" extension="%2" url="%3" size="%4")")
            .arg(file.baseName(), file.suffix(), stored.filePath, QString::number(file.size()));
    }

    static QString document(const QString& resource, const QString& medium, const QString& comment = {})
    {
        // One call of arg replaces the three markers in a single pass. Chained calls would also
        // replace a %1 or %2 found inside an inserted url or comment.
        return QString(
                   R"(<tyv><!--%3--><courseware versionName="1.6"><resources><res %1/></resources><chapters/>)"
                   R"(<primary><res %2 startTime="0" endTime="1000" mediaStartTime="0"/></primary></courseware></tyv>)")
            .arg(resource, medium, comment);
    }

    /// Answers the task once it has ended.
    QJsonValue package(const QString& playerXml)
    {
        // Storing the content comes first, since the task is given just the courseware's id.
        // Status 1 means that the task still runs; the lambda overwrites task at each poll, so the
        // value returned is the last one seen. If the wait runs out, the expectation fails and
        // that value still has status 1.
        EXPECT_EQ(call(Method::Put, "/v5/courseware_contents/" + id, json({{"content", playerXml}})).status, 0);
        QJsonValue task = call(Method::Post, "/v5/tasks?priority=1", json({{"coursewareId", id}})).data;
        EXPECT_TRUE(
            waitUntil([&] { return (task = call(Method::Get, "/v5/tasks/courseware/" + id).data)["status"] != 1; }));
        return task;
    }

    Answer published(const QString& key = {}, int part = -1)
    {
        // With the defaults, no key and part -1, the answer is the whole record in plain form; a
        // public key with a part from 1 on asks for one encrypted piece.
        return await([&](const auto& handler) { transport.getPlayerCourseware(id, key, part, handler); });
    }
};

} // namespace

TEST_F(Publishing, APackagedCoursewareArrivesEncryptedInPartsAndDownloadsWhole)
{
    writeFile(scratchDir() / "picture.png", "the picture's bytes");
    makeFlashAndBeepClip("narration.mp4", {8});
    // The comment adds 200,000 characters of three UTF-8 bytes each, about 600,000 bytes, so that
    // the record is long enough to come in three parts.
    const QString xml = document(upload("picture.png", "res/" + id + "/res/" + id),
                                 upload("narration.mp4", "primary/" + id), QString("潮").repeated(200000));
    ASSERT_EQ(package(xml)["status"], 2);
    // A lesson's number is the last three digits of its courseware's id: 100001 gives lesson 1.
    const int lesson = id.toInt() % 1000;
    EXPECT_EQ(call(Method::Post, QString("/api/courseware/courseware/v1/publish/%1/1").arg(lesson), {},
                   platform.signIn("Teacher"))
                  .data["state"],
              true);
    EXPECT_EQ(
        call(Method::Post, "/api/courseware/courseware/v1/list/query", json({{"coursewareIds", QJsonArray{lesson}}}))
            .data[0]["packState"],
        2);
    transport.setUserSign(platform.sign(id, "PLAY"));

    QString publicKey, privateKey;
    ASSERT_TRUE(ztcb::crypt::genKeys(publicKey, privateKey));
    QByteArray joined;
    for (int part = 1; part <= 3; ++part) {
        // Each part brings its own cipherKey in its headers, which the private key opens. A single
        // part is no complete JSON, so parsing waits for the last.
        const Answer answer = published(publicKey, part);
        EXPECT_EQ(answer.headers["encrypted"] + answer.headers["totalNumber"], "true3");
        EXPECT_EQ(answer.headers["isEnd"], part == 3 ? "true" : "false");
        joined +=
            ztcb::crypt::decrypt(answer.headers["cipherKey"], privateKey, answer.data.toString().toUtf8(), 604800);
    }
    const QJsonValue record = QJsonDocument::fromJson(joined).object();
    EXPECT_TRUE(record["content"] == xml);
    EXPECT_TRUE(record == published().data);
    EXPECT_EQ(record["publishState"], 2);
    EXPECT_EQ(record["cdnHosts"][0], platform.url());
    EXPECT_EQ(
        await([&](const auto& handler) { transport.getCoursewareLastModified(id, {}, {}, handler); }).lastModified,
        QDateTime::fromString(record["publishAt"].toString(), Qt::ISODate));

    const QJsonValue stream = record["m3u8s"][0];
    EXPECT_EQ(stream["resourceId"], "narration");
    EXPECT_THAT(stream["content"].toString().toStdString(),
                testing::HasSubstr("\n#EXT-X-KEY:METHOD=AES-128,URI=\"/hls/"));
    const std::string playlistUrl = platform.url(stream["url"].toString()).toStdString();
    EXPECT_NEAR(probeSeconds(playlistUrl), 8, 0.15);
    // Decoding proves that the key opens the segments. One channel of 1000 samples a second at one
    // byte each makes 1000 bytes a second, so 8 seconds give about 8000, and the tolerance of 150
    // bytes is the 0.15 seconds above.
    EXPECT_NEAR(ffmpeg({"-i", playlistUrl, "-ac", "1", "-ar", "1000", "-f", "u8", "-"}).size(), 8000, 150);

    QList<ztcb::DownloadResource> listed;
    for (const QByteArray& line :
         platform.send("GET", record["resourceUri"][0]["resourceUri"].toString()).body.trimmed().split('\n')) {
        // A line starts with the file's url and ends with its size. Trimming the body before the
        // split keeps a final line break from adding an empty entry.
        const QString url = line.split(',').first();
        listed.append({url, QFileInfo(url).fileName(), 1, line.split(',').last().toLongLong()});
    }
    ASSERT_EQ(listed.size(), 4); // the picture, the key and two segments
    ztcb::DownloadResourcesTask download(nullptr, &transport, platform.url(), listed, scratchPath(), false, 0, false, 0,
                                         1);
    ASSERT_EQ(runToEnd(download), kFinishedOnce);
    for (const ztcb::DownloadResource& file : listed)
        EXPECT_EQ(QFileInfo(scratchPath(file.fileName)).size(), file.size);
    // The list's order counts here: entry 1 is the key, whose raw bytes the record holds in
    // base64.
    EXPECT_EQ(QByteArray::fromStdString(readFile(scratchDir() / listed[1].fileName.toStdString())).toBase64(),
              stream["key"].toString());
}

TEST_F(Publishing, AFailedPackagingGivesItsReasonAndKeepsWhatWasPublished)
{
    EXPECT_NE(published().status, 0);
    writeFile(scratchDir() / "picture.png", "bytes");
    const std::string outside = makeTone("tone.wav");
    // The name says mp3, but the text is a playlist whose one entry is the path of the tone.
    // Packaging has to refuse it by its content instead of following the entry.
    writeFile(scratchDir() / "escape.mp3", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1,\n"
                                               + outside + "\n#EXT-X-ENDLIST\n");
    const QString picture = upload("picture.png", "res/" + id);
    const QString tone = upload("tone.wav", "primary/" + id);
    ASSERT_EQ(package(document(picture, tone))["status"], 2);
    const QJsonValue first = published().data;

    // Cutting 20 characters removes the last two closing tags, 19 characters together, and the
    // final bracket of the one before them, so the XML no longer parses. The picture holds 5
    // bytes, so size 6 is one too many. Faults of the document and its resources end with status
    // 3, the unreadable medium with 31.
    const std::tuple<QString, int, const char*> failures[] = {
        {document(picture, tone).chopped(20), 3, "not a courseware"},
        {document(QString(picture).replace("picture.png", "absent.png"), tone), 3, "not been uploaded"},
        {document(QString(picture).replace("size=\"5", "size=\"6"), tone), 3, "size"},
        {document(R"(id="db" url="/../platform.db")", tone), 3, "not the path"},
        {document(picture, upload("escape.mp3", "primary/" + id)), 31, "neither sound nor video"},
    };
    for (const auto& [xml, status, reason] : failures) {
        const QJsonValue task = package(xml);
        EXPECT_EQ(task["status"], status) << reason;
        EXPECT_THAT(task["reason"].toString().toStdString(), testing::HasSubstr(reason));
    }
    // The whole record is compared, with its publishAt, so a failed task must not even renew the
    // date.
    EXPECT_EQ(published().data, first);

    ASSERT_EQ(package(document(picture, tone))["status"], 2);
    const QJsonValue second = published().data;
    EXPECT_GT(second["publishAt"].toString(), first["publishAt"].toString());
    EXPECT_NE(second["m3u8s"][0]["content"], first["m3u8s"][0]["content"]);
    EXPECT_NE(second["resourceUri"], first["resourceUri"]);
}

TEST_F(Publishing, LearnersPlayALessonOncePublishedOnItsPageAndItsEditorsBefore)
{
    const QString lessonPage = QString("/teacher/courseware/lesson/%1").arg(id.toInt() % 1000);
    const auto page = [&](const QString& query = {}) {
        return QString::fromUtf8(platform.send("GET", lessonPage + query).body);
    };
    const auto playedByLearner = [&] {
        return platform.send("GET", "/v5.2/courseware_contents/" + id, Platform::signedWith(platform.sign(id, "PLAY")));
    };
    EXPECT_THAT(page().toStdString(), testing::HasSubstr("package it in the editor first"));
    EXPECT_EQ(platform.send("POST", lessonPage + "/publish").httpStatus, 400) << "nothing to publish";

    writeFile(scratchDir() / "picture.png", "bytes");
    makeTone("tone.wav");
    const QString xml = document(upload("picture.png", "res/" + id), upload("tone.wav", "primary/" + id));
    ASSERT_EQ(package(xml)["status"], 2);
    EXPECT_EQ(platform.send("GET", "/v5.2/courseware_contents/" + id, asEditor).data()["content"], xml);
    EXPECT_EQ(playedByLearner().status(), static_cast<int>(platform::Status::NotFound));
    const QString packaged = page();
    EXPECT_THAT(packaged.toStdString(), testing::HasSubstr(R"(<span class="badge">Packaged</span>)"));
    EXPECT_THAT(packaged.toStdString(), testing::HasSubstr("Cannot play it until it is published"));
    EXPECT_THAT(packaged.toStdString(),
                testing::HasSubstr(QString(R"(action="%1/publish")").arg(lessonPage).toStdString()));
    EXPECT_FALSE(packaged.contains("playerapp://"));

    // Publish leads back to the page, which says what it did.
    EXPECT_EQ(platform.send("POST", lessonPage + "/publish").httpStatus, 303);
    // The test asks for the page itself, as send answers the 303 without following it. The message
    // depends on the query, not on the lesson's state.
    const QString published = page("?published");
    EXPECT_THAT(published.toStdString(), testing::HasSubstr("Published: learners can play it now."));
    EXPECT_THAT(published.toStdString(), testing::HasSubstr(R"(<span class="badge ready">Published</span>)"));
    EXPECT_TRUE(published.contains("playerapp://activate?")) << "Play";
    EXPECT_FALSE(published.contains("/publish\""));
    EXPECT_FALSE(page().contains("Published: learners")) << "only after Publish";
    EXPECT_EQ(playedByLearner().data()["content"], xml);

    // Learners get each new package, also after a restart of a platform that kept no list of published lessons.
    const QString comment = "packaged again";
    // No second publish follows: once a lesson is published, packaging alone brings the new
    // content to learners. The comment in the XML tells which package they got.
    ASSERT_EQ(
        package(document(upload("picture.png", "res/" + id), upload("tone.wav", "primary/" + id), comment))["status"],
        2);
    EXPECT_THAT(playedByLearner().data()["content"].toString().toStdString(),
                testing::HasSubstr(comment.toStdString()));
    ASSERT_EQ(platform.stop(), 0);
    // The table is dropped while the platform is stopped, and the temporary Database is gone at
    // the end of this statement, before the platform starts again.
    platform::Database(scratchPath("platform/platform.db")).executeScript("DROP TABLE publishedLessons;");
    platform.start();
    EXPECT_THAT(playedByLearner().data()["content"].toString().toStdString(),
                testing::HasSubstr(comment.toStdString()));
}
