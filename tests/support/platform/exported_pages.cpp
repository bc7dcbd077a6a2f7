/*
 * Draws slide pictures, encodes them, packs them into a zip and posts it to a running platform.
 * Pictures from pngOf, or from slideOf by way of encoded, go with their names to exportedPagesZip,
 * and its bytes go on to uploadPresentation. A slide depends only on its arguments, so a test can
 * draw it again to compare. A zip or upload that fails is recorded by an expectation that lets the
 * test run on, so a caller may still get empty bytes or an empty id.
 */
#include "tests/support/platform/exported_pages.h"

#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/paths.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>

#include <gtest/gtest.h>

namespace test_support {

QByteArray pngOf(const QColor& colour)
{
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage slideOf(int number, bool titleAlone, const QSize& size)
{
    const int width = size.width();
    const int height = size.height();
    QImage image(size, QImage::Format_RGB32);
    // Slide 1 is dark blue, slide 2 off-white, slide 3 white, and so on in turn. The number must
    // not be negative, as the remainder is the index.
    const QColor backgrounds[] = {Qt::white, QColor(30, 60, 120), QColor(250, 248, 240)};
    const QColor background = backgrounds[number % 3];
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The slide's number is the seed, so the circle's colour and the photograph's noise are the
    // same on every run.
    QRandomGenerator generator{quint32(number)};
    // The dark blue has a lightness of 75, (120 + 30) / 2, and so takes white text.
    painter.setPen(background.lightness() < 128 ? Qt::white : QColor(20, 20, 20));
    painter.setFont(QFont("DejaVu Sans", height / 14, QFont::Bold));
    painter.drawText(QRect(width / 16, height / 20, width, height / 6),
                     QString("Chapter %1: the water cycle").arg(number));
    painter.setBrush(QColor::fromRgb(generator.generate()));
    painter.drawEllipse(QRect(width * 2 / 3, height / 3, width / 5, width / 5));
    if (titleAlone)
        return image;
    painter.setFont(QFont("DejaVu Sans", height / 30));
    constexpr int kLines = 6;
    // At 1920 by 1080 the rows start at 270 and step by 90, so the sixth ends at 810. They end at
    // 1120 across, left of the photograph, which starts at 1152.
    for (int line = 0; line < kLines; ++line)
        painter.drawText(QRect(width / 12, height / 4 + line * height / 12, width / 2, height / 12),
                         QString("\u2022 Point %1 of slide %2: evaporation").arg(line + 1).arg(number));
    // A photograph, as a picture of smooth noise.
    QImage photo(std::max(1, width / 24), std::max(1, height / 24), QImage::Format_RGB32);
    // A slide of 1920 by 1080 takes 80 by 45 random pixels, each made opaque.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, generator.generate() | 0xff000000);
    const QRect frame(width * 3 / 5, height * 2 / 3, width / 3, height / 4);
    // Smooth scaling, here to 640 by 270, blends the few pixels into gradients.
    painter.drawImage(frame, photo.scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return image;
}

QByteArray encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A quality of -1 leaves the choice to Qt's handler of the format.
    image.save(&buffer, format, quality);
    return bytes;
}

QByteArray exportedPagesZip(const QList<std::pair<QString, QByteArray>>& data)
{
    const QString path = scratchPath("exported_pages.zip");
    // The path is the same for each call, so an earlier call's zip goes first.
    QFile::remove(path);
    QuaZip zip(path);
    EXPECT_TRUE(zip.open(QuaZip::mdCreate));
    QList<std::pair<QString, QByteArray>> entries{{"index.html", "<html></html>"}};
    for (const auto& [name, bytes] : data)
        entries.append({"data/" + name, bytes});
    // QuaZip writes one entry at a time, so each is closed before the next opens.
    for (const auto& [name, bytes] : entries) {
        QuaZipFile file(&zip);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        file.write(bytes);
        file.close();
    }
    // Closing writes the zip's directory, so the file is read back only after it.
    zip.close();
    QFile written(path);
    EXPECT_TRUE(written.open(QIODevice::ReadOnly));
    return written.readAll();
}

QString uploadPresentation(const RunningPlatform& platform, const QByteArray& zip)
{
    const RunningPlatform::Reply reply = platform.send("POST", "/v1/upload?storageType=1", {}, zip);
    const QJsonObject body = QJsonDocument::fromJson(reply.body).object();
    // A body that is not JSON, or has no numeric status, counts as -1 and fails here, with the
    // body as the message.
    EXPECT_EQ(body["status"].toInt(-1), 0) << reply.body.toStdString();
    return body["data"].toObject()["pptID"].toString();
}

} // namespace test_support
