// What a view of a presentation's slides costs when the entries of its zip carry extra fields of four bytes each, or a
// zip64 field of two bytes before them, or all list one stream, or when a slide, or each of many slides, is deflated in
// a stream of empty blocks, each of which makes the inflater build its tables, against a zip of the same size and count
// of entries whose bytes are the slides themselves; and what a slide of zeros costs, which unpacks to a thousand times
// its zip's size; and what names of many folders cost to list, each folder held to a file's name's length.

#include "benchmarks/support/bench.h"
#include "local_platform/packaging/slide_pictures.h"
#include "local_platform/packaging/zip_file.h"
#include "tests/support/platform/exported_pages.h"
#include "tests/support/platform/hand_written_zip.h"
#include "tests/support/temporary_home.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kSlides = 100;
// The longest extra field that an entry can state.
constexpr int kFieldBytes = 65532;
constexpr qint64 kMaxBytes = qint64(kSlides) * kFieldBytes;

void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

/// Writes a zip of `kSlides` pictures, each of the given bytes and with the given extra field in the zip's listing.
QString writeZip(const QString& name, const QByteArray& slide, const QByteArray& listedField)
{
    const QString path = QDir::temp().filePath(name);
    QuaZip zip(path);
    require(zip.open(QuaZip::mdCreate), "a zip cannot be written");
    for (int number = 1; number <= kSlides; ++number) {
        QuaZipNewInfo info(QString("data/slide-%1.png").arg(number));
        info.extraGlobal = listedField;
        QuaZipFile file(&zip);
        // Stored, so that both zips weigh what their entries hold.
        require(file.open(QIODevice::WriteOnly, info, nullptr, 0, 0) && file.write(slide) == slide.size(),
                "a slide cannot be written");
        file.close();
    }
    zip.close();
    require(zip.getZipError() == ZIP_OK, "a zip cannot be written");
    return path;
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(51);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

double cpuSecondsToRead(const QString& zip, std::size_t slides = kSlides)
{
    return bench::cpuSeconds([&] { require(platform::readSlidePictures(zip, kMaxBytes).size() == slides, "slides"); });
}

double cpuSecondsToReadOne(const QString& zip)
{
    return bench::cpuSeconds([&] { require(platform::readSlidePictures(zip, kMaxBytes).size() == 1, "a slide"); });
}

/// What a view of the zip, of slides within that bound, costs until it is refused.
double cpuSecondsToRefuse(const QString& zip, qint64 maxBytes = kMaxBytes)
{
    return bench::cpuSeconds([&] {
        try {
            platform::readSlidePictures(zip, maxBytes);
        } catch (const platform::Refusal&) {
            return;
        }
        throw std::runtime_error("slides that cost more than they give were read");
    });
}

/// What an upload's check of the zip's slides costs, which keeps none of them; whether they read is as expected.
double cpuSecondsToCheck(const QString& zip, bool reads)
{
    return bench::cpuSeconds([&] {
        try {
            platform::SlideListing(zip, platform::kMaxShownSlidesBytes).check();
            require(reads, "slides that cost more than they give were checked");
        } catch (const platform::Refusal&) {
            require(!reads, "slides were refused");
        }
    });
}

/// A zip of a thousand pictures that all list one stream of the given size, made of empty blocks but for the last.
QString writeSharingZip(const QString& name, qint64 bytes)
{
    constexpr int kEmptyBlockBytes = 5;
    const QString path = QDir::temp().filePath(name);
    QFile file(path);
    const QByteArray zip = test_support::HandWrittenZip::sharingOneStream(1000, int(bytes / kEmptyBlockBytes)).bytes();
    require(file.open(QIODevice::WriteOnly) && file.write(zip) == zip.size(), "a zip cannot be written");
    return path;
}

/// A zip of the one slide as it is given.
QString writeZipOf(const QString& name, const test_support::HandWrittenZip::Entry& slide)
{
    const QString path = QDir::temp().filePath(name);
    test_support::HandWrittenZip zip;
    zip.add(slide);
    QFile file(path);
    const QByteArray bytes = zip.bytes();
    require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "a zip cannot be written");
    return path;
}

