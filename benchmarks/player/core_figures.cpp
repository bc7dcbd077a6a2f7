/*
 * Measures the player without regard to painting: memory over repeated openings, the cost of
 * opening beside a bare parse, and the cost of a tick as the courseware grows. Coursewares of 5
 * and 500 pages are built and published as XML, which the stages then open and drive by explicit
 * ticks.
 */
#include "benchmarks/player/figures.h"
#include "benchmarks/player/stage.h"
#include "benchmarks/support/large_courseware.h"
#include "player/core/runtime/page_manager.h"

namespace {

constexpr int kLargePageCount = 500;
constexpr int kSmallPageCount = 5;
constexpr qint64 kPageMs = bench::CoursewareShape().pageDuration;

QString coursewareOf(int pages)
{
    ztc::Courseware courseware(ztcp::PageManager::elementFactoryManager());
    bench::addLargeStory(courseware, {pages});
    return bench::publish(courseware);
}

double memoryGrowth(const QString& xml)
{
    bench::Stage stage;
    // Each round goes through the whole life of a courseware: open, play, tick on each of the five
    // pages, close. Events are drained after closing so that deferred deletions do not count as
    // growth.
    const auto residentAfter = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            stage.open(xml);
            stage.player.play();
            for (int page = 0; page < kSmallPageCount; ++page) {
                stage.tick();
                test_support::drainEvents();
                stage.player.nextPage();
            }
            stage.player.close();
            test_support::drainEvents();
        }
        return bench::residentBytes();
    };
    // Read in a statement of its own, because the order of the operands in a division is not
    // fixed. The second call adds 90 rounds to these 10, so it reports the memory after 100.
    const double early = residentAfter(10);
    return residentAfter(90) / early;
}

double openingCost(const QString& xml)
{
    bench::Stage stage;
    const std::string text = xml.toStdString();
    const auto open = [&] {
        // Only the opening is timed; closing follows outside the clock and leaves the player ready
        // for the next run.
        const double seconds = bench::cpuSeconds([&] { stage.open(xml); });
        stage.player.close();
        return seconds;
    };
    const auto read = [&] {
        ztc::ElementFactoryManager* factories = ztcp::PageManager::elementFactoryManager();
        ztc::Courseware courseware(factories);
        return bench::cpuSeconds(
            [&] { ztcparser::PlayerParser::ParseCourseware(text.c_str(), courseware, *factories); });
    };
    return bench::medianRatio(open, read);
}

/// The ticks of the last page but one, which a search from the front would find last.
bench::Measurement ticksOf(bench::Stage& stage)
{
    return [&stage] {
        // With 500 pages this is the start of page 499, at 498 * `kPageMs`.
        const qint64 start = stage.player.duration() - 2 * kPageMs;
        double seconds = 0;
        for (int round = 0; round < 20; ++round) {
            stage.player.setPosition(start);
            test_support::drainEvents();
            stage.player.play();
            seconds += bench::cpuSeconds([&] {
                // Stops two intervals short of the page's end, so that no page change gets into
                // the time of the ticks.
                while (stage.player.position() < start + kPageMs - 2 * ztcp::Timeline::kDefaultIntervalMs)
                    stage.tick();
            });
            stage.player.stop();
        }
        return seconds;
    };
}

double tickGrowth(const QString& largeXml, const QString& smallXml)
{
    bench::Stage large;
    bench::Stage small;
    large.open(largeXml);
    small.open(smallXml);
    return bench::medianRatio(ticksOf(large), ticksOf(small), 9);
}

} // namespace

void measureCore(bench::Report& report)
{
    // Memory comes first: a leak could hide in the heap that the large courseware leaves behind.
    const QString small = coursewareOf(kSmallPageCount);
    report.add("player-memory", memoryGrowth(small), 1.05);
    const QString large = coursewareOf(kLargePageCount);
    report.add("player-open", openingCost(large), 2.5);
    // The ticked stretch is equally long in both coursewares, so a tick that does not depend on
    // the page count gives about 1.
    report.add("player-tick-growth", tickGrowth(large, small), 1.2);
}
