/*
 * Codes the side fields of a payload, each as symbols against a cumulative table, and computes a
 * CRC over bytes. Encoders turn a value into a symbol and decoders check the symbol before turning
 * it back. Pitch gains and lags are first rotated by a shared 4 x 4 transform and quantised, and
 * the encoder overwrites its own values with what the decoder will rebuild. Gains must be handled
 * before lags on both sides, because the mean of the quantised gains selects the lag tables.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/payload_fields.h"

#include "media_engine/ztav/modules/audio_coding/awsc/lower_band_codec.h"
#include "media_engine/ztav/modules/audio_coding/awsc/tables/pitch_tables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ztav::awsc {
namespace {

// Three equal intervals for two lengths: symbol 0 is not written by the encoder, so decoding it
// marks a bad stream.
constexpr uint16_t kFrameLengthCdf[4] = {0, 21845, 43690, 65535};
constexpr uint16_t kFrameLengthStart = 1;
constexpr uint16_t kBinaryCdf[3] = {0, 32768, 65535};
constexpr uint16_t kBinaryStart = 1;
constexpr uint16_t kBandwidthStart = 7;
constexpr int kBandwidthIndices = 24;

struct BandwidthCdf
{
    uint16_t entries[kBandwidthIndices + 1];
    constexpr BandwidthCdf()
        : entries{}
    {
        // Rounds k * 65535 / 24 to nearest, so entry 1 is 2731 and entry 24 is exactly 65535. The
        // largest product, 1572840, still fits in an int.
        for (int k = 0; k <= kBandwidthIndices; ++k)
            entries[k] = static_cast<uint16_t>((65535 * k + kBandwidthIndices / 2) / kBandwidthIndices);
    }
};
constexpr BandwidthCdf kBandwidthCdf;

// The rows are orthonormal up to rounding, so the transpose undoes the transform. Row 0 is
// negative, which makes the first coefficient of positive lags or gains negative.
constexpr double kPitchTransform[4][4] = {
    {-0.5, -0.5, -0.5, -0.5},
    {0.67082039, 0.2236068, -0.2236068, -0.67082039},
    {0.5, -0.5, -0.5, 0.5},
    {0.2236068, -0.67082039, 0.67082039, -0.2236068},
};

constexpr const int16_t* kPitchGainLevels[4] = {tables::kPitchGainLevels0, tables::kPitchGainLevels1,
                                                tables::kPitchGainLevels2, tables::kPitchGainLevels3};
// 8 x 6 x 3 combinations of the three coded gain coefficients; each level table is indexed by the
// combined value.
constexpr int kPitchGainIndices = 144;
constexpr uint16_t kPitchGainBisectSize = 256;

// One lag quantiser. A symbol is the rounded coefficient minus its lower bound, so bounds, tables
// and level arrays must change together.
struct LagSet
{
    double step;
    int lower[4]; ///< Lowest coefficient value, per coefficient.
    int upper[4];
    const uint16_t* cdf[4];
    // A power of two no smaller than the symbol count of coefficient 0: 121 symbols give 128, 241
    // give 256 and 473 give 512.
    uint16_t bisectSize;
    uint16_t starts[3]; ///< For coefficients 1 to 3.
    const double* levels1;
    const double* levels3;
};

// A single symbol that owns the whole range, for coefficient 2, whose bounds are both 0.
constexpr uint16_t kZeroCdf[2] = {0, 65535};

// Four equal lags L give a first coefficient of -2L. With step 2 the bounds -140 and -20 therefore
// stand for lags 140 and 20; with step 0.5 the bound -552 stands for 138.
const LagSet kLagSets[3] = {
    {2.0,
     {-140, -9, 0, -4},
     {-20, 9, 0, 4},
     {tables::kPitchLagLowCdf0, tables::kPitchLagLowCdf1, kZeroCdf, tables::kPitchLagLowCdf3},
     128,
     {10, 1, 5},
     tables::kPitchLagLowLevels1,
     tables::kPitchLagLowLevels3},
    {1.0,
     {-280, -17, 0, -9},
     {-40, 17, 0, 9},
     {tables::kPitchLagMidCdf0, tables::kPitchLagMidCdf1, kZeroCdf, tables::kPitchLagMidCdf3},
     256,
     {18, 1, 10},
     tables::kPitchLagMidLevels1,
     tables::kPitchLagMidLevels3},
    {0.5,
     {-552, -34, 0, -16},
     {-80, 32, 0, 17},
     {tables::kPitchLagHighCdf0, tables::kPitchLagHighCdf1, kZeroCdf, tables::kPitchLagHighCdf3},
     512,
     {34, 1, 18},
     tables::kPitchLagHighLevels1,
     tables::kPitchLagHighLevels3},
};

// Stronger pitch gets a finer step. Four gains of 1024 have a mean of 0.25 and select the middle
// set; a mean of exactly 0.4 selects the finest.
const LagSet& LagSetFor(double meanGain)
{
    return meanGain < 0.2 ? kLagSets[0] : meanGain < 0.4 ? kLagSets[1] : kLagSets[2];
}

double MeanGain(const int16_t* gainsQ12)
{
    return (gainsQ12[0] + gainsQ12[1] + gainsQ12[2] + gainsQ12[3]) / 4.0 / 4096.0;
}

// Applies the transposed transform. Coefficients 1 and 3 come from level tables rather than from
// symbol times step, and coefficient 2 is always zero.
void ReconstructLags(const LagSet& set, const int* symbols, double* lags)
{
    const double values[4] = {(set.lower[0] + symbols[0]) * set.step, set.levels1[symbols[1]], 0.0,
                              set.levels3[symbols[3]]};
    for (int j = 0; j < 4; ++j) {
        lags[j] = 0;
        for (int i = 0; i < 4; ++i)
            lags[j] += kPitchTransform[i][j] * values[i];
    }
}

// Each entry is the effect of one leading byte, shifted out most significant bit first.
std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 0x80000000u) != 0 ? (c << 1) ^ 0x04C11DB7u : c << 1;
        table[i] = c;
    }
    return table;
}

} // namespace

int EncodeFrameLength(int frameSamples, Bitstream& stream)
{
    if (frameSamples != 480 && frameSamples != 960)
        return kBadFrameLengthToEncode;
    EncodeSymbol(stream, frameSamples == 480 ? 1 : 2, kFrameLengthCdf);
    return 0;
}

// On success returns the bytes used rather than 0; on failure `frameSamples` is left as it was.
int DecodeFrameLength(Bitstream& stream, int& frameSamples)
{
    const uint16_t* table = kFrameLengthCdf;
    int symbol = 0;
    const int used = DecodeSymbolsStep(stream, &table, &kFrameLengthStart, &symbol, 1);
    if (used < 0)
        return kFrameLengthUndecodable;
    if (symbol != 1 && symbol != 2)
        return kBadFrameLength;
    frameSamples = symbol == 1 ? 480 : 960;
    return used;
}

void EncodeBandwidthIndex(int index, Bitstream& stream)
{
    EncodeSymbol(stream, index, kBandwidthCdf.entries);
}

int DecodeBandwidthIndex(Bitstream& stream, int& index)
{
    const uint16_t* table = kBandwidthCdf.entries;
    const int used = DecodeSymbolsStep(stream, &table, &kBandwidthStart, &index, 1);
    return used < 0 ? kBandwidthIndexUndecodable : used;
}

int EncodeJitterFlag(int flag, Bitstream& stream)
{
    if (flag < 0 || flag > 1)
        return -1;
    EncodeSymbol(stream, flag, kBinaryCdf);
    return 0;
}

int DecodeJitterFlag(Bitstream& stream, int& flag)
{
    const uint16_t* table = kBinaryCdf;
    return DecodeSymbolsStep(stream, &table, &kBinaryStart, &flag, 1) < 0 ? kUpperFieldUndecodable : 0;
}

int EncodeUpperBandwidth(int kHz, Bitstream& stream)
{
    if (kHz != 12 && kHz != 16)
        return kBadUpperBandwidthToEncode;
    EncodeSymbol(stream, kHz == 12 ? 0 : 1, kBinaryCdf);
    return 0;
}

int DecodeUpperBandwidth(Bitstream& stream, int& kHz)
{
    const uint16_t* table = kBinaryCdf;
    int symbol = 0;
    if (DecodeSymbolsStep(stream, &table, &kBinaryStart, &symbol, 1) < 0)
        return kUpperFieldUndecodable;
    if (symbol != 0 && symbol != 1)
        return kBadUpperBandwidth;
    kHz = symbol == 0 ? 12 : 16;
    return 0;
}

// Works on the arcsines of the gains. Only the first three coefficients are coded; the fourth is
// dropped, and the level tables supply all four gains.
void EncodePitchGains(int16_t* gainsQ12, Bitstream& stream, LowerBandStoredFrame* stored, int half)
{
    double angles[4];
    for (int j = 0; j < 4; ++j)
        angles[j] = std::asin(std::clamp(gainsQ12[j] / 4096.0, -1.0, 1.0));
    auto coefficient = [&](int row, long lowest, long highest) {
        double sum = 0;
        for (int j = 0; j < 4; ++j)
            sum += kPitchTransform[row][j] * angles[j];
        return static_cast<int>(std::clamp(std::lrint(8 * sum), lowest, highest));
    };
    const int c0 = coefficient(0, -7, 0);
    const int c1 = coefficient(1, -2, 3);
    const int c2 = coefficient(2, -1, 1);
    // A mixed-radix index from 0 to 143. Zero gains give c0 = c1 = c2 = 0 and so 126 + 6 + 1 =
    // 133.
    const int index = 18 * (c0 + 7) + 3 * (c1 + 2) + (c2 + 1);
    for (int j = 0; j < 4; ++j)
        gainsQ12[j] = kPitchGainLevels[j][index];
    EncodePitchGainIndex(index, stream);
    if (stored != nullptr)
        stored->pitchGainIndex[half] = index;
}

void EncodePitchGainIndex(int index, Bitstream& stream)
{
    EncodeSymbol(stream, index, tables::kPitchGainCdf);
}

int DecodePitchGains(Bitstream& stream, int16_t* gainsQ12)
{
    const uint16_t* table = tables::kPitchGainCdf;
    int index = 0;
    // The search size of 256 exceeds the 144 valid indices, so the index is checked before it
    // reaches the level tables.
    if (DecodeSymbolsBisect(stream, &table, &kPitchGainBisectSize, &index, 1) < 0 || index < 0
        || index >= kPitchGainIndices)
        return kPitchGainUndecodable;
    for (int j = 0; j < 4; ++j)
        gainsQ12[j] = kPitchGainLevels[j][index];
    return 0;
}

// `gainsQ12` must already hold the quantised gains, otherwise the decoder would pick another set.
void EncodePitchLags(double* lags, const int16_t* gainsQ12, Bitstream& stream, LowerBandStoredFrame* stored, int half)
{
    const double meanGain = MeanGain(gainsQ12);
    const LagSet& set = LagSetFor(meanGain);
    int symbols[4];
    for (int i = 0; i < 4; ++i) {
        double sum = 0;
        for (int j = 0; j < 4; ++j)
            sum += kPitchTransform[i][j] * lags[j];
        // Clamping keeps the symbol inside its table even for lags the set cannot represent.
        const long c = std::clamp(std::lrint(sum / set.step), long(set.lower[i]), long(set.upper[i]));
        symbols[i] = static_cast<int>(c - set.lower[i]);
    }
    ReconstructLags(set, symbols, lags);
    EncodePitchLagIndices(symbols, meanGain, stream);
    if (stored != nullptr) {
        // The mean gain is kept with the indices because EncodePitchLagIndices needs it to find
        // the same set again.
        stored->meanPitchGain[half] = meanGain;
        std::copy(symbols, symbols + 4, stored->pitchLagIndex[half]);
    }
}

void EncodePitchLagIndices(const int* indices, double meanGain, Bitstream& stream)
{
    const LagSet& set = LagSetFor(meanGain);
    EncodeSymbols(stream, indices, set.cdf, 4);
}

int DecodePitchLags(Bitstream& stream, const int16_t* gainsQ12, double* lags)
{
    const LagSet& set = LagSetFor(MeanGain(gainsQ12));
    int symbols[4] = {};
    // Coefficient 0 has by far the most symbols and is read by bisection; the other three are read
    // stepwise from starting points near the middle of their tables.
    if (DecodeSymbolsBisect(stream, set.cdf, &set.bisectSize, symbols, 1) < 0 || symbols[0] < 0
        || symbols[0] > set.upper[0] - set.lower[0])
        return kPitchLagUndecodable;
    if (DecodeSymbolsStep(stream, set.cdf + 1, set.starts, symbols + 1, 3) < 0)
        return kPitchLagUndecodable;
    // Symbols 1 and 3 index level arrays and must be in range. Symbol 2 needs no check, since
    // reconstruction ignores it.
    if (symbols[1] < 0 || symbols[1] > set.upper[1] - set.lower[1] || symbols[3] < 0
        || symbols[3] > set.upper[3] - set.lower[3])
        return kPitchLagUndecodable;
    ReconstructLags(set, symbols, lags);
    return 0;
}

int Crc32(const uint8_t* bytes, int length, uint32_t& crc)
{
    // A null buffer fails even when the length is zero; a real buffer with no bytes gives a CRC of
    // 0.
    if (bytes == nullptr)
        return -1;
    if (length <= 0) {
        crc = 0;
        return 0;
    }
    // Built on the first call that has data, then shared by later calls.
    static const std::array<uint32_t, 256> kTable = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i)
        c = (c << 8) ^ kTable[((c >> 24) ^ bytes[i]) & 0xFF];
    crc = ~c;
    return 0;
}

} // namespace ztav::awsc
