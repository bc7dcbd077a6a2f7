// Every widget header of Qt includes this one first. Targets that build on Qt Core and Gui and on Qt's undo framework,
// which Qt 5 keeps in its widgets module, find this file instead (see _velbor_use_gui_headers in cmake/targets.cmake):
// the undo framework's headers come through, any other widget header stops the compilation.
#ifdef VELBOR_UNDO_FRAMEWORK
#include_next <QtWidgets/qtwidgetsglobal.h>
#else
#error "this target builds on Qt Core, Gui and the undo framework alone: a widget is asked for through a request above"
#endif
