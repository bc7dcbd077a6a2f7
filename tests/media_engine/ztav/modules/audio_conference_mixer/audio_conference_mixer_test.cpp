/*
 * Mixes made-up participants and checks who is heard, at what level, at which rate and with which
 * timestamps. Each Process asks the registered participants for a frame through GetAudioFrame and
 * hands the result to the receiver, which keeps a copy for the test to examine. Frames are ramped
 * in when a participant joins, so most level checks look at a later mix or at samples near the end
 * of the block. The fixture registers its receiver before a test begins.
 */
#include "media_engine/ztav/modules/audio_conference_mixer/audio_conference_mixer.h"
#include "media_engine/ztav/modules/audio_processing/peak_value.h"
#include "tests/media_engine/ztav/allocation_count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ztav {
namespace {

/// Speaks a constant tone, or stays silent.
class Participant : public MixerParticipant
{
public:
    explicit Participant(int amplitude, int frequencyHz = 16000, int id = 0,
                         AudioFrame::VadActivity vad = AudioFrame::VadActivity::Active)
        : amplitude(amplitude)
        , neededHz(frequencyHz)
        , id(id)
        , vad(vad)
    {}

    // The mixer sets the sample rate before the call, and the length follows from it: 16000 Hz
    // gives 160 samples. The count of calls shows whether a participant was asked even if it was
    // not mixed.
    int32_t GetAudioFrame(int32_t, AudioFrame& frame) override
    {
        ++calls;
        frame.id = id;
        frame.channels = 1;
        frame.samplesPerChannel = frame.sampleRateHz / 100;
        frame.vadActivity = vad;
        frame.timestamp = 1234;
        frame.elapsedTimeMs = 77;
        // The sign alternates, negative at even indexes and positive at odd ones. Apart from ramps
        // every sample thus has the full amplitude, and a single sample is enough to read the
        // level of a mix.
        for (int i = 0; i < frame.samplesPerChannel; ++i)
            frame.samples[static_cast<size_t>(i)] = static_cast<int16_t>(amplitude * (i % 2 ? 1 : -1));
        return 0;
    }
    int32_t NeededFrequency(int32_t) override { return neededHz; }

    int amplitude;
    int neededHz;
    int id;
    AudioFrame::VadActivity vad;
    int calls = 0;
};

class Receiver : public MixerOutputReceiver
{
public:
    void NewMixedAudio(int32_t, const AudioFrame& frame, const AudioFrame**, uint32_t count) override
    {
        // Keeps a copy, so the tests can examine the frame after Process has returned.
        last = frame;
        ++mixes;
        EXPECT_EQ(count, 0u);
    }

    AudioFrame last;
    int mixes = 0;
};

class AudioConferenceMixerTest : public testing::Test
{
protected:
    // The checks are here and not in a constructor because ASSERT macros return from the function,
    // which a constructor does not allow.
    void SetUp() override
    {
        ASSERT_TRUE(mixer);
        ASSERT_EQ(mixer->SetOutputReceiver(&receiver), 0);
    }

    int Peak() const
    {
        // Looks only at the samples in use and not at the rest of the frame's array.
        return MaxAbsValueW16(receiver.last.samples.data(), static_cast<size_t>(receiver.last.SampleCount()));
    }

