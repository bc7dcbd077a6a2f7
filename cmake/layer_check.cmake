# The checks of the layers' links. They run once the whole project is read, over the finished graph, so that a
# target_link_libraries() written anywhere after a target's declaration is held to them too.
include_guard(GLOBAL)

# The Qt modules of widgets and of the web engine, with what the web engine brings along, as Qt's targets and as their
# libraries' names (libQt5Widgets.so). Qt's widgets module itself holds the undo framework too, so a target may be let
# link that one.
set(_velbor_widget_names ".*Widgets|WebEngine.*|WebChannel|WebView|Quick.*|Qml.*|Positioning|PrintSupport")
set(VELBOR_WIDGET_MODULES "^Qt5::(${_velbor_widget_names})$")
string(REPLACE ".*" "[A-Za-z0-9_]*" _velbor_widget_files "^Qt5(${_velbor_widget_names})$")
# What a refusal says of a target so held: a library of Qt Core and Gui, one of plain C++, or their tests.
set(_velbor_off_widgets "is kept off Qt's widget and web modules (an undo layer takes the undo framework alone)")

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
#
# Each link of `target` is also held to the symbols that it uses (cmake/widget_symbols.sh): none that a widget or web
# library of Qt defines, but the undo framework's where the undo library is let through. So a widget function declared
# by hand, which no link or header check sees, stops the build too.
function(_velbor_keep_off_widgets target)
    set_property(GLOBAL APPEND PROPERTY VELBOR_OFF_WIDGETS ${target})
    set_property(TARGET ${target} PROPERTY VELBOR_WIDGETS_THROUGH "${ARGN}")
    if("${ARGN}" STREQUAL "ANY")
        return()
    endif()
    set(framework NO)
    if(ARGN)
        set(framework YES)
    endif()
    set(libraries "")
    foreach(module IN ITEMS Widgets WebEngineWidgets WebEngineCore WebChannel WebView Quick QuickWidgets Qml QmlModels
                            Positioning PrintSupport)
        if(TARGET Qt5::${module})
            list(APPEND libraries "$<TARGET_FILE:Qt5::${module}>")
        endif()
    endforeach()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/widget_symbols.sh" "$<TARGET_FILE:${target}>" ${framework}
                ${libraries}
        VERBATIM)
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

