/*
 * Writes small recordings into scratch files, converts them with wavToMp3, and checks the returned
 * result code or the length of the MP3. writeWav builds each recording from a Wav, chunk by chunk,
 * so a test varies only what it needs. Some refusals depend on the size of the file and others on
 * its content, so the sizes are chosen with care.
 */
#include "player/widgets/oral/wav_to_mp3.h"

#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace test_support;
namespace result = ztcp::mp3_conversion;

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, 0);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, 0);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The tests fill this by position, as in {1, 8000, 16, 0.5}, so the order of the fields matters.
// The bits go into the header only; the samples are written with 16 bits whatever the value.
struct Wav
{
    int channels = 2;
    int sampleRate = 44100;
    int bits = 16;
    double seconds = 1;
    /// Bytes of a chunk between the format and the samples, as recorders write them.
    int extraChunk = 0;
};

QString writeWav(const QString& name, const Wav& wav)
{
    const int frames = int(wav.seconds * wav.sampleRate);
    QByteArray samples;
    for (int i = 0; i < frames; ++i) {
        const auto value = qint16(12000 * std::sin(2 * M_PI * 440 * i / wav.sampleRate));
        for (int c = 0; c < wav.channels; ++c)
            samples += le16(quint16(value));
    }
    const int blockAlign = wav.channels * wav.bits / 8;
    // These 16 bytes bring a file without an extra chunk to 44 bytes before its samples: 12 for
    // RIFF and WAVE, 24 for the format, 8 for the data header.
    QByteArray format = le16(1) + le16(quint16(wav.channels)) + le32(quint32(wav.sampleRate))
                        + le32(quint32(wav.sampleRate * blockAlign)) + le16(quint16(blockAlign))
                        + le16(quint16(wav.bits));
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(format.size()) + format;
    if (wav.extraChunk)
        body += "LIST" + le32(wav.extraChunk) + QByteArray(wav.extraChunk + wav.extraChunk % 2, 'x');
    body += "data" + le32(samples.size()) + samples;
    const QString path = scratchPath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF" + le32(body.size()) + body);
    return path;
}

QString mp3(const QString& name)
{
    return scratchPath(name + ".mp3");
}

TEST(WavToMp3Test, EncodesTheWholeDataChunkOfMonoAndStereo)
{
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        ASSERT_EQ(ztcp::wavToMp3(writeWav("plain.wav", {channels, 44100, 16, 1.5}), mp3("plain")), result::kDone);
        // A long chunk before the samples must neither be encoded nor cost the start of the recording.
        ASSERT_EQ(ztcp::wavToMp3(writeWav("long.wav", {channels, 44100, 16, 1.5, 6000}), mp3("long")), result::kDone);
        const double seconds = probeSeconds(mp3("plain").toStdString());
        // The encoder pads a frame or two.
        EXPECT_GE(seconds, 1.5);
        EXPECT_LT(seconds, 1.6);
        // An encoded extra chunk would show here: 6000 bytes of stereo last 34 ms, more than one
        // MP3 frame of 26 ms.
        EXPECT_EQ(probeSeconds(mp3("long").toStdString()), seconds);
        // A chunk of odd length carries a pad byte, which is skipped once.
        ASSERT_EQ(ztcp::wavToMp3(writeWav("odd.wav", {channels, 44100, 16, 1.5, 5999}), mp3("odd")), result::kDone);
        EXPECT_EQ(probeSeconds(mp3("odd").toStdString()), seconds);
    }
}

TEST(WavToMp3Test, RefusesShortDamagedAndFloatRecordings)
{
    const QString tiny = writeWav("tiny.wav", {1, 8000, 16, 0.5});
    // 4000 frames of 2 bytes and the 44 bytes before them.
    ASSERT_EQ(QFileInfo(tiny).size(), 8044);
    EXPECT_EQ(ztcp::wavToMp3(tiny, mp3("tiny")), result::kTooShort);

    // Exactly at the limit: 15374 bytes in all.
    const QString limit = writeWav("limit.wav", {1, 7665, 16, 1});
    ASSERT_EQ(QFileInfo(limit).size(), 15374);
    EXPECT_EQ(ztcp::wavToMp3(limit, mp3("limit")), result::kTooShort);
    // One frame more makes 15376 bytes, the first size here that is accepted.
    EXPECT_EQ(ztcp::wavToMp3(writeWav("above.wav", {1, 7666, 16, 1}), mp3("above")), result::kDone);

    EXPECT_EQ(ztcp::wavToMp3(writeWav("float.wav", {2, 44100, 32, 1}), mp3("float")), result::kFileError);
    EXPECT_EQ(ztcp::wavToMp3(scratchPath("missing.wav"), mp3("missing")), result::kTooShort);

    QFile noise(scratchPath("noise.wav"));
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    // 20000 bytes are above the size limit, so the refusal comes from the content.
    noise.write(QByteArray(20000, 'n'));
    noise.close();
    EXPECT_EQ(ztcp::wavToMp3(noise.fileName(), mp3("noise")), result::kFileError);

    // Only a header and a long chunk: nothing to encode is no MP3.
    const QString silent = writeWav("empty.wav", {2, 44100, 16, 0, 20000});
    // The long chunk lifts the file to 20052 bytes, past the size limit, so the conversion gets as
    // far as finding no samples.
    EXPECT_EQ(ztcp::wavToMp3(silent, mp3("empty")), result::kEncodeFailed);

    EXPECT_EQ(ztcp::wavToMp3(writeWav("speech.wav", {}), scratchPath("no/such/folder.mp3")), result::kFileError);
}

} // namespace
