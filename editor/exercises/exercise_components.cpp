#include "editor/exercises/exercise_components.h"

#include "editor/exercises/oral/element_oral_item.h"

namespace exercise_components {

void registerAll()
{
    ElementOralItem::registerItem();
}

} // namespace exercise_components
