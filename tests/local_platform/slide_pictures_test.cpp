// The reader of the slides of a presentation's zip, which the widget store shows: what the zip states is checked as it
// is, before anything is unpacked.

#include "local_platform/packaging/slide_listings.h"
#include "tests/support/platform/exported_pages.h"
#include "tests/support/platform/hand_written_zip.h"
#include "tests/support/qt/paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <future>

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

QByteArray noiseOf(qint64 bytes)
{
    QByteArray noise(int(bytes), Qt::Uninitialized);
    for (char& byte : noise)
        byte = char(QRandomGenerator::global()->bounded(256));
    return noise;
}

} // namespace

Zip zipOf(const QList<Zip::Entry>& entries)
{
    Zip zip;
    for (const Zip::Entry& entry : entries)
        zip.add(entry);
    return zip;
}

template <typename Change>
Zip::Entry changed(Zip::Entry entry, Change change)
{
    change(entry);
    return entry;
}

/// A picture whose record in the directory has that many empty extra fields.
Zip::Entry withExtraFields(const QString& name, int fields)
{
    return changed(Zip::stored(name, pngOf(Qt::red)),
                   [&](Zip::Entry& entry) { entry.directoryExtra = QByteArray("\x34\x12\0\0", 4).repeated(fields); });
}

