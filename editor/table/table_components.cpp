/*
 * Passes the start-up call on to ElementTableItem, whose header callers then don't need.
 */
#include "editor/table/table_components.h"

#include "editor/table/element_table_item.h"

namespace table_components {

void registerAll()
{
    ElementTableItem::registerItem();
}

} // namespace table_components
