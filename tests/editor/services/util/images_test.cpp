/*
 * Checks the compression of pictures, their conversion on import and the saving of snapshots, with
 * real files in the scratch folder. The helpers make pictures in memory and save them; the tests
 * hand the paths to the functions in util and read the files back to compare name, format, size
 * and pixels.
 */
#include "editor/services/settings/global_settings.h"
#include "editor/services/util/images.h"

#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace test_support;

namespace {

/// A grainy orange picture of about 700 kB as a PNG, with a transparent band at its left. Its width is odd.
QImage grainy()
{
    // The fixed seed gives the same grain in each run, so the size limits that the tests check do
    // not waver.
    QRandomGenerator random(1);
    QImage image(701, 600, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Draws 0 to 11 anew for each channel. Neighbouring pixels seldom match, which keeps
            // the PNG large, and the highest red is 241, well inside a byte.
            const auto grain = [&] { return int(random.bounded(12)); };
            // The plain 0 is fully transparent, while qRgb() sets the alpha to 255.
            image.setPixel(x, y, x < 20 ? 0 : qRgb(230 + grain(), 120 + grain(), 20 + grain()));
        }
    }
    return image;
}

// Makes the folders above the file first, as QImage::save() does not. Without a format Qt goes by
// the suffix; a given format allows a file whose name and content disagree.
QString saved(const QImage& image, const QString& name, const char* format = nullptr)
{
    const QString path = scratchPath(name);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(image.save(path, format));
    return path;
}

QImage plain(Qt::GlobalColor color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

TEST(Images, ALargePngShrinksAndKeepsItsTransparency)
{
    const QString source = saved(grainy(), "photo.png");
    QString result;
    ASSERT_TRUE(util::compressImage(source, result));
    EXPECT_EQ(QFileInfo(result).fileName(), "photo_z_80.png");
    EXPECT_LT(QFileInfo(result).size(), QFileInfo(source).size() / 2);

    const QImage image(result);
    // Column 5 lies in the transparent band of 20 columns. Pixel (700, 599) is the very last one,
    // where a mistake in the row length of the odd width would show.
    EXPECT_EQ(image.pixelColor(5, 590).alpha(), 0);
    EXPECT_EQ(image.pixelColor(700, 599).alpha(), 255);
    // The middle of the grain: 230 + 6, 120 + 6 and 20 + 6.
    EXPECT_TRUE(isNear(image.pixelColor(700, 599), QColor(236, 126, 26)));
}

TEST(Images, AShapesPictureOfAFewColoursIsQuantisedAtTheQualityAskedFor)
{
    // As a shape's rendered picture: a thin outline on a transparent ground and a few smoothed pixels. Asked for 40
    // to 60, the quantiser refused it as too poor, though the two colours that it maps it to score above 70.
    QImage picture(152, 132, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int x = 10; x < 140; ++x) {
        picture.setPixel(x, 10, qRgba(0, 0, 0, 255));
        picture.setPixel(x, 119, qRgba(0, 0, 0, 255));
    }
    for (int y = 10; y < 120; ++y) {
        picture.setPixel(10, y, qRgba(0, 0, 0, 255));
        picture.setPixel(139, y, qRgba(0, 0, 0, 255));
    }
    for (int x = 5; x < 9; ++x)
        picture.setPixel(x, 5, qRgba(0, 0, 0, 191));
    const QString source = saved(picture, "shape.png");
    const QString target = scratchPath("shape_z.png");
    ASSERT_TRUE(util::compressImage(source, 50, target, "png"));

    const QImage written(target);
    // A palette format shows that the picture was really quantised. Pixel (10, 60) is on the left
    // line of the outline and (60, 60) inside it.
    EXPECT_EQ(written.format(), QImage::Format_Indexed8);
    EXPECT_EQ(written.pixelColor(10, 60).alpha(), 255);
    EXPECT_EQ(written.pixelColor(60, 60).alpha(), 0);
}

TEST(Images, CompressionReportsWhatItCannotDo)
{
    const QString source = saved(plain(Qt::red), "small.png");
    EXPECT_TRUE(util::compressImage(source, 60, scratchPath("out.jpg"), "jpg"));
    EXPECT_FALSE(util::compressImage(source, 60, scratchPath("out.gif"), "gif"));
    // The folder "missing" was never made, and the function must report that rather than create
    // it.
    EXPECT_FALSE(util::compressImage(source, 60, scratchPath("missing/out.png"), "png"));

    // The results keep one entry for each source, in order. Neither a large file that is no
    // picture nor a tiny picture is replaced: both come back under their own paths.
    const QString broken = toQString(writeFile(scratchDir() / "broken.png", std::string(600'000, 'x')));
    QStringList results;
    util::compressImages({broken, source}, results);
    EXPECT_EQ(results, QStringList({broken, source}));
}

TEST(Images, ImportGoesByContentAndKeepsNamesakesApart)
{
    const QStringList sources{saved(plain(Qt::red), "a/logo.bmp"), saved(plain(Qt::blue), "b/logo.jpg", "bmp"),
                              toQString(writeFile(scratchDir() / "text.png", "no picture")),
                              saved(plain(Qt::green), "really_jpeg.png", "jpeg")};
    QStringList results{"stale"};
    // Three of the four sources are pictures. The text file is dropped despite its suffix, and the
    // stale entry must be gone from the results.
    ASSERT_EQ(util::convertImageFiles(sources, results, "png", "gif,jpg,jpeg"), 3);
    // Both results are called logo.png, yet each still has its own colour, so neither may
    // overwrite the other.
    for (const auto& [index, color] : {std::pair{0, Qt::red}, {1, Qt::blue}}) {
        EXPECT_EQ(QFileInfo(results[index]).fileName(), "logo.png");
        EXPECT_EQ(QImageReader::imageFormat(results[index]), "png");
        EXPECT_EQ(QImage(results[index]).pixelColor(0, 0), color);
    }
    // The content is JPEG, which the last argument lists, so the source's own path is returned
    // without conversion.
    EXPECT_EQ(results[2], sources[3]);

    // Files whose name belies their content get a copy named after the content; it is not what is imported.
    const QDir temp = GlobalSettings::tempDir();
    EXPECT_EQ(QImageReader::imageFormat(temp.absoluteFilePath("really_jpeg.jpeg")), "jpeg");
    EXPECT_EQ(QImage(temp.absoluteFilePath("logo.bmp")).pixelColor(0, 0), QColor(Qt::blue));
}

TEST(Images, SnapshotsAreSavedAndCropped)
{
    const QPixmap pixmap = QPixmap::fromImage(grainy());
    const QString path = util::saveImage(pixmap, 100);
    EXPECT_EQ(QImage(path).format(), QImage::Format_Indexed8);
    // A null pixmap gives an empty path.
    EXPECT_EQ(util::saveImage(QPixmap(), 100), "");

    const QImage square = util::scaledPixmap(pixmap, {60, 30}, 1).toImage();
    EXPECT_EQ(square.size(), QSize(60, 30));
    // The source's top left is transparent, so an opaque corner rules out a plain squeeze as well
    // as a cut from that corner.
    EXPECT_EQ(square.pixelColor(0, 0).alpha(), 255);
}
