#pragma once

#include <cstdint>

namespace ztav {

/// The engine's description of a codec, passed by value between the voice engine and the audio coding module.
struct AudioCodecInfo
{
    static constexpr int kNameSize = 32;

    int32_t pltype = -1;      ///< Payload type 0-127, or -1 for no codec.
    char plname[kNameSize]{}; ///< Zero-terminated; always compared without regard to case.
    int32_t plfreq = 0;       ///< Sample rate in Hz.
    int32_t pacsize = 0;      ///< Samples per channel in one packet.
    int32_t channels = 0;
    int32_t rate = 0; ///< Bit/s; -1 asks AWSC to adapt its rate.
    /// Unused by the coding module; the file player compares it.
    uint8_t flag = 0;

    /// Copies `name`, cut to fit.
    void SetName(const char* name);
    bool NameIs(const char* name) const;
};

bool operator==(const AudioCodecInfo& a, const AudioCodecInfo& b);
inline bool operator!=(const AudioCodecInfo& a, const AudioCodecInfo& b)
{
    return !(a == b);
}

} // namespace ztav
