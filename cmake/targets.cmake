# The functions with which a folder declares its target.

include(GoogleTest)

# Tests spend their time in the code under test; optimising them would only slow the build.
set(VELBOR_TEST_OPTIONS -O0)
# A sanitizer's build runs several times slower, and its tests wait three times as long for what they expect
# (kSlowdown in tests/support/wait.h), so each has three times as long to end.
if(VELBOR_SANITIZERS)
    set(VELBOR_TEST_TIMEOUT_SECONDS 540)
else()
    set(VELBOR_TEST_TIMEOUT_SECONDS 180)
endif()

# The logical dots per inch, beside the 96 of the test displays, of the screens on which the tests that a folder names
# in VELBOR_DPI_TESTS run again: Xvfb's own default and a common desktop setting.
set(VELBOR_OTHER_DPIS 100 120)

# velbor_library(<target> [QT | GUI | UNDO] [QT_TESTS] [SHARED]
#                [DEPENDS <target>...] [PRIVATE_DEPENDS <target>...]
#                [TEST_DEPENDS <target>...] [TEST_NEEDS <target>...])
#
# Makes a library of the sources below the current folder, and the program <target>_test of those below the same folder
# in tests/. Sub-folders with a CMakeLists.txt of their own are left to it, and main.cpp to velbor_program().
#
#   QT            links Qt Widgets, runs moc, and gives the tests an application object
#   GUI           the same with Qt Core and Gui alone, for the tests too: a widget header in its sources or its tests
#                 fails the build, and so does a widget or web module of Qt that it or its tests link, also through a
#                 target below
#   UNDO          the same with Qt's undo framework too, which Qt 5 keeps in its widgets module
#   QT_TESTS      gives the tests an application object with widgets (and Qt Widgets), also beside GUI or UNDO or
#                 without any
#   TEST_DEPENDS  is linked into the tests alone
#   TEST_NEEDS    is built before the tests run: programs that they start, files that they load
#
# Without QT, GUI or UNDO the library is plain C++, and is held off Qt's widget and web modules as a GUI library is, in
# its links and in the symbols that it uses, and so are its tests unless QT_TESTS.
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
    set_property(GLOBAL APPEND PROPERTY VELBOR_LAYERS ${target})
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS})
    if(arg_GUI)
        _velbor_use_gui_headers(${target} no_widgets pch_gui)
    elseif(arg_UNDO)
        _velbor_use_gui_headers(${target} undo_framework pch_gui)
        target_link_libraries(${target} PUBLIC Qt5::Widgets)
    else()
        _velbor_use_headers(${target} pch ${arg_QT})
    endif()

    if(arg_QT OR arg_QT_TESTS)
        set(tests QT)
    elseif(arg_GUI)
        set(tests GUI)
    elseif(arg_UNDO)
        set(tests UNDO)
    endif()
    velbor_tests(${target}_test ${tests} DEPENDS ${target} ${arg_TEST_DEPENDS} NEEDS ${arg_TEST_NEEDS})
    # A library of Qt Core and Gui, or of plain C++ (the model, its XML, the engines), is held off widgets, and so are
    # its tests.
    if(NOT arg_QT)
        set(undo_framework "")
        if(arg_UNDO)
            set(undo_framework ${target})
        endif()
        _velbor_keep_off_widgets(${target} ${undo_framework})
        if(TARGET ${target}_test AND arg_QT_TESTS)
            _velbor_keep_off_widgets(${target}_test ANY)
        elseif(TARGET ${target}_test)
            _velbor_keep_off_widgets(${target}_test ${undo_framework})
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

# velbor_tests(<target> [QT | GUI | UNDO] [DEPENDS <target>...] [NEEDS <target>...])
#
# Makes the test program of the current folder. Its label is the top-level folder, or the two first below editor/. QT
# gives it an application object with widgets; GUI and UNDO one without, and the headers of a target of their kind.
function(velbor_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT;GUI;UNDO" "" "DEPENDS;NEEDS")
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    _velbor_find_sources(sources "${PROJECT_SOURCE_DIR}/tests/${folder}")
    if(NOT sources MATCHES "\\.cpp")
        return()
    endif()

    add_executable(${target} ${sources})
    set_target_properties(${target} PROPERTIES VELBOR_TEST TRUE)
    target_compile_options(${target} PRIVATE ${VELBOR_TEST_OPTIONS})
    if(arg_GUI OR arg_UNDO)
        target_link_libraries(${target} PRIVATE ${arg_DEPENDS} test_main_gui)
        if(arg_GUI)
            _velbor_use_gui_headers(${target} no_widgets pch_test_gui)
        else()
            _velbor_use_gui_headers(${target} undo_framework pch_test_gui)
        endif()
    else()
        # Chosen here, not by a generator expression, whose every branch the layers' check reads as linked.
        set(main test_main)
        if(arg_QT)
            set(main test_main_qt)
        endif()
        target_link_libraries(${target} PRIVATE ${arg_DEPENDS} ${main})
        _velbor_use_headers(${target} pch_test ${arg_QT})
    endif()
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
    # Tests that lay text out run again on screens of other resolutions, as teachers' screens are, where a layout that
    # counts in the screen's pixels rather than the page's fails by its resolution; a folder names them in
    # VELBOR_DPI_TESTS (gtest names or patterns) before it declares its target.
    if(VELBOR_DPI_TESTS)
        list(JOIN VELBOR_DPI_TESTS ":" dpi_filter)
        foreach(dpi IN LISTS VELBOR_OTHER_DPIS)
            gtest_discover_tests(${target}
                TEST_PREFIX "${folder}/at_${dpi}_dpi/"
                TEST_FILTER "${dpi_filter}"
                DISCOVERY_MODE PRE_TEST
                DISCOVERY_TIMEOUT ${VELBOR_TEST_TIMEOUT_SECONDS}
                NO_PRETTY_VALUES
                PROPERTIES LABELS ${label} TIMEOUT ${VELBOR_TEST_TIMEOUT_SECONDS} ENVIRONMENT "QT_FONT_DPI=${dpi}")
        endforeach()
    endif()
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

# Qt Core and Gui alone, or with Qt's undo framework too, which Qt 5 keeps in its widgets module. Targets below may link
# widgets all the same, so that include paths reach the widget headers: the folder `stand_in`, which comes first in the
# search, stands in for the header that every widget header includes and stops the compilation (cmake/no_widgets), or
# lets only the undo framework's headers through (cmake/undo_framework). It is found beside this file, so that a tree
# of another project that takes these functions, as the layers' test fixture does, gets the same stand-ins.
function(_velbor_use_gui_headers target stand_in pch)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    _velbor_rerun_moc_when_sources_change(${target})
    target_link_libraries(${target} PUBLIC Qt5::Gui)
    target_include_directories(${target} BEFORE PRIVATE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${stand_in}")
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/layer_check.cmake")

# AUTOMOC would not notice a new header that only a glob has found.
function(_velbor_rerun_moc_when_sources_change target)
    get_target_property(sources ${target} SOURCES)
    string(MD5 digest "${sources}")
    if(NOT digest STREQUAL "${VELBOR_SOURCES_${target}}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
        set(VELBOR_SOURCES_${target} ${digest} CACHE INTERNAL "")
    endif()
endfunction()
