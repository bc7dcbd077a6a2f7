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
    // hb-subset measured per subset: the start of its process and the reading of the font are what a long and a short
    // run have alike, so their difference is the subsetting alone.
    const auto runBaseline = [&](int iterations) {
        const CommandResult result = runCommand({"hb-subset", kFont, "--text-file", textFile, "--num-iterations",
                                                 std::to_string(iterations), "-o", scratchDir() / "baseline.ttf"});
        if (result.exitCode != 0)
            throw std::runtime_error("hb-subset failed");
    };
    constexpr int kLongRun = 41;
    const auto baselinePerSubset = [&] {
        const double longRun = bench::wallSeconds([&] { runBaseline(kLongRun); });
        const double shortRun = bench::wallSeconds([&] { runBaseline(1); });
        return (longRun - shortRun) / (kLongRun - 1);
    };

    bench::Report report;
    report.add("subset-time", bench::medianRatio([&] { return bench::wallSeconds(ours); }, baselinePerSubset, 15), 2.0);
    return report.exitCode();
}
