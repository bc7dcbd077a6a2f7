// The editor view's page editors: the main one and a tab for each open panel page of a dynamic panel, and the edit
// requests and keys that go to the one in front.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/dynamic_panel_page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/mainview/editor_tool_bar.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/field_keys.h"
#include "editor/mainview/layers/layer_list_widget.h"
#include "editor/properties/dynamic_panel/dynamic_panel_editor.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/timeline/view/timeline_edit_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabBar>

PageEdit* EditorView::pageEditAt(int index) const
{
    if (index == 0)
        return m_pageView->pageEdit();
    return qobject_cast<PageEdit*>(m_stack->widget(index));
}

PageEdit* EditorView::currentPageEdit() const
{
    return pageEditAt(m_stack->currentIndex());
}

int EditorView::pageTabIndex(const Page* page) const
{
    if (!page)
        return -1;
    if (page == m_currentPage.data())
        return 0;
    for (int i = 1; i < m_stack->count(); ++i)
        if (pageEditAt(i) && pageEditAt(i)->page() == page)
            return i;
    return -1;
}

void EditorView::editDynamicPanel(Element* element)
{
    if (!element || element->type() != QLatin1String("dynamicPanel"))
        return;
    DynamicPanelEditor editor(this);
    editor.resize(394, 344);
    editor.setElement(*static_cast<DynamicPanelElement*>(element));
    connect(&editor, &DynamicPanelEditor::editPageRequested, this, &EditorView::editElementPage);
    editor.exec();
}

void EditorView::editElementPage(Element* element, Page* page)
{
    if (!element || !page)
        return;
    const int existing = pageTabIndex(page);
    if (existing >= 0) {
        m_tabBar->setCurrentIndex(existing);
        return;
    }
    // Only a dynamic panel's pages open in tabs; the element type tells it, as the element is no QObject of its own.
    if (element->type() != QLatin1String("dynamicPanel"))
        return;
    auto* panel = static_cast<DynamicPanelElement*>(element);
    auto* editor = new DynamicPanelPageEdit(panel, m_stack);
    m_stack->addWidget(editor);
    m_tabBar->addTab(page->title());
    editor->setPage(page);
    m_tabBar->show();
    QList<QMetaObject::Connection>& connections = m_tabConnections[page];
    connections << connect(editor, &PageEdit::undoCommandYielded, this, &EditorView::undoCommandYielded);
    connections << connect(editor, &PageEdit::centerChanged, this, &EditorView::sceneChanged);
    connections << connect(editor, &PageEdit::dragDropExerciseEditRequested, this, &EditorView::editDragDropExercise);
    connections << connect(page, &Page::titleChanged, this, &EditorView::onPageTitleChanged);
    connections << connect(page, &Page::aboutToBeDestroyed, this, &EditorView::onPageAboutToBeDestroyed);
    connections << connect(page->selectionModel(), &PageSelectionModel::currentLayerChanged, this,
                           &EditorView::onCurrentLayerChanged);
    m_tabBar->setCurrentIndex(m_tabBar->count() - 1);
    m_toolBar->updateUiStatus();
}

void EditorView::onTabCurrentChanged(int index)
{
    const int previous = m_stack->currentIndex();
    if (previous >= 0 && previous != index) {
        if (PageEdit* left = pageEditAt(previous)) {
            if (const Page* page = left->page())
                page->selectionModel()->clearSelection();
            if (auto* panel = qobject_cast<DynamicPanelPageEdit*>(left))
                panel->updateStateSnapshot();
        }
    }
    if (index >= 0 && index < m_stack->count())
        m_stack->setCurrentIndex(index);
    PageEdit* editor = pageEditAt(index);
    if (editor) {
        if (m_adaptiveScale)
            setAdaptiveScale();
        else
            setScale(m_scale);
        const Page* page = editor->page();
        m_settings->setLayer(page ? page->selectionModel()->currentLayerToEdit() : nullptr);
        // The layer list builds its commands on the page, which it takes writable as the scene holds it.
        m_layerList->setPage(editor->scene()->pageToEdit());
    }
    bindSettingsPanel(editor);
    emit sceneChanged(false);
    m_toolBar->updateUiStatus();
}

void EditorView::bindSettingsPanel(PageEdit* editor)
{
    for (const auto& connection : std::as_const(m_editorConnections))
        disconnect(connection);
    m_editorConnections.clear();
    if (!editor)
        return;
    m_editorConnections << connect(m_settings, &PageSettingsWidget::zMoveRequested, editor, &PageEdit::zMove);
    m_editorConnections << connect(m_settings, &PageSettingsWidget::clipRequested, editor, &PageEdit::beginToClip);
    m_editorConnections << connect(m_settings, &PageSettingsWidget::settingFinished, editor,
                                   [editor] { editor->setFocus(); });
}

void EditorView::onTabClosed(int index)
{
    if (index <= 0 || index >= m_tabBar->count())
        return;
    auto* editor = qobject_cast<PageEdit*>(m_stack->widget(index));
    m_tabBar->removeTab(index);
    if (editor) {
        if (const Page* page = editor->page()) {
            for (const auto& connection : m_tabConnections.take(page))
                disconnect(connection);
            page->selectionModel()->clearSelection();
        }
        editor->setPage(nullptr);
        m_stack->removeWidget(editor);
        editor->deleteLater();
    }
    m_tabBar->setVisible(m_tabBar->count() > 1);
}

void EditorView::onPageAboutToBeDestroyed(Page* page)
{
    const int tab = pageTabIndex(page);
    if (tab <= 0)
        return;
    if (m_tabBar->currentIndex() == tab)
        m_tabBar->setCurrentIndex(0);
    onTabClosed(tab);
}

// Edit requests. The page editor in front answers them; without one nothing takes them.

bool EditorView::copy()
{
    PageEdit* editor = currentPageEdit();
    return editor && editor->copy();
}

bool EditorView::cut()
{
    PageEdit* editor = currentPageEdit();
    return editor && editor->cut();
}

bool EditorView::paste()
{
    PageEdit* editor = currentPageEdit();
    return editor && editor->paste();
}

bool EditorView::del()
{
    PageEdit* editor = currentPageEdit();
    return editor && editor->del();
}

void EditorView::showContextMenu(bool withRename)
{
    if (PageEdit* editor = currentPageEdit())
        editor->showContextMenu(withRename);
}

void EditorView::keyPressEvent(QKeyEvent* event)
{
    PageEdit* editor = currentPageEdit();
    // What a focused field passes on, such as Ctrl+digits in a number box, is no key for the canvas or the timeline.
    if (!editingPage() || !editor || FieldKeys::isField(QApplication::focusWidget())) {
        QFrame::keyPressEvent(event);
        return;
    }
    // The canvas takes the lock and group keys handed over to it, and the timeline the rest: an arrow moves elements
    // only where the canvas has the focus.
    if (editor->deliverKeyEvent(event) || (editor == m_pageView->pageEdit() && m_timeline->deliverKeyEvent(event))) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        editor->paste();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}
