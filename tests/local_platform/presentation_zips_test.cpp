// Zips of presentation pages as the editor's Insert > Presentation hands them to the platform's conversion service,
// and as the widget store shows their slides: what hostile zips state costs the platform no more than what it serves.

#include "tests/local_platform/platform_client.h"
#include "tests/support/platform/exported_pages.h"
#include "tests/support/platform/hand_written_zip.h"

#include <future>

using namespace test_support;
using Zip = test_support::HandWrittenZip;

namespace {

class PresentationZips : public PlatformTest
{
protected:
    /// The service's "status": 0 for a zip that it took.
    int uploadStatus(const QByteArray& zip) const
    {
        const Platform::Reply reply = platform.send("POST", "/v1/upload?storageType=1", {}, zip);
        return QJsonDocument::fromJson(reply.body).object()["status"].toInt(-1);
    }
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

/// A zip that lists this many pictures, and holds nothing else.
QByteArray listingOnly(int entries, const QByteArray& comment = {})
{
    Zip zip = pagesZip({});
    for (int entry = 0; entry < entries; ++entry) {
        Zip::Entry listed = Zip::stored(QString("data/%1.png").arg(entry), {});
        listed.withLocalHeader = false;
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
        {"sizes of the bound", pagesZip({statingSize(Zip::stored("data/1.png", png), kUnpackedBound - 13)}).bytes(), 0},
        {"a byte more", pagesZip({statingSize(Zip::stored("data/1.png", png), kUnpackedBound - 12)}).bytes(), 1},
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
    };
    for (const auto& [what, zip, expected] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(uploadStatus(zip), expected);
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
    EXPECT_EQ(uploadStatus(listingOnly(2000, QByteArray(65535, 'c'))), 0);
    qint64 peak = platform.residentBytes().peak;
    EXPECT_LT(peak, idle + (32 << 20)) << (peak >> 20) << " MiB against " << (idle >> 20) << " MiB idle";

    // A view holds the slides until its page has been sent, and only a few views are made at once.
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
