#pragma once

class Layer;
class LayerItem;
class Page;
class PageGraphicsScene;

/// What the collaborators of a canvas view work on: the view's scene, the page that it shows, that page's current
/// layer and its selection. It borrows the scene, which outlives the view; every answer is null without one.
class CanvasDocument
{
public:
    explicit CanvasDocument(PageGraphicsScene* scene)
        : m_scene(scene)
    {}

    PageGraphicsScene* scene() const { return m_scene; }
    const Page* page() const;
    const Layer* currentLayer() const;
    LayerItem* currentLayerItem() const;
    /// Clears the selection of the shown page: its elements, layers and effects.
    void clearPageSelection() const;

private:
    PageGraphicsScene* m_scene;
};
