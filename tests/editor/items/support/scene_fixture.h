#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/id.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/undo/undo_stack.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class Element;
class ElementItem;
class Layer;
class LayerItem;
class Page;
class PageGraphicsItem;

namespace ztc {
class Courseware;
class Element;
class Page;
} // namespace ztc

namespace items_test {

/// A real document shown in a real page scene, with a page item and no view, as the canvas tests need it:
///
///     story 1: page 11 of 1280 x 720 with the layers 201 (base, current) and 202
///
/// `fill` adds elements to the model page before the editor opens it. What the scene yields goes onto the undo stack
/// of undo_stack::Scoped, which the fixture installs. The document counts as unmodified once shown.
class SceneFixture
{
public:
    using Fill = std::function<void(ztc::Courseware& courseware, ztc::Page& page)>;

    static constexpr Id kPage = 11;
    static constexpr Id kBaseLayer = 201;
    static constexpr Id kUpperLayer = 202;

    explicit SceneFixture(const Fill& fill = {});
    ~SceneFixture();

    Courseware& courseware() { return *m_courseware; }
    Page& page();
    Layer& layer(Id id = kBaseLayer);
    Element& element(Id id);
    QUndoStack& stack() { return m_undo.stack(); }
    PageGraphicsScene& scene() { return *m_scene; }
    PageGraphicsItem& pageItem();
    LayerItem& layerItem(Id layerId = kBaseLayer);
    /// The item of the element, searched in every layer; null when it has none.
    ElementItem* item(Id elementId);
    /// The item as the class that shows the element's kind; a failure when it is another.
    template <class Item>
    Item& itemAs(Id elementId)
    {
        auto* found = dynamic_cast<Item*>(item(elementId));
        EXPECT_NE(found, nullptr) << "no item of that class for " << elementId;
        return *found;
    }

    /// Deletes what the document objects left to the event loop.
    static void runDeferredDeletes();

    /// The page as the scene draws it, `margin` scene units around it included, at `scale`, with those hints.
    QImage render(double scale = 1.0, double margin = 0, QPainter::RenderHints hints = {});

private:
    undo_stack::Scoped m_undo;
    std::unique_ptr<Courseware> m_courseware = std::make_unique<Courseware>();
    std::unique_ptr<PageGraphicsScene> m_scene = std::make_unique<PageGraphicsScene>();
};

/// Registers the editor's built pictures once, as the editor does at start; false when they cannot be read.
bool loadEditorPictures();

/// Places a model element, in page pixels.
void place(ztc::Element& element, int x, int y, int width, int height);

} // namespace items_test
