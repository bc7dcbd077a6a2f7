// A published courseware's content reply as the player's loader reads it, and the offline record that the downloader
// makes of it and that the offline open reads back. The first byte picks the input: even, the reply's JSON record
// (its content and playlists in the clear or under the cipher whose keys it carries); odd, one encrypted text as
// the content task decrypts a part, given as private key, cipher key and Base64 content on three lines. A line
// after that byte holds the moment at which the content was encrypted, in seconds since the Unix epoch: the cipher's
// password changes every week, and an input decrypts as at its own time, so the seeds decrypt on any day.
// A record that the downloader makes reads back as a reply that makes the same record again.

#include "base/crypt/crypt.h"
#include "base/json.h"
#include "sdk/offline/offline_record.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"
#include "webapi/open_courseware_response_body.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QString>

#include <optional>

namespace {

using Body = ztcb::OpenCoursewareResponseBody;

Body readReply(const QByteArray& text)
{
    const QJsonDocument document = ztcb::readJson(text);
    return document.isObject() ? Body::fromJsonObject(document.object()) : Body();
}

void readRecord(const QByteArray& text, const QDateTime& encryptedAt)
{
    Body reply = readReply(text);
    reply.encryptedAt = encryptedAt;
    const QString xml = reply.plainText(reply.content);
    FUZZ_CHECK(!reply.userSign.encrypt || xml.size() <= reply.content.size(),
               "a decrypted content is longer than its Base64 text");
    for (const ztcb::M3u8Info& playlist : reply.m3u8s)
        reply.plainText(playlist.content);

    const std::optional<QString> record = ztcp::offline_record::make(reply);
    if (!record)
        return;
    FUZZ_CHECK(!record->isEmpty(), "an offline record is empty");
    const std::optional<QString> again = ztcp::offline_record::make(readReply(record->toUtf8()));
    FUZZ_CHECK(again.has_value(), "an offline record does not read back");
    FUZZ_CHECK(*again == *record, "an offline record read back makes another record");
}

void decryptPart(const QByteArray& bytes, const QDateTime& encryptedAt)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3)
        return;
    const QByteArray content = bytes.mid(lines[0].size() + lines[1].size() + 2);
    const QByteArray plain = ztcb::crypt::decrypt(QString::fromLatin1(lines[1]), QString::fromLatin1(lines[0]), content,
                                                  Body::kCipherTimeStep, encryptedAt.toSecsSinceEpoch());
    FUZZ_CHECK(plain.size() <= content.size(), "a decrypted part is longer than its Base64 text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    const QByteArray input(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    const int end = input.indexOf('\n');
    if (end < 0)
        return -1;
    const QDateTime encryptedAt = QDateTime::fromSecsSinceEpoch(input.left(end).toUInt(), Qt::UTC);
    const QByteArray rest = input.mid(end + 1);
    if (data[0] % 2 == 0)
        readRecord(rest, encryptedAt);
    else
        decryptPart(rest, encryptedAt);
    return 0;
}
