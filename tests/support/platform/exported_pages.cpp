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

QByteArray exportedPagesZip(const QList<std::pair<QString, QByteArray>>& data)
{
    const QString path = scratchPath("exported_pages.zip");
    QFile::remove(path);
    QuaZip zip(path);
    EXPECT_TRUE(zip.open(QuaZip::mdCreate));
    QList<std::pair<QString, QByteArray>> entries{{"index.html", "<html></html>"}};
    for (const auto& [name, bytes] : data)
        entries.append({"data/" + name, bytes});
    for (const auto& [name, bytes] : entries) {
        QuaZipFile file(&zip);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        file.write(bytes);
        file.close();
    }
    zip.close();
    QFile written(path);
    EXPECT_TRUE(written.open(QIODevice::ReadOnly));
    return written.readAll();
}

QString uploadPresentation(const RunningPlatform& platform, const QByteArray& zip)
{
    const RunningPlatform::Reply reply = platform.send("POST", "/v1/upload?storageType=1", {}, zip);
    const QJsonObject body = QJsonDocument::fromJson(reply.body).object();
    EXPECT_EQ(body["status"].toInt(-1), 0) << reply.body.toStdString();
    return body["data"].toObject()["pptID"].toString();
}

} // namespace test_support
