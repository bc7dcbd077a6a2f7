#pragma once

#include "player/core/runtime/element.h"
#include "player/scene/element_item.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/page_view.h"

#include <QGraphicsProxyWidget>
#include <QTextEdit>

namespace player_test {

/// The edit in which the page shows the text of that element; null when it shows none.
inline const QTextEdit* playedTextEdit(const ztcp::PageView& page, int elementId)
{
    for (QGraphicsItem* item : page.scene()->items()) {
        const auto* proxy = dynamic_cast<const QGraphicsProxyWidget*>(item);
        const auto* edit = proxy ? qobject_cast<const QTextEdit*>(proxy->widget()) : nullptr;
        for (const QGraphicsItem* owner = item; edit && owner; owner = owner->parentItem()) {
            const auto* element = dynamic_cast<const ztcp::ElementItem*>(owner);
            if (element && element->element()->value()->GetId() == elementId)
                return edit;
        }
    }
    return nullptr;
}

} // namespace player_test
