#include "benchmarks/support/bench.h"
#include "font_kit/subset.h"
#include "tests/support/command.h"
#include "tests/support/qt/paths.h"

#include <stdexcept>

using namespace test_support;

int main()
{
    constexpr char kFont[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    const TemporaryHome home;
    QString characters;
    for (int i = 0; i < 2000; ++i)
        characters += QChar(0x4E00 + 7 * i);
    const std::string textFile = writeFile(scratchDir() / "characters.txt", characters.toStdString());

    const auto ours = [&] {
        if (ztfont_plus::subset(kFont, characters, scratchPath("ours.ttf")) != ztfont_plus::SubsetResult::Written)
            throw std::runtime_error("subsetting failed");
    };
    // Each side's processor time a subset in a run of kRun, hb-subset's in one process: the start of its process and
    // the reading of the font are what a long and a short run have alike, so their difference is the subsetting alone.
    // On the processor rather than the clock, which takes in every turn that other programs had meanwhile; in runs,
    // so that neither side's figure is of the caches that the other's run took.
    constexpr int kRun = 40;
    const auto oursPerSubset = [&] {
        return bench::cpuSeconds([&] {
                   for (int i = 0; i < kRun; ++i)
                       ours();
               })
               / kRun;
    };
    const auto baselineRun = [&](int iterations) {
        const CommandResult result = runCommand({"hb-subset", kFont, "--text-file", textFile, "--num-iterations",
                                                 std::to_string(iterations), "-o", scratchDir() / "baseline.ttf"});
        if (result.exitCode != 0)
            throw std::runtime_error("hb-subset failed");
        return result.cpuSeconds;
    };
    const auto baselinePerSubset = [&] { return (baselineRun(kRun + 1) - baselineRun(1)) / kRun; };

    bench::Report report;
    report.add("subset-time", bench::medianRatio(oursPerSubset, baselinePerSubset, 15), 2.0);
    return report.exitCode();
}
