/*
 * Tests the engine through its public interfaces, chiefly the editor's channels: their ids,
 * renderers, callbacks and what they write to the trace. The EngineFacade fixture is its own trace
 * callback, and OpenChannel takes a source through create, init and open. Screen and Listener
 * record what the engine's threads deliver, and tests wait on their atomics before they look at
 * the rest. The last tests need no fixture and cover reference counts, playlist rewriting and the
 * byte queue.
 */
#include "media_engine/ztav/include/media_engine.h"

#include "media_engine/ztav/common_audio/byte_fifo.h"
#include "media_engine/ztav/facade/playlist_rewriter.h"
#include "media_engine/ztav/include/media_editor.h"
#include "media_engine/ztav/include/media_wave_form.h"
#include "media_engine/ztav/movie_engine/api/movie_engine.h"
#include "tests/media_engine/ztav/movie_engine/movie_checks.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <set>
#include <thread>

namespace ztav {
namespace {

using namespace test_support;
using testing::HasSubstr;
using testing::Not;

// Keeps the first byte of the latest picture, which is bright during the clip's flash. -1 cannot
// come from a byte, so it means that nothing was drawn.
struct Screen : ZtExternalRenderer
{
    int FrameSizeChange(int, int, int) override { return 0; }
    int DeliverFrame(std::uint8_t* buffer, int, std::uint32_t, void*) override { return blue = buffer[0]; }
    bool IsTextureSupported() override { return false; }
    bool GetWindowSize(int&, int&) override { return false; }

    std::atomic<int> blue{-1};
};

/// What a channel tells, as it tells it.
struct Listener : ZtPlayerNotify
{
    struct Position
    {
        std::chrono::steady_clock::time_point time;
        int ms;
    };

    void OnPosition(int, int positionMs) override
    {
        const std::lock_guard lock(mutex);
        positions.push_back({std::chrono::steady_clock::now(), positionMs});
        threads.insert(std::this_thread::get_id());
    }
    void OnFinished(int) override { ++finishes; }
    void OnAudioFrame(int, const std::int16_t*, int byteCount, int, int channels, int sampleRate) override
    {
        const std::lock_guard lock(mutex);
        // Worked through for 10 ms of stereo at 48000 Hz: 480 * 2 * 2 = 1920 bytes, and 1920 * 100
        // / 192000 = 1. The division rounds down, so a shorter block gives 0 and one of 20 ms
        // gives 2.
        blockBytes.insert(byteCount * 100 / (channels * 2 * sampleRate));
        threads.insert(std::this_thread::get_id());
    }

    std::mutex mutex;
    std::vector<Position> positions;
    std::set<int> blockBytes; ///< Per 100 samples and channel, so 1 for each block of 10 ms.
    std::set<std::thread::id> threads;
    // Atomic, because the test polls it without taking the mutex.
    std::atomic<int> finishes{0};
};

class EngineFacade : public testing::Test, private ZtAVTraceCallback
{
protected:
    EngineFacade()
    {
        useSilentOutput();
        // The base class is private, but inside the class the conversion to the callback is
        // allowed.
        engine->SetTraceCallback(this);
        engine->GetEditor(&editor);
    }
    // The editor holds a reference of its own, so it is still valid after Delete, and its Release
    // comes last.
    ~EngineFacade() override
    {
        MediaEngine::Delete(engine);
        editor->Release();
    }

    // Gives the channel's id, or -1 when the source cannot be opened.
    int OpenChannel(const std::string& source, bool loop = false)
    {
        const int channel = editor->CreateChannel();
        editor->Init(channel);
        return editor->OpenFile(channel, source.c_str(), loop, nullptr) == 0 ? channel : -1;
    }

    std::string trace()
    {
        const std::lock_guard lock(m_mutex);
        return m_trace;
    }

    MediaEngine* engine = MediaEngine::Create();
    MediaEditor* editor = nullptr;

private:
    void Print(const char* text, int, ZtTraceLevel) override
    {
        const std::lock_guard lock(m_mutex);
        m_trace += text;
    }

