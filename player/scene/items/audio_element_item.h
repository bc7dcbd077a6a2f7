#pragma once

#include "player/scene/items/clip_element_item.h"

namespace ztcp {

/// A sound clip with its controls, or with only a play button.
class AudioElementItem : public ClipElementItem
{
    Q_OBJECT

public:
    static inline const QString kType = QStringLiteral("audio");

    AudioElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    /// Sets off what the end of the clip would, unless it is playing.
    void gotoEnd() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void pauseStory() override;
};

} // namespace ztcp
