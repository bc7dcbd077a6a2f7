/*
 * Collects the figures into one report, or, when started with kOpenOption and its three arguments,
 * becomes the window process that measureMemory starts.
 */
#include "benchmarks/editor/mainview/figures.h"
#include "tests/support/qt/application.h"
#include "tests/support/temporary_home.h"

#include <QLoggingCategory>

#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    // A figure's own process works in the home of the benchmark that started it.
    const bool child = argc == 5 && std::strcmp(argv[1], kOpenOption) == 0;
    // Declared before the application, so that it is destroyed after it.
    std::unique_ptr<test_support::TemporaryHome> home;
    if (!child)
        home = std::make_unique<test_support::TemporaryHome>();
    const auto application = test_support::makeApplication(argc, argv);
    QLoggingCategory::setFilterRules("default.debug=false");
    // On success openAndTell leaves through _Exit, so no destructor here runs.
    if (child)
        return openAndTell(std::stoi(argv[2]), std::stoi(argv[3]), argv[4]);

    bench::Report report;
    // Throws when VELBOR_IMPRESS is unset, before the other figures take any time.
    measureMemory(report);
    measureLists(report);
    measureWindow(report);
    measurePreview(report);
    return report.exitCode();
}
