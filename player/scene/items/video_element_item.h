#pragma once

#include "player/scene/items/clip_element_item.h"

namespace ztcp {

class VideoPlayerWidget;

/// A video clip with its controls. It shows a cover while it is stopped.
class VideoElementItem : public ClipElementItem
{
    Q_OBJECT

public:
    static inline const QString kType = QStringLiteral("video");

    VideoElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    void onResourceReady() override;

protected:
    void pauseStory() override;
    void onUpdateFromElement() override;

private:
    VideoPlayerWidget* videoWidget() const;
    void showCover();
};

} // namespace ztcp
