/*
 * Feeds JSON replies through ztcb::Response into the records that the editor reads from them, and
 * checks the members where a reply's form can mislead: repeated versions, numbers in place of
 * strings, and look-alikes of the template's id.
 */
#include "webapi/editor/courseware_version_info.h"
#include "webapi/editor/open_editor_response_body.h"
#include "webapi/response.h"

#include <gtest/gtest.h>

namespace {

OpenEditorResponseBody opened(const QByteArray& data)
{
    // The record takes the parsed data and its raw text too.
    const auto response = ztcb::Response::fromBody(R"({"status":0,"data":)" + data + "}");
    return OpenEditorResponseBody::fromJsonObject(response.data, response.rawData);
}

TEST(CoursewareVersionInfo, AllButTheHighestAreHistory)
{
    const auto versions = CoursewareVersionInfo::listFromJson(
        ztcb::Response::fromBody(
            R"([{"version":3,"editorUser":10000000},{"version":5,"editorUser":"u"},{"version":5},{"version":2}])")
            .data);
    QList<bool> history;
    for (const CoursewareVersionInfo& version : versions)
        history.append(version.isHistoryVersion);
    // Both entries of version 5 share the highest number, so neither is history.
    ASSERT_EQ(history, (QList{true, false, false, true}));
    // A number must come out in plain digits, not as 1e+07.
    EXPECT_EQ(versions[0].editorUser, "10000000");
    EXPECT_EQ(versions[1].editorUser, "u");
}

TEST(OpenEditorResponseBody, TakesTheTemplateIdOnlyFromItsOwnMember)
{
    const OpenEditorResponseBody body = opened(R"({"content":"<a templateId=\"5\"/>","version":4,
        "template":{"coursewareId":"x","content":"<t/>"},"templateId":1234567890123456789,"userSign":{"scope":"EDIT"}})");
    // Neither the id within the content nor the template's own "x" may win. The number lies beyond
    // 2^53, where a double would lose its last digits.
    EXPECT_EQ(body.templateInfo.coursewareId, "1234567890123456789");
    EXPECT_EQ(body.templateContent, "<t/>");
    EXPECT_EQ(body.coursewareInfo.version, 4);
    EXPECT_EQ(body.userSignInfo.scope, "EDIT");

    for (const char* data : {R"({"version":4})", R"({"templateId":null,"version":4})", R"({"content":"templateId 5"})"})
        EXPECT_EQ(opened(data).templateInfo.coursewareId, "") << data;
}

} // namespace
