// The recorded drawings of a lesson as the player reads them from their files: the whiteboard's pen strokes
// ("whiteBoardPen") and the laser pointer's track ("laserPen"), each a JSON array of nodes with times, points and
// pressures. The same file is read both ways; then the pointer is placed as playing places it, at times around each
// node's start, and both tracks are mapped to a page as a page's showing maps them.

#include "model/elements/element_white_board.h"
#include "model/elements/laser_manager.h"
#include "model/page_manager.h"
#include "player/core/util.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/scratch_folder.h"
#include "tests/fuzz/support/target.h"

#include <QFile>

#include <limits>
#include <vector>

namespace {

constexpr int kPages = 3;
/// The start of the page that shows the board, in milliseconds of the lesson.
constexpr qint64 kBoardStart = 90'000;

QString trackFile(const std::uint8_t* data, std::size_t size)
{
    const QString path = scratchFolder().filePath("track.json");
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the track cannot be written");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = trackFile(data, size);

    ztc::ElementWhiteBoard board;
    FUZZ_CHECK(ztcp::util::initWhiteBoardFromFile(board, path, kBoardStart), "a track file that is there was not read");
    FUZZ_CHECK(board.IsLoaded(), "a read board is not loaded");
    board.ResetPonits(0.5, 2.0, 10.0, -10.0);

    ztc::LaserManager laser;
    FUZZ_CHECK(ztcp::util::initLaserFromFile(laser, path), "a track file that is there was not read");
    ztc::PageManager pages(nullptr);
    std::vector<ztc::PagePtr> held;
    for (int id = 1; id <= kPages; ++id)
        held.push_back(pages.NewPage(id));
    laser.ResetLaserTime(&pages);
    for (int page = 0; page < kPages; ++page)
        laser.ResetPonits(page, 0.5, 2.0, 10.0, -10.0);

    std::vector<std::int64_t> times{std::numeric_limits<std::int64_t>::min(), 0,
                                    std::numeric_limits<std::int64_t>::max()};
    for (const auto& [drawTime, nodes] : board.GetNodes()) {
        const std::int64_t at = drawTime;
        times.insert(times.end(), {at - 1, at, at + ztc::LaserManager::kSampleIntervalMs});
    }
    for (const std::int64_t time : times)
        static_cast<void>(laser.GetLaserPosition(time));
    return 0;
}
