/*
 * Runs requests against a started platform and checks what a courseware's editor, a second user
 * and clients with a wrong or missing sign get back. The tests build on the fixture's courseware
 * `id`, its `editorPath` and the valid headers `asEditor`, and they follow a change with further
 * reads to see what it left behind. Those reads are not all neutral: opening the newest version
 * while nobody edits makes the reader the editor, so the order of calls matters wherever the lock
 * is tested. Where a request must stay unfinished, a test writes it by hand to a QTcpSocket, and a
 * few tests also look into the platform's folders on disk.
 */
#include "local_platform/refusal.h"
#include "parser/xml_document.h"
#include "tests/local_platform/platform_client.h"

#include <QDirIterator>
#include <QTcpSocket>

#include <future>

using namespace test_support;
using Editing = PlatformTest;

namespace {

// Collects bare file names from the folder and its subfolders, without their paths. A folder that
// does not exist gives an empty list, just as an empty one does.
QStringList filesBelow(const QString& folder)
{
    QStringList names;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        names.append(QFileInfo(it.next()).fileName());
    return names;
}

} // namespace

TEST_F(Editing, KeepsListsAndTagsEveryVersion)
{
    // Version 0 stands for a courseware that was never saved, with empty content. The name holds
    // `&` and `<`, which must arrive as they are and not as escapes.
    const QJsonValue fresh = call(Method::Get, editorPath).data;
    EXPECT_EQ(fresh["version"], 0);
    EXPECT_EQ(fresh["content"], "");
    EXPECT_EQ(fresh["coursewareName"], "Tides & <currents>");
    EXPECT_EQ(fresh["userSign"]["userID"], "1");

    // Numbers start at 1 and count manual and automatic saves in one sequence. The non-ASCII
    // character shows that the text survives its way through JSON and storage.
    EXPECT_EQ(save("first 潮").data["version"], 1);
    EXPECT_EQ(save("second", "auto").data["version"], 2);
    // The tag goes to version 1, although version 2 is already there, so an older version can be
    // tagged later.
    EXPECT_EQ(call(Method::Put, "/v5/editor_contents/versions/tag/" + id + "/1/true", "Monday's draft").status, 0);

    EXPECT_EQ(call(Method::Get, editorPath).data["content"], "second");
    EXPECT_EQ(call(Method::Get, editorPath + "?version=1").data["content"], "first 潮");
    EXPECT_NE(call(Method::Get, editorPath + "?version=3").status, 0);
    const QString versions = "/v5/editor_contents/versions/" + id;
    EXPECT_EQ(call(Method::Get, versions + "?limit=9").data.toArray().size(), 2);
    // The newest version comes first, so a limit of 1 gives version 2.
    EXPECT_EQ(call(Method::Get, versions + "?limit=1").data[0]["version"], 2);
    // The filter has to work before the limit. Version 2 was saved as "auto"; were the limit
    // applied first, it alone would be left and then filtered out, and version 1 with its tag
    // would not be found.
    const QJsonValue manual = call(Method::Get, versions + "?saveMode=manual&limit=1").data[0];
    EXPECT_EQ(manual["versionTag"], "Monday's draft");
    EXPECT_EQ(manual["editorUserName"], "Teacher");
    EXPECT_TRUE(QDateTime::fromString(manual["updateAt"].toString(), Qt::ISODate).isValid());
}

TEST_F(Editing, ASecondEditorIsRefusedUntilTheyTakeTheLock)
{
    // Ada is the second user to sign in after the fixture's user 1, hence the 2 in her sign. The
    // sign itself is valid for editing, so what refuses her below is the lock and not the sign.
    platform.signIn("Ada");
    const auto asAda = Platform::signedWith(platform.sign(id, "EDIT", 2));
    // This save makes user 1 the holder of the lock, which the refusals below depend on.
    ASSERT_EQ(save("the teacher's").status, 0);

    EXPECT_EQ(save("Ada's", "manual", asAda).status, kLocked);
    EXPECT_EQ(call(Method::Post, "/v5/tasks", json({{"coursewareId", id}}), asAda).status, kLocked);
    // Asking who edits leaves the lock where it is: Ada asks, and user 1 is still named.
    EXPECT_EQ(call(Method::Get, "/v5/editor_contents/editor/" + id, {}, asAda).data["editorUser"], 1);

    EXPECT_EQ(call(Method::Delete, "/v5/editor_contents/kick/" + id, {}, asAda).data["kicked"], true);
    EXPECT_EQ(save("the teacher's again").status, kLocked);
    // The version is 2, directly after the teacher's first save, so neither of the two refused
    // saves used up a number.
    EXPECT_EQ(save("Ada's", "manual", asAda).data["version"], 2);
}

