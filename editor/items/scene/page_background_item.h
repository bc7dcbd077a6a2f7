#pragma once

#include "editor/items/scene/item_types.h"

#include <QGraphicsRectItem>

class QGraphicsPixmapItem;

/// The page's colour, with its picture over it while it has one. It stacks behind the page item.
class PageBackgroundItem : public QGraphicsRectItem
{
public:
    explicit PageBackgroundItem(QGraphicsItem* parent);

    /// A null pixmap hides the picture.
    void setPixmap(const QPixmap& pixmap);
    bool isHit(const QGraphicsItem* item) const;
    QGraphicsPixmapItem* pictureItem() const { return m_pictureItem; }

    int type() const override { return item_type::kPageBackground; }

private:
    QGraphicsPixmapItem* m_pictureItem; // a child
};
