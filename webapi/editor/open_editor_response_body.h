#pragma once

#include "base/courseware_info.h"
#include "webapi/user_sign_info.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

/// The editor content of a courseware, as the platform hands it out.
struct OpenEditorResponseBody
{
    /// Takes `data` and `rawData` of the `ztcb::Response`.
    static OpenEditorResponseBody fromJsonObject(const QJsonValue& data, const QByteArray& rawData);

    ztcb::CoursewareInfo coursewareInfo;
    /// Courseware XML in the editor dialect.
    QString content;
    /// Its `coursewareId` is the template id, empty when there is no template.
    ztcb::CoursewareInfo templateInfo;
    QString templateContent;
    QString saveMode;
    ztcb::UserSignInfo userSignInfo;
};
