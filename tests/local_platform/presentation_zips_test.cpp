// Zips of presentation pages as the editor's Insert > Presentation hands them to the platform's conversion service,
// and as the widget store shows their slides: what hostile zips state costs the platform no more than what it serves.

#include "tests/local_platform/platform_client.h"
#include "tests/support/platform/exported_pages.h"
#include "tests/support/platform/hand_written_zip.h"
#include "tests/support/platform/raw_client.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <sys/stat.h>

#include <future>
#include <set>
#include <thread>

using namespace std::chrono_literals;
using namespace test_support;
using Zip = test_support::HandWrittenZip;

namespace {

Zip pagesZip(const QList<Zip::Entry>& data)
{
    Zip zip;
    zip.add(Zip::stored("index.html", "<html></html>"));
    for (const Zip::Entry& entry : data)
        zip.add(entry);
    return zip;
}

class PresentationZips : public PlatformTest
{
protected:
    /// The service's answer, whose "status" is 0 for a zip that it took.
    QJsonObject upload(const QByteArray& zip) const
    {
        return QJsonDocument::fromJson(platform.send("POST", "/v1/upload?storageType=1", {}, zip).body).object();
    }
    int uploadStatus(const QByteArray& zip) const { return upload(zip)["status"].toInt(-1); }
    /// The id of a presentation of one slide of that many bytes, stored.
    QString presentationOfOneSlide(qint64 bytes) const
    {
        return uploadPresentation(platform, pagesZip({Zip::stored("data/1.png", QByteArray(bytes, 'p'))}).bytes());
    }
};

template <typename Change>
Zip::Entry changed(Zip::Entry entry, Change change)
{
    change(entry);
    return entry;
}

Zip::Entry statingSize(Zip::Entry entry, quint64 size)
{
    entry.statedSize = size;
    return entry;
}

/// A zip that lists this many pictures, and holds nothing else: without a local header each, all that it holds is
/// its directory.
QByteArray listingOnly(int entries, const QByteArray& comment = {}, bool withLocalHeaders = false)
{
    Zip zip = pagesZip({});
    for (int entry = 0; entry < entries; ++entry) {
        Zip::Entry listed = Zip::stored(QString("data/%1.png").arg(entry), {});
        listed.withLocalHeader = withLocalHeaders;
        listed.comment = comment;
        zip.add(listed);
    }
    return zip.bytes();
}

/// Pages of that many slides of a byte, each deflated after that many empty blocks.
QByteArray picturesAfterEmptyBlocks(int pictures, int emptyBlocks)
{
    Zip zip = pagesZip({});
    for (int picture = 1; picture <= pictures; ++picture)
        zip.add(Zip::deflatedAfterEmptyBlocks(QString("data/%1.png").arg(picture), "p", emptyBlocks));
    return zip.bytes();
}

/// The zip with the second half of its directory cut away, and its end record kept as it was or stating what is left.
QByteArray directoryCutShort(const QByteArray& zip, bool statingWhatIsLeft)
{
    constexpr int kEndBytes = 22;
    constexpr int kDirectoryBytesAt = 12;
    QByteArray end = zip.right(kEndBytes);
    const quint32 directoryBytes = qFromLittleEndian<quint32>(end.constData() + kDirectoryBytesAt);
    if (statingWhatIsLeft)
        qToLittleEndian<quint32>(directoryBytes - directoryBytes / 2, end.data() + kDirectoryBytesAt);
    return zip.left(zip.size() - kEndBytes - int(directoryBytes / 2)) + end;
}

/// The files in `folder` that the process holds open, by the number of the file on the disk: one for each file, however
/// many times it is open.
std::map<ino_t, int> filesHeldIn(qint64 processId, const QString& folder)
{
    std::map<ino_t, int> files;
    const QString descriptors = QString("/proc/%1/fd").arg(processId);
    for (const QString& descriptor : QDir(descriptors).entryList(QDir::Files | QDir::System)) {
        const QString path = descriptors + '/' + descriptor;
        struct stat file = {};
        if (QFile::symLinkTarget(path).startsWith(folder) && ::stat(path.toLocal8Bit().constData(), &file) == 0)
            ++files[file.st_ino];
    }
    return files;
}

/// Clients of views of the presentation's slides, each of which takes in a few kilobytes of its page at a time.
std::vector<std::unique_ptr<RawClient>> slowViews(const RunningPlatform& platform, const QString& slides, int count)
{
    const int port = QUrl(platform.url()).port();
    std::vector<std::unique_ptr<RawClient>> views;
    for (int view = 0; view < count; ++view) {
        views.push_back(std::make_unique<RawClient>(port, "127.0.0.1", 16 << 10));
        views.back()->send("GET /widgets/slides/" + slides.toUtf8()
                           + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
    }
    return views;
}

/// Whether every view has had the head of its answer, reading a little more of each.
bool allHeaded(const std::vector<std::unique_ptr<RawClient>>& views)
{
    return std::all_of(views.begin(), views.end(),
                       [](const auto& view) { return view->receivedWithin(0ms).contains("\r\n\r\n"); });
}

/// Reads each page to its end, which must come whole, as long as its head says.
void expectWholePages(const std::vector<std::unique_ptr<RawClient>>& views)
{
    for (const auto& view : views) {
        const std::optional<QByteArray> answer = view->replyWithin(kPatience);
        ASSERT_TRUE(answer) << "cut short";
        EXPECT_TRUE(answer->endsWith("</html>\n")) << answer->right(20).toStdString();
    }
}

} // namespace

TEST_F(PresentationZips, AnUploadIsTakenForWhatItsZipStatesOnlyWithinTheBounds)
{
    constexpr quint64 kUnpackedBound = quint64(2) << 30;
    const QByteArray png = pngOf(Qt::red);
    Zip counted = pagesZip({Zip::stored("data/1.png", png)});
    counted.stateCount((quint64(1) << 32) + 2);
    const struct
    {
        const char* what;
        QByteArray zip;
        int expected;
    } cases[] = {
        {"pages", pagesZip({Zip::stored("data/1.png", png)}).bytes(), 0},
        {"sizes of the bound", pagesZip({statingSize(Zip::deflated("data/1.png", png), kUnpackedBound - 13)}).bytes(),
         0},
        {"a byte more", pagesZip({statingSize(Zip::deflated("data/1.png", png), kUnpackedBound - 12)}).bytes(), 1},
        // As signed numbers these sum to 1,000 bytes.
        {"zip64 sizes whose sum overflows",
         pagesZip({statingSize(Zip::stored("data/2.png", png), ~quint64(0) - (quint64(1) << 62) + 1),
                   statingSize(Zip::stored("data/1.png", png), (quint64(1) << 62) + 1000)})
             .bytes(),
         1},
        {"a count of 4 billion and two", counted.bytes(), 1},
        {"a name that a zero byte ends early",
         pagesZip({Zip::stored(QString("data/1.png") + QChar(0) + "/../../x", png)}).bytes(), 1},
        {"a folder of two slashes", pagesZip({Zip::stored("data//1.png", png)}).bytes(), 0},
        {"a name that leads up", pagesZip({Zip::stored("data/a/../../1.png", png)}).bytes(), 1},
        {"a name of a dot's folder", pagesZip({Zip::stored("./data/1.png", png)}).bytes(), 1},
        {"a name with a backslash", pagesZip({Zip::stored("data/a\\1.png", png)}).bytes(), 1},
        {"a name of slashes alone", pagesZip({Zip::stored("///", png)}).bytes(), 1},
        {"more entries than taken", listingOnly(20000), 1},
        // A record's extra fields are stepped over whole, each one way.
        {"a zip64 field of two bytes before 16,382 empty fields",
         pagesZip({changed(Zip::stored("data/1.png", png),
                           [](Zip::Entry& entry) {
                               entry.directoryExtra =
                                   QByteArray("\x01\0\x02\0", 4) + QByteArray("\xf0\xff\0\0", 4).repeated(16382);
                           })})
             .bytes(),
         0},
        {"entries that are only listed", listingOnly(2), 1},
    };
    for (const auto& [what, zip, expected] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(uploadStatus(zip), expected);
    }
}

// Whether a name leads outside the pages' folder was asked of each of its folders made a string of its own, and a name
// may hold 32,767 folders of a letter: 2,000 such names (256 MB) cost an upload 7.2 s of CPU, where a plain zip of
// that size and count cost 1.0 s, receiving it included. Such names are taken, each walked once.
TEST_F(PresentationZips, AnUploadOfNamesOfManyFoldersIsTaken)
{
    constexpr int kEntries = 300;
    Zip folders = pagesZip({Zip::stored("data/1.png", pngOf(Qt::red))});
    for (int entry = 0; entry < kEntries; ++entry)
        folders.add(Zip::stored(QString("a/").repeated(32000) + QString::number(entry), "p"));
    EXPECT_EQ(uploadStatus(folders.bytes()), 0);
}

// Each refused as a view refuses it, with what is wrong in words that a teacher can act on: only a view refused the
// method and the name, and nothing refused the rest; every refusal said that the pages cannot be read.
TEST_F(PresentationZips, AZipThatAViewCouldNotReadAsItsDirectoryListsItIsRefusedAtItsUploadSayingWhy)
{
    const QByteArray png = pngOf(Qt::red);
    const auto entryWith = [&](const std::function<void(Zip::Entry&)>& change) {
        Zip::Entry entry = Zip::stored("data/1.png", png);
        change(entry);
        return entry;
    };
    const auto with = [&](const std::function<void(Zip::Entry&)>& change) {
        return pagesZip({entryWith(change)}).bytes();
    };
    const QString longName = "data/" + QString(296, 'a') + ".png";
    const QByteArray twoSlides = pagesZip({Zip::stored("data/1.png", png), Zip::stored("data/2.png", png)}).bytes();
    const std::tuple<const char*, QByteArray, QString> cases[] = {
        {"pictures that share their bytes",
         pagesZip({Zip::stored("data/1.png", png), entryWith([](Zip::Entry& entry) { entry.sharesBytesOf = 1; })})
             .bytes(),
         R"(The file "data/1.png" of the presentation's pages overlaps another file in the zip.)"},
        {"pictures that share one local header", Zip::sharingOneStream(3, 2).bytes(),
         R"(The file "data/00002.png" of the presentation's pages overlaps another file in the zip.)"},
        {"an unknown method", with([](Zip::Entry& entry) { entry.statedMethod = 99; }),
         R"(The file "data/1.png" of the presentation's pages is compressed in a way that the platform does not read.)"},
        {"a name of 300 characters", with([&](Zip::Entry& entry) { entry.name = longName; }), R"(The file "data/aaa)"},
        {"an encrypted entry", with([](Zip::Entry& entry) { entry.flags = Zip::kEncrypted; }),
         R"(The file "data/1.png" of the presentation's pages is encrypted.)"},
        {"a local header that names another file", with([](Zip::Entry& entry) { entry.localName = "data/2.png"; }),
         R"(The file "data/1.png" of the presentation's pages is damaged in the zip.)"},
        {"a local header with other flags", with([](Zip::Entry& entry) { entry.localFlags = 0x0002; }),
         R"(The file "data/1.png" of the presentation's pages is damaged in the zip.)"},
        {"a checksum that the bytes do not match", with([](Zip::Entry& entry) { entry.crc ^= 1; }),
         R"(The file "data/1.png" of the presentation's pages is damaged in the zip.)"},
        {"a slide in more blocks than it needs",
         pagesZip({Zip::deflatedAfterMostEmptyBlocks("data/1.png", QByteArray(1 << 20, '\0'))}).bytes(),
         R"(The file "data/1.png" of the presentation's pages is packed in so many pieces that it is too costly to )"
         "read."},
        {"a slide of 63 MiB of zeros in a zip of 64 kB",
         pagesZip({Zip::deflated("data/1.png", QByteArray(63 << 20, '\0'))}).bytes(),
         R"(The file "data/1.png" of the presentation's pages unpacks to far more than it takes in the zip, so it is )"
         "too costly to read. Save the slides as compressed PNG or JPEG pictures and zip them again."},
        {"slides of a byte, each after 14 empty blocks", picturesAfterEmptyBlocks(2000, 14),
         ".png\" of the presentation's pages is packed in so many pieces that it is too costly to read."},
        {"pages cut short in their directory, the end record kept", directoryCutShort(twoSlides, false),
         "The presentation's pages are cut short: the list of files at the end of their zip is incomplete."},
        {"pages cut short in their directory, the end record stating what is left", directoryCutShort(twoSlides, true),
         "The presentation's pages are cut short: the list of files at the end of their zip is incomplete."},
        {"no zip", QByteArray(4096, 'z'), "The presentation's pages are not a zip that can be read."},
        {"pages that unpack to more than their bound",
         pagesZip({statingSize(Zip::deflated("data/1.png", png), 3ULL << 30)}).bytes(),
         "The presentation's pages unpack to more than 2 GiB. Export fewer slides at a time."},
    };
    for (const auto& [what, zip, words] : cases) {
        SCOPED_TRACE(what);
        const QJsonObject answer = upload(zip);
        EXPECT_EQ(answer["status"], 1);
        EXPECT_THAT(answer["message"].toString().toStdString(), testing::HasSubstr(words.toStdString()));
    }
    // A long name is quoted cut in its middle.
    const QString refusal = upload(with([&](Zip::Entry& entry) { entry.name = longName; }))["message"].toString();
    EXPECT_LT(refusal.size(), 250);
    EXPECT_THAT(refusal.toStdString(), testing::HasSubstr("a\u2026a"));
    EXPECT_THAT(refusal.toStdString(),
                testing::HasSubstr(".png\" of the presentation's pages has a name longer than 255 characters."));
}

// The slides of a zip uploaded before its streams were bounded cost a view no more than a plain zip of its size: the
// 66 MB zip of a slide of 56 MiB in as many empty blocks as its packed bytes can hold cost 5.90 s of CPU a view, where
// a plain zip of 63 MB cost 0.27 s.
TEST_F(PresentationZips, AViewRefusesAStoredSlideInMoreBlocksThanItNeedsAtOnce)
{
    const QString id = uploadPresentation(platform, pagesZip({Zip::stored("data/1.png", pngOf(Qt::red))}).bytes());
    ASSERT_FALSE(id.isEmpty());
    const QByteArray costly =
        pagesZip({Zip::deflatedAfterMostEmptyBlocks("data/1.png", QByteArray(16 << 20, '\0'))}).bytes();
    QFile stored(scratchPath("platform/files/ppt/" + id + "/pages.zip"));
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly) && stored.write(costly) == costly.size());
    stored.close();
    const RunningPlatform::Reply view = platform.send("GET", "/widgets/slides/" + id);
    EXPECT_EQ(view.httpStatus, 404);
    EXPECT_TRUE(view.body.contains("too costly to read")) << view.body.toStdString();
}