# The links of `current` that name a library of VELBOR_WIDGET_MODULES other than by Qt's target, as pairs of the link
# as written and the module's target: a raw -lQt5Widgets or Qt5Widgets, a full path, a link option or flag (also inside
# -Wl, LINKER: or a generator expression), the file of an imported target of another name. `flags` adds the linker
# flags of the folder that declares a target that links.
function(_velbor_widget_files result current flags)
    set(texts "")
    # A configuration's own link flags too (LINK_FLAGS_RELEASE), of the standard configurations and of any other.
    set(configuration_flags "")
    foreach(configuration IN ITEMS Debug Release RelWithDebInfo MinSizeRel ${CMAKE_BUILD_TYPE}
                                   ${CMAKE_CONFIGURATION_TYPES})
        string(TOUPPER "LINK_FLAGS_${configuration}" property)
        list(APPEND configuration_flags ${property})
    endforeach()
    list(REMOVE_DUPLICATES configuration_flags)
    foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES INTERFACE_LINK_LIBRARIES_DIRECT LINK_OPTIONS
                              INTERFACE_LINK_OPTIONS LINK_FLAGS ${configuration_flags})
        get_target_property(value ${current} ${property})
        if(value)
            list(APPEND texts ${value})
        endif()
    endforeach()
    get_target_property(imported ${current} IMPORTED)
    if(imported)
        get_target_property(configurations ${current} IMPORTED_CONFIGURATIONS)
        set(suffixes "")
        foreach(configuration IN LISTS configurations)
            string(TOUPPER "_${configuration}" suffix)
            list(APPEND suffixes ${suffix})
        endforeach()
        foreach(property IN ITEMS IMPORTED_LOCATION IMPORTED_IMPLIB IMPORTED_LINK_INTERFACE_LIBRARIES
                                  IMPORTED_LINK_DEPENDENT_LIBRARIES)
            foreach(suffix IN ITEMS "" ${suffixes})
                get_target_property(value ${current} ${property}${suffix})
                if(value)
                    list(APPEND texts ${value})
                endif()
            endforeach()
        endforeach()
    endif()
    if(flags)
        get_target_property(folder ${current} SOURCE_DIR)
        get_directory_property(type DIRECTORY "${folder}" DEFINITION CMAKE_BUILD_TYPE)
        string(TOUPPER "${type}" type)
        foreach(variable IN ITEMS CMAKE_EXE_LINKER_FLAGS CMAKE_SHARED_LINKER_FLAGS CMAKE_MODULE_LINKER_FLAGS
                                  CMAKE_CXX_STANDARD_LIBRARIES)
            foreach(suffix IN ITEMS "" "_${type}")
                get_directory_property(value DIRECTORY "${folder}" DEFINITION ${variable}${suffix})
                list(APPEND texts ${value})
            endforeach()
        endforeach()
    endif()
    set(found "")
    foreach(text IN LISTS texts)
        string(REGEX REPLACE "(LINKER|SHELL):" "" text "${text}")
        string(REGEX REPLACE "[] \t,:<>$\"=]+" ";" tokens "${text}")
        foreach(token IN LISTS tokens)
            string(REGEX REPLACE "^-l" "" name "${token}")
            get_filename_component(name "${name}" NAME)
            string(REGEX REPLACE "^lib" "" name "${name}")
            string(REGEX REPLACE "[.](so|a)([.][0-9.]*)?$" "" name "${name}")
            if(name MATCHES "${_velbor_widget_files}")
                list(APPEND found "${token}" "Qt5::${CMAKE_MATCH_1}")
            endif()
        endforeach()
    endforeach()
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

# The names that `current` links which no target seen from here bears but which a folder imports as a target of its
# own: what such a target links cannot be read from here, so it cannot be held to a layer.
function(_velbor_hidden_imports result current)
    get_property(known GLOBAL PROPERTY _VELBOR_FOLDER_IMPORTS SET)
    if(NOT known)
        set(folders "${CMAKE_SOURCE_DIR}")
        set(imports "")
        while(folders)
            list(POP_FRONT folders folder)
            get_directory_property(below DIRECTORY "${folder}" SUBDIRECTORIES)
            get_directory_property(own DIRECTORY "${folder}" IMPORTED_TARGETS)
            list(APPEND folders ${below})
            list(APPEND imports ${own})
        endwhile()
        set_property(GLOBAL PROPERTY _VELBOR_FOLDER_IMPORTS "${imports}")
    endif()
    get_property(imports GLOBAL PROPERTY _VELBOR_FOLDER_IMPORTS)
    set(found "")
    foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(listed ${current} ${property})
        foreach(name IN LISTS listed)
            if(NOT TARGET "${name}" AND name IN_LIST imports)
                list(APPEND found ${name})
            endif()
        endforeach()
    endforeach()
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

