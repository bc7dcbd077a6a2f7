#pragma once

#include "base/courseware_info.h"
#include "webapi/user_sign_info.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QStringList>

namespace ztcb {

/// The HLS playlist of one of a courseware's primary media.
struct M3u8Info
{
    static M3u8Info fromJsonObject(const QJsonObject& object);

    QString url;
    QString resourceId;
    /// The playlist's text, encrypted whenever the courseware's content is.
    QString content;
    /// Decrypts the media.
    QString key;
};

/// Where the list of a courseware's files is.
struct ResourceUriInfo
{
    static ResourceUriInfo fromJsonObject(const QJsonObject& object);

    QString resourceUri;
    int totalSize = 0;
};

/// A published courseware, as the content service sends it and as the player stores it for offline play.
struct OpenCoursewareResponseBody
{
    /// How long a password of the content cipher lasts, in seconds.
    static constexpr unsigned kCipherTimeStep = 7 * 24 * 60 * 60;

    static OpenCoursewareResponseBody fromJsonObject(const QJsonObject& object);
    /// A text that is no JSON object gives an empty record.
    static OpenCoursewareResponseBody fromJson(const QString& json);

    /// The content or a playlist of this record in the clear; empty when it cannot be decrypted.
    QString plainText(const QString& text) const;

    CoursewareInfo info;
    /// The player's XML, encrypted when `userSign.encrypt` is set.
    QString content;
    QString offlineUrl;
    QList<M3u8Info> m3u8s;
    ResourceUriInfo resourceUri;
    UserSignInfo userSign;
    /// The resource services of the service lines.
    QStringList cdnHosts;
    /// The private key and the cipher key of encrypted content.
    QString u1;
    QString u2;
    /// From the reply's headers, not from its JSON.
    QDateTime lastModified;
    /// When the service encrypted the content, where that is known; the cipher's password changes every
    /// `kCipherTimeStep`. Null for a reply that has just come, which decrypts with this moment's password.
    QDateTime encryptedAt;
};

} // namespace ztcb

Q_DECLARE_METATYPE(ztcb::OpenCoursewareResponseBody)
