/*
 * Turns a JSON array of saved versions into a list and marks those below the highest number as
 * history.
 */
#include "webapi/editor/courseware_version_info.h"

#include <QJsonArray>
#include <QVariant>

#include <algorithm>

QList<CoursewareVersionInfo> CoursewareVersionInfo::listFromJson(const QJsonValue& value)
{
    QList<CoursewareVersionInfo> versions;
    int highest = 0;
    const QJsonArray entries = value.toArray();
    for (const QJsonValue& entry : entries) {
        CoursewareVersionInfo info;
        info.version = entry["version"].toInt();
        info.updateAt = entry["updateAt"].toString();
        info.versionTag = entry["versionTag"].toString();
        info.saveMode = entry["saveMode"].toString();
        info.editorUserName = entry["editorUserName"].toString();
        // Goes through QVariant so that a number becomes text too; QJsonValue::toString() would
        // give an empty string for it.
        info.editorUser = entry["editorUser"].toVariant().toString();
        highest = std::max(highest, info.version);
        versions.append(info);
    }

    // Needs the highest number of the whole array, hence a second pass: of 3, 5 and 5 only the 3
    // is marked.
    for (CoursewareVersionInfo& info : versions)
        info.isHistoryVersion = info.version < highest;
    return versions;
}
