/*
 * Keeps the four per-fragment arrays at one common length and restores the fixed offsets between
 * packets.
 */
#include "media_engine/ztav/modules/audio_coding/acm_fragmentation.h"

#include <algorithm>

namespace ztav {

void AcmFragmentation::Resize(uint16_t count)
{
    // Existing storage is not cut: after Resize(3), Resize(2) still leaves three entries and
    // lowers just the count. The other arrays take their length from this one.
    fragmentationOffset.resize(std::max<size_t>(count, fragmentationOffset.size()), 0);
    fragmentationLength.resize(fragmentationOffset.size(), 0);
    fragmentationTimeDiff.resize(fragmentationOffset.size(), 0);
    fragmentationPlType.resize(fragmentationOffset.size(), 0);
    fragmentationVectorSize = count;
}

void AcmFragmentation::Reset()
{
    std::fill(fragmentationOffset.begin(), fragmentationOffset.end(), 0);
    std::fill(fragmentationLength.begin(), fragmentationLength.end(), 0);
    std::fill(fragmentationTimeDiff.begin(), fragmentationTimeDiff.end(), 0);
    std::fill(fragmentationPlType.begin(), fragmentationPlType.end(), 0);
    for (size_t i = 0; i < fragmentationOffset.size(); ++i)
        fragmentationOffset[i] = static_cast<uint32_t>(i) * kFragmentSpacing;
    fragmentationVectorSize = 0;
}

} // namespace ztav
