#include "font_kit/catalogue/cataloguer.h"

#include "font_kit/catalogue/font_renaming.h"
#include "resources/maker/support.h"
#include "resources/tokens.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

using resource_maker::readFile;
using resource_maker::writeFile;

namespace font_catalogue {
namespace {

constexpr char kThumbnailFolder[] = "/images/fonts/series";
constexpr QSize kThumbnailSize(140, 20);
constexpr int kThumbnailPixelSize = 14;
constexpr int kThumbnailBaseline = 15;

template <typename Change>
void changeEach(QJsonObject& owner, const QString& key, const Change& change)
{
    QJsonArray changed;
    for (const QJsonValue& value : owner.value(key).toArray()) {
        QJsonObject object = value.toObject();
        change(object);
        changed.append(object);
    }
    owner[key] = changed;
}

QString fileStem(QString name)
{
    return name.remove(' ');
}

QImage drawCaption(const QString& caption, const QByteArray& fontFile, int scale)
{
    const QRawFont font(fontFile, kThumbnailPixelSize * scale, QFont::PreferNoHinting);
    const QVector<quint32> glyphs = font.glyphIndexesForString(caption);
    const QVector<QPointF> advances = font.advancesForGlyphIndexes(glyphs);

    QImage image(kThumbnailSize * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, kThumbnailBaseline * scale);
    for (int i = 0; i < glyphs.size(); ++i) {
        painter.fillPath(font.pathForGlyph(glyphs[i]), QColor(tokens::kText));
        painter.translate(advances[i]);
    }
    return image;
}

} // namespace

Cataloguer::Cataloguer(Folders folders)
    : m_folders(std::move(folders))
{}

void Cataloguer::write(QJsonObject recipe)
{
    for (QDir output : {m_folders.embedded, m_folders.store, m_folders.thumbnails}) {
        output.removeRecursively();
        output.mkpath(output.absolutePath());
    }
    changeEach(recipe, "fonts", [&](QJsonObject& group) {
        changeEach(group, "list",
                   [&](QJsonObject& series) { writeSeries(series, group.value("language").toString()); });
    });

    const QString listing = QString("<RCC><qresource prefix=\"%1\">\n%2</qresource></RCC>\n");
    writeFile(m_folders.thumbnails.filePath("thumbnails.qrc"),
              listing.arg(kThumbnailFolder, m_thumbnailListing).toUtf8());
    // The editor's own interface uses the system's font.
    writeFile(m_folders.embedded.filePath("editor.cfg"), QJsonDocument(QJsonObject{{"fonts", QJsonArray()}}).toJson());
    writeFile(m_folders.embedded.filePath("fonts.cfg"), QJsonDocument(recipe).toJson());
}

void Cataloguer::writeSeries(QJsonObject& series, const QString& language)
{
    QByteArrayList files;
    changeEach(series, "list", [&](QJsonObject& font) { files.append(writeFont(font, language)); });
    const QString name = series.value("name").toString();
    const QString caption = series.take("caption").toString(name);
    series["thumbnail"] = writeThumbnail(fileStem(name), caption, files.value(0));
}

QByteArray Cataloguer::writeFont(QJsonObject& font, const QString& language)
{
    const QString family = font.value("family").toString();
    const QString fileName = fileStem(family) + ".ttf";
    const QByteArray bytes = renameFont(readFile(m_folders.sources.filePath(font.take("source").toString())), family);
    writeFile(font.value("embed") == "true" ? m_folders.embedded.filePath(fileName)
                                            : m_folders.store.filePath(language + '/' + fileName),
              bytes);

    font["file"] = fileName;
    font["size"] = bytes.size();
    font["md5"] = QString(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    return bytes;
}

QString Cataloguer::writeThumbnail(const QString& name, const QString& caption, const QByteArray& font)
{
    for (const int scale : {1, 2}) {
        const QString fileName = name + (scale == 1 ? ".png" : "@2x.png");
        if (!drawCaption(caption, font, scale).save(m_folders.thumbnails.filePath(fileName)))
            throw resource_maker::Error("cannot write " + fileName);
        m_thumbnailListing += "<file>" + fileName + "</file>\n";
    }
    return QString(":%1/%2.png").arg(kThumbnailFolder, name);
}

} // namespace font_catalogue
