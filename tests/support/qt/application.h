#pragma once

#include <QApplication>

#include <memory>

namespace test_support {

/// The application object of a test or benchmark of widgets, on the display that prepareApplication() picks.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv);

} // namespace test_support
