// Every widget header of Qt includes this one first. Targets that build on Qt Core and Gui and on Qt's undo framework,
// which Qt 5 keeps in its widgets module, find this file instead (see _velbor_use_gui_headers in cmake/targets.cmake):
// the undo framework's header comes through, any other widget header stops the compilation. The undo framework's
// header (qundostack.h, which QUndoStack and QUndoCommand include) is let through where it is the first widget header
// of the source, by the guard that it has just defined: once Qt's own first header is in, this one is met again only
// from another widget header, as qundostack.h is read once.
#if defined(QUNDOSTACK_H) && !defined(QTWIDGETSGLOBAL_H)
#include_next <QtWidgets/qtwidgetsglobal.h>
#else
#error "this target builds on Qt Core, Gui and the undo framework alone: a widget is asked for through a request above"
#endif
