# The checks of the layers' links. They run once the whole project is read, over the finished graph, so that a
# target_link_libraries() written anywhere after a target's declaration is held to them too.
include_guard(GLOBAL)

# The Qt modules of widgets and of the web engine, with what the web engine brings along. Qt's widgets module itself
# holds the undo framework too, so a target may be let link that one.
set(VELBOR_WIDGET_MODULES "^Qt5::(.*Widgets|WebEngine.*|WebChannel|WebView|Quick.*|Qml.*|Positioning|PrintSupport)$")

# Fails at once when a dependency is no target declared before `target`: the layers are declared from the bottom up.
function(_velbor_require_lower_layers target)
    foreach(dependency IN LISTS ARGN)
        if(NOT TARGET ${dependency} AND NOT dependency MATCHES "^\\$<")
            message(FATAL_ERROR "${target} cannot depend on ${dependency}: no layer below it declares that target.")
        endif()
    endforeach()
endfunction()

# _velbor_keep_off_widgets(<target> [<undo library> | ANY])
#
# Holds `target` (a library of Qt Core and Gui, or its tests) to linking none of VELBOR_WIDGET_MODULES, directly or
# through any target below it. Qt's widgets module is let through where the undo library named links it itself, for
# the undo framework, or anywhere with ANY, for tests that show widgets.
function(_velbor_keep_off_widgets target)
    set_property(GLOBAL APPEND PROPERTY VELBOR_OFF_WIDGETS ${target})
    set_property(TARGET ${target} PROPERTY VELBOR_WIDGETS_THROUGH "${ARGN}")
endfunction()

# The targets that `current` links, as names: every name in its lists, also inside generator expressions, that is a
# target. A static library lists its private dependencies among its interface too, as $<LINK_ONLY:...>.
function(_velbor_linked_targets result current)
    set(links "")
    foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(listed ${current} ${property})
        if(listed)
            list(APPEND links ${listed})
        endif()
    endforeach()
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${links}")
    set(found "")
    foreach(name IN LISTS names)
        if(TARGET ${name} AND NOT name STREQUAL current)
            list(APPEND found ${name})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

# Fails when a layer links one declared after it, which the top-level list puts above it.
function(_velbor_check_layer_order)
    get_property(layers GLOBAL PROPERTY VELBOR_LAYERS)
    foreach(layer IN LISTS layers)
        list(FIND layers ${layer} own)
        _velbor_linked_targets(linked ${layer})
        foreach(name IN LISTS linked)
            list(FIND layers ${name} other)
            if(other GREATER own)
                message(SEND_ERROR "${layer} links ${name}, a layer above it: a target links only those below it.")
            endif()
        endforeach()
    endforeach()
endfunction()

# Fails when a target kept off widgets links one of VELBOR_WIDGET_MODULES, and names the chain that brings it in. Every
# link is looked at, so that a second road to the widgets module is seen beside the undo framework's.
function(_velbor_check_off_widgets target)
    get_target_property(through ${target} VELBOR_WIDGETS_THROUGH)
    set(pending ${target})
    set(seen ${target})
    set(chain_${target} ${target})
    while(pending)
        list(POP_FRONT pending current)
        _velbor_linked_targets(linked ${current})
        foreach(name IN LISTS linked)
            set(let_through FALSE)
            if(name STREQUAL "Qt5::Widgets" AND (through STREQUAL "ANY" OR through STREQUAL current))
                set(let_through TRUE)
            endif()
            if(name MATCHES "${VELBOR_WIDGET_MODULES}" AND NOT let_through)
                list(JOIN chain_${current} " -> " chain)
                message(SEND_ERROR "${target} builds on Qt Core and Gui (and the undo framework) alone, but links "
                                   "${name}: ${chain} -> ${name}. A widget or web page belongs to a layer above.")
                # What the module brings along is no news.
                list(APPEND seen ${name})
                continue()
            endif()
            if(name IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${name})
            set(chain_${name} ${chain_${current}} ${name})
            list(APPEND pending ${name})
        endforeach()
    endwhile()
endfunction()

function(_velbor_check_layers)
    _velbor_check_layer_order()
    get_property(kept GLOBAL PROPERTY VELBOR_OFF_WIDGETS)
    foreach(target IN LISTS kept)
        _velbor_check_off_widgets(${target})
    endforeach()
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _velbor_check_layers)
