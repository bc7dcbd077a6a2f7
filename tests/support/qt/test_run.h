#pragma once

#include <QCoreApplication>

#include <memory>

namespace test_support {

using ApplicationMaker = std::unique_ptr<QCoreApplication> (*)(int& argc, char** argv);

/// Runs the tests of a program that uses Qt, in a temporary home, with the application object that `make` gives; each
/// test finds the application as it was made, with no deletes waiting and no quit asked for.
int runQtTests(int& argc, char** argv, ApplicationMaker make);

} // namespace test_support
