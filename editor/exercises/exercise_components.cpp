/*
 * Runs three registrations in a row; the oral panel is handed over as its create function, so no
 * panel is built at this point.
 */
#include "editor/exercises/exercise_components.h"

#include "editor/exercises/drag_drop/drag_drop_exercise_tip.h"
#include "editor/exercises/oral/element_oral_item.h"
#include "editor/exercises/oral/property_oral_widget.h"
#include "editor/properties/property_panel_registry.h"

namespace exercise_components {

void registerAll()
{
    ElementOralItem::registerItem();
    DragDropExerciseTip::install();
    PropertyPanelRegistry::registerPanel(ztc::PropertyType::Oral, &PropertyOralWidget::create);
}

} // namespace exercise_components
