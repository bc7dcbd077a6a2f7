#include "editor/services/util/images.h"

#include "editor/services/util/files.h"
#include "editor/services/util/work_files.h"

#include <QDebug>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <memory>
#include <vector>

#include <libimagequant.h>
#include <omp.h>

namespace util {

namespace {

constexpr int kQualityTolerance = 10;
/// Below this many pixels a picture, such as a page thumbnail, is quantised on the calling thread alone: the
/// quantiser's worker threads go on spinning after each picture, which costs more than they save on a small one.
constexpr qint64 kParallelPixels = 1024 * 1024;

/// The threads of the quantiser's parallel loops for a picture of that many pixels, for the calling thread.
void chooseQuantiserThreads(qint64 pixels)
{
    omp_set_num_threads(pixels < kParallelPixels ? 1 : omp_get_num_procs());
}

struct QualityStep
{
    qint64 largerThan;
    int quality;
};
constexpr QualityStep kQualitySteps[] = {{5 * 1024 * 1024, 20}, {1024 * 1024, 60}, {500 * 1024, 80}};

template <typename T>
std::unique_ptr<T, void (*)(T*)> owned(T* object, void (*destroy)(T*))
{
    return {object, destroy};
}

bool isJpeg(const QString& format)
{
    return format == "jpeg" || format == "jpg";
}

QImage loadImage(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool writeImage(const QImage& image, const QString& path, int quality = -1)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&file, QFileInfo(path).suffix().toLatin1());
        writer.setQuality(quality);
        if (!writer.write(image)) {
            qCritical().noquote() << "Can't encode image:" << writer.errorString();
            return false;
        }
        if (file.commit())
            return true;
    }
    qCritical().noquote() << "Unable to write to" << path;
    return false;
}

/// The picture with at most 256 colours; null when they cannot reach the quality.
QImage quantize(const QImage& image, int quality)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QImage indexed(rgba.size(), QImage::Format_Indexed8);
    const auto attributes = owned(liq_attr_create(), liq_attr_destroy);
    if (indexed.isNull() || !attributes)
        return {};

    chooseQuantiserThreads(qint64(rgba.width()) * rgba.height());
    const int least = std::max(quality - kQualityTolerance, 0);
    const int most = std::min(quality + kQualityTolerance, kFullQuality);
    liq_set_quality(attributes.get(), least, most);
    const auto input = owned(liq_image_create_rgba(attributes.get(), rgba.constBits(), rgba.width(), rgba.height(), 0),
                             liq_image_destroy);
    if (!input)
        return {};
    liq_result* found = nullptr;
    liq_error error = liq_image_quantize(input.get(), attributes.get(), &found);
    if (error == LIQ_QUALITY_TOO_LOW) {
        // The quantiser refuses some pictures of a few colours, as a shape's outline on a transparent ground, as below
        // the least quality that what it maps them to passes: asked for no least, it says how good its map is.
        liq_set_quality(attributes.get(), 0, most);
        error = liq_image_quantize(input.get(), attributes.get(), &found);
        if (error == LIQ_OK && liq_get_quantization_quality(found) < least)
            error = LIQ_QUALITY_TOO_LOW;
    }
    const auto result = owned(found, liq_result_destroy);
    if (error != LIQ_OK)
        return {};

    std::vector<uchar*> rows;
    for (int y = 0; y < indexed.height(); ++y)
        rows.push_back(indexed.scanLine(y));
    liq_set_dithering_level(result.get(), 1.0F);
    if (liq_write_remapped_image_rows(result.get(), input.get(), rows.data()) != LIQ_OK)
        return {};

    // Remapping refines the palette, so it is read last.
    const liq_palette* palette = liq_get_palette(result.get());
    QVector<QRgb> colors;
    for (unsigned index = 0; index < palette->count; ++index) {
        const liq_color& color = palette->entries[index];
        colors.append(qRgba(color.r, color.g, color.b, color.a));
    }
    indexed.setColorTable(colors);
    return indexed;
}