TEST(SlidePictures, AZipIsTakenForWhatItStatesOnlyWithinTheBound)
{
    const QByteArray png = pngOf(Qt::red);
    Zip counted =
        zipOf({Zip::stored("data/1.png", png), Zip::stored("data/2.png", png), Zip::stored("index.html", "<html>")});
    // As a 32-bit number the count is 3.
    counted.stateCount((quint64(1) << 32) + 3);
    Zip manyCounted = zipOf({Zip::stored("data/1.png", png)});
    manyCounted.stateCount(1500000);
    Zip zip64 = zipOf({Zip::stored("data/1.png", png), Zip::deflated("data/2.png", png)});
    zip64.useZip64();
    const struct
    {
        const char* what;
        QByteArray zip;
        Status expected;
    } cases[] = {
        {"two pictures", zipOf({Zip::stored("data/1.png", png), Zip::deflated("data/2.png", png)}).bytes(), Status::Ok},
        {"zip64 records", zip64.bytes(), Status::Ok},
        {"bytes before the zip, as a program that unpacks itself has",
         "#!/bin/sh\nexit 0\n" + zipOf({Zip::deflated("data/1.png", png)}).bytes(), Status::Ok},
        {"the bound's bytes", zipOf({Zip::deflated("data/1.png", noiseOf(kBound))}).bytes(), Status::Ok},
        {"a byte more", zipOf({Zip::deflated("data/1.png", noiseOf(kBound + 1))}).bytes(), Status::TooLarge},
        // As signed numbers these sum to 1,000 bytes, and the first slide is read into 2 GB.
        {"zip64 sizes whose sum overflows",
         zipOf({statingSize(Zip::deflated("data/2.png", png), ~quint64(0) - (quint64(1) << 62) + 1),
                statingSize(Zip::deflated("data/1.png", png), (quint64(1) << 62) + 1000)})
             .bytes(),
         Status::TooLarge},
        {"a count of 4 billion and three", counted.bytes(), Status::NotFound},
        {"a count of 1.5 million", manyCounted.bytes(), Status::NotFound},
        {"more bytes stated than held",
         zipOf({statingSize(Zip::stored("data/1.png", png), quint64(png.size()) + 1)}).bytes(), Status::NotFound},
        {"fewer bytes stated than held",
         zipOf({statingSize(Zip::stored("data/1.png", png), quint64(png.size()) - 1)}).bytes(), Status::NotFound},
        {"a name longer than a file's", zipOf({Zip::stored("data/" + QString(300, 'a') + ".png", png)}).bytes(),
         Status::NotFound},
        {"no picture", zipOf({Zip::stored("data/1.js", "1;")}).bytes(), Status::NotFound},

        // What each picture costs to read is what it takes in the zip, which is about what it states.
        {"pictures that share one stream", Zip::sharingOneStream(50, 1000).bytes(), Status::NotFound},
        {"two pictures of one name that share their bytes",
         zipOf({Zip::deflated("data/1.png", png),
                changed(Zip::deflated("data/1.png", png), [](Zip::Entry& entry) { entry.sharesBytesOf = 0; })})
             .bytes(),
         Status::NotFound},
        {"packed bytes that run into the next picture",
         zipOf({changed(Zip::deflated("data/1.png", png),
                        [](Zip::Entry& entry) { entry.statedPackedSize = entry.bytes.size() + 8; }),
                Zip::stored("data/2.png", png)})
             .bytes(),
         Status::NotFound},
        {"packed bytes that run into the directory",
         zipOf({changed(Zip::deflated("data/1.png", png),
                        [](Zip::Entry& entry) { entry.statedPackedSize = entry.bytes.size() + 8; })})
             .bytes(),
         Status::NotFound},
        {"more packed bytes than a byte can need", Zip::sharingOneStream(1, 400).bytes(), Status::NotFound},
        {"packed bytes and blocks that a byte can need", Zip::sharingOneStream(1, 2).bytes(), Status::Ok},
        // A record's extra fields are stepped over whole, however many it holds.
        {"extra fields by the thousand",
         zipOf({Zip::stored("data/1.png", png), withExtraFields("data/2.png", 16000)}).bytes(), Status::Ok},
        {"sizes in a zip64 field after other fields",
         zipOf({changed(Zip::stored("data/1.png", png),
                        [](Zip::Entry& entry) {
                            entry.directoryExtra = QByteArray("\x34\x12\0\0", 4);
                            entry.sizesInZip64Field = true;
                        })})
             .bytes(),
         Status::Ok},
        {"a zip64 field too short for the sizes that it stands for",
         zipOf({changed(Zip::stored("data/1.png", png),
                        [](Zip::Entry& entry) {
                            entry.sizesInZip64Field = true;
                            entry.directoryExtra = QByteArray("\x01\0\x02\0\0\0", 6);
                        })})
             .bytes(),
         Status::NotFound},

        // What the reader would not unpack as the directory lists it.
        {"an unknown method",
         zipOf({changed(Zip::stored("data/1.png", png), [](Zip::Entry& entry) { entry.statedMethod = 99; })}).bytes(),
         Status::NotFound},
        {"an encrypted picture",
         zipOf({changed(Zip::stored("data/1.png", png), [](Zip::Entry& entry) { entry.flags = Zip::kEncrypted; })})
             .bytes(),
         Status::NotFound},
        {"a local header that names another file",
         zipOf({changed(Zip::stored("data/1.png", png), [](Zip::Entry& entry) { entry.localName = "data/2.png"; })})
             .bytes(),
         Status::NotFound},
        {"a local header with other flags",
         zipOf({changed(Zip::deflated("data/1.png", png), [](Zip::Entry& entry) { entry.localFlags = 0x0002; })})
             .bytes(),
         Status::NotFound},
    };
    for (const auto& [what, zip, expected] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(outcomeOf(zip), expected);
    }
}