TEST_F(PresentationZips, HostileZipsCostAboutWhatTheyServeAFewAtATimeAndAreGivenBack)
{
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    // The sanitizers keep shadow memory, and the address sanitizer keeps freed blocks, so the platform's resident size
    // says nothing of what a zip costs.
    GTEST_SKIP() << "a sanitizer multiplies the platform's resident memory";
#endif
    // Slides that unpack to about 32 MiB from a zip of 240 kB: uncompressed pictures of titles alone.
    constexpr int kSlides = 5;
    constexpr int kViews = 8;
    constexpr qint64 kViewsAtOnce = 4;
    QList<Zip::Entry> slides;
    qint64 slideBytes = 0;
    for (int slide = 1; slide <= kSlides; ++slide) {
        const QByteArray picture = encoded(slideOf(slide, true), "PNG", 100);
        slides.append(Zip::deflated(QString("data/%1.png").arg(slide), picture));
        slideBytes += picture.size();
    }
    const QString presentation = uploadPresentation(platform, pagesZip(slides).bytes());
    ASSERT_FALSE(presentation.isEmpty());
    const qint64 idle = platform.residentBytes().now;
    platform.resetPeakResidentBytes();

    // Listing costs the names that the zip lists, whatever else the directory holds.
    EXPECT_EQ(uploadStatus(listingOnly(400000)), 1);
    EXPECT_EQ(uploadStatus(listingOnly(2000, QByteArray(65535, 'c'), true)), 0);
    qint64 peak = platform.residentBytes().peak;
    EXPECT_LT(peak, idle + (32 << 20)) << (peak >> 20) << " MiB against " << (idle >> 20) << " MiB idle";

    // Only a few views are made at once.
    std::vector<std::future<RunningPlatform::Reply>> views;
    for (int view = 0; view < kViews; ++view)
        views.push_back(
            std::async(std::launch::async, [&] { return platform.send("GET", "/widgets/slides/" + presentation); }));
    for (std::future<RunningPlatform::Reply>& view : views) {
        const RunningPlatform::Reply page = view.get();
        EXPECT_EQ(page.httpStatus, 200);
        EXPECT_GT(page.body.size(), slideBytes * 4 / 3);
    }
    const auto [now, viewsPeak] = platform.residentBytes();
    EXPECT_LT(viewsPeak, idle + kViewsAtOnce * slideBytes * 3 / 2) << (viewsPeak >> 20) << " MiB";
    EXPECT_LT(now, idle + (32 << 20)) << (now >> 20) << " MiB against " << (idle >> 20) << " MiB idle";
}