/// Pages of that many slides, each of the given entry's shape under a name of its own.
QString writePagesOf(const QString& name, int slides,
                     const std::function<test_support::HandWrittenZip::Entry(QString)>& slide)
{
    test_support::HandWrittenZip zip;
    zip.add(test_support::HandWrittenZip::stored("index.html", "<html></html>"));
    for (int number = 1; number <= slides; ++number)
        zip.add(slide(QString("data/slide-%1.png").arg(number)));
    const QString path = QDir::temp().filePath(name);
    QFile file(path);
    const QByteArray bytes = zip.bytes();
    require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "a zip cannot be written");
    return path;
}

bool reads(const QString& zip)
{
    try {
        return !platform::readSlidePictures(zip, kMaxBytes).empty();
    } catch (const platform::Refusal&) {
        return false;
    }
}

/// A zip of the slide deflated after the most empty blocks that the reader takes before it refuses them.
QString writeMostBlocksZip(const QString& name, const QByteArray& slide)
{
    using Zip = test_support::HandWrittenZip;
    qint64 taken = 0;
    qint64 refused = slide.size() / 1024;
    require(!reads(writeZipOf(name, Zip::deflatedAfterEmptyBlocks("data/1.png", slide, refused))), "blocks");
    while (refused - taken > 1) {
        const qint64 blocks = (taken + refused) / 2;
        (reads(writeZipOf(name, Zip::deflatedAfterEmptyBlocks("data/1.png", slide, blocks))) ? taken : refused) =
            blocks;
    }
    return writeZipOf(name, Zip::deflatedAfterEmptyBlocks("data/1.png", slide, taken));
}

