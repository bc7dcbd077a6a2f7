// The voice engine's codecs beside the ffmpeg command.

#include "benchmarks/support/bench.h"
#include "benchmarks/voice/capture_figure.h"
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/modules/audio_coding/audio_decoder.h"
#include "media_engine/ztav/modules/audio_coding/awsc/instance.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"
#include "tests/support/temporary_home.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using namespace test_support;
using Samples = std::vector<int16_t>;

constexpr int kSeconds = 60;
constexpr int kRateHz = 16000;
// 160 samples, or 10 ms, the portion in which both codecs are fed.
constexpr int kBlock = kRateHz / 100;
constexpr int kOpusRate = 24000;
constexpr int kAwscRate = 32000;

/// A minute of espeak-ng speech at 16 kHz, as a WAV file and as samples.
struct Speech
{
    std::filesystem::path wav;
    Samples samples;
};

// The spoken sentences are repeated without end and cut at 60 s, which gives 960,000 mono samples.
// The samples are read back from the finished WAV file, so that ffmpeg and the engine work on the
// same sound.
Speech makeSpeech()
{
    const std::filesystem::path spoken = scratchDir() / "spoken.wav";
    const CommandResult result = runCommand(
        {"espeak-ng", "-w", spoken.string(),
         "Teachers build narrated lessons with animations, triggers and exercises, and publish them for their "
         "classes. The recorder keeps every word that they say, and the player brings it back."});
    if (result.exitCode != 0)
        throw std::runtime_error("espeak-ng failed");
    Speech speech{scratchDir() / "speech.wav", {}};
    ffmpeg({"-stream_loop", "-1", "-i", spoken.string(), "-t", std::to_string(kSeconds), "-ar", std::to_string(kRateHz),
            "-ac", "1", speech.wav.string()});
    const std::string raw = ffmpeg({"-i", speech.wav.string(), "-f", "s16le", "-"});
    speech.samples.resize(raw.size() / 2);
    std::memcpy(speech.samples.data(), raw.data(), speech.samples.size() * 2);
    return speech;
}

// Copies each packet, since the payload pointer belongs to the caller and may not outlast the
// call. The packets keep their order, which the decoder needs afterwards.
class Collector : public ztav::AcmPacketCallback
{
public:
    int32_t SendData(ztav::AcmFrameType, uint8_t, uint32_t, const uint8_t* payload, uint16_t length,
                     const ztav::AcmFragmentation*) override
    {
        packets.emplace_back(payload, payload + length);
        return 0;
    }

    std::vector<std::vector<uint8_t>> packets;
};

/// Encodes through the coding module and decodes by name; answers the processor seconds.
double opusThroughEngine(const Samples& speech, int bitRate)
{
    return bench::cpuSeconds([&] {
        std::unique_ptr<ztav::Acm> module = ztav::Acm::Create(1);
        Collector collector;
        // Room for 25 packets a second, or 1,500 packets of 40 ms, so that growing the list adds
        // little to the measured time.
        collector.packets.reserve(kSeconds * 25);
        module->SetPacketCallback(&collector);
        ztav::AudioCodecInfo codec;
        // The lookup fills in the whole description, so the bit rate is set after it and before
        // the codec is registered.
        ztav::Acm::CodecByName("opus", codec, kRateHz, 1);
        codec.rate = bitRate;
        if (module->RegisterSendCodec(codec) != 0)
            throw std::runtime_error("no Opus send codec");
        ztav::AudioFrame frame;
        frame.sampleRateHz = kRateHz;
        frame.samplesPerChannel = kBlock;
        frame.channels = 1;
        // A rest shorter than 10 ms is left out. The module is fed and processed block by block,
        // and packets reach the collector through its callback once the module has one to send.
        for (size_t start = 0; start + kBlock <= speech.size(); start += kBlock) {
            std::copy(speech.begin() + long(start), speech.begin() + long(start) + kBlock, frame.samples.begin());
            module->Add10MsData(frame);
            module->Process();
            // The timestamp counts samples, and so advances by 160 for each block.
            frame.timestamp += kBlock;
        }
        std::unique_ptr<ztav::AcmDecoder> decoder = ztav::CreateAudioDecoderByName(codec);
        // 5,760 samples are 120 ms at 48 kHz, the longest sound that an Opus packet can hold, so
        // any packet fits at any rate.
        std::vector<int16_t> out(5760);
        for (const auto& packet : collector.packets)
            decoder->Decode(packet.data(), int(packet.size()), out.data(), int(out.size()));
    });
}

// Encoding and decoding are two processes whose times are added, because opusThroughEngine() does
// both within one timing. The decoded sound is thrown away.
double opusThroughFfmpeg(const Speech& speech)
{
    const std::filesystem::path coded = scratchDir() / "speech.opus";
    const CommandResult encoded =
        runCommand({"ffmpeg", "-v", "error", "-y", "-i", speech.wav.string(), "-c:a", "libopus", "-b:a",
                    std::to_string(kOpusRate), "-frame_duration", "40", "-application", "voip", coded.string()});
    const CommandResult decoded = runCommand({"ffmpeg", "-v", "error", "-i", coded.string(), "-f", "null", "-"});
    if (encoded.exitCode != 0 || decoded.exitCode != 0)
        throw std::runtime_error("ffmpeg failed");
    return encoded.cpuSeconds + decoded.cpuSeconds;
}

// One instance both encodes and decodes, so the two directions are set up separately before the
// rate is fixed.
double awscThroughCodec(const Samples& speech)
{
    return bench::cpuSeconds([&] {
        ztav::awsc::Instance* codec = nullptr;
        ztav::awsc::Create(&codec);
        ztav::awsc::InitEncoder(codec, 1);
        ztav::awsc::InitDecoder(codec);
        ztav::awsc::SetFixedRate(codec, kAwscRate, 30);
        uint8_t payload[ztav::awsc::kMaxPayloadBytes];
        int16_t out[1920];
        for (size_t start = 0; start + kBlock <= speech.size(); start += kBlock) {
            // The encoder takes 10 ms at a time and answers a positive length when a packet is
            // complete; other calls have nothing to decode. The packet is decoded at once, because
            // the next round uses the same payload buffer.
            const int bytes = ztav::awsc::EncodeTenMs(codec, speech.data() + start, payload);
            int16_t speechType = 0;
            if (bytes > 0)
                ztav::awsc::DecodePayload(codec, payload, bytes, out, speechType);
        }
        ztav::awsc::Destroy(codec);
    });
}

} // namespace

int main()
{
    // Declared first and so destroyed last, which keeps the temporary home in place for all of the
    // measuring.
    const TemporaryHome home;
    const Speech speech = makeSpeech();
    bench::Report report;
    report.add("voice-capture-cpu", voice_bench::captureRatio(speech.wav), 1.5);
    report.add("voice-opus",
               bench::medianRatio([&] { return opusThroughEngine(speech.samples, kOpusRate); },
                                  [&] { return opusThroughFfmpeg(speech); }),
               1.3);
    // The yardstick here is not ffmpeg but the engine's own Opus at the same 32,000 bits a second,
    // on the same samples; both sides encode and decode.
    report.add("voice-awsc",
               bench::medianRatio([&] { return awscThroughCodec(speech.samples); },
                                  [&] { return opusThroughEngine(speech.samples, kAwscRate); }),
               3);
    return report.exitCode();
}
