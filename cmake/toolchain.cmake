# Compiler, linker and output settings that every target shares.

option(VELBOR_WERROR "Treat compiler warnings as errors" OFF)
set(VELBOR_SANITIZERS "" CACHE STRING "What to pass to -fsanitize, if anything")

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")

include_directories("${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")

# Everything is position-independent: most libraries end up in the shared player library, and Qt asks it of programs.
add_compile_options(-fPIC -pthread -ffunction-sections -fdata-sections -Wall -Wextra)
add_link_options(-pthread LINKER:--gc-sections LINKER:--as-needed)
if(VELBOR_WERROR)
    add_compile_options(-Werror)
endif()
if(VELBOR_SANITIZERS)
    add_compile_options(-fsanitize=${VELBOR_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VELBOR_SANITIZERS})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# With paths made relative to the source folder, clones and work trees share their cache hits.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
        CCACHE_NOHASHDIR=1
        CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 # or every compilation hashes the precompiled header anew
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_ctime,include_file_mtime
        "${CCACHE}")
endif()
