/*
 * Notes the new page's id, and takes the base layer's id on the first call, then stamps it on the
 * layer in later calls.
 */
#include "editor/undo/new_page_ids.h"

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "model/layer.h"

namespace undo_cmds {

Layer* NewPageIds::keep(Page& made)
{
    page = made.id();
    Layer* first = made.baseLayer();
    if (!first)
        return nullptr;
    if (firstLayer == 0)
        firstLayer = first->id();
    else
        first->model()->SetId(firstLayer);
    return first;
}

} // namespace undo_cmds
