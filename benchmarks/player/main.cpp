/*
 * Prepares the temporary home, the application and the environment before initialising the player,
 * then collects all four groups of figures in one report and returns its exit code; a failed
 * initialisation returns 1 instead.
 */
#include "benchmarks/player/figures.h"
#include "player/core/initialize.h"
#include "tests/support/qt/application.h"
#include "tests/support/temporary_home.h"

#include <QLoggingCategory>

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    qputenv("SDL_AUDIODRIVER", "none");
    QLoggingCategory::setFilterRules("default.debug=false");
    if (!ztcp::Initialize({}))
        return 1;

    bench::Report report;
    measureCore(report);
    measureScene(report);
    measureView(report);
    measureRecords(report);
    ztcp::UnInitialize();
    return report.exitCode();
}
