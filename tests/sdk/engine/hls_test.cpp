/*
 * Plays encrypted HLS media from a loopback server and from disk, with faults injected into one
 * segment. Tests set the fault, open a playlist whose prefix leads to the server, and watch how
 * the engine reports and survives what serve() does. Test thread and server threads share the
 * fault, the stall flag and the key counter, which are atomic for that reason. The fault has to be
 * set before opening, since the player reads ahead of playback.
 */
#include "sdk/engine/core/player.h"
#include "tests/sdk/engine/engine_fixture.h"
#include "tests/support/loopback_server.h"

#include <atomic>

namespace stream_test {
namespace {

using namespace test_support;

// The text form of the key that the generated segments are encrypted with; the tests pass it in
// when media.key should not be fetched.
constexpr char kKeyText[] = "AJEis0TVZvcImQq7TN1u/w==";

class HlsTest : public EngineFixture
{
protected:
    enum class Fault { None, Missing, Cut, Stalling };

    // The routes are registered before the server starts, so no request can arrive without a
    // handler.
    HlsTest()
    {
        server->Get("/moved.m3u8",
                    [](auto&, httplib::Response& response) { response.set_redirect("/v/relative.m3u8"); });
        server->Get("/v/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
            serve(request.matches[1], response);
        });
        server.start();
    }

    // Lets a handler that still waits in serve() return before the server and the other members
    // are destroyed.
    ~HlsTest() override { fault = Fault::None; }

    void serve(const std::string& name, httplib::Response& response)
    {
        // Counted before the file is looked up, so a request for a deleted key would count too.
        keyRequests += name == "media.key";
        const Fault applied = name == faultyName ? fault.load() : Fault::None;
        if (applied == Fault::Missing || !std::filesystem::exists(folder / name)) {
            response.status = 404;
            return;
        }
        const std::string bytes = readFile(folder / name);
        if (applied == Fault::Stalling) {
            stalled = true;
            // Holds the server thread, and with it the response, until a test or the destructor
            // changes the fault.
            EXPECT_TRUE(waitUntil([this] { return fault != Fault::Stalling; }));
        }
        // Half the file, rounded down to whole AES blocks of 16 bytes: 1000 bytes give 31 * 16 =
        // 496. The data sent can thus be decrypted, and the fault is purely the missing rest.
        const size_t sent = applied == Fault::Cut ? bytes.size() / 32 * 16 : bytes.size();
        // The full length is announced even for a cut file. Once the offset reaches the bytes to
        // be sent, the provider returns false and the connection breaks off. It runs after serve()
        // has returned, hence the capture by value.
        response.set_content_provider(bytes.size(), "video/mp2t", [=](size_t offset, size_t, httplib::DataSink& sink) {
            return offset < sent && sink.write(bytes.data() + offset, sent - offset);
        });
    }

    // Mode 1 takes the playlist from the buffer and needs a courseid; the prefix says where
    // segments and key are found.
    Stream& openPlaylist(const std::string& prefix, const std::string& key)
    {
        return open("url=????prefix=" + prefix + "????playmode=1????courseid=7????", 0, hls.playlist, key);
    }

