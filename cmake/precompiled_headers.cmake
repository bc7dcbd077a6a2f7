# Six precompiled headers serve the whole project: with or without Qt, for product code and for tests, and one of Qt
# Core and Gui alone for the targets that may use no widget, and for their tests.

set(standard_headers
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <functional> <map> <memory> <mutex>
    <optional> <set> <sstream> <string> <string_view> <thread> <unordered_map> <unordered_set> <vector>)
set(qt_headers
    <QApplication> <QDateTime> <QDebug> <QDir> <QEvent> <QFile> <QGraphicsItem> <QHash> <QJsonArray> <QJsonDocument>
    <QJsonObject> <QLabel> <QLayout> <QMouseEvent> <QObject> <QPainter> <QPointer> <QPushButton> <QSet>
    <QSharedPointer> <QTimer> <QUrl> <QVariant> <QWidget>)
set(gui_headers
    <QDateTime> <QDebug> <QDir> <QEvent> <QFile> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QObject>
    <QPainter> <QPointer> <QSet> <QSharedPointer> <QTimer> <QUrl> <QVariant>)
set(test_headers <filesystem> <gmock/gmock.h> <gtest/gtest.h>)

file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/generated/empty.cpp" CONTENT "")
foreach(name IN ITEMS pch pch_qt pch_test pch_test_qt)
    add_library(${name} OBJECT EXCLUDE_FROM_ALL "${PROJECT_BINARY_DIR}/generated/empty.cpp")
    target_precompile_headers(${name} PRIVATE ${standard_headers})
    if(name MATCHES "_qt")
        target_precompile_headers(${name} PRIVATE ${qt_headers})
        target_link_libraries(${name} PRIVATE Qt5::Widgets)
    endif()
    if(name MATCHES "_test")
        target_precompile_headers(${name} PRIVATE ${test_headers})
        target_compile_options(${name} PRIVATE ${VELBOR_TEST_OPTIONS})
        target_link_libraries(${name} PRIVATE GTest::gmock)
    endif()
endforeach()

add_library(pch_gui OBJECT EXCLUDE_FROM_ALL "${PROJECT_BINARY_DIR}/generated/empty.cpp")
target_precompile_headers(pch_gui PRIVATE ${standard_headers} ${gui_headers})
target_link_libraries(pch_gui PRIVATE Qt5::Gui)

add_library(pch_test_gui OBJECT EXCLUDE_FROM_ALL "${PROJECT_BINARY_DIR}/generated/empty.cpp")
target_precompile_headers(pch_test_gui PRIVATE ${standard_headers} ${gui_headers} ${test_headers})
target_compile_options(pch_test_gui PRIVATE ${VELBOR_TEST_OPTIONS})
target_link_libraries(pch_test_gui PRIVATE Qt5::Gui GTest::gmock)

# Every test must see the same printers, or the linker picks one at random.
foreach(name IN ITEMS pch_test_qt pch_test_gui)
    target_precompile_headers(${name} PRIVATE [["tests/support/qt/printers.h"]])
endforeach()
