/*
 * Paints frames around pictures: shadows made of eight edge and corner pictures, a sliced border
 * and a thin outline. For the eight-piece shadows boundingRectFor() grows the source by the look's
 * bands plus a fixed room, drawFrame() takes room and padding off again to find the frame, and
 * drawPieces() lays out scaled copies that the effect keeps. draw() serves the scene's painting
 * and render() a painter outside it; both put the frame beneath the source. install() registers
 * the function that turns a stored shadow type into an effect.
 */
#include "editor/items/looks/shadow_looks.h"

#include "editor/services/style/style_resources.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {

namespace res = style_resources;

// Room for the shadow's blur around the frame, on every side.
constexpr double kShadowRoom = 150;

// Each look: its pictures; its bands left, top, right, bottom; the base width; the inset; whether a frame narrower
// than the base is drawn; whether the margin shrinks with the source.

const FramedShadowEffect::Look kFlip{
    {res::flip_effect::left, res::flip_effect::topLeft, res::flip_effect::top, res::flip_effect::topRight,
     res::flip_effect::right, res::flip_effect::rightBottom, res::flip_effect::bottom, res::flip_effect::leftBottom},
    14,
    13,
    14,
    19,
    200,
    0,
    true,
    true};

// The inset of 6 applies on every side, so a frame 112 wide is laid out over 100.
const FramedShadowEffect::Look kBlack{{res::black_shadow_effect::left, res::black_shadow_effect::topLeft,
                                       res::black_shadow_effect::top, res::black_shadow_effect::topRight,
                                       res::black_shadow_effect::right, res::black_shadow_effect::rightBottom,
                                       res::black_shadow_effect::bottom, res::black_shadow_effect::leftBottom},
                                      14,
                                      14,
                                      14,
                                      14,
                                      70,
                                      6,
                                      false,
                                      false};

const FramedShadowEffect::Look kWhite{{res::white_shadow_effect::left, res::white_shadow_effect::topLeft,
                                       res::white_shadow_effect::top, res::white_shadow_effect::topRight,
                                       res::white_shadow_effect::right, res::white_shadow_effect::rightBottom,
                                       res::white_shadow_effect::bottom, res::white_shadow_effect::leftBottom},
                                      14,
                                      13,
                                      14,
                                      13,
                                      50,
                                      0,
                                      false,
                                      false};

} // namespace

// Framed shadows

FramedShadowEffect::FramedShadowEffect(const Look& look, QObject* parent)
    : picture_shadow::ShadowEffect(parent)
    , m_look(look)
{}

// The padding moves only the frame that drawFrame() works out. boundingRectFor() does not use it,
// so the effect's bounds keep their size.
void FramedShadowEffect::setEffectPadding(double left, double top, double right, double bottom)
{
    m_paddingLeft = left;
    m_paddingTop = top;
    m_paddingRight = right;
    m_paddingBottom = bottom;
    updateBoundingRect();
}

QRectF FramedShadowEffect::boundingRectFor(const QRectF& rect) const
{
    // For the flip look a source 100 wide gives 100 / 200 = 0.5, hence margins of 157 on the left
    // and 159.5 at the bottom. The other looks keep the full margin at any width.
    const double x = m_look.scaledMargin && rect.width() <= m_look.base ? rect.width() / m_look.base : 1;
    return rect.adjusted(-(m_look.left * x + kShadowRoom), -(m_look.top * x + kShadowRoom),
                         m_look.right * x + kShadowRoom, m_look.bottom * x + kShadowRoom);
}

void FramedShadowEffect::render(QPainter* painter)
{
    // Outside the scene's painting the source cannot draw itself, but it can be had as a picture in item units.
    drawFrame(painter);
    // sourcePixmap() fills this in with the place where the picture belongs.
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->drawPixmap(offset, source);
}

// Holds one picture per piece, for the size last asked for; another size replaces it, so the
// reference is good until the next call for that piece. The flip look is recognised by its
// address, which works because m_look refers to the constant itself and is no copy.
const QPixmap& FramedShadowEffect::scaled(Piece piece, const QSize& size)
{
    QPixmap& cached = m_scaled[piece];
    if (cached.size() != size || cached.isNull()) {
        const QPixmap source = m_look.pictures[piece]();
        // The reflection's top-right corner is scaled fast, as it always was; it is too small to tell.
        const Qt::TransformationMode mode =
            &m_look == &kFlip && piece == TopRight ? Qt::FastTransformation : Qt::SmoothTransformation;
        // A missing picture or an empty size leaves a null pixmap, which is tried again on the
        // next call.
        cached = source.isNull() || size.isEmpty() ? QPixmap() : source.scaled(size, Qt::IgnoreAspectRatio, mode);
    }
    return cached;
}

