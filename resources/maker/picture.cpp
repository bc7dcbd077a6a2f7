#include "resources/maker/picture.h"

#include "resources/maker/design_tokens.h"
#include "resources/maker/icon_font.h"
#include "resources/maker/support.h"

#include <QJsonArray>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace resource_maker {
namespace {

constexpr int kDefaultFrameMs = 100;

QStringList names(const QJsonValue& nameOrList)
{
    return nameOrList.toVariant().toStringList();
}

QString fill(const QColor& color)
{
    return QString(R"(fill="%1" fill-opacity="%2")").arg(color.name()).arg(color.alphaF());
}

QString pathData(const QPainterPath& path)
{
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const char command = element.isMoveTo() ? 'M' : element.isLineTo() ? 'L' : element.isCurveTo() ? 'C' : ' ';
        data += QString("%1%2,%3").arg(command).arg(element.x).arg(element.y);
    }
    return data;
}

} // namespace

Picture::Picture(QJsonObject entry, const QDir& folder, const DesignTokens& tokens, const IconFont& font)
    : m_entry(std::move(entry))
    , m_folder(folder)
    , m_tokens(tokens)
    , m_font(font)
{
    const QJsonValue size = m_entry.value("size");
    m_bounds.setSize(size.isArray() ? QSize(size[0].toInt(), size[1].toInt()) : QSize(size.toInt(), size.toInt()));
    const QJsonValue crop = m_entry.value("crop");
    m_crop = crop.isArray() ? QRect(crop[0].toInt(), crop[1].toInt(), crop[2].toInt(), crop[3].toInt()) : m_bounds;
    if (m_bounds.isEmpty() || !m_bounds.contains(m_crop))
        throw Error("it needs a size that holds its crop");
    if (!m_entry.contains("glyph") && !m_entry.contains("svg") && !m_entry.contains("background"))
        throw Error("it needs a glyph, a drawing or a background");
}

int Picture::frameCount() const
{
    return m_entry["frames"].toInt(std::max({1, names(m_entry["glyph"]).size(), drawings().size()}));
}

int Picture::frameMs() const
{
    return m_entry["frameMs"].toInt(kDefaultFrameMs);
}

QStringList Picture::drawings() const
{
    return names(m_entry["svg"]);
}

QByteArray Picture::toSvg(int frame) const
{
    const double inset = m_entry["inset"].toDouble();
    const QRectF area = QRectF(m_bounds).adjusted(inset, inset, -inset, -inset);
    const double angle = m_entry["rotate"].toDouble() + (m_entry["spin"].toBool() ? 360.0 * frame / frameCount() : 0);

    QString content;
    if (const QStringList files = drawings(); !files.isEmpty())
        content += drawing(files[frame % files.size()], area);
    if (const QStringList glyphs = names(m_entry["glyph"]); !glyphs.isEmpty())
        content += glyph(glyphs[frame % glyphs.size()], area);

    const QString root = QString(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")"
                                 R"( width="%3" height="%4" viewBox="%1 %2 %3 %4">)")
                             .arg(m_crop.x())
                             .arg(m_crop.y())
                             .arg(m_crop.width())
                             .arg(m_crop.height());
    const QString turned =
        QString(R"~(<g transform="rotate(%1 %2 %3)">)~").arg(angle).arg(area.center().x()).arg(area.center().y());
    return QString(root + background() + turned + content + "</g></svg>\n").toUtf8();
}

QImage Picture::toImage(int frame, int scale) const
{
    QSvgRenderer renderer(toSvg(frame));
    if (!renderer.isValid())
        throw Error("its drawing is not valid SVG");
    QImage image(m_crop.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QString Picture::background() const
{
    if (!m_entry.contains("background"))
        return {};
    return QString(R"(<rect width="%1" height="%2" rx="%3" ry="%3" %4/>)")
        .arg(m_bounds.width())
        .arg(m_bounds.height())
        .arg(m_entry["radius"].toDouble())
        .arg(fill(m_tokens.color(m_entry["background"].toString())));
}

QString Picture::glyph(const QString& name, const QRectF& area) const
{
    const double side = std::min(area.width(), area.height());
    QTransform placement = QTransform::fromTranslate(area.center().x() - side / 2, area.center().y() - side / 2);
    placement.scale(side / IconFont::kEm, side / IconFont::kEm);
    return QString(R"(<path %1 d="%2"/>)").arg(fill(color()), pathData(placement.map(m_font.outline(name))));
}

QString Picture::drawing(const QString& fileName, const QRectF& area) const
{
    QString svg = m_tokens.substitute(QString::fromUtf8(readFile(m_folder.filePath(fileName))));
    svg.replace("currentColor", color().name());
    const QRectF box = QSvgRenderer(svg.toUtf8()).viewBoxF();

    // SVG Tiny cannot nest documents, so the root becomes a group that keeps the root's painting attributes.
    static const QRegularExpression kRoot(R"(<svg\b([^>]*)>(.*)</svg>)",
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kRootOnly(R"(\s(xmlns(:xlink)?|version|width|height|viewBox)="[^"]*")");
    const QRegularExpressionMatch root = kRoot.match(svg);
    if (!root.hasMatch() || box.isEmpty())
        throw Error(fileName + " is not valid SVG");

    const QString placement = QString("translate(%1 %2) scale(%3 %4) translate(%5 %6)")
                                  .arg(area.x())
                                  .arg(area.y())
                                  .arg(area.width() / box.width())
                                  .arg(area.height() / box.height())
                                  .arg(-box.x())
                                  .arg(-box.y());
    return QString(R"(<g transform="%1"%2>%3</g>)")
        .arg(placement, root.captured(1).remove(kRootOnly), root.captured(2));
}

QColor Picture::color() const
{
    return m_tokens.color(m_entry["color"].toString("@text"));
}

} // namespace resource_maker
