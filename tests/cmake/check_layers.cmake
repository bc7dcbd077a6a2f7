# Configures tests/cmake/layer_fixture once for each case, and fails when the layers' link check passes a link that it
# must refuse, refuses one that it must pass, or names the wrong chain. It also builds the fixture's undo layer with its
# framework, which must build, and with a widget header after it or a widget function declared by hand, which the
# framework's stand-in or the check of the symbols that a layer uses must stop; and the document with such a function.
#
#   cmake -DVELBOR_SOURCE_DIR=<repository> -DWORK_DIR=<folder> -P check_layers.cmake

# case, the target or object that it builds (- for none), then what it must say: PASSES for a tree that configures and
# builds, or what the refusal says.
set(cases
    none - PASSES
    document_links_web -
    "fixture_document is kept off Qt's widget and web modules [^\n]* links Qt5::WebEngineWidgets: fixture_document -> Qt5::WebEngineWidgets"
    document_test_links_web -
    "fixture_document_test is kept off Qt's widget and web modules [^\n]* fixture_document_test -> Qt5::WebEngineWidgets"
    undo_test_links_web -
    "fixture_undo_test is kept off Qt's widget and web modules [^\n]* fixture_undo_test -> Qt5::WebEngineWidgets"
    document_links_widgets -
    "fixture_undo is kept off Qt's widget and web modules [^\n]* fixture_undo -> fixture_document -> Qt5::Widgets"
    document_links_a_layer_above -
    "fixture_document links fixture_web, a layer above it"
    document_test_links_widgets_raw -
    "fixture_document_test is kept off Qt's widget and web modules [^\n]* links Qt5::Widgets as -lQt5Widgets: fixture_document_test -> -lQt5Widgets"
    document_links_widgets_by_path -
    "fixture_document is kept off Qt's widget and web modules [^\n]* links Qt5::Widgets as /[^ ]*libQt5Widgets[^ ]*: fixture_document -> /"
    document_test_links_web_as_option -
    "fixture_document_test is kept off Qt's widget and web modules [^\n]* links Qt5::WebEngineWidgets as -lQt5WebEngineWidgets"
    document_test_links_widgets_as_flag -
    "fixture_document_test is kept off Qt's widget and web modules [^\n]* links Qt5::Widgets as -lQt5Widgets"
    document_test_links_widgets_as_a_configuration_flag -
    "fixture_document_test is kept off Qt's widget and web modules [^\n]* links Qt5::Widgets as -lQt5Widgets"
    document_test_links_widgets_imported -
    "fixture_document_test is kept off Qt's widget and web modules [^\n]* links Qt5::Widgets as /[^ ]*: fixture_document_test -> hand_made -> /"
    document_test_links_an_import_of_its_folder -
    "fixture_document_test is kept off Qt's widget and web modules [^\n]* links folder_made: fixture_document_test -> folder_made, a target imported"
    document_test_links_widgets_in_folder_flags -
    "fixture_document_test is kept off Qt's widget and web modules [^\n]* links Qt5::Widgets as -lQt5Widgets"
    undo_links_web_raw -
    "fixture_undo is kept off Qt's widget and web modules [^\n]* links Qt5::WebEngineWidgets as Qt5WebEngineWidgets"
    undo_test_links_widgets_raw -
    "fixture_undo_test is kept off Qt's widget and web modules [^\n]* links Qt5::Widgets as -lQt5Widgets"
    model_test_links_web -
    "fixture_model_test is kept off Qt's widget and web modules [^\n]* fixture_model_test -> Qt5::WebEngineWidgets"
    model_links_widgets -
    "fixture_model is kept off Qt's widget and web modules [^\n]* fixture_model -> Qt5::Widgets"
    framework_only fixture_undo PASSES
    undo_includes_a_widget undo/CMakeFiles/fixture_undo.dir/undo.cpp.o
    "this target builds on Qt Core, Gui and the undo framework alone"
    undo_declares_a_widget fixture_undo
    "libfixture_undo.a is kept off Qt's widget and web modules [^\n]* libraries define. [^\n]* +QWidget::show\\(\\)"
    document_declares_a_widget fixture_document
    "libfixture_document.a is kept off Qt's widget and web modules [^\n]* libraries define. [^\n]* +QWidget::show\\(\\)")

set(failures "")
while(cases)
    list(POP_FRONT cases case built expected)
    set(build "${WORK_DIR}/${case}")
    file(REMOVE_RECURSE "${build}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -S "${VELBOR_SOURCE_DIR}/tests/cmake/layer_fixture" -B "${build}" -G Ninja
                "-DVELBOR_SOURCE_DIR=${VELBOR_SOURCE_DIR}" "-DCASE=${case}" -DCMAKE_BUILD_TYPE=Release
                # A precompiled header would take 114 MB for each case that builds, and a file or two to build is
                # quicker without.
                -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0 AND NOT built STREQUAL "-")
        execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target "${built}"
                        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    endif()
    # CMake wraps the lines of a message; the check reads it as one.
    string(REGEX REPLACE "\n  +" " " output "${output}")
    if(expected STREQUAL "PASSES" AND NOT result EQUAL 0)
        string(APPEND failures "${case}: refused a tree that it must pass:\n${output}\n")
    elseif(NOT expected STREQUAL "PASSES" AND result EQUAL 0)
        string(APPEND failures "${case}: passed what it must refuse\n")
    elseif(NOT expected STREQUAL "PASSES" AND NOT output MATCHES "${expected}")
        string(APPEND failures "${case}: refused, without saying \"${expected}\":\n${output}\n")
    endif()
endwhile()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
# The cases' trees are kept only to look into a failure.
file(REMOVE_RECURSE "${WORK_DIR}")
