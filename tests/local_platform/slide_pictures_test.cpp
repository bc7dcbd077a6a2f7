// The reader of the slides of a presentation's zip, which the widget store shows: what the zip states is checked as it
// is, before anything is unpacked.

#include "local_platform/packaging/slide_listings.h"
#include "tests/support/platform/exported_pages.h"
#include "tests/support/platform/hand_written_zip.h"
#include "tests/support/qt/paths.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

using namespace test_support;
using platform::Refusal;
using platform::Status;
using Zip = test_support::HandWrittenZip;

namespace {

constexpr qint64 kBound = 1 << 20;

QString write(const QByteArray& zip, const QString& name = "pages.zip")
{
    const QString path = scratchPath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(zip) == zip.size());
    return path;
}

/// The status of the refusal that listing and reading the zip end in; Ok when it reads.
Status outcomeOf(const QByteArray& zip)
{
    try {
        platform::readSlidePictures(write(zip), kBound);
        return Status::Ok;
    } catch (const Refusal& refusal) {
        return refusal.status();
    }
}

Zip::Entry statingSize(Zip::Entry entry, quint64 size)
{
    entry.statedSize = size;
    return entry;
}

} // namespace

TEST(SlidePictures, AZipIsTakenForWhatItStatesOnlyWithinTheBound)
{
    const QByteArray png = pngOf(Qt::red);
    const struct
    {
        const char* what;
        QList<Zip::Entry> entries;
        std::optional<quint64> statedCount;
        Status expected;
    } cases[] = {
        {"two pictures", {Zip::stored("data/1.png", png), Zip::deflated("data/2.png", png)}, {}, Status::Ok},
        {"the bound's bytes", {Zip::deflated("data/1.png", QByteArray(kBound, '\0'))}, {}, Status::Ok},
        {"a byte more", {Zip::deflated("data/1.png", QByteArray(kBound + 1, '\0'))}, {}, Status::TooLarge},
        // As signed numbers these sum to 1,000 bytes, and the first slide is read into 2 GB.
        {"zip64 sizes whose sum overflows",
         {statingSize(Zip::stored("data/2.png", png), ~quint64(0) - (quint64(1) << 62) + 1),
          statingSize(Zip::stored("data/1.png", png), (quint64(1) << 62) + 1000)},
         {},
         Status::TooLarge},
        // As a 32-bit number the count is 3.
        {"a count of 4 billion and three",
         {Zip::stored("data/1.png", png), Zip::stored("data/2.png", png), Zip::stored("index.html", "<html>")},
         (quint64(1) << 32) + 3,
         Status::NotFound},
        {"a count of 1.5 million", {Zip::stored("data/1.png", png)}, 1500000, Status::NotFound},
        {"more bytes stated than held",
         {statingSize(Zip::stored("data/1.png", png), quint64(png.size()) + 1)},
         {},
         Status::NotFound},
        {"fewer bytes stated than held",
         {statingSize(Zip::stored("data/1.png", png), quint64(png.size()) - 1)},
         {},
         Status::NotFound},
        {"a name longer than a file's", {Zip::stored("data/" + QString(300, 'a') + ".png", png)}, {}, Status::NotFound},
        {"no picture", {Zip::stored("data/1.js", "1;")}, {}, Status::NotFound},
    };
    for (const auto& [what, entries, statedCount, expected] : cases) {
        SCOPED_TRACE(what);
        Zip zip;
        for (const Zip::Entry& entry : entries)
            zip.add(entry);
        if (statedCount)
            zip.stateCount(*statedCount);
        EXPECT_EQ(outcomeOf(zip.bytes()), expected);
    }
}

TEST(SlidePictures, AListingIsReadOnceWhileItsZipStays)
{
    platform::SlideListings listings(kBound, 1 << 20);
    const QString first = write(exportedPagesZip({{"1.png", pngOf(Qt::red)}}), "first.zip");
    const std::shared_ptr<const platform::SlideListing> listing = listings.find(first);
    EXPECT_EQ(listings.find(first), listing);
    EXPECT_EQ(listing->read().size(), 1u);

    // A zip written again is listed again, and what it is refused for is refused again.
    write(exportedPagesZip({{"1.js", "1;"}}), "first.zip");
    for (int time = 0; time < 2; ++time)
        EXPECT_THROW(listings.find(first), Refusal);
    write(exportedPagesZip({{"1.png", pngOf(Qt::red)}, {"2.png", pngOf(Qt::green)}}), "first.zip");
    EXPECT_EQ(listings.find(first)->read().size(), 2u);
}

TEST(SlidePictures, ListingsHeldWeighNoMoreThanTheirBound)
{
    QStringList paths;
    for (int zip = 0; zip < 3; ++zip)
        paths.append(write(exportedPagesZip({{"1.png", pngOf(Qt::red)}}), QString("%1.zip").arg(zip)));
    const qint64 weight = platform::SlideListing(paths[0], kBound).weight();
    platform::SlideListings listings(kBound, 2 * weight);
    const auto first = listings.find(paths[0]);
    const auto second = listings.find(paths[1]);
    EXPECT_EQ(listings.find(paths[0]), first) << "the last asked for stays";
    listings.find(paths[2]);
    EXPECT_EQ(listings.find(paths[0]), first);
    EXPECT_NE(listings.find(paths[1]), second) << "the one asked for longest ago went";
}

// A refusal is held as a listing is, and counts against the same bound: refusals alone went on being held, one for
// each zip asked for, however many came.
TEST(SlidePictures, RefusalsHeldCountAgainstTheBound)
{
    platform::SlideListings listings(kBound, 1);
    const QByteArray png = pngOf(Qt::red);
    const auto zipOf = [](const Zip::Entry& entry) {
        Zip zip;
        zip.add(entry);
        return zip.bytes();
    };
    const QString refused = write(zipOf(Zip::stored("data/1.txt", png)), "refused.zip");
    EXPECT_THROW(listings.find(refused), Refusal);
    // As large and as old as the zip that was refused, so that only listing it again finds the slide.
    const QDateTime modified = QFileInfo(refused).lastModified();
    write(zipOf(Zip::stored("data/1.png", png)), "refused.zip");
    QFile file(refused);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_THROW(listings.find(refused), Refusal) << "refused again unread";

    EXPECT_THROW(listings.find(write(zipOf(Zip::stored("data/2.txt", png)), "other.zip")), Refusal);
    EXPECT_EQ(listings.find(refused)->read().size(), 1u) << "the refusal asked for longest ago went";
}