// Each block of a deflate stream's own code tables makes the inflater build them, for what a microsecond costs: a
// stream of empty blocks within the packed bytes that its size can take cost 20 times its size to read. A block is
// paid for by what it unpacks to, or by the zip's size.
TEST(SlidePictures, AStreamInMoreBlocksThanItsZipCanNeedIsRefusedAsTooCostly)
{
    const QByteArray zeros(kBound, '\0');
    const QByteArray png = pngOf(Qt::red);
    const QByteArray noise = noiseOf(kBound);
    Zip inStoredBlocks = Zip::sharingOneStream(1, 150);
    const struct
    {
        const char* what;
        QByteArray zip;
        bool reads;
    } cases[] = {
        {"the blocks of an encoder", zipOf({Zip::deflated("data/1.png", noise)}).bytes(), true},
        {"empty blocks before what it unpacks to",
         zipOf({Zip::deflatedAfterEmptyBlocks("data/1.png", zeros, 50)}).bytes(), false},
        {"as many empty blocks as its packed bytes can hold",
         zipOf({Zip::deflatedAfterMostEmptyBlocks("data/1.png", zeros)}).bytes(), false},
        {"a byte in 150 empty stored blocks", inStoredBlocks.bytes(), false},
        {"a picture in empty blocks after a picture that reads",
         zipOf({Zip::deflated("data/1.png", png), Zip::deflatedAfterEmptyBlocks("data/2.png", png, 30)}).bytes(),
         false},
    };
    for (const auto& [what, zip, reads] : cases) {
        SCOPED_TRACE(what);
        // The listing takes it: its packed bytes are within what its size can take.
        const platform::SlideListing listing(write(zip), kBound);
        try {
            EXPECT_EQ(listing.read().size(), reads ? 1u : 2u);
            EXPECT_TRUE(reads) << "read";
        } catch (const Refusal& refusal) {
            EXPECT_FALSE(reads) << refusal.what();
            EXPECT_EQ(refusal.status(), Status::NotFound);
            EXPECT_THAT(refusal.what(), testing::HasSubstr("too costly to read"));
        }
    }
}

namespace {

/// What listing and reading a zip whole with one reader came to.
struct Read
{
    std::optional<platform::ZipFile::Fault> fault;
    quint64 spent = 0;
    quint64 budget = 0;
    /// What the inflater gave out, and what it might have.
    quint64 unpacked = 0;
    quint64 unpackable = 0;
};

Read readWhole(const QByteArray& zip)
{
    platform::ZipFile file(write(zip));
    const auto read = [&] {
        if (!file.open(platform::kMaxPagesEntries))
            return false;
        std::vector<platform::ZipFile::Entry> entries;
        if (!file.forEachEntry([&](const platform::ZipFile::Entry& entry) { return entries.push_back(entry), true; }))
            return false;
        return std::all_of(entries.begin(), entries.end(),
                           [&](const platform::ZipFile::Entry& entry) { return file.check(entry); });
    };
    read();
    return {file.fault(), file.spent(), file.budget(), file.unpacked(), file.unpackable()};
}

/// A plain zip of about that size and that many entries: pictures of noise, deflated.
QByteArray plainZipOf(qint64 bytes, int entries)
{
    constexpr qint64 kBytesBesidesAPicture = 100;
    const qint64 pictureBytes = std::max<qint64>(1, bytes / entries - kBytesBesidesAPicture);
    Zip zip;
    for (int picture = 1; picture <= entries; ++picture)
        zip.add(Zip::deflated(QString("data/%1.png").arg(picture), noiseOf(pictureBytes)));
    return zip.bytes();
}

/// A zip of uncompressed pictures of slides that hold a title alone, which of real slides unpack to most, of about
/// that size or of four slides where that is less.
QByteArray titleSlidesOf(qint64 bytes)
{
    constexpr int kMostSlides = 4;
    Zip zip;
    qint64 size = 0;
    for (int slide = 1; size < bytes && slide <= kMostSlides; ++slide) {
        zip.add(Zip::deflated(QString("data/%1.png").arg(slide), encoded(slideOf(slide, true), "PNG", 100)));
        size = zip.bytes().size();
    }
    return zip.bytes();
}

/// Pages of that many pictures of a byte, each deflated after that many empty blocks.
QByteArray picturesAfterEmptyBlocks(int pictures, int emptyBlocks)
{
    Zip zip = zipOf({Zip::stored("index.html", "<html></html>")});
    for (int picture = 1; picture <= pictures; ++picture)
        zip.add(Zip::deflatedAfterEmptyBlocks(QString("data/%1.png").arg(picture), "p", emptyBlocks));
    return zip.bytes();
}

/// Pages of that many pictures, each listed with that extra field.
QByteArray picturesListedWith(int pictures, const QByteArray& extra)
{
    Zip zip = zipOf({Zip::stored("index.html", "<html></html>")});
    for (int picture = 1; picture <= pictures; ++picture)
        zip.add(changed(Zip::stored(QString("data/%1.png").arg(picture), pngOf(Qt::red)),
                        [&](Zip::Entry& entry) { entry.directoryExtra = extra; }));
    return zip.bytes();
}

} // namespace

