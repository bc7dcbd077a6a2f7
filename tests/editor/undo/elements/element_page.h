#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/services/settings/courseware_folders.h"

#include <QList>
#include <QUndoStack>
#include <QVariant>

#include <gtest/gtest.h>

namespace undo_test {

/// A change that an element announced.
struct Change
{
    Id element;
    int kind;
    QVariant value;
};

/// A page of a new courseware whose resources go to the editor's resource folder, and a stack as the editor has.
struct ElementPage : testing::Test
{
    ElementPage()
    {
        stack.setUndoLimit(200);
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        layer = page->baseLayer();
        elements = layer->elementManager();
        QObject::connect(elements, &ElementManager::elementChanged, elements,
                         [this](Element* element, int kind, int, const QVariant& value, void*) {
                             changes.append({element->id(), kind, value});
                         });
    }

    Element* add(const char* type, const QPoint& pos = {0, 0}) { return elements->addElement(type, 0, pos); }

    QList<int> kindsOf(const Element* element) const
    {
        QList<int> kinds;
        for (const Change& change : changes) {
            if (change.element == element->id())
                kinds.append(change.kind);
        }
        return kinds;
    }

    /// Forgets the flags of a page just made, as after opening a document.
    void settle()
    {
        page->setModified(false);
        changes.clear();
    }

    QList<Change> changes; // Outlives the document, which may still announce while it goes.
    Courseware courseware;
    SharedPage page;
    Layer* layer = nullptr;
    ElementManager* elements = nullptr;
    QUndoStack stack;
};

} // namespace undo_test