// The reply's `kicked` tells whether somebody else lost the lock, not whether the caller now has
// it. The caller holds it after each of these calls, while `kicked` is true just once, when Ada
// takes it from user 1.
TEST_F(Editing, AKickSaysItSignedSomeoneOutOnlyWhenAnotherEditorHeldTheLock)
{
    platform.signIn("Ada");
    const auto asAda = Platform::signedWith(platform.sign(id, "EDIT", 2));
    const QString kick = "/v5/editor_contents/kick/" + id;
    const QString editor = "/v5/editor_contents/editor/" + id;
    // Nobody edits it: the lock is taken, and nobody is signed out.
    EXPECT_EQ(call(Method::Delete, kick).data["kicked"], false);
    EXPECT_EQ(call(Method::Get, editor).data["editorUser"], 1);
    // Its own editor signs out nobody either.
    EXPECT_EQ(call(Method::Delete, kick).data["kicked"], false);
    EXPECT_EQ(call(Method::Get, editor).data["editorUser"], 1);

    EXPECT_EQ(call(Method::Delete, kick, {}, asAda).data["kicked"], true);
    EXPECT_EQ(call(Method::Get, editor).data["editorUserName"], "Ada");
    // A repeated kick finds Ada holding the lock herself, so it reports false.
    EXPECT_EQ(call(Method::Delete, kick, {}, asAda).data["kicked"], false);
}

TEST_F(Editing, WhoOpensTheNewestVersionWhileNobodyEditsIsItsEditor)
{
    platform.signIn("Ada");
    const auto asAda = Platform::signedWith(platform.sign(id, "EDIT", 2));
    const QString editor = "/v5/editor_contents/editor/" + id;
    // An old version is only looked at.
    EXPECT_EQ(call(Method::Get, editorPath + "?version=0", {}, asAda).status, 0);
    // User 0 means that nobody edits.
    EXPECT_EQ(call(Method::Get, editor, {}, asAda).data["editorUser"], 0);

    // The same path without a version opens the newest one, and that read takes the lock for Ada.
    // The teacher's read after it names her too, since the lock is no longer free.
    EXPECT_EQ(call(Method::Get, editorPath, {}, asAda).data["editorUserName"], "Ada");
    EXPECT_EQ(call(Method::Get, editorPath).data["editorUserName"], "Ada");
    EXPECT_EQ(call(Method::Get, editor).data["editorUserName"], "Ada");
    EXPECT_EQ(save("the teacher's").status, kLocked);
    EXPECT_EQ(save("Ada's", "manual", asAda).data["version"], 1);
}

