#pragma once

#include <QGraphicsPixmapItem>

namespace ztcp {

/// Hides its parent when pressed. A dynamic panel then stays closed, and its page starts afresh.
class CloseButtonItem : public QGraphicsPixmapItem
{
public:
    CloseButtonItem(const QPixmap& pixmap, QGraphicsItem* parent);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};

} // namespace ztcp
