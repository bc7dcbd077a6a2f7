// Zips of presentation pages as the editor's Insert > Presentation hands them to the platform's conversion service,
// and as the widget store shows their slides: what hostile zips state costs the platform no more than what it serves.

#include "tests/local_platform/platform_client.h"
#include "tests/support/platform/exported_pages.h"
#include "tests/support/platform/hand_written_zip.h"
#include "tests/support/platform/raw_client.h"

#include <future>
#include <thread>

using namespace std::chrono_literals;
using namespace test_support;
using Zip = test_support::HandWrittenZip;

namespace {

class PresentationZips : public PlatformTest
{
protected:
    /// The service's answer, whose "status" is 0 for a zip that it took.
    QJsonObject upload(const QByteArray& zip) const
    {
        return QJsonDocument::fromJson(platform.send("POST", "/v1/upload?storageType=1", {}, zip).body).object();
    }
    int uploadStatus(const QByteArray& zip) const { return upload(zip)["status"].toInt(-1); }
};

Zip::Entry statingSize(Zip::Entry entry, quint64 size)
{
    entry.statedSize = size;
    return entry;
}

Zip pagesZip(const QList<Zip::Entry>& data)
{
    Zip zip;
    zip.add(Zip::stored("index.html", "<html></html>"));
    for (const Zip::Entry& entry : data)
        zip.add(entry);
    return zip;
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
        {"more entries than taken", listingOnly(20000), 1},
        {"entries that are only listed", listingOnly(2), 1},
    };
    for (const auto& [what, zip, expected] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(uploadStatus(zip), expected);
    }
}

// Each refused as a view refuses it, with the view's reason: only a view refused the method and the name, and nothing
// refused the rest.
TEST_F(PresentationZips, AZipThatAViewCouldNotReadAsItsDirectoryListsItIsRefusedAtItsUpload)
{
    const QByteArray png = pngOf(Qt::red);
    const auto with = [&](const std::function<void(Zip::Entry&)>& change) {
        Zip::Entry entry = Zip::stored("data/1.png", png);
        change(entry);
        return pagesZip({entry}).bytes();
    };
    const std::pair<const char*, QByteArray> cases[] = {
        {"pictures that share one stream", Zip::sharingOneStream(1000, 1000).bytes()},
        {"an unknown method", with([](Zip::Entry& entry) { entry.statedMethod = 99; })},
        {"a name of 300 characters",
         with([](Zip::Entry& entry) { entry.name = "data/" + QString(296, 'a') + ".png"; })},
        {"an encrypted entry", with([](Zip::Entry& entry) { entry.flags = Zip::kEncrypted; })},
        {"a local header that names another file", with([](Zip::Entry& entry) { entry.localName = "data/2.png"; })},
        {"a local header with other flags", with([](Zip::Entry& entry) { entry.localFlags = 0x0002; })},
    };
    for (const auto& [what, zip] : cases) {
        SCOPED_TRACE(what);
        const QJsonObject answer = upload(zip);
        EXPECT_EQ(answer["status"], 1);
        EXPECT_EQ(answer["message"], "The presentation's pages cannot be read.");
    }
}

TEST_F(PresentationZips, HostileZipsCostAboutWhatTheyServeAFewAtATimeAndAreGivenBack)
{
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    // The sanitizers keep shadow memory, and the address sanitizer keeps freed blocks, so the platform's resident size
    // says nothing of what a zip costs.
    GTEST_SKIP() << "a sanitizer multiplies the platform's resident memory";
#endif
    constexpr qint64 kZeros = 32 << 20;
    constexpr int kViews = 8;
    constexpr qint64 kViewsAtOnce = 4;
    const QString zeros =
        uploadPresentation(platform, pagesZip({Zip::deflated("data/1.png", QByteArray(kZeros, '\0'))}).bytes());
    ASSERT_FALSE(zeros.isEmpty());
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
            std::async(std::launch::async, [&] { return platform.send("GET", "/widgets/slides/" + zeros); }));
    for (std::future<RunningPlatform::Reply>& view : views) {
        const RunningPlatform::Reply page = view.get();
        EXPECT_EQ(page.httpStatus, 200);
        EXPECT_GT(page.body.size(), kZeros * 4 / 3);
    }
    const auto [now, viewsPeak] = platform.residentBytes();
    EXPECT_LT(viewsPeak, idle + kViewsAtOnce * kZeros * 3 / 2) << (viewsPeak >> 20) << " MiB";
    EXPECT_LT(now, idle + (32 << 20)) << (now >> 20) << " MiB against " << (idle >> 20) << " MiB idle";
}

// A turn bounds the work of making a page, not the time that its client takes to read it.
TEST_F(PresentationZips, ClientsThatReadPagesSlowlyHoldNoTurnAndLittleMemory)
{
    constexpr qint64 kSlideBytes = 8 << 20;
    constexpr int kViews = 6;
    const QString slides =
        uploadPresentation(platform, pagesZip({Zip::stored("data/1.png", QByteArray(kSlideBytes, 'p'))}).bytes());
    ASSERT_FALSE(slides.isEmpty());
    [[maybe_unused]] const qint64 idle = platform.residentBytes().now;

    // More views than turns, each with a client that takes in a few kilobytes of its page at a time, far fewer than
    // the page holds.
    const int port = QUrl(platform.url()).port();
    std::vector<std::unique_ptr<RawClient>> views;
    for (int view = 0; view < kViews; ++view) {
        views.push_back(std::make_unique<RawClient>(port, "127.0.0.1", 16 << 10));
        views.back()->send("GET /widgets/slides/" + slides.toUtf8()
                           + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
    }
    const auto readALittle = [&] {
        for (const auto& view : views)
            view->receivedWithin(0ms);
        std::this_thread::sleep_for(50ms);
    };
    const auto headed = [&] {
        return std::all_of(views.begin(), views.end(),
                           [](const auto& view) { return view->receivedWithin(0ms).contains("\r\n\r\n"); });
    };
    ASSERT_TRUE(waitUntil([&] { return readALittle(), headed(); }));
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

    // Each page comes whole, as long as its head says.
    for (const auto& view : views) {
        const std::optional<QByteArray> answer = view->replyWithin(kPatience);
        ASSERT_TRUE(answer) << "cut short";
        EXPECT_TRUE(answer->endsWith("</html>\n")) << answer->right(20).toStdString();
    }
}
