/*
 * Asks the scene anew on each call and caches nothing, so the answers follow a change of page or
 * layer. Callers must expect null: a scene may show no page, and currentLayer() passes on whatever
 * the selection model gives.
 */
#include "editor/canvas/view/canvas_document.h"

#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/scene/page_graphics_scene.h"

const Page* CanvasDocument::page() const
{
    return m_scene ? m_scene->page() : nullptr;
}

const Layer* CanvasDocument::currentLayer() const
{
    const Page* shown = page();
    return shown ? shown->selectionModel()->currentLayer() : nullptr;
}

LayerItem* CanvasDocument::currentLayerItem() const
{
    return m_scene ? m_scene->currentLayerItem() : nullptr;
}

void CanvasDocument::clearPageSelection() const
{
    if (const Page* shown = page())
        shown->selectionModel()->clearSelection();
}
