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
    const auto baseline = [&] {
        if (runCommand({"hb-subset", kFont, "--text-file", textFile, "-o", scratchDir() / "baseline.ttf"}).exitCode
            != 0)
            throw std::runtime_error("hb-subset failed");
    };

    bench::Report report;
    report.add(
        "subset-time",
        bench::medianRatio([&] { return bench::wallSeconds(ours); }, [&] { return bench::wallSeconds(baseline); }, 15),
        1.5);
    return report.exitCode();
}
