#include <QImage>
#include <QPointF>

#include <gtest/gtest.h>

namespace {

/// How much ink the picture has well inside its ring: how large the figure inside it is drawn.
int inkInsideTheRing(const QImage& picture)
{
    const QPointF centre(picture.width() / 2.0, picture.height() * 13.0 / 24);
    const double radius = picture.width() * 6.5 / 24;
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPointF offset = QPointF(x + 0.5, y + 0.5) - centre;
            if (QPointF::dotProduct(offset, offset) < radius * radius && qAlpha(picture.pixel(x, y)) > 128)
                ++ink;
        }
    }
    return ink;
}

} // namespace

TEST(ControlIcons, TheFiguresOfTheSkipButtonsReadAtTheirSize)
{
    for (const char* name : {"back_5", "forward_5"}) {
        const QImage picture(QStringLiteral(":/ztcp/style/images/player/controls/%1.png").arg(name));
        ASSERT_FALSE(picture.isNull()) << name;
        // A figure as tall as half the picture, drawn with strokes of two pixels in 24.
        EXPECT_GE(inkInsideTheRing(picture), picture.width() * picture.height() / 16) << name;
    }
}
