# The functions with which a folder declares its target.

include(GoogleTest)

# Tests spend their time in the code under test; optimising them would only slow the build.
set(VELBOR_TEST_OPTIONS -O0)
set(VELBOR_TEST_TIMEOUT_SECONDS 180)

# velbor_library(<target> [QT | GUI | UNDO | QT_TESTS] [SHARED]
#                [DEPENDS <target>...] [PRIVATE_DEPENDS <target>...]
#                [TEST_DEPENDS <target>...] [TEST_NEEDS <target>...])
#
# Makes a library of the sources below the current folder, and the program <target>_test of those below the same folder
# in tests/. Sub-folders with a CMakeLists.txt of their own are left to it, and main.cpp to velbor_program().
#
#   QT            links Qt Widgets, runs moc, and gives the tests an application object
#   GUI           the same with Qt Core and Gui alone: a widget header in its sources fails the build, and so does a
#                 widget or web module of Qt that it or its tests link, also through a target below
#   UNDO          the same with Qt's undo framework too, which Qt 5 keeps in its widgets module
#   QT_TESTS      does so for the tests alone
#   TEST_DEPENDS  is linked into the tests alone
#   TEST_NEEDS    is built before the tests run: programs that they start, files that they load
function(velbor_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT;GUI;UNDO;QT_TESTS;SHARED" "" "DEPENDS;PRIVATE_DEPENDS;TEST_DEPENDS;TEST_NEEDS")
    _velbor_require_lower_layers(${target} ${arg_DEPENDS} ${arg_PRIVATE_DEPENDS})

    _velbor_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
    if(arg_SHARED)
        add_library(${target} SHARED ${sources})
    else()
        add_library(${target} STATIC ${sources})
    endif()
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS})
    if(arg_GUI)
        _velbor_use_gui_headers(${target} no_widgets Qt5::Gui)
    elseif(arg_UNDO)
        _velbor_use_gui_headers(${target} undo_framework Qt5::Widgets)
    else()
        _velbor_use_headers(${target} pch ${arg_QT})
    endif()

    if(arg_QT OR arg_GUI OR arg_UNDO OR arg_QT_TESTS)
        set(qt QT)
    endif()
    velbor_tests(${target}_test ${qt} DEPENDS ${target} ${arg_TEST_DEPENDS} NEEDS ${arg_TEST_NEEDS})
    if(arg_GUI OR arg_UNDO)
        _velbor_forbid_widget_modules(${target})
        if(TARGET ${target}_test)
            _velbor_forbid_widget_modules(${target}_test)
        endif()
    endif()
endfunction()

# velbor_program(<target> [QT] [DEPENDS <target>...])
#
# Makes a program of the current folder's main.cpp.
function(velbor_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "DEPENDS")
    add_executable(${target} main.cpp)
    target_link_libraries(${target} PRIVATE ${arg_DEPENDS})
    _velbor_use_headers(${target} pch ${arg_QT})
endfunction()

# velbor_tests(<target> [QT] [DEPENDS <target>...] [NEEDS <target>...])
#
# Makes the test program of the current folder. Its label is the top-level folder, or the two first below editor/.
function(velbor_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "DEPENDS;NEEDS")
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    _velbor_find_sources(sources "${PROJECT_SOURCE_DIR}/tests/${folder}")
    if(NOT sources MATCHES "\\.cpp")
        return()
    endif()

    add_executable(${target} ${sources})
    target_compile_options(${target} PRIVATE ${VELBOR_TEST_OPTIONS})
    target_link_libraries(${target} PRIVATE ${arg_DEPENDS} $<IF:$<BOOL:${arg_QT}>,test_main_qt,test_main>)
    _velbor_use_headers(${target} pch_test ${arg_QT})
    if(arg_NEEDS)
        add_dependencies(${target} ${arg_NEEDS})
    endif()

    string(REGEX MATCH "^(editor/)?[^/]+" label "${folder}")
    string(REPLACE "/" "-" group "tests-${label}")
    if(NOT TARGET ${group})
        add_custom_target(${group})
    endif()
    add_dependencies(${group} ${target})
    # Tests that keep real-time sources in step run alone, where no other test takes their processor time; a folder
    # names them in VELBOR_SERIAL_TESTS (gtest names) before it declares its target.
    set(serial_filter "")
    set(others_filter "")
    if(VELBOR_SERIAL_TESTS)
        list(JOIN VELBOR_SERIAL_TESTS ":" serial_filter)
        set(others_filter TEST_FILTER "-${serial_filter}")
    endif()
    gtest_discover_tests(${target}
        TEST_PREFIX "${folder}/"
        ${others_filter}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT ${VELBOR_TEST_TIMEOUT_SECONDS}
        NO_PRETTY_VALUES
        PROPERTIES LABELS ${label} TIMEOUT ${VELBOR_TEST_TIMEOUT_SECONDS})
    if(serial_filter)
        gtest_discover_tests(${target}
            TEST_PREFIX "${folder}/"
            TEST_FILTER "${serial_filter}"
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT ${VELBOR_TEST_TIMEOUT_SECONDS}
            NO_PRETTY_VALUES
            PROPERTIES LABELS ${label} TIMEOUT ${VELBOR_TEST_TIMEOUT_SECONDS} RUN_SERIAL TRUE)
    endif()
