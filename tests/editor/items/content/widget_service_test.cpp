/*
 * Pins down how widget parameters become a key query, how replies become a key or an entry page,
 * and how a loading frame becomes a style sheet. The functions are called directly with literal
 * JSON, so no server is involved. Failure shows as an empty value, which callers must test for.
 */
#include "editor/items/content/widget_service.h"
#include "editor/services/settings/user_settings.h"
#include "webapi/response.h"

#include <gtest/gtest.h>

namespace {

using namespace widget_service;

TEST(WidgetServiceTest, AsksForTheKeyOfThePackageThatTheParametersName)
{
    // Expected names and versions are read from UserSettings, so the table still holds when a
    // package changes.
    const UserSettings::WidgetPackage exercise = UserSettings::widgetPackageName({});
    const UserSettings::WidgetPackage presentation = UserSettings::widgetPackageName("ppt");
    struct Case
    {
        const char* parameters;
        QString name;
        QString version;
        QString extra;
    };
    // The id is one encoded value inside businessParameters: "1&version=9" becomes 1%26version%3D9
    // and cannot add a second version. 9007199254740993 is 2^53 + 1, which a double would round to
    // ...992, so large ids must keep their digits. Types match by case: "PPT" yields nothing.
    const Case cases[] = {
        {"", exercise.name, exercise.version, ""},
        {R"({"type":"ppt","id":42})", presentation.name, presentation.version, "businessParameters=id%3d42"},
        {R"({"type":"ppt","id":"7a"})", presentation.name, presentation.version, "businessParameters=id%3d7a"},
        {R"({"type":"ppt","id":9007199254740993})", presentation.name, presentation.version,
         "businessParameters=id%3d9007199254740993"},
        {R"({"type":"ppt","id":"1&version=9"})", presentation.name, presentation.version,
         "businessParameters=id%3d1%26version%3D9"},
        {R"({"type":"PPT","id":1})", "", "", ""},
        {R"({"type":"quiz"})", "", "", ""},
        {"not json", "", "", ""},
    };
    for (const Case& c : cases) {
        const KeyQuery query = keyQuery(c.parameters);
        EXPECT_EQ(query.packageName, c.name) << c.parameters;
        EXPECT_EQ(query.version, c.version) << c.parameters;
        EXPECT_EQ(query.extraQuery, c.extra) << c.parameters;
    }
}

TEST(WidgetServiceTest, ReadsTheKeyAndTheEntryPageOfSuccessfulRepliesOnly)
{
    EXPECT_EQ(widgetKeyOf(ztcb::Response::fromBody(R"({"status":0,"data":{"widgetKey":"k1"}})")), "k1");
    // A key in the data does not count unless the status is 0.
    EXPECT_EQ(widgetKeyOf(ztcb::Response::fromBody(R"({"status":3,"data":{"widgetKey":"k1"}})")), "");
    EXPECT_EQ(widgetKeyOf(ztcb::Response(99, "offline")), "");

    const EntryPage page = entryPageOf(ztcb::Response::fromBody(
        R"({"status":0,"data":{"entry_page":"http://127.0.0.1/w.html","container_minimum_size":[320,240]}})"));
    EXPECT_EQ(page.url, "http://127.0.0.1/w.html");
    EXPECT_EQ(page.minimumSize, QSize(320, 240));
    // A size needs both numbers; with one, it stays unset while the page is still read.
    const EntryPage oneSide = entryPageOf(
        ztcb::Response::fromBody(R"({"status":0,"data":{"entry_page":"x","container_minimum_size":[320]}})"));
    EXPECT_FALSE(oneSide.minimumSize.has_value());
    EXPECT_TRUE(entryPageOf(ztcb::Response::fromBody(R"({"status":5})")).url.isEmpty());
}

TEST(WidgetServiceTest, TheLoadingFramesNameTheirPictures)
{
    EXPECT_EQ(loadingFrameStyle(15),
              "background:transparent; border-image:url(://images/elements/loading/72px_15.png);");
}

} // namespace
