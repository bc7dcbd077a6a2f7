// The platform's answers as the editor and the player read them: the envelope of "status", "message" and "data" of
// every answer, and then every mapping of an answer's data to what the program keeps of it: the description of a
// courseware, its editor content, its user sign, its versions, the pronunciations, a speech evaluation, a translation's
// entries, the widget service's key and entry page, and the long ids that the tasks read from the answer's text. A
// description that reads is written, read and written again, and the two written texts are equal.

#include "base/courseware_info.h"
#include "base/json.h"
#include "base/util.h"
#include "editor/items/content/widget_service.h"
#include "player/widgets/translate/translate_entry.h"
#include "tests/fuzz/support/application.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"
#include "webapi/editor/courseware_version_info.h"
#include "webapi/editor/open_editor_response_body.h"
#include "webapi/evaluate_speech_task.h"
#include "webapi/open_courseware_response_body.h"
#include "webapi/oral_pronunciation.h"
#include "webapi/response.h"
#include "webapi/user_sign_info.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// The keys whose values the tasks read digit for digit from an answer's text.
const QString kLongIdKeys[] = {QStringLiteral("id"), QStringLiteral("\"tyvId\""), QStringLiteral("templateId")};

bool isDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

void checkCoursewareInfo(const QJsonObject& object)
{
    const QString written = ztcb::CoursewareInfo::fromJsonObject(object).toString();
    const QJsonObject reread = ztcb::readJson(written.toUtf8()).object();
    FUZZ_CHECK(ztcb::CoursewareInfo::fromJsonObject(reread).toString() == written,
               "a courseware's description changes when it is written again");
}

void readData(const ztcb::Response& response)
{
    const QJsonValue& data = response.data;
    checkCoursewareInfo(data.toObject());
    checkCoursewareInfo(data["template"].toObject());

    const OpenEditorResponseBody editor = OpenEditorResponseBody::fromJsonObject(data, response.rawData);
    FUZZ_CHECK(isDigits(editor.templateInfo.coursewareId), "a template id holds more than digits");
    static_cast<void>(ztcb::OpenCoursewareResponseBody::fromJsonObject(data.toObject()));
    static_cast<void>(ztcb::UserSignInfo::fromJsonObject(data["userSign"]));

    const QList<CoursewareVersionInfo> versions = CoursewareVersionInfo::listFromJson(data);
    const bool latestIsThere = versions.isEmpty() || std::any_of(versions.begin(), versions.end(), [](const auto& v) {
                                   return !v.isHistoryVersion;
                               });
    FUZZ_CHECK(latestIsThere, "every version of a list is called a history version");
    static_cast<void>(ztcb::util::parsePronunciationUrls(data));
    static_cast<void>(ztcb::EvaluateSpeechTask::evaluationOf(data));

    for (const QJsonValue& entry : data["entries"].toArray()) {
        const QList<ztcp::TranslatPronounce> pronounces = ztcp::TranslatEntry::fromJson(entry.toObject()).pronounces;
        FUZZ_CHECK(std::is_sorted(pronounces.begin(), pronounces.end(),
                                  [](const auto& a, const auto& b) { return a.type < b.type; }),
                   "a translation's pronunciations are out of the order of their kinds");
        FUZZ_CHECK(std::none_of(pronounces.begin(), pronounces.end(), [](const auto& p) { return p.value.isEmpty(); }),
                   "a translation keeps a pronunciation without its notation");
    }

    static_cast<void>(widget_service::widgetKeyOf(response));
    const widget_service::EntryPage page = widget_service::entryPageOf(response);
    FUZZ_CHECK(response.status == 0 || page.url.isEmpty(), "a refusal gives a widget's entry page");
    static_cast<void>(widget_service::keyQuery(data.toString()));

    const QString text = QString::fromUtf8(response.rawData);
    for (const QString& key : kLongIdKeys)
        FUZZ_CHECK(isDigits(ztcb::util::getKeyNumberValue(text, key)), "a long id holds more than digits");
    for (const QString& key : data.toObject().keys())
        FUZZ_CHECK(isDigits(ztcb::util::getJsonLongNumber(data.toObject(), key)),
                   "a long number holds more than digits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureApplication("fuzz-platform_answers");

    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const ztcb::Response response = ztcb::Response::fromBody(body);
    FUZZ_CHECK(response.rawData == body, "an answer's text is not kept");
    readData(response);
    return 0;
}
