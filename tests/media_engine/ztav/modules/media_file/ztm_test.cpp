/*
 * Checks the ZTM writer, reader and duration query against exact byte layouts, mostly through
 * streams in memory. WriteFrames runs a whole recording through the writer, and the reader tests
 * then use its bytes as they are, cut short or altered at computed offsets. Those offsets rest on
 * one layout: an 11-byte file header, then tags made of an 11-byte header, frames with a two-byte
 * length in front, and a four-byte trailing size. In GetData a positive result is the length of a
 * frame, 0 means that none is ready and -1 is an error, so the end has to be asked for with AtEnd.
 */
#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"
#include "media_engine/ztav/modules/media_file/ztm_duration.h"
#include "media_engine/ztav/modules/media_file/ztm_reader.h"
#include "media_engine/ztav/modules/media_file/ztm_writer.h"
#include "tests/media_engine/ztav/sound_files.h"
#include "tests/support/temporary_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ztav {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Keeps what is written, and refuses writes once `limit` bytes are held.
class MemoryWriteStream : public WriteStream
{
public:
    bool Write(const void* buffer, size_t length) override
    {
        // A write that does not fit is refused whole, and none of it is kept.
        if (bytes.size() + length > limit)
            return false;
        const auto* data = static_cast<const std::uint8_t*>(buffer);
        bytes.insert(bytes.end(), data, data + length);
        return true;
    }

    Bytes bytes;
    size_t limit = SIZE_MAX;
};

/// Hands out its bytes in pieces of at most `piece`, and reports its end once they are all read.
class MemoryReadStream : public ReadStream
{
public:
    explicit MemoryReadStream(Bytes bytes, size_t piece = SIZE_MAX)
        : m_bytes(std::move(bytes))
        , m_piece(piece)
    {}

    int Read(void* buffer, size_t length) override
    {
        // Becomes 0 once everything is read, so a read at the end returns 0 and not an error.
        const size_t count = std::min({length, m_piece, m_bytes.size() - m_position});
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        // The end shows only after a read that came up short. With 10 bytes held, a read of 10
        // does not set it, but the next one returns 0 and does.
        m_ended = complete && count < length && m_position == m_bytes.size();
        return static_cast<int>(count);
    }
    bool EndOfStream() const override { return m_ended; }
    /// More bytes arrive.
    void Append(const Bytes& more) { m_bytes.insert(m_bytes.end(), more.begin(), more.end()); }

    /// While false, the stream waits for more at its end.
    bool complete = true;

private:
    Bytes m_bytes;
    size_t m_piece;
    size_t m_position = 0;
    bool m_ended = false;
};

AudioCodecInfo Opus16k()
{
    AudioCodecInfo codec;
    codec.SetName("opus");
    codec.plfreq = 16000;
    // 640 samples at 16 kHz are 40 ms, so five of these frames fill a tag of 200 ms.
    codec.pacsize = 640;
    codec.channels = 1;
    return codec;
}

/// A file of `frames` frames of `length` bytes, each filled with its number.
Bytes WriteFrames(int frames, std::uint32_t length, const AudioCodecInfo& codec = Opus16k())
{
    MemoryWriteStream stream;
    ZTMWriter writer;
    EXPECT_EQ(writer.Open(codec, &stream), 0);
    for (int i = 0; i < frames; ++i) {
        // The number is kept in one byte, so it starts again at 0 after frame 255.
        const Bytes frame(length, static_cast<std::uint8_t>(i));
        EXPECT_EQ(writer.Write(frame.data(), length), static_cast<int>(length));
    }
    // Closing writes the last tag, so the bytes are complete only after it.
    EXPECT_EQ(writer.Close(), 0);
    return stream.bytes;
}

std::uint32_t TagTime(const Bytes& file, size_t tagOffset)
{
    // The time is held big-endian in units of 10 ms: bytes 0x03 and 0xE8 are 1000 units, or 10000
    // ms.
    return (std::uint32_t{file[tagOffset + 4]} << 8 | file[tagOffset + 5]) * 10;
}

