/*
 * Runs a table of start URLs through Application::parseUrl and compares both its verdict and the
 * arguments it fills in. Each row of the table at the end becomes a test of its own, so one
 * failing URL does not hide the others. An accepted URL has its fields compared one by one, while
 * a refused one must leave the courseware id empty.
 */
#include "editor/app/application.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Rows are brace-initialised by position, so a new field or a changed order affects every row
// below.
struct UrlCase
{
    const char* url;
    bool parses;
    const char* id;
    // -1 when the URL has no version, 0 when its version is not a number, as with "abc".
    int version;
    int env;
    bool preview;
    const char* tenant;
    const char* sign;
    const char* callback;
};

class StartUrl : public testing::TestWithParam<UrlCase>
{
};

TEST_P(StartUrl, IsReadAsTheEditorExpects)
{
    const UrlCase& c = GetParam();
    OpenCoursewareArgs args;
    // Set beforehand to show that parsing leaves the name alone.
    args.coursewareName = "kept";
    // An ASSERT, since the field checks below mean nothing once the verdict differs.
    ASSERT_EQ(Application::parseUrl(QUrl(c.url, QUrl::TolerantMode), args), c.parses);
    if (!c.parses) {
        EXPECT_TRUE(args.coursewareId.isEmpty());
        return;
    }
    EXPECT_EQ(args.coursewareId, c.id);
    EXPECT_EQ(args.version, c.version);
    EXPECT_EQ(args.env, c.env);
    EXPECT_EQ(args.preview, c.preview);
    EXPECT_EQ(args.tenantId, c.tenant);
    EXPECT_EQ(args.userSign, c.sign);
    EXPECT_EQ(args.callbackUrl, c.callback);
    EXPECT_EQ(args.coursewareName, "kept");
}

// Expected when the URL names no env.
constexpr int kNoEnv = OpenCoursewareArgs::kSameEnvironment;

// Only the URL and the false verdict count here; the test returns before it compares the remaining
// values.
UrlCase refused(const char* url)
{
    return {url, false, "", -1, kNoEnv, false, "", "", ""};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUrl,
    testing::Values(
        // One query item is not enough.
        refused("editorapp://open?coursewareid=42"),
        UrlCase{"editorapp://open?coursewareid=42&version=3", true, "42", 3, kNoEnv, false, "", "", ""},
        // Scheme and keys in any case.
        UrlCase{"EditorApp://x?CoursewareId=7&ENV=1", true, "7", -1, 1, false, "", "", ""},
        UrlCase{"editorapp://x?coursewareid=7&preview=True", true, "7", -1, kNoEnv, false, "", "", ""},
        UrlCase{"editorapp://x?coursewareid=7&preview=true&env=5", true, "7", -1, 5, true, "", "", ""},
        UrlCase{"editorapp://x?coursewareid=7&version=abc", true, "7", 0, kNoEnv, false, "", "", ""},
        // Encoded separators stay inside their values; a value keeps what follows its first "=".
        UrlCase{"editorapp://x?coursewareid=7&usersign=a%26b%3Dc&callbackurl=http://h/v?a=1%26b=2&tenantid=t%20n", true,
                "7", -1, kNoEnv, false, "t n", "a&b=c", "http://h/v?a=1&b=2"},
        UrlCase{"editorapp://x?coursewareid=7&callbackurl=a=b", true, "7", -1, kNoEnv, false, "", "", "a=b"},
        UrlCase{"editorapp://x?coursewareid=1&coursewareid=2&junk", true, "2", -1, kNoEnv, false, "", "", ""},
        // Ids that are no plain file name, and control characters, are refused.
        refused("editorapp://x?coursewareid=..&version=1"), refused("editorapp://x?coursewareid=a%2Fb&version=1"),
        refused("editorapp://x?version=1&tenantid=t"),
        refused("editorapp://x?coursewareid=7&usersign=a%0D%0AX-Evil:%201"),
        refused("editorapp://x?coursewareid=7&tenantid=%00"), refused("playerapp://activate?coursewareid=7&version=1"),
        refused("/home/teacher/lesson.xml")));

} // namespace
