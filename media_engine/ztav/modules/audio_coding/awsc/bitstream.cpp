/*
 * Codes symbols into the byte stream of one band and back again with a 32-bit range coder. Both
 * directions start from ResetBitstream, cut the range down to the interval of each symbol, and
 * shift whole bytes out or in when it gets narrow. Encoder and decoder must scale, round and
 * renormalise alike, so a change to Scale, Logistic or the interval arithmetic on one side alone
 * breaks the other. Table symbols and logistic values can follow each other on one stream because
 * they share its state. FinishBitstream settles the last bytes, and the decoders work out the same
 * length from their own position.
 */
#include "media_engine/ztav/modules/audio_coding/awsc/bitstream.h"

#include <algorithm>
#include <cstdint>

namespace ztav::awsc {
namespace {

// Renormalising brings the range back to at least this, so one unit of a cumulative table is at
// least 256 wide after scaling and a non-empty table interval cannot vanish.
constexpr uint32_t kRenormalise = 0x1000000;
// With this much range left, one final byte is enough to name a point inside the interval; below
// it two are needed.
constexpr uint32_t kOneByteFinish = 0x2000000;
constexpr uint32_t kLogisticLastByte = 399;
// The values that the encoder can code. A search past them belongs to no stream; under a small envelope the boundaries
// would otherwise wrap round and never reach the code value.
constexpr int32_t kLargestLogisticValue = INT16_MAX;
constexpr int32_t kSmallestLogisticValue = INT16_MIN;

// The piecewise-linear logistic distribution: knots, cumulative values and Q15 slopes, 51 points and a spare.
constexpr int32_t kLogisticY[52] = {0,     2,     4,     6,     8,     10,    12,    14,    16,    18,    20,
                                    22,    24,    29,    38,    57,    92,    153,   279,   559,   994,   1983,
                                    4408,  10097, 18682, 33336, 48105, 56005, 61313, 63636, 64560, 64998, 65262,
                                    65389, 65447, 65481, 65497, 65510, 65512, 65514, 65516, 65518, 65520, 65522,
                                    65524, 65526, 65528, 65530, 65532, 65534, 65535, 65535};
constexpr int32_t kLogisticSlope[52] = {
    5,   5,    5,    5,    5,     5,     5,     5,     5,     5,     5,    5,    13,   23,  47,  87,  154, 315,
    700, 1088, 2471, 6064, 14221, 21463, 36634, 36924, 19750, 13270, 5806, 2312, 1095, 660, 316, 145, 86,  41,
    32,  5,    5,    5,    5,     5,     5,     5,     5,     5,     5,    5,    5,    2,   0,   0};

struct KnotTable
{
    int32_t x[52];
    constexpr KnotTable()
        : x{}
    {
        for (int k = 0; k < 52; ++k) {
            // floor((-5 + 0.2 k) x 65536) without floating point in a constant expression.
            const int64_t numerator = (-25 + int64_t(k)) * 65536; // (-5 + 0.2k) = (-25 + k) / 5
            // Division truncates towards zero, so a negative quotient with a remainder needs one
            // step down: k = 1 gives -314572.8, kept as -314573.
            int64_t q = numerator / 5;
            if (numerator % 5 != 0 && numerator < 0)
                --q;
            x[k] = static_cast<int32_t>(q);
        }
    }
};
constexpr KnotTable kKnots;

/// The argument is a product of a Q7 value and an envelope, which may exceed 32 bits before the clamp.
uint32_t Logistic(int64_t product)
{
    const auto x = static_cast<int32_t>(std::clamp<int64_t>(product, -327680, 327680));
    // Knots lie 0.2 apart, so 5 * x counts them, and 0x190000 puts -5.0 at knot 0. An argument of
    // 0 gives k = 25 and the value 33336; the upper clamp, 327680, gives k = 50 and 65535.
    const int k = (5 * x + 0x190000) >> 16;
    return static_cast<uint32_t>(kLogisticY[k] + (((x - kKnots.x[k]) * kLogisticSlope[k]) >> 15));
}

uint32_t Scale(uint32_t range, uint32_t c)
{
    // This is range * c / 65536 rounded down, built from two halves so that no product exceeds 32
    // bits.
    return (range >> 16) * c + (((range & 0xFFFF) * c) >> 16);
}

void PropagateCarry(Bitstream& s)
{
    // An overlong stream is refused whole; the bytes past its end that would take the carry are not kept.
    if (s.index > uint32_t(Bitstream::kCapacity))
        return;
    // A byte that wraps to 0 hands the carry to the one before it: 12 FF FF becomes 13 00 00.
    for (int64_t i = int64_t(s.index) - 1; i >= 0; --i) {
        if (++s.stream[i] != 0)
            break;
    }
}

/// Narrows the interval to (scaled low, scaled high]. False when a renormalised byte passes `lastByte`.
bool EncodeInterval(Bitstream& s, uint32_t low, uint32_t high, uint32_t lastByte = Bitstream::kCapacity - 1)
{
    // A code value equal to low belongs to the symbol below, so the new low end is one higher.
    // FinishSymbol takes off the same one when decoding.
    low += 1;
    s.range = high - low;
    const uint32_t before = s.value;
    s.value += low;
    if (s.value < before)
        PropagateCarry(s);
    while (s.range < kRenormalise) {
        if (s.index < Bitstream::kCapacity)
            s.stream[s.index] = static_cast<uint8_t>(s.value >> 24);
        // The index goes on counting when the buffer is full and bytes are dropped; PropagateCarry
        // recognises an overlong stream by it.
        ++s.index;
        s.value <<= 8;
        s.range <<= 8;
        if (s.index > lastByte)
            return false;
    }
    return true;
}

// The decoder reads ahead of the last coded byte, so it may ask for bytes past the buffer; those
// count as 0.
uint8_t ByteAt(const Bitstream& s, uint32_t position)
{
    return position < uint32_t(Bitstream::kCapacity) ? s.stream[position] : 0;
}

bool StartDecoding(Bitstream& s)
{
    // ResetBitstream sets a non-zero range, so 0 marks a stream that was not prepared. Index 0
    // means that nothing has been read, and the first decoding call then loads four bytes; later
    // calls carry on from the state they find.
    if (s.range == 0)
        return false;
    if (s.index == 0) {
        s.value =
            (uint32_t(s.stream[0]) << 24) | (uint32_t(s.stream[1]) << 16) | (uint32_t(s.stream[2]) << 8) | s.stream[3];
        s.index = 3;
    }
    return true;
}

void FinishSymbol(Bitstream& s, uint32_t low, uint32_t high)
{
    low += 1;
    s.range = high - low;
    s.value -= low;
    while (s.range < kRenormalise) {
        ++s.index;
        s.value = (s.value << 8) | ByteAt(s, s.index);
        s.range <<= 8;
    }
}

/// The bytes that the encoder has written, and that a carry may still change.
uint32_t WrittenBytes(const Bitstream& s)
{
    return std::min<uint32_t>(s.index, Bitstream::kCapacity);
}

int BytesUsed(const Bitstream& s)
{
    // The decoder holds four bytes, so its index runs three ahead of the encoder's.
    // FinishBitstream adds one byte for a wide range and two for a narrow one, so a decoder at
    // index 10 has used 8 or 9 bytes.
    const int used = s.range < kOneByteFinish ? int(s.index) - 1 : int(s.index) - 2;
    return std::min(used, int(Bitstream::kCapacity));
}

} // namespace

BitstreamMark MarkBitstream(const Bitstream& s)
{
    BitstreamMark mark{s.range, s.value, s.index, {}};
    std::copy(s.stream, s.stream + WrittenBytes(s), mark.bytes);
    return mark;
}

void RestoreBitstream(Bitstream& s, const BitstreamMark& mark)
{
    s.range = mark.range;
    s.value = mark.value;
    s.index = mark.index;
    // This has to follow the assignment of the index, because WrittenBytes reads it from the
    // stream.
    std::copy(mark.bytes, mark.bytes + WrittenBytes(s), s.stream);
}

void ResetBitstream(Bitstream& s)
{
    // The bytes themselves are left alone, so a received payload may be copied in before the
    // reset.
    s.index = 0;
    s.range = 0xFFFFFFFF;
    s.value = 0;
}

void EncodeSymbols(Bitstream& s, const int* symbols, const uint16_t* const* tables, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint16_t* table = tables[i];
        EncodeInterval(s, Scale(s.range, table[symbols[i]]), Scale(s.range, table[symbols[i] + 1]));
    }
}

