/*
 * Holds the constant codec table, checks a caller's codec settings against it and builds the
 * wrapper that encodes them. ValidateCodec() starts from FindCodec() and then tests payload type,
 * packet size and rate in that order, so the first failing test decides the error. The row index
 * it returns is the key for Codec(), Settings(), SampleRateOf() and BasicBlockOf().
 * CreateCodecInstance() goes by name and rate instead and hands row numbers to the wrappers, so
 * those numbers and the table order must change together.
 */
#include "media_engine/ztav/modules/audio_coding/acm_codec_db.h"

#include "media_engine/ztav/modules/audio_coding/acm_awsc.h"
#include "media_engine/ztav/modules/audio_coding/acm_ilbc.h"
#include "media_engine/ztav/modules/audio_coding/acm_mp3.h"
#include "media_engine/ztav/modules/audio_coding/acm_opus.h"
#include "media_engine/ztav/modules/audio_coding/acm_pcm16b.h"

#include <strings.h>

namespace ztav {
namespace {

struct Row
{
    int pltype;
    const char* plname;
    int plfreq;
    int pacsize;
    int channels;
    int rate;
    AcmCodecSettings settings;
};

// Sizes are samples per channel: at 8000 Hz, 80 to 320 samples are 10 to 40 ms. Places beyond the
// count stay 0.
constexpr AcmCodecSettings kL16At8k{4, {80, 160, 240, 320}, 0, 2};
constexpr AcmCodecSettings kL16At16k{4, {160, 320, 480, 640}, 0, 2};
constexpr AcmCodecSettings kL16At32k{2, {320, 640}, 0, 2};
constexpr AcmCodecSettings kG711{6, {80, 160, 240, 320, 400, 480}, 0, 2};
constexpr AcmCodecSettings kMp3{4, {320, 640, 882, 960}, 0, 2};

// Moving or inserting a row shifts the ids after it, so the CodecId values, the 3 and 9 given to
// PcmCodecId() and the 28 and 29 for mp3 have to follow. PcmCodecId() also relies on three mono
// rows in rising rate followed by their three stereo rows.
constexpr std::array<Row, ACMCodecDB::kNumCodecs> kRows{{
    {103, "AWSC", 16000, 480, 1, 24000, {2, {480, 960}, 0, 1}},
    {104, "AWSC", 32000, 960, 1, 32000, {1, {960}, 0, 1}},
    {105, "AWSC", 48000, 1440, 1, 32000, {1, {1440}, 0, 1}},
    {107, "L16", 8000, 80, 1, 128000, kL16At8k},
    {108, "L16", 16000, 160, 1, 256000, kL16At16k},
    {109, "L16", 32000, 320, 1, 512000, kL16At32k},
    {111, "L16", 8000, 80, 2, 128000, kL16At8k},
    {112, "L16", 16000, 160, 2, 256000, kL16At16k},
    {113, "L16", 32000, 320, 2, 512000, kL16At32k},
    {73, "PCML", 8000, 80, 1, 128000, kL16At8k},
    {74, "PCML", 16000, 160, 1, 256000, kL16At16k},
    {75, "PCML", 32000, 320, 1, 512000, kL16At32k},
    {76, "PCML", 8000, 80, 2, 128000, kL16At8k},
    {77, "PCML", 16000, 160, 2, 256000, kL16At16k},
    {78, "PCML", 32000, 320, 2, 512000, kL16At32k},
    {0, "PCMU", 8000, 160, 1, 64000, kG711},
    {8, "PCMA", 8000, 160, 1, 64000, kG711},
    {110, "PCMU", 8000, 160, 2, 64000, kG711},
    {118, "PCMA", 8000, 160, 2, 64000, kG711},
    {102, "ILBC", 8000, 240, 1, 13300, {4, {160, 240, 320, 480}, 0, 1}},
    {120, "opus", 48000, 960, 2, 32000, {4, {480, 960, 1920, 2880}, 0, 2}},
    {81, "opus", 16000, 640, 1, 24000, {4, {160, 320, 640, 960}, 0, 1}},
    {80, "opus", 8000, 320, 1, 24000, {4, {80, 160, 320, 480}, 0, 1}},
    {13, "CN", 8000, 240, 1, 0, {1, {240}, 240, 1}},
    {98, "CN", 16000, 480, 1, 0, {1, {480}, 480, 1}},
    {99, "CN", 32000, 960, 1, 0, {1, {960}, 960, 1}},
    {106, "telephone-event", 8000, 240, 1, 0, {1, {240}, 240, 1}},
    {127, "red", 8000, 0, 1, 0, {0, {0}, 0, 1}},
    {79, "mp3", 32000, 640, 2, 128000, kMp3},
    {80, "mp3", 44100, 882, 2, 128000, kMp3},
}};

bool SameName(const char* a, const char* b)
{
    // Case is ignored, so "OPUS" and "opus" are the same codec.
    return strncasecmp(a, b, AudioCodecInfo::kNameSize) == 0;
}

bool InRange(int index)
{
    return index >= 0 && index < ACMCodecDB::kNumCodecs;
}

bool RateAcceptable(const AudioCodecInfo& info, const Row& row)
{
    // AWSC is the one codec here that accepts a rate of -1 in place of a number.
    if (SameName(info.plname, "awsc"))
        return info.rate == -1 || (info.rate >= 10000 && info.rate <= 56000);
    // Rate and packet size are tied together: 240 samples pass at 13300 but fail at 15200.
    if (SameName(info.plname, "ilbc"))
        return (info.rate == 13300 && (info.pacsize == 240 || info.pacsize == 480))
               || (info.rate == 15200 && (info.pacsize == 160 || info.pacsize == 320));
    if (SameName(info.plname, "opus") || SameName(info.plname, "mp3"))
        return info.rate >= 6000 && info.rate <= 510000;
    // The remaining codecs have one fixed rate, so PCMU passes with 64000 and nothing else.
    return info.rate == row.rate;
}

/// The codec id of a PCM row: the first of its three mono rows, plus three for stereo.
int PcmCodecId(int firstMonoId, const AudioCodecInfo& info)
{
    static constexpr int kRates[] = {8000, 16000, 32000};
    for (int i = 0; i < 3; ++i) {
        if (info.plfreq == kRates[i])
            return firstMonoId + i + (info.channels == 1 ? 0 : 3);
    }
    return -1;
}

} // namespace

int ACMCodecDB::FindCodec(const char* name, int plfreq, int channels)
{
    // For Opus the channel count is checked here and not against the row, so mono at 48000 Hz
    // finds the stereo row 20.
    const bool opus = SameName(name, "opus");
    if (opus && channels != 1 && channels != 2)
        return -1;
    for (int i = 0; i < kNumCodecs; ++i) {
        const Row& row = kRows[i];
        if (!SameName(name, row.plname))
            continue;
        if (plfreq != -1 && row.plfreq != plfreq)
            continue;
        if (opus || row.channels == channels)
            return i;
    }
    return -1;
}

int ACMCodecDB::ValidateCodec(const AudioCodecInfo& info, int& sharedIndex)
{
    const int index = FindCodec(info.plname, info.plfreq, info.channels);
    if (index < 0)
        return kUnknownCodec;
    if (!ValidPayloadType(info.pltype))
        return kBadPayloadType;
    const Row& row = kRows[index];
    // These two return before the packet size and rate tests, so whatever the caller put in those
    // fields is not examined.
    if (SameName(row.plname, "CN") || SameName(row.plname, "red")) {
        sharedIndex = index;
        return index;
    }
    const auto sizes = row.settings.packetSizes;
    bool sizeAllowed = false;
    for (int i = 0; i < row.settings.packetSizeCount; ++i)
        sizeAllowed = sizeAllowed || sizes[i] == info.pacsize;
    if (!sizeAllowed || info.pacsize <= 0)
        return kBadPacketSize;
    // The AWSC rows share the slot of row 0: a valid 32000 Hz request returns 1 with sharedIndex
    // 0. The value is written before the rate test, so it has changed even when kBadRate is
    // returned, while the earlier errors leave it alone.
    sharedIndex = SameName(info.plname, "awsc") ? int(kAwsc16k) : index;
    if (!RateAcceptable(info, row))
        return kBadRate;
    return index;
}

int ACMCodecDB::Codec(int index, AudioCodecInfo& out)
{
    if (!InRange(index))
        return -1;
    const Row& row = kRows[index];
    out = AudioCodecInfo{};
    out.pltype = row.pltype;
    out.SetName(row.plname);
    out.plfreq = row.plfreq;
    out.pacsize = row.pacsize;
    out.channels = row.channels;
    out.rate = row.rate;
    return 0;
}

const AcmCodecSettings* ACMCodecDB::Settings(int index)
{
    return InRange(index) ? &kRows[index].settings : nullptr;
}

int ACMCodecDB::SampleRateOf(int index)
{
    return InRange(index) ? kRows[index].plfreq : -1;
}

int ACMCodecDB::BasicBlockOf(int index)
{
    return InRange(index) ? kRows[index].settings.basicBlock : -1;
}

std::unique_ptr<AcmCodecBase> ACMCodecDB::CreateCodecInstance(const AudioCodecInfo& info)
{
    if (info.NameIs("AWSC"))
        return std::make_unique<AcmAwsc>(kAwsc16k);
    if (info.NameIs("ILBC"))
        return std::make_unique<AcmIlbc>(kIlbc);
    if (info.NameIs("opus")) {
        // A rate other than 16000 or 8000 ends up as the 48000 Hz id.
        const int id = info.plfreq == 16000 ? kOpus16k : info.plfreq == 8000 ? kOpus8k : kOpus48kStereo;
        return std::make_unique<AcmOpus>(id);
    }
    if (info.NameIs("L16")) {
        // Row 3 is the first mono L16 row; stereo at 16000 Hz gives 3 + 1 + 3 = 7.
        const int id = PcmCodecId(3, info);
        return id < 0 ? nullptr : std::make_unique<AcmPcm16B>(id);
    }
    if (info.NameIs("PCML")) {
        // Row 9 is the first mono PCML row; stereo at 32000 Hz gives 9 + 2 + 3 = 14.
        const int id = PcmCodecId(9, info);
        return id < 0 ? nullptr : std::make_unique<AcmPcmL>(id);
    }
    if (info.NameIs("mp3")) {
        if (info.plfreq == 32000)
            return std::make_unique<AcmMp3>(28);
        if (info.plfreq == 44100)
            return std::make_unique<AcmMp3>(29);
    }
    return nullptr;
}

} // namespace ztav
