/*
 * Checks that the slices, controllers and pages of stories survive a write and a read in the same
 * dialect. AddStory fills a story and the shared resources of the source, RoundTrip writes and
 * reads the whole, and TrackOf reduces a story to comparable tuples. The suite runs once for each
 * dialect.
 */
#include "tests/parser/courseware_text.h"

#include <gmock/gmock.h>

#include <tuple>

using namespace builder;
using namespace courseware_text;
using namespace ztc;
using testing::ElementsAre;
using testing::FieldsAre;

namespace {

using Track = std::vector<std::tuple<std::string, std::int64_t, std::int64_t>>;

Track TrackOf(const Story* story)
{
    Track track;
    for (const MediaResource* slice : story->GetPrimaryMedias())
        track.emplace_back(slice->genRes, slice->startTime, slice->endTime);
    return track;
}

class Narration : public testing::TestWithParam<Dialect>
{
protected:
    /// A story of one page that plays the slices.
    Story& AddStory(const std::vector<MediaResource>& slices, const char* extension)
    {
        Story& story = *source.AddStory(0);
        AddPage(story);
        for (const MediaResource& slice : slices) {
            story.GetPrimaryMedias().Add(slice);
            source.GetPrimaryResources().Add(slice.genRes)->extension = extension;
        }
        // The page covers the slices end to end: 10000 + 5000 = 15000 for the first story of the
        // first test.
        story.SetPageTime(0, 0, story.GetPrimaryMedias().GetDuration());
        return story;
    }

    std::unique_ptr<Courseware> RoundTrip() { return Read(Write(source, GetParam()), GetParam()); }

    Courseware source{&Factories()};
};

} // namespace

TEST_P(Narration, EachStoryGetsItsOwnSlicesAndControllers)
{
    // Both this story and the next play b, but from different ranges, so a reader that matched
    // slices by resource alone would mix them up.
    Story& spoken = AddStory({Slice("a", 2000, 12000), Slice("b", 0, 5000)}, "mp3");
    spoken.AddControllerNode(0, 15000, false, false);
    Story& filmed = AddStory({Slice("c", 0, 4000), Slice("b", 1000, 2000)}, "mp4");
    filmed.AddControllerNode(0, 1000, true, true);
    filmed.AddControllerNode(1000, 5000, true, false);
    filmed.SetStart(true);
    // Also shows the first story's page, which is stored once: three stories with one page each
    // make 3 pages in the manager, not 4.
    AddStory({}, "").Add(spoken.GetPageAt(0));

    const auto read = RoundTrip();
    ASSERT_EQ(read->GetStoryCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TrackOf(read->GetStoryAt(i)), TrackOf(source.GetStoryAt(i)));
        EXPECT_EQ(PageIds(*read->GetStoryAt(i)), PageIds(*source.GetStoryAt(i)));
        EXPECT_EQ(read->GetStoryAt(i)->IsStart(), i == 1);
    }
    EXPECT_THAT(read->GetStoryAt(0)->GetControllerNodes(), ElementsAre(FieldsAre(0, 15000, false, false)));
    EXPECT_THAT(read->GetStoryAt(1)->GetControllerNodes(),
                ElementsAre(FieldsAre(0, 1000, true, true), FieldsAre(1000, 5000, true, false)));
    EXPECT_EQ(read->GetStoryAt(0)->GetPrimaryMedias().GetAt(0)->type, MediaType::Audio);
    EXPECT_EQ(read->GetPrimaryResources().GetById("gen-c")->extension, "mp4");
    EXPECT_EQ(read->GetPageManager().GetCount(), 3);
}

TEST_P(Narration, OnlySliceSpansItsStory)
{
    AddStory({Slice("a", 2000, 3000)}, "mp4").SetPageTime(0, 0, 8000);

    const auto read = RoundTrip();
    ASSERT_EQ(read->GetStoryCount(), 1);
    EXPECT_TRUE(read->GetStoryAt(0)->IsStart());
    // The page lasts 8000 but the slice only 1000. An only slice is stretched to its story, so it
    // ends at 2000 + 8000 = 10000.
    EXPECT_EQ(TrackOf(read->GetStoryAt(0)), (Track{{"gen-a", 2000, 10000}}));
    EXPECT_TRUE(read->GetStoryAt(0)->GetControllerNode(500).visible);
}

TEST_P(Narration, StoryThatNamesNoEntryTakesTheUnlistedOnes)
{
    // Story 1 names an entry that does not exist and takes a, which no story names. Story 2 takes
    // b; story 3 names it too and gets nothing. The unreadable start time counts as 0, and b
    // becomes 0 to 1000, the length of its span. The reference to page 404 is dropped.
    const auto read = Read(R"(<tyv><courseware>
        <chapters><chapter><pages><normalPage id="1"/></pages></chapter></chapters>
        <stories>
            <story id="1" res="renamed"><page ref="404"/><page ref="1" startTime="00:00.000" endTime="00:03.000"/></story>
            <story id="2" res="b"/>
            <story id="3" res="b"/>
        </stories>
        <primary><res id="a" mediaStartTime="soon"/><res id="b" startTime="00:01.000" endTime="00:02.000"/></primary>
        </courseware></tyv>)",
                           GetParam());
    EXPECT_THAT(PageIds(*read->GetStoryAt(0)), ElementsAre(1));
    EXPECT_EQ(TrackOf(read->GetStoryAt(0)), (Track{{"a", 0, 3000}}));
    EXPECT_EQ(TrackOf(read->GetStoryAt(1)), (Track{{"b", 0, 1000}}));
    EXPECT_EQ(TrackOf(read->GetStoryAt(2)), Track());
}

INSTANTIATE_TEST_SUITE_P(Dialects, Narration, testing::Values(Dialect::Editor, Dialect::Player));
