#pragma once

#include <cstddef>
#include <cstdint>

namespace ztav {

/// Tells speech from silence in blocks of 10, 20 or 30 ms at 8, 16, 32 or 48 kHz. It follows the noise floor, so a
/// steady background counts as silence, and calls a block speech when it stands far enough above that floor. Mode 0 is
/// the least eager to call a block silent, mode 3 the most.
class VoiceDetector
{
public:
    static constexpr int kModes = 4;

    /// Forgets the noise floor. 0.
    int Init();
    /// 0, or -1 for a mode outside 0-3 (the mode stays).
    int SetMode(int mode);
    /// 1 for speech, 0 for silence, -1 for a rate or block length it does not take. Allocates nothing.
    int Process(int rateHz, const int16_t* samples, size_t length);

private:
    int m_mode = 0;
    double m_noiseFloor = 0; ///< Mean square of the background.
};

} // namespace ztav
