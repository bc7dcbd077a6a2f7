/*
 * Puts the voice engine through initialisation, codec choice, volume, hooks and microphone
 * recording over a sound system of the test's own, then reads back what was written. Sound enters
 * either in 10 ms blocks handed to the engine's transport on the test's thread, or from a WAV file
 * that a fake microphone plays. The engine measures it, shows it to the hooks before and after
 * mute and scaling, and passes it to the running recording, whose write errors come out when it is
 * stopped. The audio driver is replaced before Init and reset once the engine is deleted.
 */
#include "media_engine/ztav/modules/audio_coding/audio_coding_module.h"
#include "media_engine/ztav/modules/audio_device/audio_driver.h"
#include "media_engine/ztav/modules/audio_device/audio_transport.h"
#include "media_engine/ztav/modules/utility/file_player.h"
#include "media_engine/ztav/system_wrappers/engine_file.h"
#include "media_engine/ztav/voice_engine/convert_capture.h"
#include "media_engine/ztav/voice_engine/voice_engine.h"
#include "tests/media_engine/ztav/allocation_count.h"
#include "tests/media_engine/ztav/modules/audio_coding/audio_signals.h"
#include "tests/media_engine/ztav/sound_files.h"
#include "tests/support/media_probes.h"
#include "tests/support/temporary_home.h"
#include "tests/support/wait.h"
#include "tests/support/wav_microphone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

#include <sys/resource.h>

namespace ztav {
namespace {

using test::Samples;

using test::Codec;

/// An engine with every interface, over a sound system of the test's: without a file, it has no microphone.
class VoiceEngineTest : public testing::Test
{
protected:
    // Both callers do this before Init, with the engine already created, so it is Init or a later
    // call that takes up the driver. The microphone is also kept in the fixture, so a test can
    // follow how much it has fed.
    void UseMicrophone(const std::filesystem::path& wav)
    {
        microphone = std::make_shared<test_support::WavMicrophone>(wav);
        AudioDriver::Replace(microphone);
    }

    void SetUp() override { AudioDriver::Replace(microphone); }

    void TearDown() override
    {
        for (auto release : {base->Release(), codec->Release(), file->Release(), hardware->Release(), volume->Release(),
                             media->Release()})
            (void)release;
        // Unlike the video engine's, this Delete also succeeds while interfaces are held, so a
        // true result does not show that the releases above balance.
        EXPECT_TRUE(VoiceEngine::Delete(engine));
        AudioDriver::Replace(nullptr);
    }

    /// The engine's end of the device, to hand it blocks on the test's thread.
    AudioTransport& transport() { return *dynamic_cast<AudioTransport*>(base); }

    /// Hands 10 ms blocks of 48 kHz interleaved sound to the capture path.
    void Capture(const Samples& sound, int channels)
    {
        // 480 frames are 10 ms at 48 kHz, which makes 960 samples in stereo. A rest shorter than a
        // block is dropped: 1000 stereo samples give one block.
        const int block = 480 * channels;
        for (size_t at = 0; at + static_cast<size_t>(block) <= sound.size(); at += static_cast<size_t>(block)) {
            // Starts at 1, so the 0 checked below must have been written by the call.
            std::uint32_t newLevel = 1;
            // The third argument is the size of a frame in bytes, 4 for 16-bit stereo. A failed
            // ASSERT leaves this helper but not the test that called it.
            ASSERT_EQ(transport().RecordedDataIsAvailable(sound.data() + at, 480, 2 * channels, channels, 48000, 0, 0,
                                                          100, false, newLevel),
                      0);
            ASSERT_EQ(newLevel, 0u);
        }
    }

    std::uint32_t InputLevel()
    {
        // 99 is no reading the tests expect, so a call that left the value untouched would be
        // noticed.
        std::uint32_t level = 99;
        EXPECT_EQ(volume->GetSpeechInputLevel(level), 0);
        return level;
    }

