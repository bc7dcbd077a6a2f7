#pragma once

#include "model/courseware.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

#include <map>
#include <stdexcept>
#include <string>

#include <unistd.h>

/// The picture files of a lesson as a teacher's has them: photographs of 800 x 600 and about 500 kB each, of kVariants
/// kinds, which the lesson's pictures take in turn.
namespace bench::lesson_pictures {

constexpr int kVariants = 16;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

/// A picture of the variant: a sky and a field in gradients, a sun, and the grain of a photograph, in its pixels.
inline QImage picture(int variant)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int hue = variant * 360 / kVariants;
    QLinearGradient sky(0, 0, 0, kHeight / 2);
    sky.setColorAt(0, QColor::fromHsv(hue, 120, 250));
    sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 60, 220));
    painter.fillRect(0, 0, kWidth, kHeight / 2, sky);
    QLinearGradient field(0, kHeight / 2, kWidth, kHeight);
    field.setColorAt(0, QColor::fromHsv((hue + 120) % 360, 160, 160));
    field.setColorAt(1, QColor::fromHsv((hue + 160) % 360, 200, 90));
    painter.fillRect(0, kHeight / 2, kWidth, kHeight / 2, field);
    painter.setBrush(QColor::fromHsv((hue + 30) % 360, 200, 255));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(120 + variant * 37 % 560, 110), 60, 60);
    painter.end();
    // A fixed sequence of grain, so that every run writes the same files.
    quint32 seed = 2166136261u ^ quint32(variant);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 29) - 4;
            const QRgb pixel = line[x];
            line[x] = qRgb(qBound(0, qRed(pixel) + grain, 255), qBound(0, qGreen(pixel) + grain, 255),
                           qBound(0, qBlue(pixel) + grain, 255));
        }
    }
    return image;
}

/// The file of a variant in the folder that write() fills.
inline QString variantFileName(int variant)
{
    return QStringLiteral("lesson-picture-%1.png").arg(variant);
}

/// Writes the file of every picture of the courseware into the folder of its resources. The files of one variant
/// are hard links of one file where the folder's file system allows them, so that a lesson of 1,000 pages takes a
/// few megabytes of the disk; each is a file of its own to the editor. Answers each picture's variant by the id of its
/// resource.
inline std::map<std::string, int> write(const ztc::Courseware& courseware, const QString& folder)
{
    std::map<std::string, int> variants;
    QDir().mkpath(folder);
    const QDir dir(folder);
    int number = 0;
    for (const ztc::Resource* resource : courseware.GetResources().GetAll()) {
        if (resource->type != "image")
            continue;
        const QString file = dir.filePath(QString::fromStdString(resource->id + "." + resource->extension));
        const int variant = number++ % kVariants;
        variants[resource->id] = variant;
        const QString first = dir.filePath(variantFileName(variant));
        if (!QFile::exists(first) && !picture(variant).save(first, "PNG"))
            throw std::runtime_error("a picture of the lesson cannot be written");
        QFile::remove(file);
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(file).constData()) != 0
            && !QFile::copy(first, file))
            throw std::runtime_error("a picture of the lesson cannot be stored");
    }
    return variants;
}
} // namespace bench::lesson_pictures