// Each hostile shape went around a bound written for the last one: entries that list one stream, a stream of empty
// blocks, a record's extra fields that a check and the zip reader stepped through apart (a zip64 field of two bytes
// took the reader two bytes out of step, into 16,382 empty fields a record), and the 16 blocks that each entry was
// allowed, which added up over 19,999 entries. Whatever its shape, a zip spends no more than about twice what a plain
// zip of its size and its count of entries does, and one reader reads it.
TEST(SlidePictures, AZipOfAnyShapeCostsAboutWhatAPlainZipOfItsSizeAndCountDoes)
{
    using Kind = platform::ZipFile::Fault::Kind;
    const QByteArray zip64FieldOfTwoBytes =
        QByteArray("\x01\0\x02\0", 4) + QByteArray("\xf0\xff\0\0", 4).repeated(16382);
    const struct
    {
        const char* what;
        QByteArray zip;
        int entries;
        std::optional<Kind> refused;
    } cases[] = {
        {"pictures that list one stream", Zip::sharingOneStream(1000, 100).bytes(), 1001, Kind::Overlapping},
        {"a picture in as many empty blocks as its packed bytes can hold",
         zipOf({Zip::deflatedAfterMostEmptyBlocks("data/1.png", QByteArray(4 << 20, '\0'))}).bytes(), 1,
         Kind::TooCostly},
        {"a zip64 field of two bytes before 16,382 empty fields", picturesListedWith(100, zip64FieldOfTwoBytes), 101,
         std::nullopt},
        {"16,383 empty fields", picturesListedWith(100, QByteArray("\x34\x12\0\0", 4).repeated(16383)), 101,
         std::nullopt},
        {"19,999 pictures of a byte, each after 14 empty blocks", picturesAfterEmptyBlocks(19999, 14), 20000,
         Kind::TooCostly},
    };
    for (const auto& [what, zip, entries, refused] : cases) {
        SCOPED_TRACE(what);
        const Read plain = readWhole(plainZipOf(zip.size(), entries));
        EXPECT_FALSE(plain.fault) << "a plain zip of its size and count was refused: " << int(plain.fault->kind);
        const Read read = readWhole(zip);
        ASSERT_EQ(read.fault.has_value(), refused.has_value());
        if (read.fault) {
            EXPECT_EQ(read.fault->kind, *refused);
        }
        EXPECT_LE(read.spent, 5 * plain.spent / 2) << "against " << plain.spent;
    }
}

namespace {

/// Pages listed with that many entries beside a picture, each named as given.
QByteArray entriesNamed(int entries, const std::function<QString(int)>& nameOf)
{
    Zip zip = zipOf({Zip::stored("data/1.png", pngOf(Qt::red))});
    for (int entry = 0; entry < entries; ++entry)
        zip.add(Zip::stored(nameOf(entry), "p"));
    return zip.bytes();
}

} // namespace

// A name may hold 65,535 bytes, all of them slashes or folders of a letter, and each of its folders is held to a file's
// name's length; such names are read whole. What they cost beside a plain zip of their size is a row of
// scripts/bench slides (a split of the name into a string for each folder cost 13 to 19 times a plain zip).
TEST(SlidePictures, NamesOfManyFoldersAreReadWhole)
{
    const struct
    {
        const char* what;
        std::function<QString(int)> nameOf;
    } cases[] = {
        {"slashes", [](int entry) { return QString(65000, '/') + QString::number(entry); }},
        {"folders of a letter in the pictures' folder",
         [](int entry) { return "data/" + QString("a/").repeated(32000) + QString::number(entry) + ".png"; }},
    };
    for (const auto& [what, nameOf] : cases) {
        SCOPED_TRACE(what);
        const Read read = readWhole(entriesNamed(200, nameOf));
        EXPECT_FALSE(read.fault) << int(read.fault->kind);
    }
}

