/*
 * Checks the codec table: lookup by index and name, validation of records, and which records get
 * an encoder wrapper. The lookups fill a caller's record and return 0 or -1, whereas ValidateCodec
 * returns a row index or an error code and reports a second, shared index through a reference.
 * Record builds the input and expected values for these checks.
 */
#include "media_engine/ztav/modules/audio_coding/acm_codec_base.h"
#include "media_engine/ztav/modules/audio_coding/acm_codec_db.h"
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ztav {
namespace {

// Nothing is validated here, so a case can hold values that the database has to refuse.
AudioCodecInfo Record(int pltype, const char* name, int plfreq, int pacsize, int channels, int rate)
{
    AudioCodecInfo info;
    info.pltype = pltype;
    info.SetName(name);
    info.plfreq = plfreq;
    info.pacsize = pacsize;
    info.channels = channels;
    info.rate = rate;
    return info;
}

TEST(CodecDatabase, AnswersByIndexAndByName)
{
    EXPECT_EQ(Acm::NumberOfCodecs(), 30);
    AudioCodecInfo info;
    EXPECT_EQ(Acm::CodecByIndex(30, info), -1);
    EXPECT_EQ(Acm::CodecByIndex(-1, info), -1);
    ASSERT_EQ(Acm::CodecByIndex(29, info), 0);
    EXPECT_EQ(info, Record(80, "mp3", 44100, 882, 2, 128000));

    // A rate of -1 leaves the rate open, and the name matches in either case: "cn" finds the 8000
    // Hz row, spelled "CN".
    ASSERT_EQ(Acm::CodecByName("cn", info, -1, 1), 0);
    EXPECT_EQ(info, Record(13, "CN", 8000, 240, 1, 0));

    // The odd value 7 shows what a failed lookup touches: payload type and name are reset, but the
    // channel count stays as it was.
    info.channels = 7;
    EXPECT_EQ(Acm::CodecByName("CN", info, 48000, 1), -1);
    EXPECT_EQ(info.pltype, -1);
    EXPECT_STREQ(info.plname, "");
    EXPECT_EQ(info.channels, 7);

    // Opus takes either channel count from its mono rows.
    ASSERT_EQ(Acm::CodecByName("OPUS", info, 16000, 2), 0);
    EXPECT_EQ(info, Record(81, "opus", 16000, 640, 2, 24000));
    ASSERT_EQ(Acm::CodecByName("opus", info, -1, 1), 0);
    EXPECT_EQ(info.pltype, 120);
    EXPECT_EQ(Acm::CodecByName("opus", info, 16000, 3), -1);
}

TEST(CodecDatabase, ValidatesRecordsInTheOrderOfItsChecks)
{
    struct Case
    {
        AudioCodecInfo record;
        int index;
        // Rows may share one index: AWSC at 32000 Hz is row 1 but shares index 0. It stays -1 when
        // a check fails before the row is settled, and is already set when only the rate is wrong.
        int sharedIndex;
    };
    // The packet size is judged before the rate, so a bad size leaves the shared index at -1 and a
    // bad rate does not. A rate can depend on the size: ILBC takes 15200 with 320 samples but not
    // with 240. L16 at 16000 Hz takes 256000 and refuses 255999.
    const Case cases[] = {
        {Record(79, "mp3", 32000, 640, 2, 128000), 28, 28},
        {Record(79, "mp3", 32000, 1280, 2, 128000), ACMCodecDB::kBadPacketSize, -1},
        {Record(79, "mp3", 32000, 640, 2, 5000), ACMCodecDB::kBadRate, 28},
        {Record(79, "mp3", 32000, 640, 2, 320000), 28, 28},
        {Record(103, "AWSC", 16000, 480, 1, -1), 0, 0},
        {Record(103, "AWSC", 16000, 480, 1, 9999), ACMCodecDB::kBadRate, 0},
        {Record(104, "awsc", 32000, 960, 1, 32000), 1, 0},
        {Record(102, "ILBC", 8000, 240, 1, 15200), ACMCodecDB::kBadRate, 19},
        {Record(102, "ILBC", 8000, 320, 1, 15200), 19, 19},
        {Record(128, "L16", 16000, 160, 1, 256000), ACMCodecDB::kBadPayloadType, -1},
        {Record(-1, "L16", 16000, 160, 1, 256000), ACMCodecDB::kBadPayloadType, -1},
        {Record(5, "L16", 44100, 441, 1, 256000), ACMCodecDB::kUnknownCodec, -1},
        {Record(5, "L16", 16000, 160, 1, 255999), ACMCodecDB::kBadRate, 4},
        // Comfort noise and RED are not checked beyond their row.
        {Record(98, "CN", 16000, 1, 1, 5), 24, 24},
        {Record(0, "PCMU", 8000, 160, 1, 64000), 15, 15},
    };
    for (const Case& c : cases) {
        // Starts at -1 for each case, so that an index left by the case before cannot pass for an
        // answer.
        int shared = -1;
        EXPECT_EQ(ACMCodecDB::ValidateCodec(c.record, shared), c.index) << c.record.plname << " " << c.record.pacsize;
        EXPECT_EQ(shared, c.sharedIndex) << c.record.plname << " " << c.record.rate;
    }
    EXPECT_FALSE(Acm::IsCodecValid(Record(128, "L16", 16000, 160, 1, 256000)));
    EXPECT_TRUE(Acm::IsCodecValid(Record(107, "L16", 8000, 320, 1, 128000)));
}

TEST(CodecDatabase, MakesWrappersOnlyForCodecsItCanEncode)
{
    EXPECT_EQ(ACMCodecDB::CreateCodecInstance(Record(0, "PCMU", 8000, 160, 1, 64000)), nullptr);
    EXPECT_EQ(ACMCodecDB::CreateCodecInstance(Record(13, "CN", 8000, 240, 1, 0)), nullptr);
    // Having a name in the table is not enough: L16 gets a wrapper at 8000 Hz but not at 48000 Hz,
    // and mp3 at 44100 Hz but not at 48000 Hz.
    EXPECT_EQ(ACMCodecDB::CreateCodecInstance(Record(107, "L16", 48000, 480, 1, 0)), nullptr);
    EXPECT_EQ(ACMCodecDB::CreateCodecInstance(Record(79, "mp3", 48000, 960, 2, 128000)), nullptr);
    EXPECT_NE(ACMCodecDB::CreateCodecInstance(Record(107, "l16", 8000, 80, 2, 128000)), nullptr);
    EXPECT_NE(ACMCodecDB::CreateCodecInstance(Record(73, "PCML", 32000, 320, 1, 512000)), nullptr);
    EXPECT_NE(ACMCodecDB::CreateCodecInstance(Record(120, "Opus", 48000, 960, 2, 32000)), nullptr);
    EXPECT_NE(ACMCodecDB::CreateCodecInstance(Record(79, "MP3", 44100, 882, 2, 128000)), nullptr);
    // Row 29 is the last, so 30 is the first index out of range.
    EXPECT_EQ(ACMCodecDB::SampleRateOf(30), -1);
    EXPECT_EQ(ACMCodecDB::BasicBlockOf(25), 960);
}

} // namespace
} // namespace ztav
