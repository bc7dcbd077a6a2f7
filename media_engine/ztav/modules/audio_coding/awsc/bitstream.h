#pragma once

#include <cstdint>

namespace ztav::awsc {

/// The arithmetic-coded byte stream of one band. Cumulative tables are non-decreasing 16-bit values from 0 to 65535;
/// symbol s occupies the interval from entry s to entry s + 1. Decoders answer the bytes used so far, or a negative
/// error, and never read outside the stream.
struct Bitstream
{
    static constexpr int kCapacity = 600;

    uint8_t stream[kCapacity];
    uint32_t range;
    uint32_t value; ///< Encoder: the interval's low end. Decoder: the code value relative to it.
    uint32_t index; ///< Encoder: the next byte to write. Decoder: the last byte read, 0 before the first.
};

enum BitstreamError : int {
    kNeverReset = -2,
    kOutsideTable = -3,
    kCorruptLogistic = -1,
    kLogisticOverflow = -6440,
};

void ResetBitstream(Bitstream& stream);
void EncodeSymbols(Bitstream& stream, const int* symbols, const uint16_t* const* tables, int count);
int DecodeSymbolsBisect(Bitstream& stream, const uint16_t* const* tables, const uint16_t* sizes, int* symbols,
                        int count);
int DecodeSymbolsStep(Bitstream& stream, const uint16_t* const* tables, const uint16_t* starts, int* symbols,
                      int count);
/// Codes Q7 values against the logistic model under the envelope; each value may move towards 0 until its interval
/// can be coded, and the moved value is written back. kLogisticOverflow once the stream passes byte 399.
int EncodeLogistic(Bitstream& stream, int16_t* values, const uint16_t* envelope, int count, bool stepPerTwo);
int DecodeLogistic(Bitstream& stream, const uint16_t* envelope, const int16_t* dither, int count, bool stepPerTwo,
                   int16_t* values);
/// The length of the finished stream. The stream itself is not advanced.
int FinishBitstream(Bitstream& stream);

/// The state of an encoding stream, to code again from that point. It keeps every byte written so far: a carry from
/// a later symbol can run back through any number of 0xFF bytes.
struct BitstreamMark
{
    uint32_t range;
    uint32_t value;
    uint32_t index;
    uint8_t bytes[Bitstream::kCapacity];
};

BitstreamMark MarkBitstream(const Bitstream& stream);
void RestoreBitstream(Bitstream& stream, const BitstreamMark& mark);

/// One table for a single symbol.
inline void EncodeSymbol(Bitstream& stream, int symbol, const uint16_t* table)
{
    EncodeSymbols(stream, &symbol, &table, 1);
}

} // namespace ztav::awsc
