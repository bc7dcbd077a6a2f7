#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace ztav {

/// The comfort-noise encoder's state. The codec wrappers hold one while DTX is on; passive frames send nothing, so
/// its state is kept but not used for encoding.
struct CngEncoder
{
    static constexpr int kMaxLpcOrder = 12;
    static constexpr int16_t kErrorLpcOrder = 6130;

    uint16_t lpcOrder = 0;
    uint16_t sampleRateHz = 0;
    uint16_t sidIntervalMs = 0;
    int32_t energy = 0;
    std::array<int16_t, kMaxLpcOrder + 1> reflectionCoefficients{};
    int32_t seed = 0;
    int16_t errorCode = 0;
    int16_t initialized = 0;
};

int CreateCngEncoder(std::unique_ptr<CngEncoder>& out);
/// 0, or -1 with the error code kErrorLpcOrder for an order outside 1-12.
int InitCngEncoder(CngEncoder* encoder, int16_t rateHz, int16_t sidIntervalMs, int16_t lpcOrder);
int FreeCngEncoder(std::unique_ptr<CngEncoder>& encoder);

} // namespace ztav
