#include "base/courseware_info.h"

#include <QJsonDocument>

namespace ztcb {

CoursewareInfo CoursewareInfo::fromJsonObject(const QJsonObject& object)
{
    CoursewareInfo info;
    info.coursewareId = object["coursewareId"].toString();
    info.coursewareType = object["coursewareType"].toInt();
    info.coursewareName = object["coursewareName"].toString();
    info.mediaType = object["mediaType"].toInt();
    info.mediaTotalTime = object["mediaTotalTime"].toInt();
    info.description = object["description"].toString();
    info.updateAt = QDateTime::fromString(object["updateAt"].toString(), Qt::ISODate);
    info.publishAt = QDateTime::fromString(object["publishAt"].toString(), Qt::ISODate);
    info.publishState = object["publishState"].toInt();
    info.copyrightWatermark = object["copyrightWatermark"].toString();
    if (const int editorUser = object["editorUser"].toInt())
        info.editorUser = QString::number(editorUser);
    info.editorUserName = object["editorUserName"].toString();
    info.version = object["version"].toInt();
    return info;
}

QJsonObject CoursewareInfo::toObject() const
{
    return {
        {"coursewareId", coursewareId},
        {"coursewareType", coursewareType},
        {"coursewareName", coursewareName},
        {"updateAt", updateAt.toString(Qt::ISODate)},
        {"publishAt", publishAt.toString(Qt::ISODate)},
        {"publishState", publishState},
        {"copyrightWatermark", copyrightWatermark},
        {"version", version},
    };
}

QString CoursewareInfo::toString() const
{
    return QString::fromUtf8(QJsonDocument(toObject()).toJson(QJsonDocument::Compact));
}

} // namespace ztcb
