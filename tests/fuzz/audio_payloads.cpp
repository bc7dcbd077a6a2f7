// Stored speech payloads, as the file player hands them to a decoder: the first byte picks the decoder, the second the
// room left in the output, the rest is the payload. The last choice hands the bytes to AWSC's arithmetic decoders
// themselves, under any envelope, which whole payloads reach only through the few envelopes that their fields allow.

#include "media_engine/ztav/modules/audio_coding/audio_decoder.h"
#include "media_engine/ztav/modules/audio_coding/awsc/bitstream.h"
#include "media_engine/ztav/modules/audio_coding/awsc/instance.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// Fills an output buffer before decoding, so that a changed value beyond the allowed room gives
// away a stray write.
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

// The decoder's slot comes from the address of the entry, so the argument must be an element of
// kByName itself; a copy would give a meaningless index.
void DecodeByName(const Decoder& which, const std::uint8_t* payload, int length, int room)
{
    ztav::AudioCodecInfo record;
    record.SetName(which.name);
    record.plfreq = which.rateHz;
    record.channels = which.channels;
    // Decoders live on from one input to the next, so whatever state they keep carries over, and
    // an outcome may depend on the inputs before.
    static std::unique_ptr<ztav::AcmDecoder> decoders[kByName.size()];
    const auto index = static_cast<size_t>(&which - kByName.data());
    if (!decoders[index])
        decoders[index] = ztav::CreateAudioDecoderByName(record);
    ztav::AcmDecoder& decoder = *decoders[index];

    // The 16 extra values leave a guard to check even when the room is the full kMaxSamples.
    std::vector<int16_t> out(kMaxSamples + 16, kGuard);
    const int samples = decoder.Decode(payload, length, out.data(), room);
    // The room counts the values of both channels together, the answer those of one: a stereo
    // decoder with room for 101 may answer at most 50. A negative answer passes too.
    FUZZ_CHECK(samples <= room / std::max(1, which.channels), "a decoder answered more samples than it had room for");
    // This has to come before the redundant decoding, which gets the same buffer.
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
    // A reference to the static slot, so that Create stores the instance there and the set-up runs
    // once per slot. Any rate but 16000 shares the second slot, which keeps the rate it was first
    // set up with.
    ztav::awsc::Instance*& codec = instances[rateHz == 16000 ? 0 : 1];
    if (codec == nullptr) {
        ztav::awsc::Create(&codec);
        ztav::awsc::SetDecoderSampleRate(codec, rateHz);
        ztav::awsc::SetPeerSampleRate(codec, rateHz);
        ztav::awsc::InitDecoder(codec);
    }
    // DecodePayload is not told the size of the buffer, so this must hold the longest accepted
    // answer, 1920 samples, with the guard behind it.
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

/// Bytes used, or one of the decoders' errors.
bool DecoderAnswer(int result)
{
    return (result >= 0 && result <= ztav::awsc::Bitstream::kCapacity) || result == ztav::awsc::kNeverReset
           || result == ztav::awsc::kOutsideTable || result == ztav::awsc::kCorruptLogistic;
}

/// The first byte sets the count of values and the envelope's step, the next bytes the envelope; the rest is the
/// stream.
void DecodeAwscStream(const std::uint8_t* data, int length)
{
    if (length < 1)
        return;
    // The count runs from 1 to 240, and the top bit of the same byte sets the step. The byte 0x83
    // is 131, which gives 132 values, a step of two and 66 envelope entries.
    const int count = 1 + data[0] % 240;
    const bool stepPerTwo = (data[0] & 0x80) != 0;
    // Rounded up, so that a last incomplete group has its entry too; 240 values in steps of two
    // need 120, exactly the size of the array.
    const int envelopeCount = stepPerTwo ? (count + 1) / 2 : (count + 3) / 4;
    std::array<std::uint16_t, 120> envelope{};
    int at = 1;
    // Entries are big-endian, and those the input is too short for stay zero. The position never
    // passes the length, so the copy below gets a valid, perhaps empty, range.
    for (int i = 0; i < envelopeCount && at + 1 < length; ++i, at += 2)
        envelope[static_cast<size_t>(i)] = static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);

    ztav::awsc::Bitstream stream{};
    std::copy(data + at, data + std::min(length, at + ztav::awsc::Bitstream::kCapacity), stream.stream);
    ztav::awsc::ResetBitstream(stream);
    // Copied before anything is decoded, so that the symbol decoders start from the first byte and
    // not from where the logistic decoder stopped.
    ztav::awsc::Bitstream symbols = stream;

    std::array<std::int16_t, 240> dither{};
    // Fixed values from -64 to 63, so that a result can be repeated from the input; index 4 gives
    // 148 % 128 - 64 = -44.
    for (int i = 0; i < count; ++i)
        dither[static_cast<size_t>(i)] = static_cast<std::int16_t>((i * 37) % 128 - 64);
    std::array<std::int16_t, 240> values{};
    FUZZ_CHECK(DecoderAnswer(ztav::awsc::DecodeLogistic(stream, envelope.data(), dither.data(), count, stepPerTwo,
                                                        values.data())),
               "the logistic decoder answered neither a length nor an error");

    // Nine rising bounds make eight intervals, very narrow at both ends and wide in the middle.
    // The starts below include the first and the last index.
    static const std::uint16_t table[9] = {0, 2, 4, 1000, 30000, 64000, 65530, 65533, 65535};
    const std::uint16_t* tables[4] = {table, table, table, table};
    const std::uint16_t sizes[4] = {8, 8, 8, 8};
    const std::uint16_t starts[4] = {0, 4, 7, 8};
    int decoded[4] = {};
    FUZZ_CHECK(DecoderAnswer(ztav::awsc::DecodeSymbolsBisect(symbols, tables, sizes, decoded, 4)),
               "the bisecting decoder answered neither a length nor an error");
    // The stream is not reset in between, so this decoder begins with what the bisecting one left.
    FUZZ_CHECK(DecoderAnswer(ztav::awsc::DecodeSymbolsStep(symbols, tables, starts, decoded, 4)),
               "the stepping decoder answered neither a length nor an error");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // With -1, libFuzzer keeps the input out of its corpus.
    if (size < 2)
        return -1;
    const int choice = data[0] % 7;
    // At least 1; a byte of 255 gives 11521, one too many, which the call below cuts to
    // kMaxSamples.
    const int room = 1 + int(data[1]) * kMaxSamples / 255;
    const std::uint8_t* payload = data + 2;
    const int length = static_cast<int>(std::min<std::size_t>(size - 2, 4000));
    if (choice < 4)
        DecodeByName(kByName[static_cast<size_t>(choice)], payload, length, std::min(room, kMaxSamples));
    else if (choice < 6)
        DecodeAwsc(choice == 4 ? 16000 : 32000, payload, length);
    else
        DecodeAwscStream(payload, length);
    return 0;
}