TEST(ZTMWriter, AnEmptyRecordingIsTheHeaderAndAClosingTag)
{
    const Bytes file = WriteFrames(0, 0);
    // The first 11 bytes are the file header. The closing tag has no payload and time 0, and its
    // trailing size of 11 counts just its own header.
    const Bytes expected = {'Z', 'T', 'M', 0, 1, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11};
    EXPECT_EQ(file, expected);
    const auto path = test_support::scratchDir() / "empty.ztm";
    test::WriteFileBytes(path, file);
    // Starts at a wrong value, so that the 0 below must have been written by the call.
    std::uint32_t duration = 99;
    ASSERT_EQ(ZtmFileDurationMs(path.c_str(), &duration, 6), 0);
    EXPECT_EQ(duration, 0u);
    EXPECT_EQ(ZtmFileDurationMs(path.c_str(), &duration, 1), -1);
}

TEST(ZTMWriter, TagsHoldTwoHundredMillisecondsAndTheirTimes)
{
    // 10 s of 40 ms frames: 50 tags of 5 frames, then the closing tag, whose time is the length.
    const Bytes file = WriteFrames(250, 60);
    // 325 bytes: the tag header, five frames of 60 bytes with their two-byte lengths, and the
    // trailing size.
    const size_t tagBytes = 11 + 5 * 62 + 4;
    ASSERT_EQ(file.size(), 11 + 50 * tagBytes + 15);
    EXPECT_EQ(TagTime(file, 11), 0u);
    EXPECT_EQ(TagTime(file, 11 + tagBytes), 200u);
    // The last byte of the tag header, followed by the first frame's length, high byte first.
    EXPECT_EQ(file[11 + 10], 0);
    EXPECT_EQ(file[11 + 11], 0);
    EXPECT_EQ(file[11 + 12], 60);
    EXPECT_EQ(TagTime(file, file.size() - 15), 10000u);
    const auto path = test_support::scratchDir() / "ten.ztm";
    test::WriteFileBytes(path, file);
    std::uint32_t duration = 0;
    ASSERT_EQ(ZtmFileDurationMs(path.c_str(), &duration, 6), 0);
    EXPECT_EQ(duration, 10000u);
}

TEST(ZTMWriter, TagTimesWrapAfterSixtyFiveSeconds)
{
    const Bytes file = WriteFrames(1700, 1); // 68 s
    // Milliseconds wrap at 65536 before they are cut to tens: 68000 leaves 2464, which is stored
    // as 246 and read back as 2460.
    EXPECT_EQ(TagTime(file, file.size() - 15), (68000 % 65536) / 10 * 10);
}

TEST(ZTMWriter, ClosesATagBeforeItsPayloadWouldPassWhatAReaderTakes)
{
    AudioCodecInfo ilbc;
    ilbc.SetName("ILBC");
    ilbc.plfreq = 8000;
    // 240 samples at 8 kHz are 30 ms, so time alone would close the tag at the seventh frame, with
    // 210 ms. A third frame would already bring the payload to 1206 bytes.
    ilbc.pacsize = 240;
    const Bytes file = WriteFrames(10, 400, ilbc);
    // Two frames of 402 bytes a tag, though 7 frames make 200 ms.
    EXPECT_EQ(file[12] << 16 | file[13] << 8 | file[14], 804);

    MemoryWriteStream stream;
    ZTMWriter writer;
    ASSERT_EQ(writer.Open(Opus16k(), &stream), 0);
    // With its two-byte length a frame of 1022 bytes makes a payload of 1024, and one more byte is
    // refused. The refusal leaves the writer usable, as the next write shows.
    const Bytes tooLong(1023);
    EXPECT_EQ(writer.Write(tooLong.data(), 1023), -1);
    EXPECT_EQ(writer.Write(tooLong.data(), 1022), 1022);
}