    const EncryptedHls hls = makeEncryptedHls(makeFlashAndBeepClip("clip.mp4", {5}), "hls");
    const std::filesystem::path folder = hls.playlistPath.parent_path();
    const std::string faultyName = "segment3.ts";
    std::atomic<Fault> fault{Fault::None};
    std::atomic<bool> stalled{false};
    std::atomic<int> keyRequests{0};
    // Declared last and so destroyed first, while the members that its handlers use still exist.
    LoopbackServer server;
};

TEST_F(HlsTest, PlaysFromMemoryWithTheKeyHandedInOrFetched)
{
    EXPECT_EQ(playToEnd(openPlaylist(server.url("/v"), kKeyText), 8).completed, 1);
    EXPECT_EQ(keyRequests, 0);
    const Notifications seen = playToEnd(openPlaylist(server.url("/v"), ""), 8);
    EXPECT_EQ(seen.completed, 1);
    // One request serves the whole playlist, although it has several segments.
    EXPECT_EQ(keyRequests, 1);
    EXPECT_TRUE(seen.httpCodes.empty());
    EXPECT_LT(seen.positions.front(), 1400);

    EXPECT_EQ(playToEnd(openPlaylist(folder, ""), 8).completed, 1);
    // From here on the key can only come from the caller. Without one, or with a wrong one,
    // opening has to fail.
    std::filesystem::remove(folder / "media.key");
    EXPECT_EQ(playToEnd(openPlaylist("file://" + folder.string(), kKeyText), 8).completed, 1);
    EXPECT_EQ(openPlaylist(folder, "").seen().prepared, TYVStateError);
    EXPECT_EQ(openPlaylist(folder, "d3Jvbmc=").seen().prepared, TYVStateError);
}

TEST_F(HlsTest, FollowsARedirectedPlaylist)
{
    // Relative names must be resolved against the address after the redirect, because the segments
    // are served only below /v/.
    writeFile(folder / "relative.m3u8", ztmp::rewritePlaylist(hls.playlist));
    EXPECT_EQ(playToEnd(open(server.url("/moved.m3u8"), 4000, {}, kKeyText), 8).completed, 1);
    EXPECT_EQ(keyRequests, 0);
}

TEST_F(HlsTest, ARemotePlaylistCannotReadLocalFiles)
{
    ffmpeg({"-i", scratchDir() / "clip.mp4", "-c", "copy", scratchDir() / "private.ts"});
    writeFile(folder / "prying.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:5\n#EXTINF:5,\nfile://"
                                          + (scratchDir() / "private.ts").string() + "\n#EXT-X-ENDLIST\n");
    // Shows that playlist and segment are playable as such, so that the failure below comes from
    // the remote origin alone.
    EXPECT_EQ(open(folder / "prying.m3u8").seen().prepared, TYVStatePrepared);
    EXPECT_EQ(open(server.url("/v/prying.m3u8")).seen().prepared, TYVStateError);
}

TEST_F(HlsTest, AMissingMediumFailsToOpen)
{
    const Notifications seen = open(server.url("/v/missing.m3u8")).seen();
    EXPECT_EQ(seen.prepared, TYVStateError);
    EXPECT_EQ(seen.httpCodes, std::vector{404});
    EXPECT_EQ(seen.appErrors, 1);
    EXPECT_TRUE(seen.positions.empty());
}

TEST_F(HlsTest, AMissingOrCutSegmentEndsInAnErrorWhenPlaybackGetsThere)
{
    for (const Fault each : {Fault::Missing, Fault::Cut}) {
        fault = each;
        Stream& stream = openPlaylist(server.url("/v"), kKeyText);
        const Notifications seen = playToEnd(stream, 8);
        EXPECT_EQ(seen.errors.size(), 1u);
        EXPECT_EQ(seen.completed, 0);
        // The error must wait until the good segments before the fault have been played.
        EXPECT_GT(engine->getCurrentPosition(stream.id), 2900);
        // A 404 is an additional application error, while a connection that breaks off is not.
        EXPECT_EQ(seen.appErrors, each == Fault::Missing);
    }
}

TEST_F(HlsTest, ASeekPastAMissingSegmentPlaysOn)
{
    fault = Fault::Missing;
    Stream& stream = openPlaylist(server.url("/v"), kKeyText);
    // Waits until reading ahead has hit the gap. The seek must then discard that failure, or
    // playToEnd() would return with an error instead of a completion.
    ASSERT_TRUE(waitUntil([&] { return stream.seen().appErrors > 0; }));
    engine->seek(stream.id, 4500);
    EXPECT_EQ(playToEnd(stream, 8).completed, 1);
}

TEST_F(HlsTest, AStallIsReportedAndPlaybackGoesOnAfterIt)
{
    fault = Fault::Stalling;
    Stream& stream = openPlaylist(server.url("/v"), kKeyText);
    engine->setPlaybackRate(stream.id, 4);
    engine->start(stream.id);
    ASSERT_TRUE(waitUntil([&] {
        const std::vector<int> positions = stream.seen().positions;
        // Playback counts as standing still when the last 15 reported positions are equal. The
        // size is checked first so that the element 15 from the end exists.
        return positions.size() > 15 && positions.back() > 2000 && positions.back() == positions.end()[-15];
    }));
    fault = Fault::None;
    const Notifications seen = playToEnd(stream, 4);
    EXPECT_EQ(seen.completed, 1);
    EXPECT_GE(seen.laggings, 1);
}

TEST_F(HlsTest, StopDoesNotWaitForAStalledServer)
{
    fault = Fault::Stalling;
    const Stream& stream = openPlaylist(server.url("/v"), kKeyText);
    // Makes sure that stop() meets a request which is already hanging in the server.
    ASSERT_TRUE(waitUntil([this] { return stalled.load(); }));
    EXPECT_TRUE(engine->stop(stream.id));
    // Had the request run into its time-out, it would have been reported.
    EXPECT_TRUE(stream.seen().httpCodes.empty());
}

TEST_F(HlsTest, AStallThatLastsEndsInAnError)
{
    fault = Fault::Stalling;
    // A Player is used directly because its setup accepts a time-out of one second, which keeps
    // the test short.
    ztmp::PlayerSetup setup;
    setup.withSound = false;
    setup.ioTimeout = std::chrono::seconds(1);
    // Declared before the player so that it outlives the callback writing to it, and atomic
    // because this thread polls it meanwhile.
    std::atomic<int> error{0};
    ztmp::Player player(setup, [&](const ztmp::Message& message) {
        if (message.type == ztmp::Message::Type::Error || message.type == ztmp::Message::Type::OpenFailed)
            error = message.first;
    });
    // Mode 2 reads the playlist from disk, so only key and segments depend on the server.
    const std::string descriptor =
        "url=" + hls.playlistPath.string() + "????prefix=" + server.url("/v") + "????playmode=2????";
    ASSERT_EQ(player.setDataSource(descriptor.c_str(), nullptr, 0), 0);
    player.setPlaybackRate(8);
    ASSERT_EQ(player.prepareAsync(nullptr, 0, 0, true), 0);
    ASSERT_TRUE(waitUntil([&] { return error != 0; }));
    EXPECT_EQ(error, AVERROR(ETIMEDOUT));
}

} // namespace
} // namespace stream_test
