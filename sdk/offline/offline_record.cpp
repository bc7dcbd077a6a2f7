/*
 * Builds the JSON text that is stored for a downloaded courseware. The content and each playlist
 * are decrypted, the playlists are rewritten for local use, and the results are laid over the
 * reply's info object. One failed decryption gives up the whole record, so no partly readable one
 * comes out.
 */
#include "sdk/offline/offline_record.h"

#include "webapi/open_courseware_response_body.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ztcp::offline_record {

namespace {

QJsonObject userSignObject(const ztcb::UserSignInfo& sign)
{
    return {
        {"tenantID", sign.tenantID}, {"orgID", sign.orgID},
        {"userID", sign.userID},     {"scope", sign.scope},
        {"encrypt", sign.encrypt},   {"expired", QString::number(sign.expired)},
        {"nonce", sign.nonce},       {"userName", sign.userName},
        {"bizData", sign.bizData},   {"offlineExpired", QString::number(sign.offlineExpired)},
    };
}

} // namespace

std::optional<QString> make(const ztcb::OpenCoursewareResponseBody& body)
{
    const QString content = body.plainText(body.content);
    if (content.isEmpty())
        return std::nullopt;

    QJsonArray playlists;
    for (const ztcb::M3u8Info& playlist : body.m3u8s) {
        const QString text = body.plainText(playlist.content);
        // A playlist that was empty from the start is accepted. One that turns empty only through
        // decryption has failed.
        if (text.isEmpty() != playlist.content.isEmpty())
            return std::nullopt;
        playlists.append(QJsonObject{{"url", playlist.url},
                                     {"resourceId", playlist.resourceId},
                                     {"content", rewritePlaylist(text)},
                                     {"key", playlist.key}});
    }

    // The info object comes first, so the fields set below win over any of the same name in it.
    QJsonObject record = body.info.toObject();
    record["content"] = content;
    record["offlineUrl"] = QString();
    record["m3u8s"] = playlists;
    record["resourceUri"] = QJsonObject{{"resourceUri", QString()}, {"totalSize", 0}};
    record["userSign"] = userSignObject(body.userSign);
    // The content is kept in the clear, so its keys are not kept.
    record["u1"] = QString();
    record["u2"] = QString();
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

QString rewritePlaylist(const QString& playlist)
{
    const int entry = playlist.indexOf("#EXTINF", 0, Qt::CaseInsensitive);
    const int start = entry < 0 ? -1 : playlist.indexOf('/', entry);
    if (start < 0)
        return playlist;
    int end = playlist.indexOf('\n', start);
    // Without a line break the address is the last line, and its end is taken from the segment's
    // ending.
    if (end < 0)
        end = playlist.indexOf(".ts", start, Qt::CaseInsensitive);
    const int last = end < 0 ? -1 : playlist.lastIndexOf('/', end - 1);
    // With a single slash, as in "/1.ts", there is no directory to drop.
    if (last <= start)
        return playlist;
    QString rewritten = playlist;
    // remove() takes out every occurrence, which also reaches key lines with that directory. For a
    // first segment "/a/b/1.ts" the text "/a/b" goes, leaving "/1.ts".
    return rewritten.remove(playlist.mid(start, last - start));
}

} // namespace ztcp::offline_record
