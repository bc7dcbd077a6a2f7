#pragma once

#include <QGraphicsRectItem>

namespace ztcp {

/// The background of a page: its brush, or a picture.
class ContentFrameItem : public QGraphicsRectItem
{
public:
    explicit ContentFrameItem(QGraphicsItem* parent);

    /// A null picture shows the brush alone.
    void setPixmap(const QPixmap& pixmap);

private:
    QGraphicsPixmapItem* const m_picture;
};

} // namespace ztcp