endfunction()

# velbor_benchmark(<name> [QT] [DEPENDS <target>...] [NEEDS <target>...])
#
# Makes what `scripts/bench <name>` runs, of the sources below the current folder.
function(velbor_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "DEPENDS;NEEDS")
    _velbor_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
    add_executable(bench-${name} ${sources})
    target_link_libraries(bench-${name} PRIVATE bench_support ${arg_DEPENDS})
    _velbor_use_headers(bench-${name} pch ${arg_QT})
    if(arg_NEEDS)
        add_dependencies(bench-${name} ${arg_NEEDS})
    endif()
endfunction()

# Lists the sources below `root`, without the sub-folders that are targets of their own below the current folder.
function(_velbor_find_sources result root)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp" "${root}/*.h")
    file(GLOB_RECURSE nested RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
    list(TRANSFORM nested REPLACE "/CMakeLists.txt$" "")
    set(own "")
    foreach(source IN LISTS sources)
        set(is_nested FALSE)
        foreach(folder IN LISTS nested)
            string(FIND "${source}" "${root}/${folder}/" position)
            if(position EQUAL 0)
                set(is_nested TRUE)
            endif()
        endforeach()
        if(NOT is_nested)
            list(APPEND own "${source}")
        endif()
    endforeach()
    set(${result} "${own}" PARENT_SCOPE)
endfunction()

function(_velbor_use_headers target pch with_qt)
    if(with_qt)
        string(APPEND pch _qt)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        _velbor_rerun_moc_when_sources_change(${target})
        target_link_libraries(${target} PUBLIC Qt5::Widgets)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# Qt Core and Gui alone, or with Qt's undo framework too, which Qt 5 keeps in its widgets module. The targets below link
# widgets all the same, so their include paths reach the widget headers: the folder `stand_in`, which comes first in the
# search, stands in for the header that every widget header includes and stops the compilation (cmake/no_widgets), or
# lets only the undo framework's headers through (cmake/undo_framework).
function(_velbor_use_gui_headers target stand_in qt)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    _velbor_rerun_moc_when_sources_change(${target})
    target_link_libraries(${target} PUBLIC ${qt})
    target_include_directories(${target} BEFORE PRIVATE "${PROJECT_SOURCE_DIR}/cmake/${stand_in}")
    target_precompile_headers(${target} REUSE_FROM pch_gui)
endfunction()

# The Qt modules of widgets and of the web engine, with what the web engine brings along. Qt's widgets module itself
# holds the undo framework, and the base library links it, so it is not among them.
set(VELBOR_WIDGET_MODULES "^Qt5::(.+Widgets|WebEngine.*|WebChannel|WebView|Quick.*|Qml.*|Positioning|PrintSupport)$")

# Fails the configuration when `target` links one of VELBOR_WIDGET_MODULES, directly or through any target below it,
# and names the chain that brings it in.
function(_velbor_forbid_widget_modules target)
    set(pending ${target})
    set(seen ${target})
    set(chain_${target} ${target})
    while(pending)
        list(POP_FRONT pending current)
        get_target_property(type ${current} TYPE)
        if(type STREQUAL "EXECUTABLE")
            get_target_property(links ${current} LINK_LIBRARIES)
        else()
            # A static library lists its private dependencies here too, as $<LINK_ONLY:...>.
            get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
        endif()
        if(NOT links)
            continue()
        endif()
        # Every name in the list, also inside generator expressions, that is a target.
        string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${links}")
        foreach(name IN LISTS names)
            if(NOT TARGET ${name} OR name IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${name})
            set(chain_${name} ${chain_${current}} ${name})
            if(name MATCHES "${VELBOR_WIDGET_MODULES}")
                list(JOIN chain_${name} " -> " chain)
                message(FATAL_ERROR "${target} builds on Qt Core and Gui (and the undo framework) alone, but links "
                                    "${name}: ${chain}. A widget or web page belongs to a layer above.")
            endif()
            list(APPEND pending ${name})
        endforeach()
    endwhile()
endfunction()

# AUTOMOC would not notice a new header that only a glob has found.
function(_velbor_rerun_moc_when_sources_change target)
    get_target_property(sources ${target} SOURCES)
    string(MD5 digest "${sources}")
    if(NOT digest STREQUAL "${VELBOR_SOURCES_${target}}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
        set(VELBOR_SOURCES_${target} ${digest} CACHE INTERNAL "")
    endif()
endfunction()

function(_velbor_require_lower_layers target)
    foreach(dependency IN LISTS ARGN)
        if(NOT TARGET ${dependency} AND NOT dependency MATCHES "^\\$<")
            message(FATAL_ERROR "${target} cannot depend on ${dependency}: no layer below it declares that target.")
        endif()
    endforeach()
endfunction()
