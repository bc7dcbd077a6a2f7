// What a layer item tells the kinds of item that it builds, and what it hears from them.

#include "player/core/player.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/layer.h"
#include "player/scene/items/image_element_item.h"
#include "player/scene/items/text_element_item.h"
#include "player/scene/layer_item.h"

namespace ztcp {

void LayerItem::connectItem(ElementItem* item)
{
    const PlayerSettings& settings = *m_player.settings();
    Element* element = item->element();

    if (auto* image = dynamic_cast<ImageElementItem*>(item)) {
        connect(image, &ImageElementItem::viewImageRequested, this, &LayerItem::viewImageRequested);
        connect(image, &ImageElementItem::reloadResourceRequested, this, [this](int elementId, const QString& resId) {
            emit downloadResourceRequested(m_layer.page(), elementId, resId);
        });
    } else if (auto* text = dynamic_cast<TextElementItem*>(item)) {
        text->setUserName(settings.userName());
        connect(text, &TextElementItem::selectionChanged, this,
                [this, element](const QString& selected, const QRectF& start, const QRectF& end, const QRectF& line) {
                    clearTextSelection(element);
                    emit selectionChanged(selected, start, end, line);
                });
    }
}

} // namespace ztcp
