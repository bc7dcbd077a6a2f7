#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/undo_stack.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

namespace properties_test {

/// A story page of a new courseware shown in a settings panel, whose commands go to the editor's one stack, as the
/// editor view connects them.
struct PanelPage : testing::Test
{
    PanelPage()
    {
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
        layer = page->baseLayer();
        QObject::connect(&host, &PageSettingsWidget::undoCommandYielded, &host, &undo_stack::pushYielded);
        host.resize(300, 800);
        host.setLayer(layer);
    }

    Element* add(const char* type, const QPoint& pos = {0, 0})
    {
        return layer->elementManager()->addElement(QString::fromLatin1(type), 0, pos);
    }
    void select(const QList<Element*>& elements) { layer->selectionModel()->selectElements(elements, true); }
    /// The document as it would be saved.
    QString xml()
    {
        courseware.beginToSave();
        return courseware_util::toEditorXml(courseware);
    }
    QUndoStack& stack() { return undo.stack(); }

    undo_stack::Scoped undo;
    Courseware courseware;
    SharedPage page;
    Layer* layer = nullptr;
    PageSettingsWidget host; // Goes before the document.
};

} // namespace properties_test