// Each case sends a request that differs from an acceptable one in a single respect, so that the
// expected refusal can come from nothing else. The end of the test shows that none of them left a
// version or a file.
TEST_F(Editing, RefusalsChangeNothing)
{
    const QByteArray body = json({{"content", "x"}, {"saveMode", "manual"}});
    const QString upload = "/local/res/" + id;
    // Copies the valid headers and replaces or adds one, so the sign stays right while the tenant,
    // host or origin is wrong.
    const auto with = [&](const QString& name, const QString& value) {
        Platform::Headers headers = asEditor;
        headers[name] = value;
        return headers;
    };
    // A real edit sign, but made for another courseware: a sign counts for the courseware it was
    // made for.
    const auto foreign = Platform::signedWith(platform.sign(platform.createCourseware("Other"), "EDIT"));
    const auto playOnly = Platform::signedWith(platform.sign(id, "PLAY"));
    // A refusal has two numbers: the HTTP status and the status inside the JSON reply. A bad sign
    // is answered with HTTP 200 and `kBadSign`, a foreign host with 403 and 40300. The oversized
    // body has 67,108,865 bytes, one more than 64 MiB, and `%2e%2e` is an escaped `..`.
    const struct
    {
        const char* what;
        QString path;
        Platform::Headers headers;
        QByteArray body;
        int httpStatus;
        int status;
    } cases[] = {
        {"no sign", editorPath, {}, body, 200, kBadSign},
        {"guessed sign", editorPath, Platform::signedWith(QString(32, 'a')), body, 200, kBadSign},
        {"another courseware's sign", editorPath, foreign, body, 200, kBadSign},
        {"another tenant", editorPath, with("X-Tenant-Id", "other"), body, 200, kBadSign},
        {"play sign", editorPath, playOnly, body, 200, kBadSign},
        {"play sign uploading", upload + "/a.png", playOnly, QByteArray(1 << 20, 'x'), 200, kBadSign},
        {"another tenant's folder", "/other/res/" + id + "/a.png", asEditor, body, 200, kBadSign},
        {"dots", upload + "/%2e%2e", asEditor, body, 200, 40000},
        {"escaped slashes", upload + "/..%2f..%2f..%2f..%2fplatform.db", asEditor, body, 404, 40400},
        // Names that the platform does not give: another file system's, a hidden one, one with a space.
        {"a colon", upload + "/:evil", asEditor, body, 200, 40000},
        {"a leading dot", upload + "/.evil", asEditor, body, 200, 40000},
        {"a space", upload + "/a%20b.png", asEditor, body, 200, 40000},
        {"cut JSON", editorPath, asEditor, body.chopped(3), 200, 40000},
        {"no content", editorPath, asEditor, "{}", 200, 40000},
        {"oversized", editorPath, asEditor, QByteArray((64 << 20) + 1, ' '), 200, 41300},
        {"foreign host", editorPath, with("Host", "example.org"), body, 403, 40300},
        {"foreign origin", editorPath, with("Origin", "https://example.org"), body, 403, 40300},
    };
    for (const auto& refused : cases) {
        const Platform::Reply reply = platform.send("PUT", refused.path, refused.headers, refused.body);
        EXPECT_EQ(reply.httpStatus, refused.httpStatus) << refused.what;
        EXPECT_EQ(reply.status(), refused.status) << refused.what;
    }
    // Dots are refused for being there, not for where they lead: the last path would end in the
    // very `fonts` folder it started from, and still gets 400.
    for (const char* path :
         {"/../platform.db", "/local/%2e%2e/%2e%2e/platform.db", "/tyv-resources/velbor/fonts/../fonts/fonts.cfg"})
        EXPECT_EQ(platform.send("GET", path).httpStatus, 400) << path;

    // Still version 0, so no refused save was stored.
    EXPECT_EQ(call(Method::Get, editorPath).data["version"], 0);
    EXPECT_THAT(filesBelow(scratchPath("platform/files/local/res/" + id)), testing::IsEmpty());
}

TEST_F(Editing, ServesByteRanges)
{
    const QString path = "/local/res/" + id + "/digits.txt";
    ASSERT_EQ(platform.send("PUT", path, asEditor, "0123456789").status(), 0);

    // The file has ten bytes at positions 0 to 9, and both ends of a range count. "2-4" is three
    // bytes, "7-" runs to the end, "-2" means the last two, and "8-99" is cut at position 9, which
    // leaves "89".
    const std::pair<const char*, const char*> ranges[] = {{"2-4", "234"}, {"7-", "789"}, {"-2", "89"}, {"8-99", "89"}};
    for (const auto& [range, expected] : ranges) {
        const Platform::Reply reply =
            platform.send("GET", path + "?bucketType=1", {{"Range", QString("bytes=") + range}});
        EXPECT_EQ(reply.httpStatus, 206) << range;
        EXPECT_EQ(reply.body, expected) << range;
    }
    // Position 10 is one past the last byte, so there is nothing to send. For an absent file the
    // 404 comes before any question of ranges.
    EXPECT_EQ(platform.send("GET", path, {{"Range", "bytes=10-"}}).httpStatus, 416);
    EXPECT_EQ(platform.send("GET", path + ".absent", {{"Range", "bytes=0-"}}).httpStatus, 404);
}

