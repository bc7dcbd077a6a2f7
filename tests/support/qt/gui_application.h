#pragma once

#include <QGuiApplication>

#include <memory>

namespace test_support {

/// Readies the process for its application object: under scripts/headless it gets a display for itself; with no display
/// at all it uses Qt's "offscreen" platform, on which OpenGL and web views do not paint.
void prepareApplication();

/// The application object of a test of code that builds on Qt Core and Gui alone.
std::unique_ptr<QGuiApplication> makeGuiApplication(int& argc, char** argv);

} // namespace test_support
