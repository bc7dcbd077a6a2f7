// The editor's media engine beside the ffmpeg command.

#include "benchmarks/support/bench.h"
#include "benchmarks/support/viewer.h"
#include "media/engine_backend/audio_level_reader.h"
#include "media/engine_backend/media_converter.h"
#include "media/media_engine.h"
#include "tests/support/media_files.h"
#include "tests/support/media_probes.h"
#include "tests/support/temporary_home.h"

#include <QCoreApplication>

#include <future>

namespace {

using namespace test_support;
using std::filesystem::path;

// The length of both clips in seconds, which the checks below rely on: a converted clip must show
// 60 flashes and 60 beeps.
constexpr int kSeconds = 60;

path convert(const path& clip)
{
    // Each call writes to the same name, so the returned path holds the latest conversion only;
    // read it before converting again.
    const path output = scratchDir() / "converted.mp4";
    ztcm::MediaConverter converter;
    QEventLoop loop;
    QObject::connect(&converter, &ztcm::MediaConverter::finished, &loop, &QEventLoop::quit);
    QObject::connect(&converter, &ztcm::MediaConverter::failed, &loop, &QEventLoop::exit);
    // A refused start throws without entering the loop, where nothing would arrive to end it.
    if (!converter.start(clip.c_str(), output.c_str(), 0, -1) || loop.exec() != 0)
        throw std::runtime_error("the conversion failed");
    return output;
}

double convertRatio(const path& clip)
{
    ztcm::MediaPlayer player;
    player.open(clip.c_str());
    const ztcm::MediaInfo info = player.mediaInfo();
    player.stop();

    // The bit rates come from the clip itself, so that ffmpeg encodes towards the rates of the
    // source. No setting may contain a space, since the string is split at spaces into separate
    // arguments.
    const QString encoderSettings = QStringLiteral("-c:v libx264 -b:v %1 -g 12 -bf 2 -threads 2 -me_range 16 -qmin 20 "
                                                   "-qmax 40 -qdiff 4 -qcomp 0.6 -c:a aac -b:a %2")
                                        .arg(info.videoBitRate)
                                        .arg(info.audioBitRate);
    std::vector<std::string> arguments = {"-i", clip};
    for (const QString& word : encoderSettings.split(u' '))
        arguments.push_back(word.toStdString());
    arguments.push_back(scratchDir() / "baseline.mp4");
    return bench::medianRatio([&] { return bench::wallSeconds([&] { convert(clip); }); },
                              [&] { return bench::wallSeconds([&] { ffmpeg(arguments); }); }, 3);
}

double playCpuRatio(const path& clip)
{
    // `-re` makes ffmpeg read at the clip's own speed, so it runs alongside the playing instead of
    // racing ahead. `get()` below waits for it to end.
    auto baseline = std::async(std::launch::async, [&] {
        return bench::decodeWithFfmpeg({"-re", "-i", clip}, "bgra").cpuSeconds;
    });
    const double ours = bench::cpuSeconds([&] { bench::Viewer(clip).playTo(kSeconds * 1000); });
    return ours / baseline.get();
}

double levelsRatio(const path& clip)
{
    const auto readLevels = [&] {
        ztcm::AudioLevelReader reader;
        QEventLoop loop;
        // The loop's exit code carries the number of levels out to the check below.
        QObject::connect(&reader, &ztcm::AudioLevelReader::finished, &loop,
                         [&](const ztcm::AudioLevel& level) { loop.exit(level.levels.size()); });
        reader.asyncRead(clip.c_str(), 0, -1, 5);
        // A minute needs 60 * 200 = 12000 levels; a reader that stops early would otherwise pass
        // for a fast one.
        if (loop.exec() < kSeconds * 200)
            throw std::runtime_error("levels are missing");
    };
    // `-vn` leaves the pictures out and the null output drops the result, so decoding the sound is
    // what remains.
    const auto decodeSound = [&] { ffmpeg({"-i", clip, "-vn", "-f", "null", "-"}); };
    return bench::medianRatio([&] { return bench::wallSeconds(readLevels); },
                              [&] { return bench::wallSeconds(decodeSound); });
}

double worstDistanceMs(const path& clip)
{
    const double worst = bench::Viewer(clip).worstDistanceMs(1);
    const path converted = convert(clip);
    const std::vector<int> flashes = flashStarts(converted);
    const std::vector<int> beeps = beepStarts(converted);
    if (flashes.size() != kSeconds || beeps.size() != kSeconds)
        throw std::runtime_error("the conversion lost flashes or beeps");
    // The last pair is compared because a drift between sound and picture adds up towards the end:
    // a flash at 59000 and a beep at 59030 give 30.
    return std::max<double>(worst, std::abs(flashes.back() - beeps.back()));
}

} // namespace

int main(int argc, char** argv)
{
    const TemporaryHome home;
    const QCoreApplication application(argc, argv);
    const path steady = makeFlashAndBeepClip("steady.mp4", {kSeconds, 1280, 720, 30});
    const path variable = makeFlashAndBeepClip("variable.mp4", {kSeconds, 1280, 720, 30, true, true});

    useSilentOutput();
    // The engine must be up before the first reader, viewer or converter is made, and goes down
    // after the last measurement.
    ztcm::MediaEngine::init({});
    bench::Report report;
    report.add("movie-levels", levelsRatio(steady), 1.5);
    report.add("movie-sync",
               std::max({worstDistanceMs(steady), worstDistanceMs(variable), bench::Viewer(steady).worstDistanceMs(2)}),
               40);
    report.add("movie-convert", convertRatio(steady), 1.15);
    report.add("movie-play-cpu", playCpuRatio(steady), 1.5);
    ztcm::MediaEngine::uninit();
    return report.exitCode();
}