TEST_F(Editing, SharedLibrariesStartWithAnEmptyManualVersion)
{
    // Hands back the whole answer, so that a test can check both the status and that a refusal
    // carries no sign in its data.
    const auto signFor = [&](const QString& courseware, const QString& userId = "1") {
        return call(Method::Post, "/v5/resource/usersign",
                    json({{"coursewareId", courseware}, {"tenantId", "t"}, {"userId", userId}}));
    };
    // An ordinary courseware gets no sign by this call, even for the user who may edit the
    // library.
    EXPECT_NE(signFor(id).status, 0);

    const QString library = ztcb::Deployment::current().effectLibraryId();
    // Only the library editors that the platform's deployment names, which by default is its first user alone.
    platform.signIn("Bo");
    const Answer refused = signFor(library, "2");
    EXPECT_EQ(refused.status, static_cast<int>(platform::Status::Forbidden));
    EXPECT_TRUE(refused.data.toString().isEmpty());
    // An id is the exact text of a known user; leaving it out or writing it otherwise names nobody.
    for (const char* userId : {"", "01", " 1", "1 ", "+1", "1.0", "0x1", "9"}) {
        // Several of these texts would become 1 in a lenient number parser and so pass for the
        // first user. "9" is well formed, but no such user has signed in.
        const Answer stranger = signFor(library, userId);
        EXPECT_NE(stranger.status, 0) << '"' << userId << '"';
        EXPECT_TRUE(stranger.data.toString().isEmpty()) << '"' << userId << '"';
    }
    const Platform::Headers headers{{"X-Tenant-Id", "t"}, {"X-User-Sign", signFor(library).data.toString()}};
    const QJsonValue opened = call(Method::Get, "/v5/editor_contents/" + library, {}, headers).data;
    EXPECT_EQ(opened["version"], 1);
    EXPECT_EQ(opened["saveMode"], "manual");
    // The editor takes a document without a tree of folders for no library at all.
    TiXmlDocument document;
    // Stops the test if the content does not parse, because the lines below dereference the root
    // element.
    ASSERT_TRUE(ztcparser::ParseXml(opened["content"].toString().toStdString(), document));
    EXPECT_STREQ(document.RootElement()->Value(), "effectLibrary");
    EXPECT_NE(document.RootElement()->FirstChildElement("dirs"), nullptr);
    // The reply names no editor, whereas opening the newest version of a courseware makes the
    // reader its editor.
    EXPECT_EQ(opened["editorUser"], 0);
}

TEST_F(Editing, AfterAKillEveryAcknowledgedVersionIsThereAndNoPartialFile)
{
    // Announces 200,000 bytes and sends half of them, so the upload is still open when the
    // platform is killed. Connecting and writing are merely started here; the bytes go out as the
    // socket's events are handled during the wait below.
    QTcpSocket upload;
    upload.connectToHost("127.0.0.1", QUrl(platform.url()).port());
    upload.write(
        QString("PUT /local/res/%1/half.bin HTTP/1.1\r\nHost: %2\r\nX-User-Sign: %3\r\nContent-Length: 200000\r\n\r\n")
            .arg(id, QUrl(platform.url()).authority(), editSign)
            .toLatin1()
        + QByteArray(100000, 'x'));
    // The kill proves something about partial files only once part of the upload is on disk.
    ASSERT_TRUE(spinUntil([&] { return !filesBelow(scratchPath("platform/staging")).isEmpty(); }));

    // Counts the saves that were answered with status 0. It is written by the saving thread and
    // read by this one, hence atomic.
    std::atomic<int> acknowledged = 0;
    // Each version has a content of its own that can be computed again later: version 12 is "12"
    // repeated 20,000 times, or 40,000 characters. A mixed-up or shortened version would differ.
    const auto content = [](int version) { return QString::number(version).repeated(20000); };
    auto saving = std::async(std::launch::async, [&] {
        while (
            platform
                .send("PUT", editorPath, asEditor, json({{"content", content(acknowledged + 1)}, {"saveMode", "auto"}}))
                .status()
            == 0)
            ++acknowledged;
    });
    EXPECT_TRUE(waitUntil([&] { return acknowledged >= 10; }));
    platform.kill();
    // The saving loop ends at its first failed request. It must be over before the platform starts
    // again, or it could go on saving to the new process and not end.
    saving.wait();
    platform.start();

    // Checks the versions whose success was reported. The save that the kill interrupted may or
    // may not have been stored, and either is allowed.
    for (int version = 1; version <= acknowledged; ++version)
        EXPECT_TRUE(call(Method::Get, editorPath + "?version=" + QString::number(version)).data["content"]
                    == content(version));
    EXPECT_EQ(platform.send("GET", "/local/res/" + id + "/half.bin").httpStatus, 404);
    EXPECT_THAT(filesBelow(scratchPath("platform/staging")), testing::IsEmpty());
    EXPECT_EQ(platform.stop(), 0);
}