TEST(ZTMWriter, RefusesCodecsWithoutAnIdAndFailedWrites)
{
    MemoryWriteStream stream;
    ZTMWriter writer;
    AudioCodecInfo codec = Opus16k();
    codec.SetName("L16");
    // The same writer is opened again after each refusal, so a failed Open must not leave it in
    // use.
    EXPECT_EQ(writer.Open(codec, &stream), -1);
    codec = Opus16k();
    codec.pacsize = 80; // 5 ms
    EXPECT_EQ(writer.Open(codec, &stream), -1);
    EXPECT_EQ(writer.Open(Opus16k(), nullptr), -1);

    // Room for the file header of 11 bytes, but not for the 11 bytes of a tag header after it.
    stream.limit = 20;
    ASSERT_EQ(writer.Open(Opus16k(), &stream), 0);
    const Bytes frame(60);
    int result = 0;
    // Frames may be accepted until a tag has to go out, so the failure is awaited over several
    // writes.
    for (int i = 0; i < 10 && result >= 0; ++i)
        result = writer.Write(frame.data(), 60);
    EXPECT_EQ(result, -1);
    // The failure is still reported at the close.
    EXPECT_EQ(writer.Close(), -1);
}

TEST(ZTMReader, ServesEveryFrameInOrderEvenFromPiecesOfAStream)
{
    for (size_t piece : {size_t{1}, size_t{7}, SIZE_MAX}) {
        MemoryReadStream stream(WriteFrames(30, 50), piece);
        ZTMReader reader;
        ASSERT_EQ(reader.Open(&stream), 0);
        std::uint8_t buffer[1024];
        std::vector<int> frames;
        // A result of 0 does not end the loop, because a stream in small pieces often has no whole
        // frame ready. The file has 1676 bytes, so 100000 calls are plenty even at one byte a
        // call.
        for (int calls = 0; calls < 100000 && !reader.AtEnd(); ++calls) {
            const int length = reader.GetData(buffer, sizeof buffer);
            ASSERT_GE(length, 0);
            if (length > 0) {
                ASSERT_EQ(length, 50);
                frames.push_back(buffer[0]);
            }
        }
        ASSERT_EQ(frames.size(), 30u) << piece;
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(frames[static_cast<size_t>(i)], i);
    }
}

TEST(ZTMReader, ReadsAheadAboutASecond)
{
    const Bytes file = WriteFrames(250, 60);
    MemoryReadStream stream(file);
    ZTMReader reader;
    ASSERT_EQ(reader.Open(&stream), 0);
    std::uint8_t buffer[1024];
    ASSERT_EQ(reader.GetData(buffer, sizeof buffer), 60);
    // The position follows the frames handed out, here one of 40 ms, and not what was read ahead.
    EXPECT_EQ(reader.PositionMs(), 40u);
    AudioCodecInfo codec;
    ASSERT_EQ(reader.CodecInfo(&codec), 0);
    EXPECT_TRUE(codec.NameIs("OPUS"));
    EXPECT_EQ(codec.plfreq, 16000);
    // The stream was read to the header of the sixth tag, 1000 ms after the first, and no further.
    std::uint8_t rest[1];
    // Draining the stream shows how far the reader got. It cannot be read on from afterwards.
    size_t left = 0;
    while (stream.Read(rest, 1) == 1)
        ++left;
    // Taken so far are the file header, five tags of 325 bytes and one tag header, 1647 bytes in
    // all.
    EXPECT_EQ(left, file.size() - 11 - 5 * (11 + 5 * 62 + 4) - 11);
}

TEST(ZTMReader, ReadsAheadNoMoreThanASecondOfTheShortestTagsWhateverTheirTimes)
{
    // A hostile file: tens of thousands of empty tags that all claim the same time.
    Bytes file = WriteFrames(0, 0);
    // The closing tag, 15 bytes with time 0 and no frames. As the times never advance, they cannot
    // tell the reader when it is a second ahead.
    const Bytes emptyTag(file.end() - 15, file.end());
    for (int i = 0; i < 20000; ++i)
        file.insert(file.end(), emptyTag.begin(), emptyTag.end());
    MemoryReadStream stream(file);
    ZTMReader reader;
    ASSERT_EQ(reader.Open(&stream), 0);
    std::uint8_t buffer[64];
    ASSERT_EQ(reader.GetData(buffer, sizeof buffer), 0);
    // The shortest tags that a writer makes hold one frame of 10 ms.
    std::uint8_t rest[1];
    size_t left = 0;
    while (stream.Read(rest, 1) == 1)
        ++left;
    // A second is 100 such tags. The limit of 130 leaves some slack and comes to 1950 bytes of
    // about 300000.
    EXPECT_GE(left, file.size() - 11 - 130 * emptyTag.size());
}