namespace {

/// Pages of that many slides of that many zeros, each deflated.
QByteArray slidesOfZeros(int slides, int zeros)
{
    Zip zip;
    for (int slide = 1; slide <= slides; ++slide)
        zip.add(Zip::deflated(QString("data/%1.png").arg(slide), QByteArray(zeros, '\0')));
    return zip.bytes();
}

/// An entry whose one deflate stream holds those zeros packed at deflate's best, then that noise in stored blocks.
Zip::Entry zerosThenStored(const QString& name, int zeros, const QByteArray& noise)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray packed(zeros / 512 + noise.size() + (1 << 20), Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    QByteArray unpacked(zeros, '\0');
    const auto pack = [&](const QByteArray& bytes, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        stream.avail_in = uInt(bytes.size());
        return deflate(&stream, flush);
    };
    EXPECT_EQ(pack(unpacked, Z_FULL_FLUSH), Z_OK);
    EXPECT_EQ(deflateParams(&stream, 0, Z_DEFAULT_STRATEGY), Z_OK);
    EXPECT_EQ(pack(noise, Z_FINISH), Z_STREAM_END);
    packed.resize(int(stream.total_out));
    deflateEnd(&stream);
    unpacked += noise;
    Zip::Entry entry = Zip::deflated(name, unpacked);
    entry.bytes = packed;
    return entry;
}

} // namespace

// What the inflater gives out costs about 2 ns a byte, where a byte that a plain zip holds costs 0.35: a 64 kB zip of
// one slide of 63 MiB of zeros cost 0.146 s to read, where a plain zip of its size costs under a millisecond and one of
// an uncompressed picture of a slide of a title alone 16 ms. Whatever its shape, what a zip's streams unpack to is
// bounded by what they take, at about twice what uncompressed pictures of slides, which of real slides unpack to most,
// do; such slides are read.
TEST(SlidePictures, AZipUnpacksToNoMoreThanAboutTwiceWhatSlidesOfItsSizeDo)
{
    const struct
    {
        const char* what;
        QByteArray zip;
    } cases[] = {
        {"a slide of 63 MiB of zeros", slidesOfZeros(1, 63 << 20)},
        {"1,000 slides of zeros, each at deflate's best", slidesOfZeros(1000, 64 << 10)},
        {"a stored slide of noise before a slide of zeros",
         zipOf({Zip::stored("data/1.png", noiseOf(8 << 20)), Zip::deflated("data/2.png", QByteArray(32 << 20, '\0'))})
             .bytes()},
        {"zeros before noise stored in one stream",
         zipOf({zerosThenStored("data/1.png", 48 << 20, noiseOf(8 << 20))}).bytes()},
    };
    for (const auto& [what, zip] : cases) {
        SCOPED_TRACE(what);
        const QByteArray slidesZip = titleSlidesOf(zip.size());
        const Read slides = readWhole(slidesZip);
        EXPECT_FALSE(slides.fault) << "slides of its size were refused: " << int(slides.fault->kind);
        const Read read = readWhole(zip);
        if (!read.fault) {
            ADD_FAILURE() << "read whole";
            continue;
        }
        EXPECT_EQ(read.fault->kind, platform::ZipFile::Fault::Kind::UnpacksTooFar);
        EXPECT_LT(double(read.unpacked) / zip.size(), 5 * double(slides.unpacked) / slidesZip.size() / 2)
            << read.unpacked << " against " << slides.unpacked;
    }
}