int DecodeSymbolsBisect(Bitstream& s, const uint16_t* const* tables, const uint16_t* sizes, int* symbols, int count)
{
    if (!StartDecoding(s))
        return kNeverReset;
    uint32_t low = 0;
    for (int i = 0; i < count; ++i) {
        const uint16_t* table = tables[i];
        uint32_t high = s.range;
        // The search halves its step each time. With 8 entries it starts at entry 3 with step 2; a
        // code value above entries 3 and 5 but not above 6 moves p to 5, then to 6, and the
        // comparison after the loop picks symbol 5.
        int p = (sizes[i] >> 1) - 1;
        int step = (sizes[i] >> 1) >> 1;
        uint32_t t = Scale(s.range, table[p]);
        while (step != 0) {
            if (t < s.value) {
                low = t;
                p += step;
            } else {
                high = t;
                p -= step;
            }
            t = Scale(s.range, table[p]);
            step >>= 1;
        }
        if (t < s.value) {
            low = t;
            symbols[i] = p;
        } else {
            high = t;
            symbols[i] = p - 1;
        }
        FinishSymbol(s, low, high);
    }
    return BytesUsed(s);
}

int DecodeSymbolsStep(Bitstream& s, const uint16_t* const* tables, const uint16_t* starts, int* symbols, int count)
{
    if (!StartDecoding(s))
        return kNeverReset;
    for (int i = 0; i < count; ++i) {
        const uint16_t* table = tables[i];
        // The search walks from the given start, so it is short when the start is near the symbol.
        // From entry 4, a code value between entries 6 and 7 moves j up to 7 and yields symbol 6.
        int j = starts[i];
        uint32_t t = Scale(s.range, table[j]);
        uint32_t low = 0;
        uint32_t high = 0;
        if (t < s.value) {
            do {
                low = t;
                // The value 65535 closes a table, so there is no further entry to step to.
                if (table[j] == 0xFFFF)
                    return kOutsideTable;
                ++j;
                t = Scale(s.range, table[j]);
            } while (t < s.value);
            symbols[i] = j - 1;
            high = t;
        } else {
            high = t;
            for (;;) {
                if (j - 1 < 0)
                    return kOutsideTable;
                --j;
                t = Scale(s.range, table[j]);
                if (t < s.value)
                    break;
                high = t;
            }
            symbols[i] = j;
            low = t;
        }
        FinishSymbol(s, low, high);
    }
    return BytesUsed(s);
}

