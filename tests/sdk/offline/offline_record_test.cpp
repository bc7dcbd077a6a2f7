/*
 * Checks how an opened courseware's reply becomes the record that is stored for offline use.
 * rewritePlaylist() shortens the paths in a playlist so that segments and key lie in one folder,
 * and make() decrypts the reply, applies that rewriting to its playlists and drops what is of no
 * use offline. The record is then read back as a reply, the way the player does.
 */
#include "base/crypt/crypt.h"
#include "sdk/offline/offline_record.h"
#include "tests/player/support/content_service.h"
#include "webapi/open_courseware_response_body.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace ztcp::offline_record {
namespace {

constexpr char kPlaylist[] = "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"/hls/abc/1/media.key\"\n#EXTINF:4,\n"
                             "/hls/abc/1/seg0.ts\n#EXTINF:4,\n/hls/abc/1/seg1.ts\n";

TEST(OfflineRecordTest, PointsSegmentsAndKeysIntoOneFolder)
{
    // Only a rooted path in a key's URI or on the line after #EXTINF is cut to its last part:
    // /x/y/seg.TS becomes /seg.TS. A path without #EXTINF before it, a relative name and one
    // already at the root stay as they are, and a missing final line break is not added.
    const struct
    {
        const char* playlist;
        const char* rewritten;
    } cases[] = {
        {kPlaylist, "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"/media.key\"\n#EXTINF:4,\n/seg0.ts\n#EXTINF:4,\n"
                    "/seg1.ts\n"},
        {"#EXTM3U\n/a/b.ts\n", "#EXTM3U\n/a/b.ts\n"},
        {"#EXTINF:4,\nseg.ts\n", "#EXTINF:4,\nseg.ts\n"},
        {"#EXTINF:4,\n/seg.ts\n", "#EXTINF:4,\n/seg.ts\n"},
        {"#EXTINF:4,\n/x/y/seg.TS", "#EXTINF:4,\n/seg.TS"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(rewritePlaylist(each.playlist), each.rewritten) << each.playlist;
}

TEST(OfflineRecordTest, KeepsContentAndPlaylistsInTheClearAndNoKeys)
{
    QString publicKey, privateKey;
    ASSERT_TRUE(ztcb::crypt::genKeys(publicKey, privateKey));
    // One reply has one cipher key, so the same ciphertext stands for both.
    const player_test::Encrypted sealed = player_test::encrypt(publicKey, kPlaylist);
    ztcb::OpenCoursewareResponseBody body;
    // Marks the texts as encrypted; u1 and u2 are what make() needs to open them.
    body.userSign.encrypt = true;
    body.u1 = privateKey;
    body.u2 = sealed.cipherKey;
    body.content = sealed.content;
    body.cdnHosts = QStringList{"http://cdn.invalid/"};
    body.m3u8s.append({"http://media.invalid/a.m3u8", "narration", sealed.content, "a2V5"});
    body.info.coursewareId = "12";

    const std::optional<QString> record = make(body);
    ASSERT_TRUE(record);
    const QJsonObject stored = QJsonDocument::fromJson(record->toUtf8()).object();
    EXPECT_EQ(stored["content"], kPlaylist);
    // Only the playlist is rewritten. The courseware's content above is the same text, yet it is
    // stored exactly as decrypted.
    EXPECT_EQ(stored["m3u8s"][0]["content"], rewritePlaylist(kPlaylist));
    EXPECT_EQ(stored["m3u8s"][0]["key"], "a2V5");
    EXPECT_EQ(stored["u1"], "");
    EXPECT_EQ(stored["u2"], "");
    EXPECT_EQ(stored["offlineUrl"], "");
    // The flag stays set although the text is now plain. With u1 and u2 emptied, plainText() hands
    // the content back unchanged.
    EXPECT_TRUE(stored["userSign"]["encrypt"].toBool());
    EXPECT_FALSE(stored.contains("cdnHosts"));
    EXPECT_EQ(stored["resourceUri"].toObject(), (QJsonObject{{"resourceUri", ""}, {"totalSize", 0}}));
    EXPECT_EQ(stored["coursewareId"], "12");
    // The player's offline open reads the record as a reply, and finds nothing more to decrypt.
    const ztcb::OpenCoursewareResponseBody reread = ztcb::OpenCoursewareResponseBody::fromJson(*record);
    EXPECT_EQ(reread.plainText(reread.content), kPlaylist);

    // One text that cannot be decrypted gives no record at all, rather than one with a gap.
    body.m3u8s[0].content = "not a ciphertext";
    EXPECT_FALSE(make(body));
    // Without the bad playlist, only the bad content is left to make the second call fail.
    body.m3u8s.clear();
    body.content = "not a ciphertext";
    EXPECT_FALSE(make(body));
}

} // namespace
} // namespace ztcp::offline_record
