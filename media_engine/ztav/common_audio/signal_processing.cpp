#include "media_engine/ztav/common_audio/signal_processing.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ztav::sp {
namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

// Two first-order all-pass sections per branch of the half-band pair, Q16.
constexpr int32_t kBranchA[2] = {2274, 25074};  // 0.0347, 0.3826
constexpr int32_t kBranchB[2] = {10119, 48759}; // 0.1544, 0.744
// Samples are carried with ten fraction bits through the sections.
constexpr int kInternalShift = 10;
constexpr int32_t kInternalScale = 1 << kInternalShift;

int16_t Saturate(int64_t value)
{
    return static_cast<int16_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

/// One all-pass section over `length` values: y = c x + s; s = x - c y. `state` holds s.
void AllPass(int32_t* values, int length, int32_t coefficient, int32_t& state)
{
    for (int i = 0; i < length; ++i) {
        const int64_t x = values[i];
        const int64_t y = ((int64_t(coefficient) * x) >> 16) + state;
        state = static_cast<int32_t>(std::clamp<int64_t>(x - ((int64_t(coefficient) * y) >> 16), INT32_MIN, INT32_MAX));
        values[i] = static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
    }
}

void Branch(int32_t* values, int length, const int32_t* coefficients, int32_t* state)
{
    AllPass(values, length, coefficients[0], state[0]);
    AllPass(values, length, coefficients[1], state[1]);
}

constexpr int kMaxBand = 480;

} // namespace

int NormW32(int32_t x)
{
    if (x == 0)
        return 0;
    uint32_t v = static_cast<uint32_t>(x < 0 ? ~x : x);
    int shift = 0;
    while ((v & 0x40000000u) == 0 && shift < 31) {
        v <<= 1;
        ++shift;
    }
    return shift;
}

int32_t DivW32W16(int32_t numerator, int16_t denominator)
{
    return denominator == 0 ? kMax32 : numerator / denominator;
}

int32_t DivFraction(int32_t numerator, int32_t denominator)
{
    if (numerator <= 0 || denominator <= 0 || numerator >= denominator)
        return numerator <= 0 ? 0 : kMax32;
    int64_t rest = numerator;
    int32_t result = 0;
    for (int step = 0; step < 31; ++step) {
        rest <<= 1;
        result <<= 1;
        if (rest >= denominator) {
            rest -= denominator;
            result |= 1;
        }
    }
    return result;
}

void Schur(const int32_t* r, int order, int16_t* k)
{
    std::fill(k, k + order, int16_t{0});
    if (r[0] <= 0 || order > 16)
        return;
    // Forward and backward error correlations of the current order, with a bit of headroom above the zero lag.
    const int shift = std::max(0, NormW32(r[0]) - 1);
    int64_t forward[17];
    int64_t backward[17];
    for (int j = 0; j <= order; ++j)
        forward[j] = backward[j] = int64_t(r[j]) * (int64_t(1) << shift);
    for (int m = 0; m < order; ++m) {
        const int64_t error = backward[m];
        const int64_t next = forward[m + 1];
        if (error <= 0 || std::llabs(next) >= error)
            return;
        const auto magnitude = static_cast<int32_t>((std::llabs(next) << 15) / error);
        const int32_t reflection = next > 0 ? -magnitude : magnitude;
        k[m] = static_cast<int16_t>(std::clamp(reflection, -32767, 32767));
        for (int j = order; j > m; --j) {
            const int64_t f = forward[j];
            forward[j] = f + ((backward[j - 1] * k[m]) >> 15);
            backward[j] = backward[j - 1] + ((f * k[m]) >> 15);
        }
    }
}

void StepUp(const int16_t* k, int order, int16_t* a)
{
    int32_t current[17] = {4096};
    int32_t next[17];
    for (int m = 1; m <= order; ++m) {
        const int32_t reflection = k[m - 1];
        next[0] = 4096;
        for (int i = 1; i < m; ++i)
            next[i] = current[i] + static_cast<int32_t>((int64_t(reflection) * current[m - i] + 16384) >> 15);
        next[m] = reflection >> 3; // Q15 to Q12.
        std::copy(next, next + m + 1, current);
    }
    for (int i = 0; i <= order; ++i)
        a[i] = Saturate(current[i]);
}

void TwoBandAnalysisQmf(const int16_t* input, int length, int16_t* low, int16_t* high, int32_t* state1, int32_t* state2)
{
    const int half = std::min(length / 2, kMaxBand);
    int32_t odd[kMaxBand];
    int32_t even[kMaxBand];
    for (int i = 0; i < half; ++i) {
        odd[i] = int32_t(input[2 * i + 1]) * kInternalScale;
        even[i] = int32_t(input[2 * i]) * kInternalScale;
    }
    Branch(odd, half, kBranchA, state1);
    Branch(even, half, kBranchB, state2);
    for (int i = 0; i < half; ++i) {
        const int64_t sum = int64_t(odd[i]) + even[i];
        const int64_t difference = int64_t(odd[i]) - even[i];
        const int64_t rounding = int64_t(1) << kInternalShift;
        low[i] = Saturate((sum + rounding) >> (kInternalShift + 1));
        high[i] = Saturate((difference + rounding) >> (kInternalShift + 1));
    }
}

void TwoBandSynthesisQmf(const int16_t* low, const int16_t* high, int bandLength, int16_t* output, int32_t* state1,
                         int32_t* state2)
{
    const int length = std::min(bandLength, kMaxBand);
    int32_t sum[kMaxBand];
    int32_t difference[kMaxBand];
    for (int i = 0; i < length; ++i) {
        sum[i] = (int32_t(low[i]) + high[i]) * kInternalScale;
        difference[i] = (int32_t(low[i]) - high[i]) * kInternalScale;
    }
    // The sum is the odd branch's output and goes through the even branch's filter, and the other way round, so
    // that both phases see both filters.
    Branch(sum, length, kBranchB, state1);
    Branch(difference, length, kBranchA, state2);
    const int32_t rounding = 1 << (kInternalShift - 1);
    for (int i = 0; i < length; ++i) {
        output[2 * i] = Saturate((int64_t(difference[i]) + rounding) >> kInternalShift);
        output[2 * i + 1] = Saturate((int64_t(sum[i]) + rounding) >> kInternalShift);
    }
}

} // namespace ztav::sp
