// What reading a presentation's slides costs when the entries of its zip carry long extra fields, which the zip reader
// steps through four bytes at a time, or all list one stream, against a zip of the same size whose bytes are the slides
// themselves.

#include "benchmarks/support/bench.h"
#include "local_platform/packaging/slide_pictures.h"
#include "tests/support/platform/hand_written_zip.h"
#include "tests/support/temporary_home.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <stdexcept>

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

double cpuSecondsToRead(const QString& zip)
{
    return bench::cpuSeconds([&] { require(platform::readSlidePictures(zip, kMaxBytes).size() == kSlides, "slides"); });
}

/// What a view of the zip costs until it is refused.
double cpuSecondsToRefuse(const QString& zip)
{
    return bench::cpuSeconds([&] {
        try {
            platform::readSlidePictures(zip, kMaxBytes);
        } catch (const platform::Refusal&) {
            return;
        }
        throw std::runtime_error("slides that share one stream were read");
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

} // namespace

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const QCoreApplication application(argc, argv);
    const QString padded = writeZip("padded.zip", "x", QByteArray(kFieldBytes, '\0'));
    const QString full = writeZip("full.zip", randomBytes(kFieldBytes), {});

    bench::Report report;
    report.add("slides-long-extra-fields",
               bench::medianRatio([&] { return cpuSecondsToRead(padded); }, [&] { return cpuSecondsToRead(full); }),
               100);
    const QString sharing = writeSharingZip("sharing.zip", QFileInfo(full).size());
    report.add("slides-shared-stream",
               bench::medianRatio([&] { return cpuSecondsToRefuse(sharing); }, [&] { return cpuSecondsToRead(full); }),
               1);
    return report.exitCode();
}
