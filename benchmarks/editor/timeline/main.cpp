/*
 * Runs both figures in turn into one report and returns its exit code; the temporary home,
 * declared first, outlives the application and the report.
 */
#include "benchmarks/editor/timeline/figures.h"
#include "tests/support/qt/application.h"
#include "tests/support/temporary_home.h"

#include <QLoggingCategory>

int main(int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const auto application = test_support::makeApplication(argc, argv);
    QLoggingCategory::setFilterRules("default.debug=false");

    bench::Report report;
    measureTimelinePlay(report);
    measureMediaListOpen(report);
    return report.exitCode();
}
