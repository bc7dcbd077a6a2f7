/*
 * Finds the item class for an element by its type name. The constructor fills a list of factories,
 * and createItem() walks it in order and lets the first factory that accepts the name build the
 * item. A factory registered through add() accepts exactly one name, while shapes and lines share
 * a factory that asks the util predicates instead.
 */
#include "player/scene/element_item_factory_manager.h"

#include "player/core/runtime/element.h"
#include "player/core/util.h"
#include "player/scene/items/audio_element_item.h"
#include "player/scene/items/checkable_element_item.h"
#include "player/scene/items/choice_exercise_element_item.h"
#include "player/scene/items/dynamic_panel_element_item.h"
#include "player/scene/items/group_element_item.h"
#include "player/scene/items/image_element_item.h"
#include "player/scene/items/input_text_element_item.h"
#include "player/scene/items/shape_element_item.h"
#include "player/scene/items/summary_control_item.h"
#include "player/scene/items/table_element_item.h"
#include "player/scene/items/text_element_item.h"
#include "player/scene/items/video_element_item.h"
#include "player/scene/items/video_surface_element_item.h"
#include "player/scene/items/whiteboard/white_board_container_item.h"
#include "player/scene/items/wordpad_element_item.h"
#include "player/widgets/oral/oral_element_item.h"
#include "player/widgets/web/widget_element_item.h"

namespace ztcp {

bool ShapeElementItemFactory::isSupportType(const QString& type) const
{
    return util::isShapeElementType(type) || util::isLineElementType(type);
}

ElementItem* ShapeElementItemFactory::createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) const
{
    return new ShapeElementItem(layerItem, element, parent);
}

ElementItemFactoryManager::ElementItemFactoryManager()
{
    // The order here is the order of lookup: if two factories accepted the same name, the earlier
    // one would win.
    add<AudioElementItem>();
    add<ImageElementItem>();
    add<TableElementItem>();
    add<TextElementItem>();
    add<VideoElementItem>();
    // Registered by hand because add() compares with a single kType, while this factory has to
    // accept a whole family of names.
    m_factories.push_back(std::make_unique<ShapeElementItemFactory>());
    add<GroupElementItem>();
    add<WhiteBoardContainerItem>();
    add<DynamicPanelElementItem>();
    add<SummaryControlItem>();
    add<RadioButtonElementItem>();
    add<CheckBoxElementItem>();
    add<InputTextElementItem>();
    add<VideoSurfaceElementItem>();
    add<WordpadElementItem>();
    add<ChoiceExerciseElementItem>();
    add<OralElementItem>();
    add<WidgetElementItem>();
}

ElementItem* ElementItemFactoryManager::createItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent) const
{
    const QString type = element->type();
    for (const auto& factory : m_factories) {
        if (factory->isSupportType(type))
            return factory->createItem(layerItem, element, parent);
    }
    // An unmatched type ends here without any error, so a caller must check for null before using
    // the item.
    return nullptr;
}

} // namespace ztcp
