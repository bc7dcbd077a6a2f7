#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace ztcb {

/// The platform's description of a courseware.
struct CoursewareInfo
{
    /// A missing or mistyped member reads as empty or 0, also where the default differs.
    static CoursewareInfo fromJsonObject(const QJsonObject& object);

    /// Holds only the identity, the dates, the publishing state, the watermark and the version.
    QJsonObject toObject() const;
    /// `toObject()` as compact JSON.
    QString toString() const;

    QString coursewareId;
    int coursewareType = -1;
    QString coursewareName;
    int mediaType = 0;
    /// In milliseconds.
    qint64 mediaTotalTime = 0;
    QString description;
    QDateTime updateAt;
    QDateTime publishAt;
    int publishState = 0;
    QString copyrightWatermark;
    /// The decimal id of the user who is editing the courseware; empty for none.
    QString editorUser;
    QString editorUserName;
    int version = 0;
};

} // namespace ztcb
