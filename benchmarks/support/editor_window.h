#pragma once

#include "editor/mainview/editor_main_view.h"
#include "editor/undo/undo_stack.h"

#include <QApplication>
#include <QMenuBar>
#include <QWidget>

namespace bench {

/// The editor's main view in a window of the editor's size, with its menus, shown; its own undo stack. For a
/// benchmark that links the main view.
struct EditorWindow
{
    EditorWindow()
    {
        frame.resize(1440, 900);
        view = new EditorMainView(&frame);
        view->resize(frame.size());
        view->setupMenuBar(&menuBar);
        frame.show();
        QApplication::processEvents();
    }

    undo_stack::Scoped undo;
    QWidget frame;
    QMenuBar menuBar;
    EditorMainView* view;
};

} // namespace bench