int EncodeLogistic(Bitstream& s, int16_t* values, const uint16_t* envelope, int count, bool stepPerTwo)
{
    const uint16_t* e = envelope;
    for (int i = 0; i < count; ++i) {
        int32_t v = values[i];
        const int64_t env = *e;
        // A value owns half a step, 64 in Q7, on either side of it.
        uint32_t lo = Logistic((v - 64) * env);
        uint32_t hi = Logistic((v + 64) * env);
        // Far from 0 the distribution is flat and both ends may coincide. With an envelope of
        // 4096, the value 256 has 65535 at both ends; moved to 128 it spans 65526 to 65535 and can
        // be coded.
        while (lo + 1 >= hi) {
            // The model is steepest at 0: a value whose interval is empty there has none anywhere.
            if (v == 0)
                return kLogisticOverflow;
            if (v > 0) {
                v -= 128;
                // Neighbouring values share a boundary, so only the other end has to be computed
                // anew.
                hi = lo;
                lo = Logistic((v - 64) * env);
            } else {
                v += 128;
                lo = hi;
                hi = Logistic((v + 64) * env);
            }
        }
        values[i] = static_cast<int16_t>(v);
        if (!EncodeInterval(s, Scale(s.range, lo), Scale(s.range, hi), kLogisticLastByte))
            return kLogisticOverflow;
        // One envelope entry serves two or four consecutive values; DecodeLogistic must advance in
        // the same rhythm.
        if (stepPerTwo ? (i & 1) == 1 : (i & 3) == 3)
            ++e;
    }
    return 0;
}

