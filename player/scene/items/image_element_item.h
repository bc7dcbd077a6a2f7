#pragma once

#include "player/scene/element_item.h"

#include <QObject>

namespace ztcp {

class ImageContentItem;

/// A picture.
class ImageElementItem : public QObject, public ElementItem
{
    Q_OBJECT

public:
    static inline const QString kType = QStringLiteral("image");

    ImageElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    /// Where the picture lies in this item; null while a state shows.
    QRectF imageRect() const;

signals:
    void reloadResourceRequested(int ele_id, const QString& res_id);
    void viewImageRequested(const QString& path);

protected:
    ContentItem* originalContentItem() const override;
    ContentItem* createOriginalContentItem() override;
    void destoryOriginalContentItem() override;

private:
    ImageContentItem* m_content = nullptr;
};

} // namespace ztcp
