/*
 * Sets up, resets and releases the comfort-noise encoder's state; no audio passes through here.
 */
#include "media_engine/ztav/modules/audio_coding/codecs/cng_encoder.h"

namespace ztav {
namespace {

constexpr int32_t kInitialSeed = 7777;

} // namespace

int CreateCngEncoder(std::unique_ptr<CngEncoder>& out)
{
    out = std::make_unique<CngEncoder>();
    return 0;
}

int InitCngEncoder(CngEncoder* encoder, int16_t rateHz, int16_t sidIntervalMs, int16_t lpcOrder)
{
    if (encoder == nullptr)
        return -1;
    *encoder = CngEncoder{};
    // The state was wiped just before this check, so a refused order leaves the defaults, with
    // `initialized` at 0 and just the error code set.
    if (lpcOrder < 1 || lpcOrder > CngEncoder::kMaxLpcOrder) {
        encoder->errorCode = CngEncoder::kErrorLpcOrder;
        return -1;
    }
    encoder->sampleRateHz = static_cast<uint16_t>(rateHz);
    encoder->sidIntervalMs = static_cast<uint16_t>(sidIntervalMs);
    encoder->lpcOrder = static_cast<uint16_t>(lpcOrder);
    encoder->seed = kInitialSeed;
    encoder->initialized = 1;
    return 0;
}

int FreeCngEncoder(std::unique_ptr<CngEncoder>& encoder)
{
    encoder.reset();
    return 0;
}

} // namespace ztav
