#include "player/scene/items/choice_exercise_element_item.h"

#include "player/scene/graphics_proxy_widget.h"
#include "player/widgets/choice/choice_exercise_widget.h"

namespace ztcp {

ChoiceExerciseElementItem::ChoiceExerciseElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
    , m_proxy(new GraphicsProxyWidget(this))
    , m_widget(new ChoiceExerciseWidget)
{
    m_proxy->setWindowFrameMargins(0, 0, 0, 0);
    m_proxy->setWidget(m_widget);
    m_widget->setModel(element);
    setFlag(ItemClipsToShape, false);
    setFlag(ItemClipsChildrenToShape, false);
}

void ChoiceExerciseElementItem::onUpdateFromElement()
{
    m_proxy->setGeometry(rect());
}

} // namespace ztcp
