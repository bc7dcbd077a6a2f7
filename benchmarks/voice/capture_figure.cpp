/*
 * Measures what the voice engine's capture path costs against ffmpeg's MP3 encoder on the same
 * speech. The speech is brought to 48 kHz stereo once, as a WAV file for ffmpeg and as samples for
 * the engine. The engine gets the samples in blocks of 10 ms on the calling thread, one straight
 * after another instead of in real time, while its own device has only a short silent file to play
 * in.
 */
#include "benchmarks/voice/capture_figure.h"

#include "benchmarks/support/bench.h"
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/modules/audio_device/audio_driver.h"
#include "media_engine/ztav/modules/audio_device/audio_transport.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"
#include "tests/support/command.h"
#include "tests/support/media_files.h"
#include "tests/support/temporary_home.h"
#include "tests/support/wait.h"
#include "tests/support/wav_microphone.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace voice_bench {

namespace {

using namespace test_support;

constexpr int kDeviceRate = 48000;
// 480 frames, which is 10 ms at 48 kHz.
constexpr int kBlockFrames = kDeviceRate / 100;

struct Microphone
{
    std::filesystem::path wav;
    std::vector<int16_t> samples;
};

Microphone makeMicrophone(const std::filesystem::path& speech16k)
{
    Microphone microphone{scratchDir() / "microphone.wav", {}};
    ffmpeg({"-i", speech16k.string(), "-ar", std::to_string(kDeviceRate), "-ac", "2", microphone.wav.string()});
    // Decoded from the finished WAV and not from the speech, so that both sides encode the very
    // same samples. Each sample is two bytes, so a minute of stereo gives 60 * 48,000 * 2 =
    // 5,760,000 of them.
    const std::string raw = ffmpeg({"-i", microphone.wav.string(), "-f", "s16le", "-"});
    microphone.samples.resize(raw.size() / 2);
    std::memcpy(microphone.samples.data(), raw.data(), microphone.samples.size() * 2);
    return microphone;
}

/// The capture thread's work, done on this thread: the engine's device runs, but its microphone is silent.
double throughEngine(const std::vector<int16_t>& samples, const std::filesystem::path& quiet)
{
    auto silent = std::make_shared<WavMicrophone>(quiet);
    ztav::AudioDriver::Replace(silent);
    ztav::VoiceEngine* engine = ztav::VoiceEngine::Create();
    ztav::VoiceEngineBase* base = ztav::VoiceEngineBase::GetInterface(engine);
    ztav::VoiceEngineCodec* codec = ztav::VoiceEngineCodec::GetInterface(engine);
    ztav::VoiceEngineFile* file = ztav::VoiceEngineFile::GetInterface(engine);
    ztav::AudioCodecInfo mp3;
    ztav::Acm::CodecByName("mp3", mp3, 44100, 2);
    const std::string path = (scratchDir() / "recorded.mp3").string();
    // The steps run in this order and stop at the first failure. The last one waits until the
    // silent file is used up, so that the device's own start is over before the timing begins.
    if (base->Init() != 0 || codec->SetSendCodec(mp3) != 0
        || file->StartRecordingMicrophone(path.c_str(), ztav::FileFormat::Mp3, &mp3) != 0
        || !waitUntil([&silent] { return silent->finished(); }))
        throw std::runtime_error("the voice engine does not record");

    // The same object also takes in the recorded sound, so the cast reaches the entry that a
    // device's capture thread would call.
    auto& transport = *dynamic_cast<ztav::AudioTransport*>(base);
    const double seconds = bench::cpuSeconds([&] {
        const size_t block = 2 * kBlockFrames;
        // A block is 480 frames of two channels, 960 samples, and a frame is 4 bytes. A rest
        // shorter than a block is left out; a full minute makes 6,000 calls.
        for (size_t at = 0; at + block <= samples.size(); at += block) {
            uint32_t newLevel = 0;
            transport.RecordedDataIsAvailable(samples.data() + at, kBlockFrames, 4, 2, kDeviceRate, 0, 0, 0, false,
                                              newLevel);
        }
        // Within the timing, since ffmpeg's time also includes finishing its files.
        file->StopRecordingMicrophone();
    });
    // The interfaces are given back before the engine they belong to is deleted.
    for (auto release : {file->Release(), codec->Release(), base->Release()})
        (void)release;
    ztav::VoiceEngine::Delete(engine);
    ztav::AudioDriver::Replace(nullptr);
    return seconds;
}

// Encodes twice and adds up the times, because the engine has an MP3 send codec and an MP3
// recording at once.
double throughFfmpeg(const std::filesystem::path& wav)
{
    double seconds = 0;
    for (const char* name : {"first.mp3", "second.mp3"}) {
        const CommandResult result =
            runCommand({"ffmpeg", "-v", "error", "-y", "-i", wav.string(), "-c:a", "libmp3lame", "-ar", "44100", "-b:a",
                        "128k", (scratchDir() / name).string()});
        if (result.exitCode != 0)
            throw std::runtime_error("ffmpeg failed");
        seconds += result.cpuSeconds;
    }
    return seconds;
}

} // namespace

double captureRatio(const std::filesystem::path& speech16k)
{
    const Microphone microphone = makeMicrophone(speech16k);
    const std::filesystem::path quiet = scratchDir() / "quiet.wav";
    ffmpeg({"-f", "lavfi", "-i", "anullsrc=r=48000:cl=stereo", "-t", "0.02", quiet.string()});
    return bench::medianRatio([&] { return throughEngine(microphone.samples, quiet); },
                              [&] { return throughFfmpeg(microphone.wav); });
}

} // namespace voice_bench