// Corners keep their pictures' proportions, scaled by s, and the edges fill what is left between
// them. A black frame 212 wide leaves 200 after the inset; with corners 20 wide the top edge
// becomes 160.
void FramedShadowEffect::drawPieces(QPainter* painter, const QRectF& frame, double s)
{
    const auto corner = [&](Piece piece) {
        const QSize natural = m_look.pictures[piece]().size();
        return QSize(int(natural.width() * s), int(natural.height() * s));
    };
    const QSize tl = corner(TopLeft);
    const QSize tr = corner(TopRight);
    const QSize bl = corner(BottomLeft);
    const QSize br = corner(BottomRight);
    const int i = m_look.inset;
    const double x = frame.x() + i;
    const double y = frame.y() + i;
    const double w = frame.width() - 2 * i;
    const double h = frame.height() - 2 * i;
    const int topBand = int(m_look.top * s);
    const int bottomBand = int(m_look.bottom * s);
    // Sizes are cut to whole numbers, and the pieces are placed by these same sizes so that they
    // join up. The lost fraction shows at the far side: 200.7 units with corners of 20 end at 200.
    const QSize top(int(w - tl.width() - tr.width()), topBand);
    const QSize left(int(m_look.left * s), int(h - topBand - bottomBand));
    const QSize bottom(int(w - bl.width() - br.width()), bottomBand);
    const QSize right(int(m_look.right * s), int(h - tr.height() - br.height()));

    // Skips pieces without a picture, such as an edge left with no length because the corners fill
    // the frame.
    const auto put = [&](Piece piece, double px, double py, const QSize& size) {
        const QPixmap& picture = scaled(piece, size);
        if (!picture.isNull())
            painter->drawPixmap(QPointF(px, py), picture);
    };
    put(TopLeft, x, y, tl);
    put(Top, x + tl.width(), y, top);
    put(TopRight, x + tl.width() + top.width(), y, tr);
    put(Left, x, y + tl.height(), left);
    // The lower row hangs from the end of the left edge, whose height comes from the bands. A
    // top-left corner taller than the top band therefore moves the row down by the difference.
    const double lowerY = y + tl.height() + left.height();
    put(BottomLeft, x, lowerY, bl);
    put(Bottom, x + bl.width(), lowerY, bottom);
    put(BottomRight, x + bl.width() + bottom.width(), lowerY, br);
    put(Right, x + tl.width() + top.width(), y + tr.height(), right);
}

void FramedShadowEffect::drawFrame(QPainter* painter)
{
    // Only room and padding come off, so the bands stay in. With the black look and no padding a
    // source 100 wide has bounds of 428 and a frame of 128.
    const QRectF frame = boundingRect().adjusted(kShadowRoom + m_paddingLeft, kShadowRoom + m_paddingTop,
                                                 -(kShadowRoom + m_paddingRight), -(kShadowRoom + m_paddingBottom));
    // Never above 1. The width here includes the bands, so this differs from the factor in
    // boundingRectFor(): a flip source 100 wide has a frame of 114 and s = 0.57.
    const double s = frame.width() <= m_look.base ? frame.width() / m_look.base : 1;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A frame exactly as wide as the base has s = 1 and is drawn; at 69 of 70 the black look draws
    // none.
    if (m_look.frameAlways || qFuzzyCompare(s, 1.0))
        drawPieces(painter, frame, s);
    painter->restore();
}

void FramedShadowEffect::draw(QPainter* painter)
{
    // The frame goes first so that the source covers it where they overlap.
    drawFrame(painter);
    drawSource(painter);
}

FlipGraphicsEffect::FlipGraphicsEffect(QObject* parent)
    : FramedShadowEffect(kFlip, parent)
{}

ShadowBlackEffect::ShadowBlackEffect(QObject* parent)
    : FramedShadowEffect(kBlack, parent)
{}

ShadowWhiteEffect::ShadowWhiteEffect(QObject* parent)
    : FramedShadowEffect(kWhite, parent)
{}

// Border shadow

