#pragma once

#include <QApplication>

#include <memory>

namespace test_support {

/// The application object of a test or benchmark. Under scripts/headless it gets a display for itself; with no display
/// at all it uses Qt's "offscreen" platform, on which OpenGL and web views do not paint.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv);

} // namespace test_support
