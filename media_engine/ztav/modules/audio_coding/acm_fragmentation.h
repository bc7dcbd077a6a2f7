#pragma once

#include <cstdint>
#include <vector>

namespace ztav {

/// Where the payloads of one packet lie when it carries more than one (RED, dual streaming).
class AcmFragmentation
{
public:
    /// Payloads sit this far apart in the module's packet buffer.
    static constexpr uint32_t kFragmentSpacing = 7680;

    /// Keeps the first entries and zeroes the new ones.
    void Resize(uint16_t count);
    /// Offsets 0, 7680, 15360 for the first three fragments, everything else 0, count 0.
    void Reset();

    uint16_t fragmentationVectorSize = 0;
    std::vector<uint32_t> fragmentationOffset;
    std::vector<uint32_t> fragmentationLength;
    std::vector<uint16_t> fragmentationTimeDiff;
    std::vector<uint8_t> fragmentationPlType;
};

} // namespace ztav
