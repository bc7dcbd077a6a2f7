/*
 * Gives a new manager its built-in factories, one for each item class, keyed by the class's static
 * kType. The manager's constructor runs this before the added makers, so those can still replace
 * an entry made here. A manager must not be built during static initialization, because a kType
 * defined in another file may still be an empty string then.
 */
#include "editor/items/content/element_group_item.h"
#include "editor/items/content/element_image_item.h"
#include "editor/items/content/element_summary_control_item.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/content/element_widget_item.h"
#include "editor/items/element/element_item_factory.h"
#include "editor/items/forms/element_input_text_item.h"
#include "editor/items/forms/element_toggle_items.h"
#include "editor/items/lines/element_arc_item.h"
#include "editor/items/lines/element_line_base_item.h"
#include "editor/items/media/element_audio_item.h"
#include "editor/items/media/element_video_item.h"
#include "editor/items/media/element_video_surface_item.h"
#include "editor/items/media/element_wordpad_item.h"
#include "editor/items/shapes/element_arrow_item.h"
#include "editor/items/shapes/element_callout_item.h"
#include "editor/items/shapes/element_shape_item.h"
#include "editor/items/shapes/element_star_item.h"

// One line per kind whose item this folder builds. "rectHint", "choiceQuestion", "blankFilling" and "whiteboard" get
// no canvas item, and such elements are kept unchanged. Kinds of the folders above (tables, dynamic panels, oral
// items) come through addDefaultFactory().
void ElementItemFactoryManager::registerBuiltInKinds()
{
    // The order of these calls matters only if two classes share a kType: the later call would
    // delete the earlier factory and take its place. A class added here needs its full definition
    // included above, since the template calls its constructor and deletes it.
    registerItem<ElementAudioItem>();
    registerItem<ElementCircleHintItem>();
    registerItem<ElementCircleItem>();
    registerItem<ElementImageItem>();
    registerItem<ElementLineItem>();
    registerItem<ElementLineSegmentItem>();
    registerItem<ElementOneArrowLineItem>();
    registerItem<ElementOneSegmentLineItem>();
    registerItem<ElementRectItem>();
    registerItem<ElementRoundRectHintItem>();
    registerItem<ElementRoundRectItem>();
    registerItem<ElementTextItem>();
    registerItem<ElementTriangleItem>();
    registerItem<ElementTwoArrowLineItem>();
    registerItem<ElementTwoSegmentLineItem>();
    registerItem<ElementVideoItem>();
    registerItem<ElementArcItem>();
    registerItem<ElementOneArrowArcItem>();
    registerItem<ElementTwoArrowArcItem>();
    registerItem<ElementBracketItem>();
    registerItem<ElementArrowItem>();
    registerItem<ElementBidirectionalArrowItem>();
    registerItem<ElementStarItem>();
    registerItem<ElementGroupItem>();
    registerItem<ElementWidgetItem>();
    registerItem<ElementSummaryControlItem>();
    // For example, this class has the kType "inputText", so createItem() for an element whose
    // type() is "inputText" finds this factory and returns a new ElementInputTextItem with the
    // same layer item, element and parent.
    registerItem<ElementInputTextItem>();
    registerItem<ElementCheckBoxItem>();
    registerItem<ElementRadioBoxItem>();
    registerItem<ElementVideoSurfaceItem>();
    registerItem<ElementWordpadItem>();
}
