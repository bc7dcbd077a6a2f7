#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

/// One saved version of a courseware.
struct CoursewareVersionInfo
{
    /// In the order of the array; anything else gives an empty list.
    static QList<CoursewareVersionInfo> listFromJson(const QJsonValue& value);

    int version = 0;
    QString updateAt;
    QString versionTag;
    QString saveMode;
    QString editorUserName;
    QString editorUser;
    /// A higher version was in the same list.
    bool isHistoryVersion = false;
};
