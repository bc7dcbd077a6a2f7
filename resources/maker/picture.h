#pragma once

#include <QDir>
#include <QImage>
#include <QJsonObject>

namespace resource_maker {

class DesignTokens;
class IconFont;

/// One entry of a manifest's "pictures". Each frame is composed as SVG, and bitmaps are drawn from that.
class Picture
{
public:
    Picture(QJsonObject entry, const QDir& folder, const DesignTokens& tokens, const IconFont& font);

    int frameCount() const;
    int frameMs() const;
    /// The names of the drawings that it is made of.
    QStringList drawings() const;

    QByteArray toSvg(int frame) const;
    QImage toImage(int frame, int scale = 1) const;

private:
    QString background() const;
    QString glyph(const QString& name, const QRectF& area) const;
    QString drawing(const QString& fileName, const QRectF& area) const;
    QColor color() const;

    QJsonObject m_entry;
    QDir m_folder;
    const DesignTokens& m_tokens;
    const IconFont& m_font;
    QRect m_bounds;
    QRect m_crop;
};

} // namespace resource_maker
