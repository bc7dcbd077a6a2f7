#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/table/element_table_item.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_table.h"

#include <QUndoStack>

#include <memory>

namespace table_test {

/// A table on a page of a new courseware, whose item sits in a page scene in edit mode, gets the element's changes
/// as the layer item passes them on, and hands its commands to a stack of its own, as the canvas does.
struct TableOnPage
{
    TableOnPage()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        layer = page->baseLayer();
        element = layer->elementManager()->addElement(QStringLiteral("table"), 0, QPoint(100, 100));
        stack.setUndoLimit(200);
        QObject::connect(&scene, &PageGraphicsScene::undoCommandYielded, &stack,
                         [&](QUndoCommand* command) { undo_stack::pushYieldedTo(stack, command); });
    }

    ztc::ElementTable& model() const { return *element->model()->As<ztc::ElementTable>(); }

    /// Sets the counts, and every section to `sectionSize` unless it is 0.
    void resize(int rows, int columns, int sectionSize = 0)
    {
        model().SetColumnCount(columns);
        while (model().GetRowCount() < rows)
            model().AddRow();
        while (model().GetRowCount() > rows)
            model().RemoveRow(model().GetRowCount() - 1);
        for (int c = 0; sectionSize > 0 && c < columns; ++c)
            model().SetHorizontalSectionSize(c, sectionSize);
        for (int r = 0; sectionSize > 0 && r < rows; ++r)
            model().SetVerticalSectionSize(r, sectionSize);
    }

    /// A table made in the editor, which is as large as its sections, or a stored one, which keeps its rectangle.
    ElementTableItem& makeItem(bool stored = false)
    {
        item = std::make_unique<ElementTableItem>(nullptr, element, nullptr);
        QObject::connect(layer->elementManager(), &ElementManager::elementChanged, layer->elementManager(),
                         [this](Element* changed, int kind, int type, const QVariant& value, void* sender) {
                             if (changed == element && sender != item.get())
                                 item->onElementChanged(
                                     kind, changed->model()->GetPropertyByType(ztc::PropertyType(type)), value);
                         });
        item->updateFromElement();
        if (!stored)
            item->onTableLayoutChanged();
        scene.addItem(item.get());
        item->setCurrentMode(2);
        return *item;
    }

    Courseware courseware;
    SharedPage page;
    Layer* layer = nullptr;
    Element* element = nullptr;
    QUndoStack stack;
    PageGraphicsScene scene; // Before the item, which it holds.
    std::unique_ptr<ElementTableItem> item;
};

} // namespace table_test
