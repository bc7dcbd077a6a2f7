#pragma once

#include "editor/items/content/picture_shadow.h"

#include <QHash>
#include <QPixmap>
#include <QSize>

#include <array>

/// The frame that a picture's shadow draws around it: four corner and four edge pictures, the edges stretched.
/// Each look keeps its scaled pictures per size, so that a repaint at the same size scales nothing. The padding, in
/// item units, moves the frame inward. GUI thread only.
class FramedShadowEffect : public picture_shadow::ShadowEffect
{
    Q_OBJECT

public:
    /// The pieces in drawing order of the tables: left, top-left, top, top-right, right, bottom-right, bottom,
    /// bottom-left.
    enum Piece { Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, PieceCount };

    /// What tells the looks apart.
    struct Look
    {
        std::array<QPixmap (*)(), PieceCount> pictures;
        /// The widths of the frame's bands at full scale.
        int left, top, right, bottom;
        /// Below this frame width the pieces shrink (flip) or the frame is left out (the others).
        double base;
        int inset;
        bool frameAlways;
        /// The margin shrinks with a source narrower than the base.
        bool scaledMargin;
    };

    FramedShadowEffect(const Look& look, QObject* parent);

    void setEffectPadding(double left, double top, double right, double bottom) override;
    QRectF boundingRectFor(const QRectF& rect) const override;
    void render(QPainter* painter) override;

protected:
    void draw(QPainter* painter) override;

private:
    const QPixmap& scaled(Piece piece, const QSize& size);
    /// The frame alone, where the bounding rectangle, the padding and the look put it.
    void drawFrame(QPainter* painter);
    void drawPieces(QPainter* painter, const QRectF& frame, double scale);

    const Look& m_look;
    double m_paddingLeft = 0;
    double m_paddingTop = 0;
    double m_paddingRight = 0;
    double m_paddingBottom = 0;
    std::array<QPixmap, PieceCount> m_scaled;
};

/// Shadow type 2: a reflection below, drawn at any width.
class FlipGraphicsEffect : public FramedShadowEffect
{
    Q_OBJECT

public:
    explicit FlipGraphicsEffect(QObject* parent = nullptr);
};

/// Shadow type 1.
class ShadowBlackEffect : public FramedShadowEffect
{
    Q_OBJECT

public:
    explicit ShadowBlackEffect(QObject* parent = nullptr);
};

/// Shadow type 3.
class ShadowWhiteEffect : public FramedShadowEffect
{
    Q_OBJECT

public:
    explicit ShadowWhiteEffect(QObject* parent = nullptr);
};

/// A soft shadow from one nine-slice picture.
class BorderShadowGraphicsEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit BorderShadowGraphicsEffect(QObject* parent = nullptr);
    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;
};

/// A thin grey frame.
class StrokeGraphicsEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit StrokeGraphicsEffect(QObject* parent = nullptr);
    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    QColor m_strokeColor{187, 187, 187};
};

namespace picture_looks {

/// The point `distance` from `a`, turned by `angle` radians from the direction towards `b`.
QPointF caculateThirdPtFromTwoPoint(const QPointF& a, const QPointF& b, double distance, double angle);

/// Lets pictures show their shadow types 1, 2 and 3 through these looks.
void install();

} // namespace picture_looks