/// What a walk of the zip's entries costs, each checked as an upload checks it; the walk must find no fault.
double cpuSecondsToWalk(const QString& zip)
{
    return bench::cpuSeconds([&] {
        platform::ZipFile file(zip);
        require(file.open(platform::kMaxPagesEntries), "a zip cannot be opened");
        std::vector<platform::ZipFile::Entry> entries;
        require(
            file.forEachEntry([&](const platform::ZipFile::Entry& entry) { return entries.push_back(entry), true; }),
            "a zip's entries cannot be listed");
        for (const platform::ZipFile::Entry& entry : entries)
            require(file.check(entry), "an entry cannot be read");
    });
}

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    // Slides are drawn with their titles.
    const QGuiApplication application(argc, argv);
    const QString padded = writeZip("padded.zip", "x", QByteArray(kFieldBytes, '\0'));
    const QString full = writeZip("full.zip", randomBytes(kFieldBytes), {});

    // A zip64 field of two bytes, which a reader that steps it by what it holds rather than by its length reads as
    // 16,382 empty fields.
    const QString zip64 = writeZip(
        "zip64.zip", "x", QByteArray("\x01\0\x02\0", 4) + QByteArray("\xf0\xff\0\0", 4).repeated(kFieldBytes / 4 - 1));

    bench::Report report;
    report.add("slides-long-extra-fields",
               bench::medianRatio([&] { return cpuSecondsToRead(padded); }, [&] { return cpuSecondsToRead(full); }), 1);
    report.add("slides-zip64-field-of-two-bytes",
               bench::medianRatio([&] { return cpuSecondsToRead(zip64); }, [&] { return cpuSecondsToRead(full); }), 1);
    const QString sharing = writeSharingZip("sharing.zip", QFileInfo(full).size());
    report.add("slides-shared-stream",
               bench::medianRatio([&] { return cpuSecondsToRefuse(sharing); }, [&] { return cpuSecondsToRead(full); }),
               1);

    // A slide of zeros in as many empty blocks as its packed bytes can hold, as a hostile zip of 66 MB held a slide of
    // 56 MiB, against a zip of the same size whose bytes are its slide; and an uncompressed picture of a slide in the
    // most blocks that the reader takes, against the same picture deflated plainly.
    using Zip = test_support::HandWrittenZip;
    const QByteArray zeros(5 << 20, '\0');
    const QString emptyBlocks = writeZipOf("empty_blocks.zip", Zip::deflatedAfterMostEmptyBlocks("data/1.png", zeros));
    const QString plain =
        writeZipOf("plain.zip", Zip::stored("data/1.png", randomBytes(int(QFileInfo(emptyBlocks).size()) - 100)));
    report.add(
        "slides-empty-blocks",
        bench::medianRatio([&] { return cpuSecondsToRefuse(emptyBlocks); }, [&] { return cpuSecondsToReadOne(plain); }),
        2);
    const QByteArray titleSlide = test_support::encoded(test_support::slideOf(1, true), "PNG", 100);
    const QString mostBlocks = writeMostBlocksZip("most_blocks.zip", titleSlide);
    const QString plainSlide = writeZipOf("title_slide.zip", Zip::deflated("data/1.png", titleSlide));
    report.add("slides-most-blocks",
               bench::medianRatio([&] { return cpuSecondsToReadOne(mostBlocks); },
                                  [&] { return cpuSecondsToReadOne(plainSlide); }),
               2);

    // A slide of 63 MiB of zeros in a zip of 64 kB, against the zip of an uncompressed picture of a slide that holds
    // a title alone, which of real slides unpacks to most, for each byte of either zip, as an upload checks them. A
    // view's reading pays besides for the memory that it unpacks into: the slide of zeros into 13 MB of the 63 MiB
    // that it states, which the system gives anew each time, and the twin's 6 MB into what its last view gave back.
    const QString manyZeros = writeZipOf("many_zeros.zip", Zip::deflated("data/1.png", QByteArray(63 << 20, '\0')));
    const double sizes = double(QFileInfo(manyZeros).size()) / double(QFileInfo(plainSlide).size());
    report.add("slides-zeros-in-a-small-zip",
               bench::medianRatio([&] { return cpuSecondsToCheck(manyZeros, false); },
                                  [&] { return cpuSecondsToCheck(plainSlide, true) * sizes; }),
               2);

    // 19,999 slides of a byte, each after 14 empty blocks, against as many slides of noise in a zip of its size.
    constexpr int kManySlides = 19999;
    const QString manyInBlocks = writePagesOf("many_in_blocks.zip", kManySlides, [](const QString& name) {
        return Zip::deflatedAfterEmptyBlocks(name, "x", 14);
    });
    const int noiseBytes = int(QFileInfo(manyInBlocks).size() / kManySlides) - 100;
    const QString manyPlain = writePagesOf(
        "many_plain.zip", kManySlides, [&](const QString& name) { return Zip::stored(name, randomBytes(noiseBytes)); });
    report.add("slides-many-in-empty-blocks",
               bench::medianRatio([&] { return cpuSecondsToRefuse(manyInBlocks); },
                                  [&] { return cpuSecondsToRead(manyPlain, kManySlides); }),
               2);
    // 200 names of 65,000 slashes, and of 32,000 folders of a letter, against a zip of its size and count of slides of
    // noise: a split of such a name into a string for each folder cost 13 to 19 times the plain zip.
    const auto namesZip = [&](const QString& name, const std::function<QString(int)>& nameOf) {
        test_support::HandWrittenZip zip;
        zip.add(Zip::stored("data/1.png", randomBytes(1000)));
        for (int entry = 0; entry < 200; ++entry)
            zip.add(Zip::stored(nameOf(entry), "p"));
        const QString path = QDir::temp().filePath(name);
        QFile file(path);
        const QByteArray bytes = zip.bytes();
        require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "a zip cannot be written");
        return path;
    };
    const QString slashes =
        namesZip("slashes.zip", [](int entry) { return QString(65000, '/') + QString::number(entry); });
    const QString folders = namesZip("folders.zip", [](int entry) {
        return "data/" + QString("a/").repeated(32000) + QString::number(entry) + ".png";
    });
    const int plainNamesBytes = int(QFileInfo(slashes).size() / 201) - 100;
    const QString plainNames = writePagesOf(
        "plain_names.zip", 200, [&](const QString& name) { return Zip::deflated(name, randomBytes(plainNamesBytes)); });
    report.add(
        "slides-names-of-slashes",
        bench::medianRatio([&] { return cpuSecondsToWalk(slashes); }, [&] { return cpuSecondsToWalk(plainNames); }), 3);
    report.add(
        "slides-names-of-many-folders",
        bench::medianRatio([&] { return cpuSecondsToWalk(folders); }, [&] { return cpuSecondsToWalk(plainNames); }), 3);
    return report.exitCode();
}
