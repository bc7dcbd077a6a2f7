/*
 * Draws four corner pictures around a target rectangle, which `setTargetRect` stores in item
 * coordinates with a margin added and `paint` then uses to place them.
 */
#include "player/scene/border_graphics_item.h"

#include <QPainter>
#include <QStyle>

namespace ztcp {

namespace {

constexpr double kMargin = 14;

struct Corner
{
    Qt::Alignment place;
    QImage picture;
};

} // namespace

void BorderGraphicsItem::setTargetRect(const QRectF& rect)
{
    // Must come before `m_rect` changes, because the scene still needs the old bounds. A 100 by 50
    // target yields a rectangle from -14, -14 that is 128 by 78.
    prepareGeometryChange();
    setPos(rect.topLeft());
    m_rect = QRectF({}, rect.size()).adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

void BorderGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Loaded at the first paint and then shared by later ones.
    static const Corner corners[] = {
        {Qt::AlignTop | Qt::AlignLeft, QImage(":/ztcp/style/images/player/elements/border_top_left.png")},
        {Qt::AlignTop | Qt::AlignRight, QImage(":/ztcp/style/images/player/elements/border_top_right.png")},
        {Qt::AlignBottom | Qt::AlignLeft, QImage(":/ztcp/style/images/player/elements/border_bottom_left.png")},
        {Qt::AlignBottom | Qt::AlignRight, QImage(":/ztcp/style/images/player/elements/border_bottom_right.png")},
    };

    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Corner& corner : corners) {
        const QSize size = corner.picture.size() * 0.5;
        painter->drawImage(QStyle::alignedRect(Qt::LeftToRight, corner.place, size, m_rect.toRect()), corner.picture);
    }
}

} // namespace ztcp