    std::unique_ptr<AudioConferenceMixer> mixer = AudioConferenceMixer::Create(3);
    Receiver receiver;
};

TEST_F(AudioConferenceMixerTest, WithoutParticipantsMixesSilenceAtSixteenKilohertz)
{
    ASSERT_EQ(mixer->Process(), 0);
    EXPECT_EQ(receiver.mixes, 1);
    EXPECT_EQ(receiver.last.sampleRateHz, 16000);
    EXPECT_EQ(receiver.last.samplesPerChannel, 160);
    EXPECT_EQ(receiver.last.channels, 1);
    EXPECT_EQ(Peak(), 0);
    // A second receiver is refused while one is set, even if it is the same one, and clearing
    // works only once.
    EXPECT_EQ(mixer->SetOutputReceiver(&receiver), -1);
    EXPECT_EQ(mixer->ClearOutputReceiver(), 0);
    EXPECT_EQ(mixer->ClearOutputReceiver(), -1);
}

TEST_F(AudioConferenceMixerTest, OneParticipantIsRampedInOnceAndPassedWithItsTimes)
{
    Participant one(10000);
    ASSERT_EQ(mixer->SetMixable(one, true), 0);
    ASSERT_EQ(mixer->Process(), 0);
    EXPECT_EQ(receiver.last.samples[0], 0);
    // The gain rises from 0 and is still about half at sample 40, so the level stays near 5000. By
    // sample 100 the ramp is over and the full -10000 comes through.
    EXPECT_LT(std::abs(receiver.last.samples[40]), 5100);
    EXPECT_EQ(receiver.last.samples[100], 10000 * -1);
    EXPECT_EQ(receiver.last.timestamp, 1234u);
    EXPECT_EQ(receiver.last.elapsedTimeMs, 77);

    ASSERT_EQ(mixer->Process(), 0);
    // The second mix starts at full level, so the ramp is not repeated for someone who was already
    // heard.
    EXPECT_EQ(receiver.last.samples[0], -10000);
    EXPECT_EQ(receiver.last.samples[1], 10000);
}

TEST_F(AudioConferenceMixerTest, TwoParticipantsAreLimitedAndRestored)
{
    Participant a(3000);
    Participant b(2000);
    ASSERT_EQ(mixer->SetMixable(a, true), 0);
    ASSERT_EQ(mixer->SetMixable(b, true), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(mixer->Process(), 0);
    // Halved, summed, below the limiter's ceiling and doubled back.
    EXPECT_NEAR(receiver.last.samples[1], 5000, 4);
    // With two participants neither one's times fit the mix, so the timestamp is 0 and the elapsed
    // time -1.
    EXPECT_EQ(receiver.last.timestamp, 0u);
    EXPECT_EQ(receiver.last.elapsedTimeMs, -1);
}

TEST_F(AudioConferenceMixerTest, OfFourTheThreeLoudestAreMixedWithoutClipping)
{
    Participant quiet(100, 16000, 1);
    Participant loud1(30000, 16000, 2);
    Participant loud2(30000, 16000, 3);
    Participant loud3(30000, 16000, 4);
    for (Participant* p : {&quiet, &loud1, &loud2, &loud3})
        ASSERT_EQ(mixer->SetMixable(*p, true), 0);
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(mixer->Process(), 0);
        // The first mix is skipped because it contains the ramp. After it the plain sum would be
        // 90000; a peak of 32767 would mean clipping, while the lower bound catches a limiter that
        // turns down too far.
        if (i > 0) {
            EXPECT_LT(Peak(), 32767);
            EXPECT_GT(Peak(), 20000);
        }
    }
    // The quiet one is still asked in each mix, since its loudness has to be known before it can
    // be left out.
    EXPECT_EQ(quiet.calls, 10);

    // Loud ones alone: the quiet one is not in the mix.
    Receiver alone;
    // The reference mixer runs the same ten rounds with the same ids and levels, so both mixers
    // reach the same state and their samples can be compared exactly.
    auto reference = AudioConferenceMixer::Create(4);
    reference->SetOutputReceiver(&alone);
    Participant r1(30000, 16000, 2), r2(30000, 16000, 3), r3(30000, 16000, 4);
    for (Participant* p : {&r1, &r2, &r3})
        reference->SetMixable(*p, true);
    for (int i = 0; i < 10; ++i)
        reference->Process();
    for (int i = 100; i < 160; ++i)
        EXPECT_EQ(receiver.last.samples[static_cast<size_t>(i)], alone.last.samples[static_cast<size_t>(i)]) << i;
}

TEST_F(AudioConferenceMixerTest, ALouderNewcomerReplacesTheQuietestAndRampsItOut)
{
    Participant p10(1000, 16000, 1), p20(2000, 16000, 2), p30(3000, 16000, 3);
    for (Participant* p : {&p10, &p20, &p30})
        ASSERT_EQ(mixer->SetMixable(*p, true), 0);
    ASSERT_EQ(mixer->Process(), 0);
    ASSERT_EQ(mixer->Process(), 0);
    // Holds about -6000, from 1000, 2000 and 3000 at an even index.
    const int16_t threeMixed = receiver.last.samples[100];

    // At 2500 the newcomer beats the participant at 1000 and takes its place among the three.
    Participant p25(2500, 16000, 4);
    ASSERT_EQ(mixer->SetMixable(p25, true), 0);
    ASSERT_EQ(mixer->Process(), 0);
    // The newcomer ramps in while the quietest ramps out: by the end of the ramp only 20, 30 and 25 sound.
    EXPECT_NEAR(receiver.last.samples[100], -(2000 + 3000 + 2500), 6);
    EXPECT_NE(receiver.last.samples[100], threeMixed);
    ASSERT_EQ(mixer->Process(), 0);
    EXPECT_NEAR(receiver.last.samples[0], -(2000 + 3000 + 2500), 6);
}

TEST_F(AudioConferenceMixerTest, AQuieterNewcomerIsNotMixed)
{
    Participant p1(3000, 16000, 1), p2(3000, 16000, 2), p3(3000, 16000, 3), low(10, 16000, 4);
    for (Participant* p : {&p1, &p2, &p3, &low})
        ASSERT_EQ(mixer->SetMixable(*p, true), 0);
    ASSERT_EQ(mixer->Process(), 0);
    ASSERT_EQ(mixer->Process(), 0);
    // The tolerance is smaller than the newcomer's 10, so a sum of 9010 would fail.
    EXPECT_NEAR(receiver.last.samples[0], -9000, 6);
}

TEST_F(AudioConferenceMixerTest, MixesAtTheHighestNeededRate)
{
    Participant low(100, 8000), high(100, 48000);
    ASSERT_EQ(mixer->SetMixable(low, true), 0);
    ASSERT_EQ(mixer->Process(), 0);
    // The participant needs just 8000 Hz, but the mixer does not go below 16000 here.
    EXPECT_EQ(receiver.last.sampleRateHz, 16000);
    ASSERT_EQ(mixer->SetMinimumMixingFrequency(24000), 0);
    ASSERT_EQ(mixer->Process(), 0);
    // A minimum between two mixing rates goes to the next one up: 24000 becomes 32000.
    EXPECT_EQ(receiver.last.sampleRateHz, 32000);
    ASSERT_EQ(mixer->SetMixable(high, true), 0);
    ASSERT_EQ(mixer->Process(), 0);
    EXPECT_EQ(receiver.last.sampleRateHz, 48000);
    EXPECT_EQ(receiver.last.samplesPerChannel, 480);
    // A rate of 44100 Hz is refused as a minimum, and below, a participant that needs it makes
    // Process fail without a call to the receiver.
    EXPECT_EQ(mixer->SetMinimumMixingFrequency(44100), -1);

    auto other = AudioConferenceMixer::Create(5);
    Receiver none;
    other->SetOutputReceiver(&none);
    Participant odd(100, 44100);
    ASSERT_EQ(other->SetMixable(odd, true), 0);
    EXPECT_EQ(other->Process(), -1);
    EXPECT_EQ(none.mixes, 0);
}

TEST_F(AudioConferenceMixerTest, RegistrationRules)
{
    Participant p(100);
    // A participant must be mixable before it can be made anonymous. After the change it counts as
    // anonymous and no longer as mixable.
    EXPECT_EQ(mixer->SetAnonymous(p, true), -1);
    ASSERT_EQ(mixer->SetMixable(p, true), 0);
    EXPECT_EQ(mixer->SetMixable(p, true), -1);
    ASSERT_EQ(mixer->SetAnonymous(p, true), 0);
    EXPECT_TRUE(mixer->IsAnonymous(p));
    EXPECT_FALSE(mixer->IsMixable(p));
    ASSERT_EQ(mixer->Process(), 0);
    // This is its first mix, yet sample 0 already has the full level: an anonymous participant is
    // not ramped in.
    EXPECT_EQ(std::abs(receiver.last.samples[0]), 100);
    // Removing it as mixable works although it is anonymous, and takes it out of both groups.
    ASSERT_EQ(mixer->SetMixable(p, false), 0);
    EXPECT_FALSE(mixer->IsAnonymous(p));
    EXPECT_FALSE(mixer->IsMixable(p));
    EXPECT_EQ(mixer->SetMixable(p, false), -1);
}

TEST_F(AudioConferenceMixerTest, PassiveParticipantsFillFreePlaces)
{
    Participant passive(1000, 16000, 1, AudioFrame::VadActivity::Passive);
    ASSERT_EQ(mixer->SetMixable(passive, true), 0);
    ASSERT_EQ(mixer->Process(), 0);
    ASSERT_EQ(mixer->Process(), 0);
    // Nobody active competes for the places, so the passive one is heard. The second mix is used
    // because the first begins with the ramp.
    EXPECT_EQ(std::abs(receiver.last.samples[0]), 1000);
}

TEST_F(AudioConferenceMixerTest, ASteadyMixAllocatesNothing)
{
    // Four that speak, one that is silent and one that is always heard; from the count on, two of them keep
    // trading places, so that one is ramped out in every mix.
    Participant a(3000, 16000, 1), b(2000, 16000, 2), c(1000, 16000, 3), d(2500, 16000, 4);
    Participant passive(500, 16000, 5, AudioFrame::VadActivity::Passive), anonymous(700, 16000, 6);
    for (Participant* p : {&a, &b, &c, &d, &passive, &anonymous})
        ASSERT_EQ(mixer->SetMixable(*p, true), 0);
    ASSERT_EQ(mixer->SetAnonymous(anonymous, true), 0);
    // Lets the mixer acquire the memory it reuses later; the counter is created only after this.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(mixer->Process(), 0);
    test::AllocationCount count;
    for (int i = 0; i < 100; ++i) {
        // One of the two is at 2500 and the other at 1000, with 3000 and 2000 beside them. The
        // swap moves the third place from one to the other before every mix.
        std::swap(c.amplitude, d.amplitude);
        ASSERT_EQ(mixer->Process(), 0);
    }
    EXPECT_EQ(count.allocations(), 0);
}

TEST_F(AudioConferenceMixerTest, SchedulesTheNextMixTenMillisecondsOn)
{
    ASSERT_EQ(mixer->Process(), 0);
    const int32_t wait = mixer->TimeUntilNextProcess();
    EXPECT_GE(wait, 0);
    // Time passes between the two calls, so the wait may be shorter than the 10 ms period but not
    // longer.
    EXPECT_LE(wait, 10);
}

} // namespace
} // namespace ztav