namespace {

// The border picture's slices: left and right 6, top 4, bottom 10.
constexpr int kBorderSide = 6;
constexpr int kBorderTop = 4;
constexpr int kBorderBottom = 10;

} // namespace

BorderShadowGraphicsEffect::BorderShadowGraphicsEffect(QObject* parent)
    : QGraphicsEffect(parent)
{}

// Grows the source by the slice sizes used in draw(), so the slices fall into the added margin.
QRectF BorderShadowGraphicsEffect::boundingRectFor(const QRectF& rect) const
{
    return rect.adjusted(-kBorderSide, -kBorderTop, kBorderSide, kBorderBottom);
}

void BorderShadowGraphicsEffect::draw(QPainter* painter)
{
    const QPixmap picture = style_resources::border_effect::border();
    const QRectF b = boundingRect();
    const double pw = picture.width();
    const double ph = picture.height();
    const double s = kBorderSide;
    const double t = kBorderTop;
    const double d = kBorderBottom;
    // Corners first, then edges. There is no centre slice, as the source is painted there. Bounds
    // of 112 x 114 give a top edge 100 wide and side edges 100 high.
    const struct
    {
        QRectF target;
        QRectF source;
    } slices[] = {
        {{b.x(), b.y(), s, t}, {0, 0, s, t}},
        {{b.right() - s, b.y(), s, t}, {pw - s, 0, s, t}},
        {{b.x(), b.bottom() - d, s, d}, {0, ph - d, s, d}},
        {{b.right() - s, b.bottom() - d, s, d}, {pw - s, ph - d, s, d}},
        {{b.x() + s, b.y(), b.width() - 2 * s, t}, {s, 0, pw - 2 * s, t}},
        {{b.x(), b.y() + t, s, b.height() - t - d}, {0, t, s, ph - t - d}},
        {{b.right() - s, b.y() + t, s, b.height() - t - d}, {pw - s, t, s, ph - t - d}},
        {{b.x() + s, b.bottom() - d, b.width() - 2 * s, d}, {s, ph - d, pw - 2 * s, d}},
    };
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull()) {
        for (const auto& slice : slices)
            painter->drawPixmap(slice.target, picture, slice.source);
    }
    // Restored before the source is drawn, so that the hint set for the slices does not reach it.
    painter->restore();
    drawSource(painter);
}

// Stroke

namespace {

constexpr double kStrokeMargin = 6;

} // namespace

StrokeGraphicsEffect::StrokeGraphicsEffect(QObject* parent)
    : QGraphicsEffect(parent)
{}

QRectF StrokeGraphicsEffect::boundingRectFor(const QRectF& rect) const
{
    return rect.adjusted(-kStrokeMargin, -kStrokeMargin, kStrokeMargin, kStrokeMargin);
}

void StrokeGraphicsEffect::draw(QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(QPen(m_strokeColor, 1));
    // Follows the outer bounds, which leaves a gap of kStrokeMargin between outline and source.
    painter->drawRect(boundingRect());
    painter->restore();
    drawSource(painter);
}

namespace picture_looks {

QPointF caculateThirdPtFromTwoPoint(const QPointF& a, const QPointF& b, double distance, double angle)
{
    // The angle is subtracted, and y grows downwards, so a positive one turns anticlockwise on
    // screen: from (0, 0) towards (10, 0), distance 5 and a quarter turn give (0, -5). Equal
    // points count as pointing right.
    const double theta = std::atan2(b.y() - a.y(), b.x() - a.x()) - angle;
    return a + distance * QPointF(std::cos(theta), std::sin(theta));
}

namespace {

/// As pictures store it.
enum class ShadowType { None = 0, Black = 1, Flip = 2, White = 3 };

} // namespace

void install()
{
    picture_shadow::setMaker([](int shadowType, QObject* parent) -> picture_shadow::ShadowEffect* {
        // The numbers are those stored in pictures, so renumbering the enum would change existing
        // ones. None and any unknown number end in a null effect.
        switch (static_cast<ShadowType>(shadowType)) {
        case ShadowType::Black:
            return new ShadowBlackEffect(parent);
        case ShadowType::Flip:
            return new FlipGraphicsEffect(parent);
        case ShadowType::White:
            return new ShadowWhiteEffect(parent);
        case ShadowType::None:
            break;
        }
        return nullptr;
    });
}

} // namespace picture_looks
