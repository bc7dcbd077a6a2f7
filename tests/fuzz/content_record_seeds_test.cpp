// The encrypted seeds of the content record target carry the moment at which they were encrypted, and decrypt as at
// that moment: a seed that no longer decrypted would leave the target fuzzing only the refusal of its cipher.

#include "base/crypt/crypt.h"
#include "tests/support/files.h"
#include "webapi/open_courseware_response_body.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <gtest/gtest.h>

namespace {

using Body = ztcb::OpenCoursewareResponseBody;

/// A seed split as the target reads it: the moment after the byte that picks the input, then the text.
struct Seed
{
    QDateTime encryptedAt;
    QByteArray text;
};

Seed readSeed(const char* name)
{
    const std::string bytes =
        test_support::readFile(test_support::sourcePath("tests/fuzz/content_record/corpus") / name);
    const QByteArray input = QByteArray::fromStdString(bytes).mid(1);
    const int end = input.indexOf('\n');
    return {QDateTime::fromSecsSinceEpoch(input.left(end).toUInt(), Qt::UTC), input.mid(end + 1)};
}

// Three weeks later the password of the seed's week is two windows old.
constexpr qint64 kWeeksLater = 3 * Body::kCipherTimeStep;

TEST(ContentRecordSeeds, TheEncryptedReplyDecryptsAsAtItsTime)
{
    const Seed seed = readSeed("encrypted_reply.json");
    Body reply = Body::fromJson(QString::fromUtf8(seed.text));
    ASSERT_TRUE(reply.userSign.encrypt);

    reply.encryptedAt = seed.encryptedAt;
    EXPECT_TRUE(reply.plainText(reply.content).startsWith('<'));

    reply.encryptedAt = seed.encryptedAt.addSecs(kWeeksLater);
    EXPECT_TRUE(reply.plainText(reply.content).isEmpty());
}

TEST(ContentRecordSeeds, TheEncryptedPlaylistsDecryptAsAtTheirTimeUnderTheReplysKey)
{
    const Seed seed = readSeed("encrypted_reply_with_playlists.json");
    Body reply = Body::fromJson(QString::fromUtf8(seed.text));
    ASSERT_TRUE(reply.userSign.encrypt);
    ASSERT_EQ(reply.m3u8s.size(), 2);

    reply.encryptedAt = seed.encryptedAt;
    EXPECT_TRUE(reply.plainText(reply.content).startsWith('<'));
    for (const ztcb::M3u8Info& playlist : reply.m3u8s)
        EXPECT_TRUE(reply.plainText(playlist.content).startsWith("#EXTM3U\n")) << playlist.resourceId.toStdString();

    reply.encryptedAt = seed.encryptedAt.addSecs(kWeeksLater);
    EXPECT_TRUE(reply.plainText(reply.m3u8s[0].content).isEmpty());
}

TEST(ContentRecordSeeds, TheEncryptedPartDecryptsAsAtItsTime)
{
    const Seed seed = readSeed("encrypted_part");
    const QList<QByteArray> lines = seed.text.split('\n');
    ASSERT_GE(lines.size(), 3);
    const QByteArray content = seed.text.mid(lines[0].size() + lines[1].size() + 2);
    const auto decryptAt = [&](const QDateTime& at) {
        return ztcb::crypt::decrypt(QString::fromLatin1(lines[1]), QString::fromLatin1(lines[0]), content,
                                    Body::kCipherTimeStep, at.toSecsSinceEpoch());
    };

    EXPECT_FALSE(decryptAt(seed.encryptedAt).isEmpty());
    EXPECT_TRUE(decryptAt(seed.encryptedAt.addSecs(kWeeksLater)).isNull());
}

} // namespace