int DecodeLogistic(Bitstream& s, const uint16_t* envelope, const int16_t* dither, int count, bool stepPerTwo,
                   int16_t* values)
{
    if (!StartDecoding(s))
        return kNeverReset;
    const uint16_t* e = envelope;
    for (int i = 0; i < count; ++i) {
        const int32_t d = dither[i];
        const int64_t env = *e;
        auto boundary = [&](int32_t at) { return Scale(s.range, Logistic(int64_t(int16_t(at)) * env)); };
        // Decoded values are multiples of 128 less the dither, and the candidate is the upper end
        // of the one under test. With a dither of 20 the first boundary is at 44; a code value
        // above it but not above the one at 172 gives 108.
        int32_t candidate = 64 - d;
        uint32_t b0 = boundary(candidate);
        uint32_t low = 0;
        uint32_t high = 0;
        int32_t value = 0;
        if (b0 < s.value) {
            low = b0;
            candidate += 128;
            uint32_t b1 = boundary(candidate);
            value = 128 - d;
            while (b1 < s.value) {
                // Tested before the step, so that the value stays within 16 bits.
                if (value > kLargestLogisticValue - 128)
                    return kCorruptLogistic;
                low = b1;
                candidate += 128;
                const uint32_t next = boundary(candidate);
                // Equal boundaries mean that the distribution has gone flat, and further steps
                // would not come closer to the code value.
                if (next == b1)
                    return kCorruptLogistic;
                b1 = next;
                value += 128;
            }
            high = b1;
        } else {
            high = b0;
            candidate -= 128;
            uint32_t b1 = boundary(candidate);
            value = -d;
            while (b1 >= s.value) {
                if (value < kSmallestLogisticValue + 128)
                    return kCorruptLogistic;
                high = b1;
                candidate -= 128;
                const uint32_t next = boundary(candidate);
                if (next == b1)
                    return kCorruptLogistic;
                b1 = next;
                value -= 128;
            }
            low = b1;
        }
        values[i] = static_cast<int16_t>(value);
        FinishSymbol(s, low, high);
        if (stepPerTwo ? (i & 1) == 1 : (i & 3) == 3)
            ++e;
    }
    return BytesUsed(s);
}

int FinishBitstream(Bitstream& s)
{
    // Adding 0x1000000 and keeping the top byte gives a point that stays inside the interval
    // whatever bytes follow. With value 0x12345678 and range 0x3000000 the byte is 0x13, and
    // 0x13000000 to 0x13FFFFFF all lie within the interval.
    if (s.range >= kOneByteFinish) {
        const uint32_t before = s.value;
        s.value += 0x1000000;
        if (s.value < before)
            PropagateCarry(s);
        if (s.index < uint32_t(Bitstream::kCapacity))
            s.stream[s.index] = static_cast<uint8_t>(s.value >> 24);
        return std::min<int>(int(s.index) + 1, Bitstream::kCapacity);
    }
    const uint32_t before = s.value;
    // The same step one byte lower, for a range too narrow for a single byte. The value has now
    // moved, and a carry may have changed earlier bytes, so coding can go on only from a mark
    // taken before the call.
    s.value += 0x10000;
    if (s.value < before)
        PropagateCarry(s);
    if (s.index + 1 < uint32_t(Bitstream::kCapacity)) {
        s.stream[s.index] = static_cast<uint8_t>(s.value >> 24);
        s.stream[s.index + 1] = static_cast<uint8_t>((s.value >> 16) & 0xFF);
    }
    return std::min<int>(int(s.index) + 2, Bitstream::kCapacity);
}

} // namespace ztav::awsc
