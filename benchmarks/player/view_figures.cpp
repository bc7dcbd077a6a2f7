/*
 * Measures two costs of the player's view and adds them to the caller's report: encoding a
 * recorded minute of sound to MP3, and drawing a video frame that must be enlarged against one
 * that fits. The sound and the frames are synthesized here, so no media files are needed. The
 * encoding comes first and needs no window; the video figure is added only once the widget is
 * shown.
 */
#include "benchmarks/player/figures.h"
#include "player/view/media/video_widget.h"
#include "player/widgets/oral/wav_to_mp3.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtEndian>

#include <cmath>

namespace {

constexpr int kRecordSeconds = 60;
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr QSize kWidgetSize{1280, 720};

// Lowest byte first, as RIFF stores its numbers: le(44100, 4) gives the bytes 44 AC 00 00.
QByteArray le(quint32 value, int bytes)
{
    QByteArray out(bytes, 0);
    for (int i = 0; i < bytes; ++i)
        out[i] = char(value >> (8 * i));
    return out;
}

/// The longest recording of an oral item: a minute of stereo speech-like sound.
QString writeRecording(const QString& path)
{
    QByteArray samples;
    samples.reserve(kRecordSeconds * kSampleRate * kChannels * 2);
    for (int i = 0; i < kRecordSeconds * kSampleRate; ++i) {
        const double t = double(i) / kSampleRate;
        // The second sine swings the loudness between 0.2 and 1 three times a second, so the peak
        // stays at 9000, inside the 16-bit range.
        const auto value = qint16(9000 * std::sin(2 * M_PI * 220 * t) * (0.6 + 0.4 * std::sin(2 * M_PI * 3 * t)));
        for (int c = 0; c < kChannels; ++c)
            samples += le(quint16(value), 2);
    }
    const QByteArray format = le(1, 2) + le(kChannels, 2) + le(kSampleRate, 4) + le(kSampleRate * kChannels * 2, 4)
                              + le(kChannels * 2, 2) + le(16, 2);
    // The RIFF size counts all that follows it, "WAVE" included, so the body must be complete
    // before the file's first bytes are written.
    const QByteArray body = "WAVEfmt " + le(format.size(), 4) + format + "data" + le(samples.size(), 4) + samples;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("RIFF" + le(body.size(), 4) + body);
    return path;
}

ztcm::VideoFrame frame(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::darkCyan);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::yellow);
    painter.end();
    // The byte array copies the pixels, since the image dies on return. Four bytes to a pixel
    // leave no padding between rows.
    return {ztcm::VideoFrame::Format::Bgra,
            QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes())), size};
}

/// Hands the widget a new frame and waits for its picture.
double paintSeconds(ztcp::VideoWidget& widget, const ztcm::VideoFrame& picture, int frames)
{
    return bench::wallSeconds([&] {
        for (int i = 0; i < frames; ++i) {
            widget.setVideoFrame(picture);
            // Grabbing draws at once and reads the picture back; without it, several new frames
            // could end in a single paint.
            widget.grabFramebuffer();
        }
    });
}

} // namespace

void measureView(bench::Report& report)
{
    const QString wav = writeRecording(QDir::temp().filePath("oral_benchmark.wav"));
    const QString mp3 = QDir::temp().filePath("oral_benchmark.mp3");
    const double encode = bench::median([&] { return bench::wallSeconds([&] { ztcp::wavToMp3(wav, mp3); }); }, 3);
    // It runs on a thread of its own while the spinner turns; the learner waits for it all the same.
    report.add("player-oral-mp3-per-recorded-second", encode / kRecordSeconds, 0.1);
    QFile::remove(wav);
    QFile::remove(mp3);

    ztcp::VideoWidget widget;
    widget.resize(kWidgetSize);
    if (!test_support::showAndActivate(widget))
        return;
    // At 640 x 360 this frame is doubled each way to fill the widget, while the other one needs no
    // scaling.
    const ztcm::VideoFrame enlarged = frame(kWidgetSize / 2);
    const ztcm::VideoFrame fitting = frame(kWidgetSize);
    constexpr int kFrames = 10;
    report.add("player-video-bicubic-720p",
               bench::medianRatio([&] { return paintSeconds(widget, enlarged, kFrames); },
                                  [&] { return paintSeconds(widget, fitting, kFrames); }),
               4);
}
