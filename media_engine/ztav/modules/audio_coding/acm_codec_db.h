#pragma once

#include "media_engine/ztav/modules/audio_coding/audio_codec_info.h"

#include <array>
#include <memory>

namespace ztav {

class AcmCodecBase;

/// What the coding module allows of one codec.
struct AcmCodecSettings
{
    static constexpr int kMaxPacketSizes = 6;

    int packetSizeCount = 0; ///< How many of `packetSizes` count.
    std::array<int, kMaxPacketSizes> packetSizes{};
    int basicBlock = 0; ///< Samples per coding call; 0 when a codec takes a whole frame at once.
    int maxChannels = 1;
};

/// The fixed table of the codecs that the engine knows. A row's index is its codec id. Every search takes the first
/// matching row, so the order of the rows is part of the behaviour. Read-only; any thread.
class ACMCodecDB
{
public:
    static constexpr int kNumCodecs = 30;

    /// Rows that the module names.
    enum CodecId : int {
        kAwsc16k = 0,
        kAwsc32k = 1,
        kAwsc48k = 2,
        kIlbc = 19,
        kOpus48kStereo = 20,
        kOpus16k = 21,
        kOpus8k = 22,
        kCn8k = 23,
        kCn16k = 24,
        kCn32k = 25,
        kRed = 27,
    };

    /// Results of ValidateCodec below 0.
    enum ValidationError : int {
        kUnknownCodec = -10,
        kBadPayloadType = -30,
        kBadPacketSize = -40,
        kBadRate = -50,
    };

    /// The row index, or -1. `plfreq` -1 matches any rate; Opus matches any channel count of 1 or 2.
    static int FindCodec(const char* name, int plfreq, int channels);
    /// The row index, or one of ValidationError. `sharedIndex` is the slot whose wrapper serves the row.
    static int ValidateCodec(const AudioCodecInfo& info, int& sharedIndex);
    static int Codec(int index, AudioCodecInfo& out);
    static const AcmCodecSettings* Settings(int index);
    static int SampleRateOf(int index);
    static int BasicBlockOf(int index);
    static bool ValidPayloadType(int pltype) { return static_cast<unsigned>(pltype) <= 127; }
    /// The wrapper that encodes `info`, or null for codecs that no wrapper encodes.
    static std::unique_ptr<AcmCodecBase> CreateCodecInstance(const AudioCodecInfo& info);
};

} // namespace ztav
