#include "webapi/open_courseware_response_body.h"

#include "base/crypt/crypt.h"
#include "base/json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ztcb {

M3u8Info M3u8Info::fromJsonObject(const QJsonObject& object)
{
    return {object["url"].toString(), object["resourceId"].toString(), object["content"].toString(),
            object["key"].toString()};
}

ResourceUriInfo ResourceUriInfo::fromJsonObject(const QJsonObject& object)
{
    return {object["resourceUri"].toString(), object["totalSize"].toInt()};
}

OpenCoursewareResponseBody OpenCoursewareResponseBody::fromJsonObject(const QJsonObject& object)
{
    OpenCoursewareResponseBody body;
    body.info = CoursewareInfo::fromJsonObject(object);
    body.content = object["content"].toString();
    body.offlineUrl = object["offlineUrl"].toString();
    const QJsonArray playlists = object["m3u8s"].toArray();
    for (const QJsonValue& playlist : playlists)
        body.m3u8s.append(M3u8Info::fromJsonObject(playlist.toObject()));
    body.resourceUri = ResourceUriInfo::fromJsonObject(object["resourceUri"][0].toObject());
    body.userSign = UserSignInfo::fromJsonObject(object["userSign"]);
    const QJsonArray hosts = object["cdnHosts"].toArray();
    for (const QJsonValue& host : hosts)
        body.cdnHosts.append(host.toString());
    body.u1 = object["u1"].toString();
    body.u2 = object["u2"].toString();
    return body;
}

OpenCoursewareResponseBody OpenCoursewareResponseBody::fromJson(const QString& json)
{
    const QJsonDocument document = ztcb::readJson(json.toUtf8());
    return document.isObject() ? fromJsonObject(document.object()) : OpenCoursewareResponseBody();
}

QString OpenCoursewareResponseBody::plainText(const QString& text) const
{
    if (!userSign.encrypt || text.isEmpty())
        return text;
    const qint64 at = encryptedAt.isValid() ? encryptedAt.toSecsSinceEpoch() : QDateTime::currentSecsSinceEpoch();
    return QString::fromUtf8(crypt::decrypt(u2, u1, text.toUtf8(), kCipherTimeStep, at).constData());
}

} // namespace ztcb
