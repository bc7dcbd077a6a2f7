// Every widget header of Qt includes this one first. Targets that build on Qt Core and Gui alone find this file
// instead (see _velbor_use_gui_headers in cmake/targets.cmake).
#error "this target builds on Qt Core and Gui alone: a widget is asked for through a request to a layer above"