    std::shared_ptr<test_support::WavMicrophone> microphone = std::make_shared<test_support::WavMicrophone>();
    // Each interface obtained here is matched by one Release in TearDown; another one added here
    // needs its release there too.
    VoiceEngine* engine = VoiceEngine::Create();
    VoiceEngineBase* base = VoiceEngineBase::GetInterface(engine);
    VoiceEngineCodec* codec = VoiceEngineCodec::GetInterface(engine);
    VoiceEngineFile* file = VoiceEngineFile::GetInterface(engine);
    VoiceEngineHardware* hardware = VoiceEngineHardware::GetInterface(engine);
    VoiceEngineVolumeControl* volume = VoiceEngineVolumeControl::GetInterface(engine);
    VoiceEngineExternalMedia* media = VoiceEngineExternalMedia::GetInterface(engine);
};

TEST(ConvertCaptureToCodecFormat, MatchesTheCodecButNeverUpsamples)
{
    struct Case
    {
        int rateHz;
        int channels;
        int codecRateHz;
        int codecChannels;
        int expectedRateHz;
        int expectedChannels;
    };
    // The expected rate is the lower of the device's and the codec's, while the channels are
    // always the codec's. In the third case 16 kHz mono stays at 16 kHz for a 44.1 kHz codec but
    // becomes stereo.
    const Case cases[] = {{48000, 2, 44100, 2, 44100, 2},
                          {48000, 2, 16000, 1, 16000, 1},
                          {16000, 1, 44100, 2, 16000, 2},
                          {16000, 2, 16000, 2, 16000, 2}};
    for (const Case& c : cases) {
        // 0.01 s is one block, so each channel has rateHz / 100 samples: 480 at 48 kHz, and 441
        // after conversion to 44.1 kHz.
        const Samples block = test::Sine(440, c.rateHz, 0.01, c.channels, 10000);
        std::int16_t mono[1920];
        // A new resampler for each case, so that none starts with the state of the one before.
        PushResampler resampler;
        AudioFrame frame;
        ConvertCaptureToCodecFormat(block.data(), c.rateHz / 100, c.channels, c.rateHz, c.codecChannels, c.codecRateHz,
                                    mono, resampler, frame);
        EXPECT_EQ(frame.sampleRateHz, c.expectedRateHz);
        EXPECT_EQ(frame.channels, c.expectedChannels);
        EXPECT_EQ(frame.samplesPerChannel, c.expectedRateHz / 100);
    }
}

TEST(VoiceEngine, LivesUntilItsLastReference)
{
    VoiceEngine* none = nullptr;
    EXPECT_FALSE(VoiceEngine::Delete(none));
    EXPECT_EQ(VoiceEngineBase::GetInterface(nullptr), nullptr);

    VoiceEngine* engine = VoiceEngine::Create();
    VoiceEngineVolumeControl* volume = VoiceEngineVolumeControl::GetInterface(engine);
    // Delete gives up the caller's reference and clears the pointer, but the volume interface
    // still holds the engine. The Release that returns 0 ends it, and the interface must not be
    // used after that.
    ASSERT_TRUE(VoiceEngine::Delete(engine));
    EXPECT_EQ(engine, nullptr);
    bool muted = true;
    // Still alive: it answers, though it has not been initialised.
    EXPECT_EQ(volume->GetInputMute(muted), -1);
    EXPECT_EQ(volume->Release(), 0);
}

TEST_F(VoiceEngineTest, InitialisesWithoutASoundCardAndPlaysSilence)
{
    ASSERT_EQ(base->Init(), 0);
    // A second Init on a running engine counts as success.
    EXPECT_EQ(base->Init(), 0);
    // -2 is no possible count, so the 0 below has to come from the call.
    int devices = -2;
    ASSERT_EQ(hardware->GetNumOfRecordingDevices(devices), 0);
    EXPECT_EQ(devices, 0);
    ASSERT_EQ(base->StartPlayout(), 0);
    EXPECT_TRUE(base->DevicePlaying());
    EXPECT_EQ(base->StartCapture(), -1);
    // DeviceCapturing answers 0 for yes and -1 for no, while DevicePlaying returns a bool.
    EXPECT_EQ(base->DeviceCapturing(), -1);
    EXPECT_EQ(base->StopPlayout(), 0);
    EXPECT_FALSE(base->DevicePlaying());

    // What the device's render thread asks for, asked here while it is stopped.

    std::int16_t played[960];
    // Filled with 7 first, so the zeros found below were written by the engine and were not there
    // already.
    std::fill(std::begin(played), std::end(played), 7);
    std::uint32_t frames = 0;
    std::int64_t elapsed = 0;
    std::int64_t captured = 0;
    // 480 frames of 4 bytes in 2 channels fill the 960 samples of the buffer exactly.
    ASSERT_EQ(transport().NeedMorePlayData(480, 4, 2, 48000, played, frames, elapsed, captured), 0);
    EXPECT_EQ(frames, 480u);
    EXPECT_TRUE(std::all_of(std::begin(played), std::end(played), [](std::int16_t s) { return s == 0; }));
    std::uint32_t level = 9;
    ASSERT_EQ(volume->GetSpeechOutputLevel(level), 0);
    EXPECT_EQ(level, 0u);

    char version[1024];
    ASSERT_EQ(base->GetVersion(version), 0);
    // rfind with position 0 can match only at the start of the text, which makes this a test for
    // the prefix.
    EXPECT_EQ(std::string(version).rfind("VoiceEngine 4.1.0\nBuild: ", 0), 0u);
    EXPECT_EQ(base->GetVersion(nullptr), -1);
}

TEST_F(VoiceEngineTest, RefusesWorkBeforeInit)
{
    AudioCodecInfo record = Codec("L16", 16000, 1);
    std::uint32_t value = 0;
    bool flag = false;
    int number = 0;
    float scaling = 0;
    // The codec, hardware, volume, file and media interfaces are all represented, since each has
    // to notice by itself that Init is missing.
    const std::function<int()> calls[] = {
        [&] { return codec->SetSendCodec(record); },
        [&] { return codec->GetSendCodec(record); },
        [&] { return codec->SetVADStatus(true); },
        [&] { return codec->SetSendCNPayloadType(100, 16000); },
        [&] { return hardware->GetNumOfPlayoutDevices(number); },
        [&] { return hardware->SetRecordingDevice(0); },
        [&] { return hardware->ResetAudioDevice(); },
        [&] { return volume->SetSpeakerVolume(10); },
        [&] { return volume->GetMicVolume(value); },
        [&] { return volume->GetSpeechInputLevel(value); },
        [&] { return volume->SetInputVolumeScaling(1.0f); },
        [&] { return volume->GetOutputVolumeScaling(scaling); },
        [&] { return volume->GetMicrophoneMute(flag); },
        [&] { return file->StopRecordingMicrophone(); },
        [&] { return media->DeRegisterExternalMediaProcessing(2); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i](), -1);
        EXPECT_EQ(base->LastError(), 8026);
    }
    EXPECT_EQ(volume->SetInputMute(true), -1);
    // The layer can be chosen only before Init; afterwards the call is refused with 8112. The 7 is
    // accepted here, yet 0 is read back.
    ASSERT_EQ(hardware->SetAudioDeviceLayer(7), 0);
    ASSERT_EQ(hardware->GetAudioDeviceLayer(number), 0);
    EXPECT_EQ(number, 0);
}

TEST_F(VoiceEngineTest, CheckedArgumentsLeaveTheirCodes)
{
    ASSERT_EQ(base->Init(), 0);
    AudioCodecInfo l16 = Codec("L16", 16000, 1);
    l16.SetName("l16");
    l16.pacsize = 960;
    EXPECT_EQ(codec->SetSendCodec(l16), -1);
    EXPECT_EQ(base->LastError(), 8005);
    AudioCodecInfo red = Codec("red", 8000, 1);
    red.SetName("red");
    EXPECT_EQ(codec->SetSendCodec(red), -1);
    EXPECT_EQ(base->LastError(), 8005);
    // Init has been done and the codec is an ordinary one, yet a secondary codec is refused, and
    // so is error correction.
    EXPECT_EQ(codec->SetSecondarySendCodec(Codec("L16", 16000, 1)), -1);
    EXPECT_EQ(codec->RemoveSecondarySendCodec(), -1);
    bool fec = false;
    EXPECT_EQ(codec->SetCodecFECStatus(true), -1);
    EXPECT_EQ(codec->GetCodecFECStatus(fec), -1);

    ASSERT_EQ(codec->SetSendCodec(Codec("opus", 16000, 1)), 0);
    AudioCodecInfo sent;
    ASSERT_EQ(codec->GetSendCodec(sent), 0);
    EXPECT_TRUE(sent.NameIs("opus"));
    // Dynamic RTP payload types begin at 96, so 95 fails on the type. The next call gives 96 and
    // gets another code, for the rate of 8000.
    EXPECT_EQ(codec->SetSendCNPayloadType(95, 16000), -1);
    EXPECT_EQ(base->LastError(), 8009);
    EXPECT_EQ(codec->SetSendCNPayloadType(96, 8000), -1);
    EXPECT_EQ(base->LastError(), 8008);
    ASSERT_EQ(codec->SetVADStatus(true, 7, false), 0);
    // The three variables start with values other than those expected, so each has to be written
    // by GetVADStatus. Mode 7 is not refused by SetVADStatus but reads back as 0.
    bool vad = false;
    bool noDtx = true;
    int mode = 5;
    ASSERT_EQ(codec->GetVADStatus(vad, mode, noDtx), 0);
    EXPECT_TRUE(vad);
    EXPECT_EQ(mode, 0);
    EXPECT_FALSE(noDtx);
    AudioCodecInfo listed;
    // Indices run from 0, so the count itself is the first one past the end.
    EXPECT_EQ(codec->GetCodec(codec->NumOfCodecs(), listed), -1);
    EXPECT_EQ(base->LastError(), 8004);

    EXPECT_EQ(hardware->SetAudioDeviceLayer(1), -1);
    EXPECT_EQ(base->LastError(), 8112);
    // 10.0 is still accepted and 10.5 is not, so the upper end belongs to the range.
    EXPECT_EQ(volume->SetInputVolumeScaling(10.0f), 0);
    EXPECT_EQ(volume->SetInputVolumeScaling(10.5f), -1);
    EXPECT_EQ(base->LastError(), 8005);
    EXPECT_EQ(volume->SetSpeakerVolume(256), -1);
    EXPECT_EQ(base->LastError(), 8005);

    struct Hook : ExternalMediaProcess
    {
        void Process(int, ProcessingType, std::int16_t*, int, int, bool) override {}
    } hook;
    EXPECT_EQ(media->RegisterExternalMediaProcessing(4, hook), -1);
    EXPECT_EQ(media->RegisterExternalMediaProcessing(2, hook), 0);
    EXPECT_EQ(media->DeRegisterExternalMediaProcessing(2), 0);

    Samples stereo;
    // The recording can be started with a path or with a stream, both of them pointers. The cast
    // picks the stream; a bare nullptr would be ambiguous.
    EXPECT_EQ(file->StartRecordingMicrophone(static_cast<WriteStream*>(nullptr), FileFormat::Wav, nullptr), -1);
    auto stream = EngineFile::Create();
    ASSERT_EQ(stream->OpenFile((test_support::scratchDir() / "stereo.wav").c_str(), false), 0);
    const AudioCodecInfo twoChannels = Codec("L16", 16000, 2);
    // The stream is open and writable, so it is the two-channel codec that is refused here.
    EXPECT_EQ(file->StartRecordingMicrophone(stream.get(), FileFormat::Wav, &twoChannels), -1);
    EXPECT_EQ(base->LastError(), 10021);
}

TEST_F(VoiceEngineTest, TheMeterReadsSilenceFullScaleAndSmallPeaks)
{
    ASSERT_EQ(base->Init(), 0);
    // 0.12 s gives 12 blocks with peaks at the top of the 16-bit range, which reads as 9.
    Capture(test::Sine(440, 48000, 0.12, 2, 32767), 2);
    EXPECT_EQ(InputLevel(), 9u);
    // Two seconds of stereo silence, 200 blocks, give the meter time to fall back from the loud
    // tone.
    Capture(Samples(48000 * 2 * 2), 2);
    EXPECT_EQ(InputLevel(), 0u);
    Capture(test::Sine(440, 48000, 0.12, 2, 600), 2);
    // The steps are not linear: 600 of 32767 would come to 0.16 on an even scale up to 9, yet it
    // reads as 1.
    EXPECT_EQ(InputLevel(), 1u);
    std::uint32_t full = 0;
    ASSERT_EQ(volume->GetSpeechInputLevelFullRange(full), 0);
    // The high-pass filter rings a little as the tone sets in.
    EXPECT_NEAR(full, 600, 80);
}

TEST_F(VoiceEngineTest, WithoutAMicrophoneARecordingDoesNotStart)
{
    ASSERT_EQ(base->Init(), 0);
    const AudioCodecInfo mp3 = Codec("mp3", 44100, 2);
    const auto first = test_support::scratchDir() / "first.mp3";
    EXPECT_EQ(file->StartRecordingMicrophone(first.c_str(), FileFormat::Mp3, &mp3), -1);
    EXPECT_FALSE(file->IsRecordingMicrophone());
    const auto second = test_support::scratchDir() / "second.mp3";
    // The second attempt shows that the first left nothing behind that would let a recording
    // start.
    EXPECT_EQ(file->StartRecordingMicrophone(second.c_str(), FileFormat::Mp3, &mp3), -1);
}

// For recordings with input the test controls to the sample. A device is present, so a recording
// can start, but sound comes only from Capture. The base class's SetUp is not called, as
// UseMicrophone already installs the driver.
class VoiceRecordingTest : public VoiceEngineTest
{
protected:
    void SetUp() override
    {
        // A microphone without sound: the device's thread never delivers, so the test hands every block over on
        // its own thread alone.
        UseMicrophone(test::WriteSoundFile("quiet.wav", Samples(), 48000, 2, {"-fflags", "+bitexact"}));
        ASSERT_EQ(base->Init(), 0);
    }
};

TEST_F(VoiceRecordingTest, InputMuteRecordsSilence)
{
    const auto path = test_support::scratchDir() / "muted.pcm";
    auto stream = EngineFile::Create();
    ASSERT_EQ(stream->OpenFile(path.c_str(), false), 0);
    // Muted before the recording starts, so that no sound can get in ahead of the silence.
    ASSERT_EQ(volume->SetInputMute(true), 0);
    const AudioCodecInfo pcm = Codec("L16", 16000, 1);
    ASSERT_EQ(file->StartRecordingMicrophone(stream.get(), FileFormat::Pcm16kHz, &pcm), 0);
    EXPECT_EQ(base->DeviceCapturing(), 0);
    Capture(test::Sine(440, 48000, 0.5, 2, 20000), 2);
    ASSERT_EQ(file->StopRecordingMicrophone(), 0);
    // The stream is given up before the file is read, so that the file is closed by then.
    stream.reset();
    const std::vector<std::uint8_t> bytes = test::FileBytes(path);
    // Half a second at 16 kHz in 16-bit mono is 16000 bytes, so muted sound is written as zeros
    // and not left out. The tolerance of 640 bytes is 20 ms.
    EXPECT_NEAR(bytes.size(), 16000, 640);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(InputLevel(), 0u);
}

TEST_F(VoiceEngineTest, HooksSeeTheSoundBeforeAndAfterMuteAndScaling)
{
    struct Hook : ExternalMediaProcess
    {
        void Process(int channel, ProcessingType, std::int16_t* samples, int samplesPerChannel, int rateHz,
                     bool stereo) override
        {
            EXPECT_EQ(channel, -1);
            EXPECT_EQ(rateHz, 48000);
            EXPECT_TRUE(stereo);
            // Set back on each call, so peak belongs to the latest block and an earlier, louder
            // setting cannot linger in it.
            peak = 0;
            // The two channels are interleaved, hence twice the samples of one channel.
            for (int i = 0; i < 2 * samplesPerChannel; ++i)
                peak = std::max(peak, std::abs(int(samples[i])));
            ++calls;
        }
        int peak = -1;
        int calls = 0;
    } before, after;
    ASSERT_EQ(base->Init(), 0);
    // Type 3 is called ahead of mute and scaling and type 2 behind them, which the peaks below
    // tell apart.
    ASSERT_EQ(media->RegisterExternalMediaProcessing(3, before), 0);
    ASSERT_EQ(media->RegisterExternalMediaProcessing(2, after), 0);
    const Samples tone = test::Sine(440, 48000, 0.2, 2, 10000);

    ASSERT_EQ(volume->SetInputVolumeScaling(2.0f), 0);
    Capture(tone, 2);
    // 0.2 s makes 20 blocks and so 20 calls. With a scaling of 2, a peak of 10000 leaves the
    // engine near 20000, while the first hook still sees 10000.
    EXPECT_EQ(before.calls, 20);
    EXPECT_NEAR(before.peak, 10000, 10);
    EXPECT_NEAR(after.peak, 20000, 400);
    // Close to 1, the factor takes the peak back to about 10050, within the tolerance below;
    // nothing is left of the doubling.
    ASSERT_EQ(volume->SetInputVolumeScaling(1.005f), 0);
    Capture(tone, 2);
    EXPECT_NEAR(after.peak, 10000, 200);

    ASSERT_EQ(volume->SetInputMute(true), 0);
    Capture(tone, 2);
    EXPECT_NEAR(before.peak, 10000, 10);
    EXPECT_EQ(after.peak, 0);
    ASSERT_EQ(media->DeRegisterExternalMediaProcessing(2), 0);
    Capture(tone, 2);
    // Three rounds of 20 blocks reached this hook before it was taken out. The other stayed for
    // the fourth and has 80.
    EXPECT_EQ(after.calls, 60);
    EXPECT_EQ(before.calls, 80);
}

TEST_F(VoiceRecordingTest, AStreamRecordingKeepsTheTone)
{
    const auto path = test_support::scratchDir() / "voice.ztm";
    auto stream = EngineFile::Create();
    ASSERT_EQ(stream->OpenFile(path.c_str(), false), 0);
    const AudioCodecInfo opus = Codec("opus", 16000, 1);
    ASSERT_EQ(codec->SetSendCodec(opus), 0);
    ASSERT_EQ(file->StartRecordingMicrophone(stream.get(), FileFormat::Ztm, &opus), 0);
    // Starting again while recording returns 0 and does not disturb what runs, and a second stop
    // below also returns 0.
    EXPECT_EQ(file->StartRecordingMicrophone(stream.get(), FileFormat::Ztm, &opus), 0);
    Capture(test::Sine(440, 48000, 1.0, 2, 12000), 2);
    ASSERT_EQ(file->StopRecordingMicrophone(), 0);
    EXPECT_EQ(file->StopRecordingMicrophone(), 0);
    EXPECT_FALSE(file->IsRecordingMicrophone());
    stream.reset();

    auto player = FilePlayer::Create(1, FileFormat::Ztm);
    ASSERT_EQ(player->StartPlayingFile(path.c_str(), false, 0, 1.0f, 0, 0, nullptr), 0);
    Samples played;
    std::int16_t block[1920];
    // 1000 blocks are 10 s, far more than the one second recorded, so the loop ends even if the
    // player never reports its end.
    for (int i = 0; i < 1000 && player->IsPlayingFile(); ++i) {
        int count = 0;
        if (player->Get10msAudioFromFile(block, count, 16000) == 0)
            played.insert(played.end(), block, block + count);
    }
    EXPECT_FALSE(player->IsPlayingFile());
    EXPECT_NEAR(played.size(), 16000, 1000);
    // 1600 samples, 0.1 s, are cut from each end, which keeps the edges of the recording out of
    // the measured frequency.
    EXPECT_NEAR(test::DominantFrequency(Samples(played.begin() + 1600, played.end() - 1600), 16000), 440, 3);
}

TEST_F(VoiceRecordingTest, AFullDiskFailsTheFileRecording)
{
    const AudioCodecInfo mp3 = Codec("mp3", 44100, 2);
    ASSERT_EQ(codec->SetSendCodec(mp3), 0);
    const auto path = test_support::fullDiskPath("voice.mp3");
    // The start succeeds on the full disk. The failure comes with the writing and is reported by
    // the stop, which ends the recording all the same.
    ASSERT_EQ(file->StartRecordingMicrophone(path.c_str(), FileFormat::Mp3, &mp3), 0);
    Capture(test::Sine(440, 48000, 0.5, 2, 12000), 2);
    EXPECT_EQ(file->StopRecordingMicrophone(), -1);
    EXPECT_FALSE(file->IsRecordingMicrophone());
}

TEST_F(VoiceRecordingTest, AFileRecordingThatRunsOutOfRoomFailsTheStopAndPlaysUpToThere)
{
    const AudioCodecInfo mp3 = Codec("mp3", 44100, 2);
    ASSERT_EQ(codec->SetSendCodec(mp3), 0);
    const auto path = test_support::scratchDir() / "cut.mp3";
    ASSERT_EQ(file->StartRecordingMicrophone(path.c_str(), FileFormat::Mp3, &mp3), 0);
    // The disk takes the first second at 128 kbit/s and nothing more.
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error instead, which is what the engine has to handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = unlimited;
    // 128 kbit/s are 16000 bytes a second. Only the soft limit is lowered, so the process may
    // raise it again afterwards.
    full.rlim_cur = 16000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    Capture(test::Sine(440, 48000, 3.0, 2, 12000), 2);
    // The result is kept and checked later, because the limit and the signal setting hold for the
    // whole process and have to be restored before a failing check can leave the test.
    const int stopped = file->StopRecordingMicrophone();
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(stopped, -1);
    EXPECT_EQ(base->LastError(), 8030);
    EXPECT_FALSE(file->IsRecordingMicrophone());
    const Samples decoded = test::DecodedSound(path, 44100, 1);
    EXPECT_NEAR(decoded.size() / 44100.0, 1.0, 0.1);
    EXPECT_NEAR(test::DominantFrequency(Samples(decoded.begin() + 4410, decoded.end() - 4410), 44100), 440, 2);
}

TEST_F(VoiceRecordingTest, AStreamThatRunsOutOfRoomFailsTheStopAndKeepsWhatFitted)
{
    const auto path = test_support::scratchDir() / "full.pcm";
    auto stream = EngineFile::Create();
    ASSERT_EQ(stream->OpenFile(path.c_str(), false), 0);
    // A quarter of a second of 16 kHz sound.
    ASSERT_EQ(stream->SetMaxFileSize(8000), 0);
    const AudioCodecInfo pcm = Codec("L16", 16000, 1);
    ASSERT_EQ(file->StartRecordingMicrophone(stream.get(), FileFormat::Pcm16kHz, &pcm), 0);
    // A full second would take 32000 bytes, four times what the stream may hold. The limit belongs
    // to the stream, so nothing has to be restored for the process.
    Capture(test::Sine(440, 48000, 1.0, 2, 12000), 2);
    EXPECT_EQ(file->StopRecordingMicrophone(), -1);
    EXPECT_EQ(base->LastError(), 8030);
    EXPECT_FALSE(file->IsRecordingMicrophone());
    stream.reset();
    const std::vector<std::uint8_t> bytes = test::FileBytes(path);
    EXPECT_NEAR(bytes.size(), 8000, 640);
}

TEST_F(VoiceRecordingTest, TheCapturePathAllocatesNothingOnceItRuns)
{
    const Samples tone = test::Sine(440, 48000, 1.0, 2, 12000);
    const auto ztm = test_support::scratchDir() / "steady.ztm";
    auto stream = EngineFile::Create();
    ASSERT_EQ(stream->OpenFile(ztm.c_str(), false), 0);
    const AudioCodecInfo opus = Codec("opus", 16000, 1);
    const AudioCodecInfo mp3 = Codec("mp3", 44100, 2);
    const auto mp3Path = test_support::scratchDir() / "steady.mp3";
    const std::function<int()> recordings[] = {
        [&] { return file->StartRecordingMicrophone(mp3Path.c_str(), FileFormat::Mp3, &mp3); },
        [&] { return file->StartRecordingMicrophone(stream.get(), FileFormat::Ztm, &opus); },
    };
    // In the same order as the recordings above: index i picks a recording and the send codec that
    // goes with it.
    const AudioCodecInfo* sendCodecs[] = {&mp3, &opus};
    for (size_t i = 0; i < std::size(recordings); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(codec->SetSendCodec(*sendCodecs[i]), 0);
        ASSERT_EQ(recordings[i](), 0);
        // The first second fills the queues and the encoders' buffers.
        Capture(tone, 2);
        int allocations = 0;
        {
            // Counts within this block alone, so starting, stopping and the checks themselves stay
            // out. The number is taken while the counter lives and compared after it is gone.
            test::AllocationCount count;
            Capture(tone, 2);
            allocations = count.allocations();
        }
        EXPECT_EQ(allocations, 0);
        ASSERT_EQ(file->StopRecordingMicrophone(), 0);
    }
}

TEST_F(VoiceEngineTest, RecordsTheMicrophoneToAnMp3AcrossAPause)
{
    // 440 Hz, then 2.5 s of 880 Hz within the pause, then 440 Hz again.
    Samples tone = test::Sine(440, 48000, 1.5, 2, 16000);
    const Samples high = test::Sine(880, 48000, 2.5, 2, 16000);
    tone.insert(tone.end(), high.begin(), high.end());
    const Samples again = test::Sine(440, 48000, 1.5, 2, 16000);
    tone.insert(tone.end(), again.begin(), again.end());
    UseMicrophone(test::WriteSoundFile("microphone.wav", tone, 48000, 2, {"-fflags", "+bitexact"}));

    ASSERT_EQ(base->Init(), 0);
    int devices = 0;
    ASSERT_EQ(hardware->GetNumOfRecordingDevices(devices), 0);
    EXPECT_GE(devices, 1);
    ASSERT_EQ(hardware->SetRecordingDevice(0, 2), 0);
    // Playout runs beside the capture, as in the editor.
    ASSERT_EQ(base->StartPlayout(), 0);
    const AudioCodecInfo mp3 = Codec("mp3", 44100, 2);
    ASSERT_EQ(codec->SetSendCodec(mp3), 0);
    const auto path = test_support::scratchDir() / "microphone.mp3";
    ASSERT_EQ(file->StartRecordingMicrophone(path.c_str(), FileFormat::Mp3, &mp3), 0);
    // The waits follow the sound the microphone has fed and not the clock, so a slow machine does
    // not shift the pause against the tones.
    ASSERT_TRUE(test_support::waitUntil([this] { return microphone->fedSeconds() >= 0.6; }));
    EXPECT_GE(InputLevel(), 7u);
    // The 880 Hz lasts from 1.5 s to 4.0 s. Pausing at 1.25 s and resuming at 4.25 s leaves a
    // quarter of a second of 440 Hz on either side for delay.
    ASSERT_TRUE(test_support::waitUntil([this] { return microphone->fedSeconds() >= 1.25; }));
    ASSERT_EQ(file->PauseRecordingMicrophone(), 0);
    EXPECT_TRUE(file->IsRecordingMicrophonePaused());
    ASSERT_TRUE(test_support::waitUntil([this] { return microphone->fedSeconds() >= 4.25; }));
    ASSERT_EQ(file->ResumeRecordingMicrophone(), 0);
    ASSERT_TRUE(test_support::waitUntil([this] { return microphone->finished(); }));
    // 1.25 s before the pause and 5.5 - 4.25 = 1.25 s after it make 2500 ms; the paused time does
    // not count.
    EXPECT_NEAR(file->RecordingMicrophoneDurationMs(), 2500, 200);
    ASSERT_EQ(file->StopRecordingMicrophone(), 0);

    const Samples decoded = test::DecodedSound(path, 44100, 1);
    EXPECT_NEAR(decoded.size() / 44100.0, 2.5, 0.2);
    // The cut falls where the pause was. Each half is measured by itself, so 880 Hz on either side
    // of the pause could not hide behind the other half.
    const size_t half = decoded.size() / 2;
    EXPECT_NEAR(test::DominantFrequency(Samples(decoded.begin() + 4410, decoded.begin() + half), 44100), 440, 2);
    EXPECT_NEAR(test::DominantFrequency(Samples(decoded.begin() + half, decoded.end() - 4410), 44100), 440, 2);
}

} // namespace
} // namespace ztav
