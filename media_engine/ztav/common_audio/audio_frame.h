#pragma once

#include <array>
#include <cstdint>

namespace ztav {

/// One block of 16-bit sound, normally 10 ms.
struct AudioFrame
{
    /// 60 ms of stereo at 32 kHz.
    static constexpr int kMaxSamples = 3840;
    static constexpr std::uint32_t kUnknownEnergy = 0xFFFFFFFF;

    enum class SpeechType { Normal = 0, Undefined = 4 };
    enum class VadActivity { Active = 0, Passive = 1, Unknown = 2 };

    /// Mixes `other` into this frame, with saturation. A frame without samples takes over those of `other`; frames of
    /// different shapes are left alone.
    void Add(const AudioFrame& other);

    /// Samples of all channels together.
    int SampleCount() const { return samplesPerChannel * channels; }

    int id = -1;
    std::uint32_t timestamp = 0; ///< In samples.
    std::int64_t elapsedTimeMs = -1;
    std::int64_t captureTimeMs = -1;
    std::array<std::int16_t, kMaxSamples> samples{};
    int samplesPerChannel = 0;
    int sampleRateHz = 0;
    int channels = 0;
    SpeechType speechType = SpeechType::Undefined;
    VadActivity vadActivity = VadActivity::Unknown;
    std::uint32_t energy = kUnknownEnergy;
    bool interleaved = true;
};

} // namespace ztav
