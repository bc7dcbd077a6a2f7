/*
 * Checks how a source descriptor becomes an address plus playlist text, and how playlists and key
 * texts are converted. readDescriptor() picks the fields out of the descriptor and lets the play
 * mode decide whether the playlist comes from the handed-in text or from a file. In modes 1 and 2
 * the text comes back rewritten, as rewritePlaylist() does it on its own.
 */
#include "sdk/engine/input/data_source.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace ztmp {
namespace {

TEST(DataSourceTest, ReadsDescriptors)
{
    const std::string file = test_support::writeFile(test_support::scratchDir() / "x.m3u8", "/file.ts\n");
    const struct
    {
        std::string descriptor;
        std::string address;
        std::string content;
    } cases[] = {
        {"url=a.mp4????prefix=????playmode=0????", "a.mp4", ""},
        {"url=a.mp4????prefix=????playmode=x????", "a.mp4", ""},
        {"url=rtmp://a????prefix=????playmode=0????", "rtmp://a live=1", ""},
        {"url=rtmp://a live=1????prefix=????playmode=0????", "rtmp://a live=1", ""},
        {"url=????prefix=base????playmode=1????courseid=12????", "base/", "a.ts\n"},
        {"url=file:///" + file + "????prefix=base/????playmode=2????", "base/", "file.ts\n"},
        {"url=????prefix=base????playmode=4????", "base/", "/a.ts\n"},
        {"plain.mp4", "plain.mp4", "/a.ts\n"},
        {"url=a????prefix=????playmode=10????", "url=a????prefix=????playmode=10????", "/a.ts\n"},
        {"url=????prefix=b????playmode=1????", "url=????prefix=b????playmode=1????", "/a.ts\n"},
    };
    // Each case hands in the same text. Modes 0 and x drop it, mode 1 strips its slash, mode 2
    // reads the file instead and mode 4 passes it on unchanged. With mode 10, or mode 1 without a
    // courseid, the whole descriptor counts as the address.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.descriptor);
        const std::optional<DataSource> source = readDescriptor(each.descriptor, "/a.ts\n", nullptr);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->address, each.address);
        EXPECT_EQ(source->content, each.content);
    }
}

TEST(DataSourceTest, GivesNothingWithoutTheMediumAndReportsAMissingPlaylist)
{
    std::vector<std::string> reported;
    const AppContext events = [&](AppEvent what, void* record, size_t size) {
        EXPECT_EQ(what, AppEvent::PlaylistOpenFailed);
        EXPECT_EQ(size, 4200u);
        reported.emplace_back(static_cast<EventRecord*>(record)->text);
    };
    for (const char* descriptor :
         {"url=????prefix=b????playmode=1????courseid=????", "url=????prefix=b????playmode=2????",
          "url=FILE://///missing.m3u8????prefix=b????playmode=2????", "url=????prefix=b????playmode=4????",
          "url=a????prefix=b????playmode=5????"})
        EXPECT_FALSE(readDescriptor(descriptor, {}, &events)) << descriptor;
    // Only the unreadable playlist is reported; the other four descriptors give nothing without an
    // event.
    EXPECT_EQ(reported, std::vector<std::string>{"/missing.m3u8"});
}

TEST(DataSourceTest, MakesSegmentsAndKeysRelative)
{
    // A path loses its slash only if .ts or .TS stands directly before a line feed, so /4.ts and
    // the unterminated /5.ts keep theirs.
    EXPECT_EQ(rewritePlaylist("#EXT-X-KEY:METHOD=AES-128,URI=\"/keys/k1\"\n/a/1.ts\n/2.TS\n/3.Ts\n/4.ts\r\n/5.ts"),
              "#EXT-X-KEY:METHOD=AES-128,URI=\"keys/k1\"\na/1.ts\n2.TS\n/3.Ts\n/4.ts\r\n/5.ts");
}

TEST(DataSourceTest, DecodesKeys)
{
    // The 28 characters hold 19 bytes, of which the first 16 are kept.
    EXPECT_EQ(decodeKey("AAECAwQFBgcICQoLDA0ODxAREg=="),
              (HlsKey{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(decodeKey("AQ==AgM*"), (HlsKey{1, 2, 3}));
    EXPECT_EQ(decodeKey("/////////////////////w=="), std::nullopt);
}

} // namespace
} // namespace ztmp