TEST_F(Editing, TwentyClientsSaveAndDownloadAtOnce)
{
    constexpr int kClients = 20;
    constexpr int kRounds = 3;
    // Runs in a thread of its own, for the letters 'a' to 't'. The clients upload to separate
    // files but save to the same courseware, all with the same editor's sign, so the lock does not
    // stand between them.
    const auto client = [&](char letter) {
        const QString path = "/local/res/" + id + '/' + letter + ".bin";
        const QByteArray bytes(300000, letter);
        EXPECT_EQ(platform.send("PUT", path, asEditor, bytes).status(), 0);
        for (int round = 0; round < kRounds; ++round) {
            const QString content = letter + QString::number(round);
            const QJsonValue saved =
                platform.send("PUT", editorPath, asEditor, json({{"content", content}, {"saveMode", "auto"}})).data();
            // Reads back the version number this save was given. Had two saves at once received
            // the same number, one of the clients would find the other's content here.
            EXPECT_EQ(
                platform.send("GET", editorPath + "?version=" + QString::number(saved["version"].toInt()), asEditor)
                    .data()["content"],
                content);
            // Compared inside EXPECT_TRUE, so a failure does not print 300,000 bytes.
            EXPECT_TRUE(platform.send("GET", path).body == bytes);
        }
    };
    std::vector<std::future<void>> clients;
    for (char letter = 'a'; letter < 'a' + kClients; ++letter)
        clients.push_back(std::async(std::launch::async, client, letter));
    // The destructor of a future from std::async waits for its task, so clearing the vector joins
    // all the clients before the versions are counted.
    clients.clear();

    // 20 clients with 3 saves each must give version 60: no save was lost and no number skipped.
    EXPECT_EQ(call(Method::Get, editorPath).data["version"], kClients * kRounds);
}

TEST_F(Editing, LargeJsonBodiesAtOnceCostAboutTheirSizeAFewAtATimeAndAreGivenBack)
{
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer keeps shadow words and a history for every byte the platform touches, so its resident size
    // says nothing of what the bodies cost.
    GTEST_SKIP() << "the thread sanitizer multiplies the platform's resident memory";
#elif defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps freed blocks in quarantine and pads each block with red zones, so the bodies that
    // were let go stay resident (480 MB against the 200 MB allowed, 237 MB with no quarantine at all).
    GTEST_SKIP() << "the address sanitizer keeps the platform's freed memory resident";
#endif
    // Sixteen bodies of 24 MiB are 384 MiB in all. The peak allowed below is 4 * 24 * 2 = 192 MiB,
    // so holding all of them in memory at once would fail the test.
    constexpr int kRequests = 16;
    constexpr qint64 kBytes = 24 << 20;
    constexpr qint64 kReadAtOnce = 4;
    const QString content(kBytes, 'x');
    const struct
    {
        QString path;
        QByteArray body;
    } calls[] = {
        {editorPath, json({{"content", content}, {"saveMode", "auto"}})},
        {"/v5/courseware_contents/" + id, json({{"content", content}})},
    };
    for (const auto& [path, body] : calls) {
        SCOPED_TRACE(path.toStdString());
        // Measured anew for each call, and the peak is reset, so that the first call's memory is
        // not counted against the second.
        const qint64 idle = platform.residentBytes().now;
        platform.resetPeakResidentBytes();
        std::vector<std::future<int>> requests;
        for (int request = 0; request < kRequests; ++request) {
            // `path` and `body` are structured bindings, which a C++17 lambda cannot capture
            // directly, so they are captured as new variables. Copies of a QByteArray share their
            // bytes until one is changed.
            requests.push_back(std::async(std::launch::async, [&, path = path, body = body] {
                return platform.send("PUT", path, asEditor, body).status();
            }));
        }
        // Waiting for every answer here makes the reading that follows show the platform at rest.
        for (std::future<int>& request : requests)
            EXPECT_EQ(request.get(), 0);

        // The bodies wait on disk, and the few that are read at once cost about their size each, where a parsed JSON
        // document holds its text several times over. What they took goes back to the system.
        const auto [now, peak] = platform.residentBytes();
        EXPECT_LT(peak, kReadAtOnce * kBytes * 2) << (peak >> 20) << " MiB";
        // At rest the platform may keep less than one body's size, 24 MiB, above what it used
        // before.
        EXPECT_LT(now, idle + kBytes) << (now >> 20) << " MiB against " << (idle >> 20) << " MiB idle";
    }
}

