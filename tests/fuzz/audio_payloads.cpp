// Stored speech payloads, as the file player hands them to a decoder: the first byte picks the decoder, the second the
// room left in the output, the rest is the payload.

#include "media_engine/ztav/modules/audio_coding/audio_decoder.h"
#include "media_engine/ztav/modules/audio_coding/awsc/instance.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int16_t kGuard = 0x5A5A;
constexpr int kMaxSamples = 5760 * 2;

struct Decoder
{
    const char* name;
    int rateHz;
    int channels;
};

constexpr std::array<Decoder, 4> kByName{
    {{"ILBC", 8000, 1}, {"OPUS", 16000, 1}, {"OPUS", 48000, 2}, {"OPUS", 8000, 1}}};

void DecodeByName(const Decoder& which, const std::uint8_t* payload, int length, int room)
{
    ztav::AudioCodecInfo record;
    record.SetName(which.name);
    record.plfreq = which.rateHz;
    record.channels = which.channels;
    static std::unique_ptr<ztav::AcmDecoder> decoders[kByName.size()];
    const auto index = static_cast<size_t>(&which - kByName.data());
    if (!decoders[index])
        decoders[index] = ztav::CreateAudioDecoderByName(record);
    ztav::AcmDecoder& decoder = *decoders[index];

    std::vector<int16_t> out(kMaxSamples + 16, kGuard);
    const int samples = decoder.Decode(payload, length, out.data(), room);
    FUZZ_CHECK(samples <= room / std::max(1, which.channels), "a decoder answered more samples than it had room for");
    FUZZ_CHECK(std::all_of(out.begin() + room, out.end(), [](int16_t s) { return s == kGuard; }),
               "a decoder wrote past the room it was given");
    decoder.DecodeRedundant(payload, length, out.data(), room);
    decoder.PacketDuration(payload, length);
    decoder.FecDuration(payload, length);
    decoder.PacketHasFec(payload, length);
}

void DecodeAwsc(int rateHz, const std::uint8_t* payload, int length)
{
    static ztav::awsc::Instance* instances[2] = {};
    ztav::awsc::Instance*& codec = instances[rateHz == 16000 ? 0 : 1];
    if (codec == nullptr) {
        ztav::awsc::Create(&codec);
        ztav::awsc::SetDecoderSampleRate(codec, rateHz);
        ztav::awsc::SetPeerSampleRate(codec, rateHz);
        ztav::awsc::InitDecoder(codec);
    }
    std::vector<int16_t> out(1920 + 16, kGuard);
    int16_t speechType = 0;
    const int samples = ztav::awsc::DecodePayload(codec, payload, length, out.data(), speechType);
    FUZZ_CHECK(samples == -1 || samples == 480 || samples == 960 || samples == 1920,
               "the codec answered an impossible number of samples");
    FUZZ_CHECK(std::all_of(out.begin() + 1920, out.end(), [](int16_t s) { return s == kGuard; }),
               "the codec wrote past its output");
    ztav::awsc::DecodeRedundantPayload(codec, payload, length, out.data(), speechType);
    if (length >= 10)
        ztav::awsc::NoteIncomingPacket(codec, payload, length, 1, 480, 480);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return -1;
    const int choice = data[0] % 6;
    const int room = 1 + int(data[1]) * kMaxSamples / 255;
    const std::uint8_t* payload = data + 2;
    const int length = static_cast<int>(std::min<std::size_t>(size - 2, 4000));
    if (choice < 4)
        DecodeByName(kByName[static_cast<size_t>(choice)], payload, length, std::min(room, kMaxSamples));
    else
        DecodeAwsc(choice == 4 ? 16000 : 32000, payload, length);
    return 0;
}