# Fails when a target kept off widgets links one of VELBOR_WIDGET_MODULES, in whatever form, and names the chain that
# brings it in. Every link is looked at, so that a second road to the widgets module is seen beside the undo
# framework's.
function(_velbor_check_off_widgets target)
    get_target_property(through ${target} VELBOR_WIDGETS_THROUGH)
    get_property(project GLOBAL PROPERTY VELBOR_LAYERS)
    get_property(kept GLOBAL PROPERTY VELBOR_OFF_WIDGETS)
    list(APPEND project ${kept})
    set(pending ${target})
    set(seen ${target})
    set(chain_${target} ${target})
    while(pending)
        list(POP_FRONT pending current)
        list(JOIN chain_${current} " -> " chain)
        _velbor_linked_targets(linked ${current})
        # Qt's own targets are judged by their names; any other target is also held to what its links name.
        set(files "")
        if(NOT current MATCHES "^Qt5::")
            set(flags FALSE)
            if(current STREQUAL target)
                set(flags TRUE)
            endif()
            _velbor_widget_files(files ${current} ${flags})
            # A folder's own imports are held where the project's targets link them; what an imported package's
            # targets link (the libraries that pkg-config names below PkgConfig::QuaZip) is theirs.
            set(hidden "")
            if(current IN_LIST project)
                _velbor_hidden_imports(hidden ${current})
            endif()
            foreach(name IN LISTS hidden)
                message(SEND_ERROR "${target} ${_velbor_off_widgets}, but links "
                                   "${name}: ${chain} -> ${name}, a target imported in its folder alone, whose links "
                                   "cannot be held to the layers. Import it GLOBAL.")
            endforeach()
        endif()
        while(files)
            list(POP_FRONT files written module)
            if(NOT module STREQUAL "Qt5::Widgets" OR NOT (through STREQUAL "ANY" OR through STREQUAL current))
                message(SEND_ERROR "${target} ${_velbor_off_widgets}, but links "
                                   "${module} as ${written}: ${chain} -> ${written}. A widget or web page belongs to a "
                                   "layer above.")
            endif()
        endwhile()
        foreach(name IN LISTS linked)
            set(let_through FALSE)
            if(name STREQUAL "Qt5::Widgets" AND (through STREQUAL "ANY" OR through STREQUAL current))
                set(let_through TRUE)
            endif()
            if(name MATCHES "${VELBOR_WIDGET_MODULES}" AND NOT let_through)
                message(SEND_ERROR "${target} ${_velbor_off_widgets}, but links "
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

# Writes the folders that hold a library or a program of the project, and which of them links which, to layer_links.txt
# in the build folder, for the tests that hold docs/architecture.md's picture and the targets' includes to them: one
# line "box <folder>" for each such folder, one line "target <name> <folder> <its folder in the build>" for each such
# target, and one line "link <folder> <folder>" for each target of the first that links one of the second. Tests,
# benchmarks and the test support are left out.
function(_velbor_write_layer_links)
    set(folders "${CMAKE_SOURCE_DIR}")
    set(owned "")
    while(folders)
        list(POP_FRONT folders folder)
        get_directory_property(below DIRECTORY "${folder}" SUBDIRECTORIES)
        list(APPEND folders ${below})
        file(RELATIVE_PATH name "${CMAKE_SOURCE_DIR}" "${folder}")
        if(name STREQUAL "" OR name MATCHES "^(tests|benchmarks)(/|$)" OR name MATCHES "^[.][.]/")
            continue()
        endif()
        get_directory_property(targets DIRECTORY "${folder}" BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            get_target_property(test ${target} VELBOR_TEST)
            if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$" AND NOT test)
                set(folder_of_${target} "${name}")
                list(APPEND owned ${target})
            endif()
        endforeach()
    endwhile()
    set(lines "")
    foreach(target IN LISTS owned)
        get_target_property(built ${target} BINARY_DIR)
        file(RELATIVE_PATH built "${CMAKE_BINARY_DIR}" "${built}")
        list(APPEND lines "box ${folder_of_${target}}" "target ${target} ${folder_of_${target}} ${built}")
        _velbor_linked_targets(linked ${target})
        foreach(name IN LISTS linked)
            if(DEFINED folder_of_${name} AND NOT folder_of_${name} STREQUAL folder_of_${target})
                list(APPEND lines "link ${folder_of_${target}} ${folder_of_${name}}")
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES lines)
    list(SORT lines)
    list(JOIN lines "\n" text)
    file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/layer_links.txt" CONTENT "${text}\n" @ONLY)
endfunction()

function(_velbor_check_layers)
    _velbor_check_layer_order()
    get_property(kept GLOBAL PROPERTY VELBOR_OFF_WIDGETS)
    foreach(target IN LISTS kept)
        _velbor_check_off_widgets(${target})
    endforeach()
    _velbor_write_layer_links()
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _velbor_check_layers)