TEST_F(Editing, ABodyLongerThanItsCallTakesIsRefusedUnread)
{
    // A sign is asked for with a few names; nobody needs to send more than a page of them.
    const QByteArray names = json({{"coursewareId", ztcb::Deployment::current().effectLibraryId()},
                                   {"tenantId", "t"},
                                   {"userId", "1"},
                                   {"padding", QString(2 << 20, ' ')}});
    const Platform::Reply refused = platform.send("POST", "/v5/resource/usersign", {}, names);
    EXPECT_EQ(refused.httpStatus, 200);
    EXPECT_EQ(refused.status(), static_cast<int>(platform::Status::TooLarge));
    EXPECT_TRUE(refused.data().isNull());

    // A client that announces 60 MB and sends none of them hears the same at once, long before the request's
    // deadline, while its connection stays open.
    QTcpSocket headOnly;
    headOnly.connectToHost("127.0.0.1", static_cast<quint16>(QUrl(platform.url()).port()));
    ASSERT_TRUE(headOnly.waitForConnected(10'000));
    headOnly.write("POST /v5/resource/usersign HTTP/1.1\r\nHost: " + QUrl(platform.url()).authority().toUtf8()
                   + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(60 << 20)
                   + "\r\n\r\n");
    QByteArray reply;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The connection stays open, so its closing cannot mark the end of the reply. The last brace
    // of the JSON does, and ten seconds bound the wait.
    while (!reply.endsWith('}') && std::chrono::steady_clock::now() < end) {
        if (headOnly.waitForReadyRead(100))
            reply += headOnly.readAll();
    }
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 ")) << reply.toStdString();
    // The refusal has the same body whether the request was sent whole or merely announced.
    EXPECT_TRUE(reply.endsWith(refused.body)) << reply.toStdString();
}

// The bound was 2^31 - 1 bytes, and its refusal named 2047 MiB.
TEST_F(Editing, AFileIsRefusedPastTheBoundThatItsRefusalNames)
{
    // 2047 MiB are 2,146,435,072 bytes. That length itself is still accepted, and one byte more is
    // refused.
    constexpr qint64 kBound = 2047LL << 20;
    for (const qint64 length : {kBound, kBound + 1}) {
        SCOPED_TRACE(length);
        QTcpSocket upload;
        upload.connectToHost("127.0.0.1", static_cast<quint16>(QUrl(platform.url()).port()));
        ASSERT_TRUE(upload.waitForConnected(10'000));
        // Sends the head alone, without a sign: the announced length is enough to decide, so no
        // body of 2 GiB has to be made.
        upload.write("PUT /local/res/" + id.toUtf8()
                     + "/large.bin HTTP/1.1\r\nHost: " + QUrl(platform.url()).authority().toUtf8()
                     + "\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n");
        QByteArray reply;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!reply.endsWith('}') && std::chrono::steady_clock::now() < end) {
            if (upload.waitForReadyRead(100))
                reply += upload.readAll();
        }
        // The JSON starts after the blank line that ends the head, whose four characters are
        // skipped.
        const QJsonObject answer = QJsonDocument::fromJson(reply.mid(reply.indexOf("\r\n\r\n") + 4)).object();
        // Within the bound the call goes on to the sign, which the request lacks.
        EXPECT_EQ(answer["status"].toInt() == static_cast<int>(platform::Status::TooLarge), length > kBound)
            << reply.toStdString();
        if (length > kBound) {
            EXPECT_EQ(answer["message"], "The request is larger than 2047 MiB.");
        }
    }
}
