/*
 * Exercises the engine through its public calls: shared ownership, stream ids, sources, mixing,
 * muting, logging and its manners towards the host process. Tests mostly open generated media with
 * the fixture, play them and compare what the recorder or an Ear noticed. Device behaviour is
 * steered through SDL environment variables, which have to be set before the engine opens its
 * sound output.
 */
#include "sdk/engine/engine_log.h"
#include "tests/sdk/engine/engine_fixture.h"

#include <csignal>

namespace stream_test {
namespace {

using namespace test_support;
using EngineTest = EngineFixture;

// Makes a file in which every sample has the same value, so that a mix can be recognised from a
// single sample: a level of 0.75 becomes 0.75 * 32768 = 24576 in 16 bits.
std::filesystem::path makeLevel(const std::string& name, double level, double seconds)
{
    const std::filesystem::path path = scratchDir() / name;
    ffmpeg({"-f", "lavfi", "-i", "aevalsrc=" + std::to_string(level) + ":s=44100:c=stereo:d=" + std::to_string(seconds),
            path});
    return path;
}

TEST_F(EngineTest, IsSharedUntilTheLastRelease)
{
    EXPECT_EQ(engine->createStream(nullptr, TYVUserOther, 0), 0);
    EXPECT_EQ(createPlayerEngine(), engine);
    // Two holders exist at this point, the fixture and the call above. The first release leaves
    // stream 0 alive, the second ends the engine.
    destroyPlayerEngine();
    EXPECT_EQ(engine->getState(0), TYVStateIdle);
    destroyPlayerEngine();
    // This new engine is also the one that the fixture's destructor releases. The engine member
    // must not be used after the second release.
    EXPECT_EQ(createPlayerEngine()->getState(0), TYVStateNone);
}

TEST_F(EngineTest, NeverGivesAnIdTwiceAndAnswersNeutrallyForUnknownOnes)
{
    const int first = engine->createStream(nullptr, TYVUserPlayer, 40);
    // Initialising between two creations must not restart the numbering.
    EXPECT_EQ(engine->init(), 1);
    EXPECT_EQ(engine->createStream(nullptr, TYVUserPlayer, 40), first + 1);
    EXPECT_EQ(engine->createStream(nullptr, static_cast<DOZErovezEngineUser>(1), 40), -1);

    EXPECT_TRUE(engine->stop(first));
    EXPECT_FALSE(engine->stop(first));
    EXPECT_FALSE(engine->start(first));
    // Seeking an unknown stream reports success, unlike starting or stopping one.
    EXPECT_TRUE(engine->seek(first, 0));
    EXPECT_EQ(engine->getDuration(first), -1);
    EXPECT_EQ(engine->getState(first), TYVStateNone);
}

TEST_F(EngineTest, TakesOneSourceForEachStreamAndMayRetryARefusedOne)
{
    const std::string tone = makeTone("tone.wav");
    Stream& stream = streams.emplace_back();
    const int id = engine->createStream(&stream, TYVUserOther, 40);
    const auto setSource = [&](const std::string& source) {
        return engine->setDataSource(id, source.c_str(), nullptr, 0, 900, true, nullptr, 0);
    };
    engine->init();
    // A refused source leaves the stream without one, so a later call may still succeed. Only an
    // accepted source blocks the next.
    EXPECT_FALSE(setSource("url=????prefix=????playmode=0????"));
    EXPECT_FALSE(setSource("url=x????prefix=????playmode=3????"));
    EXPECT_TRUE(setSource(tone));
    EXPECT_FALSE(setSource(tone));
    // Nobody calls start() here: the true passed after the start time makes the stream play by
    // itself.
    ASSERT_TRUE(waitUntil([&] { return stream.seen().completed == 1; }));
    EXPECT_TRUE(stream.seen().positions.empty());
}

TEST_F(EngineTest, LeavesTheSignalsOfItsHostAlone)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The stream is played out first because SDL may install its handlers while it starts up.
    EXPECT_EQ(playToEnd(open(makeTone("tone.wav", {0.2}))).completed, 1);
    struct sigaction action
    {
    };
    // Without a new action, sigaction() only reads the current one.
    sigaction(SIGINT, nullptr, &action);
    EXPECT_TRUE(action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN);
}

TEST_F(EngineTest, PlaysWithoutSoundWhenTheDeviceFails)
{
    setenv("SDL_AUDIO_CHANNELS", "6", 1);
    EXPECT_EQ(engine->init(), -1);
    // The variable holds for the whole process and would otherwise reach later tests.
    unsetenv("SDL_AUDIO_CHANNELS");
    const Notifications seen = playToEnd(open(makeFlashAndBeepClip("clip.mp4", {0.5})));
    EXPECT_EQ(seen.completed, 1);
    EXPECT_FALSE(seen.pictures.empty());
}

TEST_F(EngineTest, MixesWithSaturationAndWithoutAGapWhenAStreamStops)
{
    // Two such streams add up to 49152, which must be clipped to 32767 and not wrap round to a
    // negative value.
    constexpr int kLevel = 24576;
    // Two minutes are long enough that neither stream ends by itself during the test.
    const std::string level = makeLevel("level.wav", 0.75, 120);
    const Stream& staying = open(level);
    const Stream& leaving = open(level);
    const Ear ear;
    const auto hears = [&](int value) {
        return waitUntil([&] {
            const std::vector<int16_t> samples = ear.samples();
            return !samples.empty() && samples.back() == value;
        });
    };
    engine->start(staying.id);
    ASSERT_TRUE(hears(kLevel));
    engine->start(leaving.id);
    ASSERT_TRUE(hears(INT16_MAX));
    engine->stop(leaving.id);
    ASSERT_TRUE(hears(kLevel));

    const std::vector<int16_t> sound = ear.sound();
    const auto mixed = std::find(sound.begin(), sound.end(), INT16_MAX);
    // From the first clipped sample on, nothing may be quieter than the one remaining stream. A
    // gap while the other is removed would show up as zeros.
    EXPECT_EQ(*std::min_element(mixed, sound.end()), kLevel);
}

TEST_F(EngineTest, AMutedStreamAdvancesAndAPreparedOneDoesNot)
{
    const std::string tone = makeTone("tone.wav", {0.5});
    const Ear ear;
    const Stream& prepared = open(tone);
    Stream& muted = open(tone);
    engine->setStreamMute(muted.id, true);
    EXPECT_EQ(playToEnd(muted).completed, 1);
    EXPECT_EQ(engine->getCurrentPosition(muted.id), 500);
    // The prepared stream was never started, so its clock stands still while the muted one runs to
    // 500 ms.
    EXPECT_EQ(engine->getCurrentPosition(prepared.id), 0);
    EXPECT_TRUE(ear.sound().empty());
}

TEST_F(EngineTest, PassesLogLinesOnOnceAndWithOneLevel)
{
    struct : DOZErovezEngineObserver
    {
        bool onPrintLog(DOZErovezLogLeveltag level, const char* text) override
        {
            lines.push_back(std::to_string(level) + text);
            return true;
        }
        std::vector<std::string> lines;
    } log;
    // Comes before the registration so that lines logged during initialisation stay out of the
    // list.
    engine->init();
    engine->registerCallBack(&log);
    // The repeated calls for 7 produce identical lines, of which one is passed on; the line for 8
    // differs and gets through.
    for (const int id : {7, 7, 7, 8})
        engine->pause(id);
    engine->unregisterCallBack();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"5PC_PLAY: [API]:pause [streamid:7] ", "5PC_PLAY: [API]:pause [streamid:8] "}));
}

TEST(RepeatFilterTest, LetsARepeatedLineThroughEveryTenSeconds)
{
    using std::chrono::seconds;
    ztmp::RepeatFilter filter;
    const Steady::time_point start = Steady::now();
    EXPECT_EQ(filter.RemoveDup("line", start), 1);
    // Exactly ten seconds are not yet enough; the line has to be older than that.
    EXPECT_EQ(filter.RemoveDup("line", start + seconds(10)), -1);
    // The result 3 matches the number of calls so far, the suppressed one included. The wait then
    // starts afresh, so second 12 is suppressed again.
    EXPECT_EQ(filter.RemoveDup("line", start + seconds(11)), 3);
    EXPECT_EQ(filter.RemoveDup("line", start + seconds(12)), -1);
}

} // namespace
} // namespace stream_test
