/*
 * Checks how resource ids become file paths or addresses under a root, and how media slices and
 * timers are found by time.
 */
#include "player/core/runtime/media_resource_manager.h"
#include "player/core/runtime/resource_manager.h"
#include "player/core/runtime/timer_list.h"
#include "tests/support/files.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/printers.h"

#include <gtest/gtest.h>

using namespace ztcp;
using test_support::scratchPath;

TEST(RuntimeResources, AResourceStreamsUntilItsFileIsThere)
{
    ztc::ResourceManager table;
    ztc::Resource& record = *table.Add("a", "PNG", {}, {}, 0, {}, {}, ztc::ResourceLocation::Remote);
    ResourceManager resources(table);
    resources.setRootDir(scratchPath());
    // With no root address set, the local path is the answer even though the file is missing. The
    // extension "PNG" is put in lower case.
    EXPECT_EQ(resources.resourceAbsoluteAddress("a"), scratchPath("a.png"));

    // All four combinations must join with exactly one slash.
    for (const char* root : {"http://host/files", "http://host/files/"}) {
        for (const char* url : {"x/a.png", "/x/a.png"}) {
            resources.setRootUrl(root);
            record.url = url;
            EXPECT_EQ(resources.resourceAbsoluteAddress("a"), "http://host/files/x/a.png");
        }
    }
    // Even an empty file is enough for the local path to win over the address.
    test_support::writeFile(test_support::scratchDir() / "a.png", "");
    EXPECT_EQ(resources.resourceAbsoluteAddress("a"), scratchPath("a.png"));
    EXPECT_TRUE(resources.resourceAbsoluteAddress("absent").isNull());
}

TEST(RuntimeResources, NoNameLeadsOutOfTheRootFolder)
{
    ztc::ResourceManager table;
    ResourceManager resources(table);
    resources.setRootDir(scratchPath());
    // Steps to a parent, absolute paths, a path hidden in the extension, a lone dot, a backslash
    // and a missing id are all refused.
    const std::pair<const char*, const char*> names[] = {
        {"../a", "png"}, {"/etc/a", "png"}, {"a", "/../../b"}, {".", ""}, {"..\\a", "png"}, {"", "json"},
    };
    for (const auto& [id, extension] : names) {
        // Each id gets a record, so the null path comes from the refused name and not from an
        // unknown id.
        table.Add(id)->extension = extension;
        EXPECT_TRUE(resources.resourceAbsoluteFilePath(id).isNull()) << id;
        EXPECT_TRUE(resources.resourceAbsoluteFilePath(id, extension).isNull()) << id;
    }
    // Qt reads a leading colon as the mark of its built-in resources, but under the root it is
    // part of a plain file name.
    EXPECT_EQ(resources.resourceAbsoluteFilePath(":a", "json"), scratchPath(":a.json"));
}

TEST(RuntimeResources, SlicesAreFoundByTime)
{
    ztc::MediaResourceManager track;
    MediaResourceManager slices(track);
    slices.addPlaceholderResource(1000);
    slices.addPlaceholderResource(2000);

    // The slices cover 0 to 1000 and 1000 to 3000. At 0 the first is already the current one, so 1
    // comes next; 1000 still counts as its end, and from 1001 on nothing follows.
    const std::pair<qint64, int> next[] = {{-1, 0}, {0, 1}, {1000, 1}, {1001, -1}, {3500, -1}};
    for (const auto& [time, index] : next)
        EXPECT_EQ(slices.nextResourceIndexOf(time), index) << time;
    EXPECT_EQ(slices.resourcePosition(1), 1000);
    EXPECT_EQ(slices.resourcePosition(2), -1);
}

TEST(RuntimeResources, ATimerIsNearOnlyInsideTheTolerance)
{
    ztc::TimerManager timers;
    timers.Add(ztc::Timer{0, 5000});
    const TimerList list(timers);
    // The sign of the tolerance does not matter, but the limit is exclusive: 5099 is 99 away from
    // 5000 and matches, while 5100 and 4900 are a full 100 away and do not.
    EXPECT_TRUE(list.exists(5099, -100));
    EXPECT_FALSE(list.exists(5100, 100));
    EXPECT_FALSE(list.exists(4900, 100));
    // An index past the only timer yields one that starts at 0.
    EXPECT_EQ(list.at(1).start(), 0);
}