// Real slides are read whatever their pictures, however many, as the exporters and zip programs write them, well
// within what they may unpack to and spend.
TEST(SlidePictures, SlidesOfEveryKindOfPictureAreReadWellWithinTheBounds)
{
    const auto deck = [](int slides, bool titleAlone, const QSize& size, const char* format, int quality) {
        // Of many slides, a dozen pictures again and again.
        constexpr int kPictures = 12;
        QList<QByteArray> pictures;
        for (int picture = 1; picture <= std::min(slides, kPictures); ++picture)
            pictures.append(encoded(slideOf(picture, titleAlone, size), format, quality));
        QList<std::pair<QString, QByteArray>> entries;
        const QString suffix = QString(format) == "JPG" ? "jpg" : "png";
        for (int slide = 1; slide <= slides; ++slide)
            entries.append({QString("slide-%1.%2").arg(slide).arg(suffix), pictures[(slide - 1) % kPictures]});
        return exportedPagesZip(entries);
    };
    const QSize small(192, 108);
    const struct
    {
        const char* what;
        QByteArray zip;
    } cases[] = {
        {"PNG", deck(12, false, {1920, 1080}, "PNG", -1)},
        {"JPEG", deck(12, false, {1920, 1080}, "JPG", 90)},
        {"uncompressed PNG", deck(12, false, {1920, 1080}, "PNG", 100)},
        {"uncompressed PNG of titles alone", deck(6, true, {1920, 1080}, "PNG", 100)},
        {"1,000 uncompressed slides", deck(1000, false, small, "PNG", 100)},
        {"3,001 slides", deck(3001, false, small, "PNG", -1)},
    };
    for (const auto& [what, zip] : cases) {
        SCOPED_TRACE(what);
        const Read read = readWhole(zip);
        EXPECT_FALSE(read.fault) << int(read.fault->kind);
        EXPECT_LT(read.unpacked, 2 * read.unpackable / 3) << read.unpacked << " of " << read.unpackable;
        EXPECT_LT(read.spent, 2 * read.budget / 3) << read.spent << " of " << read.budget;
    }
}

TEST(SlidePictures, ReadingStopsAsSoonAsItsReaderSaysSo)
{
    const platform::SlideListing listing(
        write(exportedPagesZip({{"1.png", noiseOf(3 << 20)}, {"2.png", noiseOf(3 << 20)}})), 8 << 20);
    int asked = 0;
    EXPECT_EQ(listing.read([&] { return ++asked > 0; }).size(), 2u);
    EXPECT_GT(asked, 2) << "asked between blocks of a slide";

    asked = 0;
    try {
        listing.read([&] { return ++asked < 3; });
        ADD_FAILURE() << "read whole";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.status(), Status::BadRequest);
    }
    EXPECT_EQ(asked, 3) << "asked again once it said to stop";

    // Also between blocks of what a slide is packed in, as many as it unpacks to or not.
    const platform::SlideListing packed(write(zipOf({Zip::deflated("data/1.png", noiseOf(3 << 20))}).bytes()), 8 << 20);
    asked = 0;
    EXPECT_EQ(packed.read([&] { return ++asked > 0; }).size(), 1u);
    EXPECT_GE(asked, 3 << 4) << "asked for each 64 kB packed";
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

// Each who asked while a zip was being listed listed it too: 16 first views at once of a presentation of 20,000 slides
// cost 2.55 s of CPU, where one cost 0.24 s.
TEST(SlidePictures, ThoseWhoAskWhileAZipIsListedTakeItsOneListing)
{
    Zip zip = zipOf({Zip::stored("index.html", "<html></html>")});
    for (int slide = 0; slide < 10000; ++slide)
        zip.add(Zip::stored(QString("data/%1.png").arg(slide), "p"));
    const QString path = write(zip.bytes());
    platform::SlideListings listings(kBound, 16 << 20);
    std::vector<std::future<std::shared_ptr<const platform::SlideListing>>> askers;
    for (int asker = 0; asker < 8; ++asker)
        askers.push_back(std::async(std::launch::async, [&] { return listings.find(path); }));
    const std::shared_ptr<const platform::SlideListing> listing = listings.find(path);
    for (auto& asker : askers)
        EXPECT_EQ(asker.get(), listing);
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