TEST(ZTMReader, AShortReadIsResumedAndAFrameTooLongIsKept)
{
    const Bytes file = WriteFrames(5, 100);
    // Cut 18 bytes into the payload of the first tag, after both headers.
    MemoryReadStream stream(Bytes(file.begin(), file.begin() + 40));
    // Without this the cut would count as the end of the file, and not as data still to come.
    stream.complete = false;
    ZTMReader reader;
    ASSERT_EQ(reader.Open(&stream), 0);
    std::uint8_t buffer[1024];
    AudioCodecInfo codec;
    codec.SetName("untouched");
    // The codec is not known before a tag was read, and the caller's value must stay as it was.
    EXPECT_EQ(reader.CodecInfo(&codec), -1);
    EXPECT_TRUE(codec.NameIs("untouched"));
    EXPECT_EQ(reader.GetData(buffer, sizeof buffer), 0);
    stream.Append(Bytes(file.begin() + 40, file.end()));
    stream.complete = true;
    // Too small a buffer fails this call only: the same frame is served once there is room for it.
    EXPECT_EQ(reader.GetData(buffer, 99), -1);
    EXPECT_EQ(reader.GetData(buffer, 100), 100);
}

TEST(ZTMReader, RefusesBrokenFilesForGood)
{
    const Bytes good = WriteFrames(10, 20);
    struct Case
    {
        const char* name;
        size_t offset;
        std::uint8_t value;
    };
    // The frames are 22 bytes with their lengths, five to a tag. The payload size turns from 110
    // into 0x10006E, far past what a tag may hold, and the last case hits the low byte of the
    // first tag's trailing size, which should be 121.
    const Case cases[] = {{"magic", 0, 'X'},          {"header length", 6, 6},
                          {"first size", 8, 1},       {"encrypted", 11, 0x20},
                          {"payload size", 12, 0x10}, {"trailing size", 11 + 11 + 5 * 22 + 3, 0x55}};
    for (const Case& c : cases) {
        Bytes file = good;
        file[c.offset] = c.value;
        MemoryReadStream stream(file);
        ZTMReader reader;
        std::uint8_t buffer[1024];
        // Damage to the file header may already fail Open, and damage to a tag shows only while
        // frames are read, so either place counts.
        int result = reader.Open(&stream) == 0 ? 0 : -1;
        for (int i = 0; i < 20 && result >= 0; ++i)
            result = reader.GetData(buffer, sizeof buffer);
        EXPECT_EQ(result, -1) << c.name;
        // An error is final, and later calls do not pick up at the next tag.
        EXPECT_EQ(reader.GetData(buffer, sizeof buffer), -1) << c.name;
    }
}

TEST(ZTMReader, AFileOfOnlyTheHeaderEndsAtOnce)
{
    const Bytes file = WriteFrames(0, 0);
    // Even the closing tag is missing here, which must count as an empty file and not as a broken
    // one.
    MemoryReadStream stream(Bytes(file.begin(), file.begin() + 11));
    ZTMReader reader;
    ASSERT_EQ(reader.Open(&stream), 0);
    std::uint8_t buffer[16];
    EXPECT_EQ(reader.GetData(buffer, sizeof buffer), 0);
    EXPECT_TRUE(reader.AtEnd());
    const auto path = test_support::scratchDir() / "header.ztm";
    test::WriteFileBytes(path, Bytes(file.begin(), file.begin() + 11));
    std::uint32_t duration = 1;
    EXPECT_EQ(ZtmFileDurationMs(path.c_str(), &duration, 6), 0);
    EXPECT_EQ(duration, 0u);
}

TEST(ZTMReader, ATagThatIsNoWholeFramesIsDropped)
{
    Bytes file = WriteFrames(5, 20);
    // The first frame claims more than its tag holds.
    file[11 + 11] = 0x03;
    MemoryReadStream stream(file);
    ZTMReader reader;
    ASSERT_EQ(reader.Open(&stream), 0);
    std::uint8_t buffer[1024];
    for (int i = 0; i < 10 && !reader.AtEnd(); ++i)
        ASSERT_GE(reader.GetData(buffer, sizeof buffer), 0);
    EXPECT_TRUE(reader.AtEnd());
}

} // namespace
} // namespace ztav
