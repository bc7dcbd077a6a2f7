# Third-party libraries. scripts/packages.txt names the Debian packages that hold them.

find_package(Qt5 5.15 REQUIRED COMPONENTS
    Core Gui Widgets Network Sql Script Svg Multimedia WebChannel WebEngineWidgets Test)
find_package(GTest REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)

# Qt Test would define the build folder's path, with which no two clones could share a cached test.
set_target_properties(Qt5::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

pkg_check_modules(TinyXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(CryptoPP REQUIRED IMPORTED_TARGET libcrypto++)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SoundTouch REQUIRED IMPORTED_TARGET soundtouch)
pkg_check_modules(SpeexDSP REQUIRED IMPORTED_TARGET speexdsp)
pkg_check_modules(Lame REQUIRED IMPORTED_TARGET lame)
pkg_check_modules(Opus REQUIRED IMPORTED_TARGET opus)
pkg_check_modules(X264 REQUIRED IMPORTED_TARGET x264)
pkg_check_modules(GLX REQUIRED IMPORTED_TARGET gl x11)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
pkg_check_modules(ImageQuant REQUIRED IMPORTED_TARGET imagequant)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PocketSphinx REQUIRED IMPORTED_TARGET pocketsphinx)
pkg_check_modules(QrEncode REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(QuaZip REQUIRED IMPORTED_TARGET quazip1-qt5)

# Debian's pkg-config file names an include folder that does not exist, which CMake does not put up with.
list(REMOVE_ITEM PocketSphinx_INCLUDE_DIRS /usr/include/sphinxbase)
set_target_properties(PkgConfig::PocketSphinx PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${PocketSphinx_INCLUDE_DIRS}")

# libyuv comes with neither a CMake package nor a pkg-config file.
find_library(YUV_LIBRARY yuv REQUIRED)
add_library(yuv::yuv UNKNOWN IMPORTED)
set_target_properties(yuv::yuv PROPERTIES IMPORTED_LOCATION "${YUV_LIBRARY}")

# The picture quantiser's parallel loops run on GCC's OpenMP runtime, which the editor tells how many threads to use.
add_library(OpenMP::gomp INTERFACE IMPORTED)
set_target_properties(OpenMP::gomp PROPERTIES INTERFACE_LINK_LIBRARIES gomp)

find_program(FFMPEG ffmpeg REQUIRED)
find_program(LRELEASE lrelease HINTS /usr/lib/qt5/bin REQUIRED)