    std::mutex m_mutex;
    std::string m_trace;
};

TEST_F(EngineFacade, AnInterfaceOutlivesDeleteAndIdsAreNotReused)
{
    MediaEngine::Delete(engine);
    EXPECT_THAT(trace(), HasSubstr("1 references remain"));

    // Ids count up from 0. The destroyed 0 is not handed out again, so a stale id finds no channel
    // instead of somebody else's.
    EXPECT_EQ(editor->CreateChannel(), 0);
    EXPECT_EQ(editor->Seek(0, 0), -1);
    EXPECT_EQ(editor->CloseFile(0), 0);
    EXPECT_EQ(editor->DestoryChannel(0), 0);
    EXPECT_EQ(editor->CreateChannel(), 1);
    EXPECT_EQ(editor->GetProgress(0, 0), -1);
    EXPECT_THAT(trace(), HasSubstr("[api] MediaEditorManager::GetProgress(0), not found channel"));
}

TEST_F(EngineFacade, PlaylistTextNeverReachesTheTrace)
{
    // A source may be the playlist text itself instead of a path. Such text can name private
    // locations, so the trace has to say "m3u8 content" in its place.
    const char playlist[] = "#EXTM3U\n#EXTINF:1,\n/missing/secret.ts\n#EXT-X-ENDLIST\n";
    EXPECT_EQ(OpenChannel(playlist), -1);
    // The tone already occupies the channel, so this reaches the message about an open file, which
    // would otherwise name its source.
    EXPECT_EQ(editor->OpenFile(OpenChannel(makeTone("tone.wav")), playlist, false, nullptr), -1);
    MediaWaveForm* waveForm = nullptr;
    engine->GetWaveForm(&waveForm);
    EXPECT_EQ(waveForm->OpenFile(playlist), -1);
    waveForm->Release();

    EXPECT_THAT(trace(), HasSubstr("file(m3u8 content) already opened"));
    EXPECT_THAT(trace(), Not(HasSubstr("secret")));
}

TEST_F(EngineFacade, AChannelThatWaitsForTheNetworkHoldsUpNoOther)
{
    // The flags are declared before the server, whose handler refers to them, and so they outlive
    // it.
    std::atomic<bool> asked{false};
    std::atomic<bool> released{false};
    LoopbackServer server;
    server->Get("/", [&](auto&, auto&) {
        asked = true;
        EXPECT_TRUE(waitUntil([&] { return released.load(); }));
    });
    server.start();
    const auto tone = makeTone("tone.wav");
    auto waiting = std::async(std::launch::async, [&] { return OpenChannel(server.url()); });
    ASSERT_TRUE(waitUntil([&] { return asked.load(); }));

    EXPECT_NE(OpenChannel(tone), -1);
    // The second channel has opened while the first is still held in the server's handler.
    EXPECT_EQ(waiting.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    // Lets the handler return. The future from std::async waits for its task when destroyed, so
    // the test could not end promptly otherwise.
    released = true;
}

TEST_F(EngineFacade, EveryRendererGetsThePictureAndALoopStartsOver)
{
    Screen screens[2];
    const int channel = OpenChannel(makeFlashAndBeepClip("clip.mp4", {2}), /*loop=*/true);
    EXPECT_EQ(editor->AddVideoExternalRenderer(channel, 0, &screens[0]), 0);
    // Renderer ids belong to one channel and must differ there; the same screen is accepted under
    // id 1.
    EXPECT_EQ(editor->AddVideoExternalRenderer(channel, 0, &screens[1]), -1);
    EXPECT_EQ(editor->AddVideoExternalRenderer(channel, 1, &screens[1]), 0);
    editor->Seek(channel, 600);
    EXPECT_TRUE(waitUntil([&] { return screens[0].blue > 220 && screens[1].blue > 220; }));

    editor->Resume(channel);
    int position = 0;
    // Playback goes on from 600 ms, so a smaller position can only come after the clip has started
    // over.
    EXPECT_TRUE(waitUntil([&] { return editor->CurrentDurationMS(channel, position) == 0 && position < 600; }));
    EXPECT_TRUE(editor->IsPlaying(channel));
    editor->DestoryChannel(channel);
}

TEST_F(EngineFacade, TellsRisingPositionsAtMostEvery20MsAndTheEndOnce)
{
    Listener listener;
    const int channel = OpenChannel(makeFlashAndBeepClip("clip.mp4", {1}));
    editor->SetPlayerNotify(channel, &listener);
    ASSERT_EQ(editor->Resume(channel), 0);
    ASSERT_TRUE(waitUntil([&] { return listener.finishes > 0; }));
    // Reaching the end closes the file without a call to CloseFile.
    EXPECT_FALSE(editor->IsOpened(channel));
    editor->DestoryChannel(channel);

    const std::lock_guard lock(listener.mutex);
    const auto& positions = listener.positions;
    ASSERT_GT(positions.size(), 20u);
    for (std::size_t i = 1; i < positions.size(); ++i) {
        // The times are taken on arrival in the callback, so 1 ms is allowed for jitter.
        EXPECT_GE(positions[i].time - positions[i - 1].time, std::chrono::milliseconds(19)) << i;
        EXPECT_GE(positions[i].ms, positions[i - 1].ms) << i;
    }
    EXPECT_GT(positions.back().ms, 900);
    EXPECT_LT(positions.back().ms, 1000);
    EXPECT_EQ(listener.finishes, 1);
    EXPECT_EQ(listener.blockBytes, std::set{1});
    // The positions come from the player's thread, the sound from the device's.
    EXPECT_EQ(listener.threads.size(), 2u);
}

TEST_F(EngineFacade, DrawsLevelsAsLinesAboutTheMiddle)
{
    MediaWaveForm* waveForm = nullptr;
    engine->GetWaveForm(&waveForm);
    const float* points = nullptr;
    int count = 0;
    ASSERT_EQ(waveForm->OpenFile(makeTone("tone.wav").c_str()), 0);
    ASSERT_TRUE(waveForm->ReadFrame(200, 100, 250, 500, points, count));
    // Points are pairs of x and y, hence 2 * count floats. Each line takes two points: at x = 0
    // and x = 100 it runs from 25 to 75, about the middle, 50, of a height of 100.
    EXPECT_THAT(std::vector(points, points + 2 * count),
                testing::Pointwise(testing::FloatNear(0.1f), {0, 25, 0, 75, 100, 25, 100, 75}));
    waveForm->Release();
}

TEST(MovieEngine, IsDeletedOnlyWhenItsInterfacesAreReleased)
{
    auto engine = MovieEngine::Create();
    MvEBase* base = MvEBase::GetInterface(engine.get());
    MvEPlayer* player = MvEPlayer::GetInterface(engine.get());
    EXPECT_EQ(player->Release(), 0);
    // The count does not go below zero: one release too many is refused and noted as the last
    // error. Asking for that error clears it.
    EXPECT_EQ(player->Release(), -1);
    EXPECT_EQ(base->LastError(), MovieEngineError::ReleasedTooOften);
    EXPECT_EQ(base->LastError(), MovieEngineError::None);
    // base still holds the engine, so Delete refuses and leaves engine usable for the second
    // attempt.
    EXPECT_FALSE(MovieEngine::Delete(engine));
    base->Release();
    EXPECT_TRUE(MovieEngine::Delete(engine));
}

TEST(PlaylistRewriter, PrefixesKeysAndSegments)
{
    const std::string playlist = "#EXTM3U\n#EXT-X-KEY:URI=\"/k\\ey\"\n#EXTINF:1,\n/0.ts\n#EXTINF:1,\n1.ts";
    // Backslashes in the prefix become slashes, and the one in the key's path is dropped. The
    // prefix loses its final slash and is joined as it is, so /0.ts becomes srv/base/0.ts but 1.ts
    // becomes srv/base1.ts. The last line gains a line break.
    EXPECT_EQ(RewritePlaylist(playlist, "srv\\base\\"),
              "#EXTM3U\n#EXT-X-KEY:URI=\"srv/base/key\"\n#EXTINF:1,\nsrv/base/0.ts\n#EXTINF:1,\nsrv/base1.ts\n");
    // A prefix of nothing but slashes counts as empty, so the paths keep their form.
    EXPECT_EQ(RewritePlaylist(playlist, "//"),
              "#EXTM3U\n#EXT-X-KEY:URI=\"/key\"\n#EXTINF:1,\n/0.ts\n#EXTINF:1,\n1.ts\n");
}

TEST(ByteFifo, KeepsItsOrderWithoutGrowingInASteadyFlow)
{
    ByteFifo fifo;
    for (std::int16_t i = 0; i < 30'000; ++i) {
        fifo.AppendSamples(&i, sizeof i);
        // From here on one sample goes in and one comes out. The queue stays at 100 samples, and
        // its front is the one added 100 rounds before.
        if (i >= 100) {
            ASSERT_EQ(*fifo.Samples(), i - 100);
            fifo.Consume(sizeof i);
        }
    }
    // 60,000 bytes have passed through, so the space of consumed samples must have been used
    // again.
    EXPECT_EQ(fifo.Capacity(), 16384u);
    // Asks for more than the 200 bytes that are left, which empties the queue instead of running
    // past its end.
    fifo.Consume(1000);
    EXPECT_EQ(fifo.Size(), 0u);
}

} // namespace
} // namespace ztav
