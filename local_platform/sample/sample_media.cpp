/*
 * Runs ffmpeg and ffprobe as outside commands to make a video and to measure media, while
 * narration comes from speak() as a stored file that is copied out. Both commands go through
 * run(), which turns a missing result into an exception.
 */
#include "local_platform/sample/sample_media.h"

#include "local_platform/command.h"
#include "local_platform/speech/synthesis.h"
#include "local_platform/store/file_store.h"

#include <QFile>

#include <cmath>
#include <stdexcept>

namespace platform::sample_media {
namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    const std::optional<QByteArray> output = Command{program, arguments}.run();
    if (!output)
        throw std::runtime_error(program.toStdString() + " failed on the sample's media");
    return *output;
}

} // namespace

void narrate(const FileStore& files, const QString& text, const QString& mp3)
{
    const QString spoken = files.localPath(speak(files, text, "en-gb"));
    // The result is ignored, since there may be no earlier file to remove.
    QFile::remove(mp3);
    if (!copyToOwnFile(spoken, mp3))
        throw std::runtime_error("cannot copy the sample's narration");
}

void makeVideo(const QString& picture, const QString& mp4)
{
    // Sets both the length of the zoom and the end of the encoding: `-loop 1` repeats the picture
    // without end, so `-frames:v` must stop it. At 25 frames a second the zoom grows from 1 to
    // just under 1.25.
    constexpr int kFrames = 125; // 5 s
    // clang-format off
    run("ffmpeg", {"-loglevel", "error", "-nostdin", "-y", "-loop", "1", "-i", picture,
                   "-vf", QString("zoompan=z='1+0.25*on/%1':x='iw/2-iw/zoom/2':y='ih-ih/zoom':d=%1:s=640x480:fps=25,"
                                  "format=yuv420p").arg(kFrames),
                   "-frames:v", QString::number(kFrames), "-c:v", "libx264", "-preset", "veryfast",
                   "-movflags", "+faststart", mp4});
    // clang-format on
}

std::int64_t duration(const QString& media)
{
    const QByteArray seconds =
        run("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", media}).trimmed();
    // ffprobe can answer "N/A" for a length, which is not a number.
    bool isNumber = false;
    const double value = seconds.toDouble(&isNumber);
    if (!isNumber || value <= 0)
        throw std::runtime_error("the sample's media has no length");
    // Rounded down to whole milliseconds: 2.5039 s gives 2503.
    return static_cast<std::int64_t>(std::floor(value * 1000));
}

} // namespace platform::sample_media
