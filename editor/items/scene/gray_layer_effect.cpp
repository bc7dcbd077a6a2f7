/*
 * Draws the layer's picture with each pixel's grey value screened with the tint, then blended with
 * the original by the strength. The outcome is kept with the picture's key, the colour and the
 * strength it was made from, and is made anew when one of them differs.
 */
#include "editor/items/scene/gray_layer_effect.h"

#include <QPainter>

namespace {

int screen(int a, int b)
{
    // The result is at least as light as either input: 100 with 85 gives 255 - 155 * 170 / 255 =
    // 152.
    return 255 - (255 - a) * (255 - b) / 255;
}

int mix(int from, int to, qreal strength)
{
    return qRound(from + (to - from) * strength);
}

} // namespace

GrayLayerEffect::GrayLayerEffect(QObject* parent)
    : QGraphicsColorizeEffect(parent)
{}

QImage GrayLayerEffect::colourised(const QPixmap& source) const
{
    // Colour is not premultiplied in this format, so the channels can be changed while alpha stays
    // as it is.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor tint = color();
    const qreal s = strength();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int gray = qGray(pixel);
            line[x] =
                qRgba(mix(qRed(pixel), screen(gray, tint.red()), s), mix(qGreen(pixel), screen(gray, tint.green()), s),
                      mix(qBlue(pixel), screen(gray, tint.blue()), s), qAlpha(pixel));
        }
    }
    return image;
}

void GrayLayerEffect::draw(QPainter* painter)
{
    QPoint offset;
    // In device pixels, so that the picture is not scaled; Qt keeps it until the layer changes.
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset);
    if (source.isNull())
        return;
    if (source.cacheKey() != m_sourceKey || color() != m_cachedColor || strength() != m_cachedStrength) {
        m_result = QPixmap::fromImage(colourised(source));
        m_sourceKey = source.cacheKey();
        m_cachedColor = color();
        m_cachedStrength = strength();
    }
    const QTransform restore = painter->worldTransform();
    // The offset is in device pixels, so the painter's transform must not apply to it a second
    // time.
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(offset, m_result);
    painter->setWorldTransform(restore);
}
