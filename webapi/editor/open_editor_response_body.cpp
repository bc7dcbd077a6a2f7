#include "webapi/editor/open_editor_response_body.h"

#include "base/util.h"

#include <QJsonObject>

OpenEditorResponseBody OpenEditorResponseBody::fromJsonObject(const QJsonValue& data, const QByteArray& rawData)
{
    OpenEditorResponseBody body;
    body.coursewareInfo = ztcb::CoursewareInfo::fromJsonObject(data.toObject());
    body.content = data["content"].toString();

    const QJsonObject templateObject = data["template"].toObject();
    if (!templateObject.isEmpty()) {
        body.templateInfo = ztcb::CoursewareInfo::fromJsonObject(templateObject);
        body.templateContent = templateObject["content"].toString();
    }
    // The id is read from the text, where it keeps all its digits. With its quotes the key cannot be mistaken for
    // the same word inside the content, in which every quote is escaped.
    const int keyPosition = rawData.indexOf(R"("templateId")");
    const QString text = keyPosition < 0 ? QString() : QString::fromUtf8(rawData.mid(keyPosition));
    body.templateInfo.coursewareId = ztcb::util::getKeyNumberValue(text, "templateId");

    body.saveMode = data["saveMode"].toString();
    body.userSignInfo = ztcb::UserSignInfo::fromJsonObject(data["userSign"]);
    return body;
}