// A turn bounds the work of making a page, not the time that its client takes to read it.
TEST_F(PresentationZips, ClientsThatReadPagesSlowlyHoldNoTurnAndLittleMemory)
{
    constexpr qint64 kSlideBytes = 8 << 20;
    constexpr int kViews = 6;
    const QString slides = presentationOfOneSlide(kSlideBytes);
    ASSERT_FALSE(slides.isEmpty());
    [[maybe_unused]] const qint64 idle = platform.residentBytes().now;

    // More views than turns, each with a client that takes in far fewer bytes at a time than the page holds.
    const std::vector<std::unique_ptr<RawClient>> views = slowViews(platform, slides, kViews);
    const auto readALittle = [&] {
        for (const auto& view : views)
            view->receivedWithin(0ms);
        std::this_thread::sleep_for(50ms);
    };
    ASSERT_TRUE(waitUntil([&] { return readALittle(), allHeaded(views); }));
    for (const auto& view : views)
        EXPECT_TRUE(view->receivedWithin(0ms).startsWith("HTTP/1.1 200 ")) << "a view waited for another";

    // A large save and an upload take their turns while the pages are read.
    const QByteArray content = json({{"content", QString(5 << 20, 'x')}, {"saveMode", "manual"}});
    auto saved = std::async(std::launch::async, [&] { return platform.send("PUT", editorPath, asEditor, content); });
    const QByteArray pages = pagesZip({Zip::stored("data/1.png", pngOf(Qt::red))}).bytes();
    auto uploaded = std::async(std::launch::async, [&] { return uploadStatus(pages); });
    while (saved.wait_for(0ms) != std::future_status::ready || uploaded.wait_for(0ms) != std::future_status::ready)
        readALittle();
    EXPECT_EQ(saved.get().status(), 0);
    EXPECT_EQ(uploaded.get(), 0);
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
    // The pages wait on disk; the sanitizers' shadow memory and kept blocks would say nothing of that.
    constexpr qint64 kViewsAtOnce = 4;
    const qint64 held = platform.residentBytes().now;
    EXPECT_LT(held, idle + kViewsAtOnce * kSlideBytes / 2)
        << (held >> 20) << " MiB against " << (idle >> 20) << " MiB idle";
#endif

    expectWholePages(views);
}

// Each view made the page for itself: 64 readers of one presentation held 64 files of 80 MB.
TEST_F(PresentationZips, ViewersOfOnePresentationReadOnePageMadeOnce)
{
    constexpr qint64 kSlideBytes = 4 << 20;
    constexpr int kViews = 16;
    const QString slides = presentationOfOneSlide(kSlideBytes);
    ASSERT_FALSE(slides.isEmpty());

    // Clients that take in a few kilobytes of the page at a time, and so are all reading it at once.
    const std::vector<std::unique_ptr<RawClient>> views = slowViews(platform, slides, kViews);
    ASSERT_TRUE(waitUntil([&] { return allHeaded(views); }));
    const std::map<ino_t, int> pages = filesHeldIn(platform.processId(), scratchPath("platform/staging"));
    ASSERT_EQ(pages.size(), 1u) << "a page for each view";
    EXPECT_GE(pages.begin()->second, kViews) << "a file open for each view";
    expectWholePages(views);
}