/// The file to use in place of `source`; empty when no quality makes it smaller.
QString shrink(const QString& source, WorkFiles& workFiles)
{
    int quality = calcImageCompressQuality(source);
    if (quality >= kFullQuality)
        return source;

    const QFileInfo original(source);
    for (;; quality /= 2) {
        const QString target = workFiles.claim(source, QStringLiteral("_z_%1.").arg(quality) + original.suffix());
        if (!compressImage(source, quality, target, original.suffix()))
            return {};
        if (QFileInfo(target).size() <= original.size())
            return target;
        QFile::remove(target);
        if (quality == 0)
            return {};
    }
}

/// The file to import in place of `source`; empty when it is no picture or cannot be copied.
QString convert(const QString& source, const QString& targetFormat, const QString& keptFormats, WorkFiles& workFiles)
{
    QFile file(source);
    const QString format = file.open(QIODevice::ReadOnly) ? QImageReader::imageFormat(&file) : QByteArray();
    if (format.isEmpty())
        return {};
    // A file under the suffix of its content, which readers that go by the name can open too.
    QString named = source;
    if (QFileInfo(source).suffix() != format) {
        named = workFiles.claim(source, '.' + format);
        if (!QFile::copy(source, named))
            return {};
    }
    if (format.compare(targetFormat, Qt::CaseInsensitive) == 0 || keptFormats.contains(format, Qt::CaseInsensitive))
        return source;

    const QImage image = loadImage(named);
    const QString target = workFiles.claim(source, '.' + targetFormat);
    return !image.isNull() && writeImage(image, target) ? target : QString();
}

} // namespace

QPixmap scaledPixmap(const QPixmap& pixmap, const QSize& size, double aspectRatio)
{
    if (pixmap.isNull() || !(aspectRatio > 0))
        return {};
    QSizeF part(pixmap.width(), pixmap.width() / aspectRatio);
    if (part.height() > pixmap.height())
        part = QSizeF(pixmap.height() * aspectRatio, pixmap.height());
    const QSizeF margin = (QSizeF(pixmap.size()) - part) / 2;
    return pixmap.copy(int(margin.width()), int(margin.height()), int(part.width()), int(part.height()))
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int calcImageCompressQuality(const QString& path)
{
    const QFileInfo file(path);
    if (file.suffix() == "png" || isJpeg(file.suffix())) {
        for (const QualityStep& step : kQualitySteps) {
            if (file.size() > step.largerThan)
                return step.quality;
        }
    }
    return kFullQuality;
}

bool compressImage(const QString& source, int quality, const QString& target, const QString& format)
{
    if (format != "png" && !isJpeg(format))
        return false;
    const QImage image = loadImage(source);
    if (image.isNull())
        return false;
    if (isJpeg(format))
        return writeImage(image, target, quality);

    const QImage indexed = quantize(image, quality);
    if (indexed.isNull()) {
        qCritical("Quantization failed.");
        return false;
    }
    return writeImage(indexed, target);
}

bool compressImage(const QString& source, QString& result)
{
    WorkFiles workFiles({source});
    const QString smaller = shrink(source, workFiles);
    if (!smaller.isEmpty())
        result = smaller;
    return !smaller.isEmpty();
}

void compressImages(const QStringList& sources, QStringList& results)
{
    WorkFiles workFiles(sources);
    for (const QString& source : sources) {
        const QString smaller = shrink(source, workFiles);
        results.append(smaller.isEmpty() ? source : smaller);
    }
}

int convertImageFiles(const QStringList& sources, QStringList& results, const QString& targetFormat,
                      const QString& keptFormats)
{
    WorkFiles workFiles(sources);
    QStringList pictures;
    for (const QString& source : sources) {
        if (const QString picture = convert(source, targetFormat, keptFormats, workFiles); !picture.isEmpty())
            pictures.append(picture);
    }
    results.clear();
    compressImages(pictures, results);
    return results.size();
}

QString saveImage(const QPixmap& pixmap, int quality)
{
    const QString saved = snapshotTempFileName("png");
    if (!pixmap.save(saved, nullptr, kFullQuality))
        return {};
    quality = std::min(quality, calcImageCompressQuality(saved));
    if (quality >= kFullQuality)
        return saved;

    const QString compressed = snapshotTempFileName("png");
    if (!compressImage(saved, quality, compressed, "png")) {
        qWarning("Failed to compress element pixmap.");
        return saved;
    }
    QFile::remove(saved);
    return compressed;
}

} // namespace util
