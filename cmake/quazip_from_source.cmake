# The zip library of the fuzz preset: Debian's own source of the installed QuaZip, built with the preset's
# instrumentation in place of Debian's library, so that the fuzz targets see inside the zip parser. scripts/debian-source
# fetches the source once into the build folder.

set(source "${PROJECT_BINARY_DIR}/debian-source/quazip")
execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/debian-source" libquazip1-qt5-dev "${source}"
    RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "The fuzz preset builds QuaZip from Debian's source, which could not be had")
endif()

# Built as Debian builds it, but as a static library, and without our warnings: its code is not ours to mend. Its
# minizip part is C, which the preset compiles with clang too.
function(_velbor_build_quazip source)
    set(BUILD_SHARED_LIBS OFF)
    set(QUAZIP_INSTALL OFF)
    set(QUAZIP_QT_MAJOR_VERSION 5)
    get_directory_property(own_options COMPILE_OPTIONS)
    set(quazip_options ${own_options})
    list(REMOVE_ITEM quazip_options -Wall -Wextra -Werror)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${quazip_options}")
    add_subdirectory("${source}" "${PROJECT_BINARY_DIR}/quazip" EXCLUDE_FROM_ALL)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${own_options}")
endfunction()
_velbor_build_quazip("${source}")

set_target_properties(PkgConfig::QuaZip PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "" INTERFACE_LINK_LIBRARIES QuaZip::QuaZip)
