/*
 * Checks how a story orders, times and describes its pages, and how a media track lays slices end
 * to end. The story tests start from three pages with ids 1, 2 and 3 and mostly compare the
 * resulting order of ids. Timing then builds on the track: slices give durations, durations place
 * pages, and controller nodes, primary media and pages in turn decide what the controller shows at
 * a given time.
 */
#include "tests/model/document_builder.h"

#include <gmock/gmock.h>

using namespace builder;
using namespace ztc;
using testing::ElementsAre;
using testing::FieldsAre;

class StoryTest : public testing::Test
{
protected:
    // The body runs after the members below are initialized, so the story already exists when the
    // pages are added.
    StoryTest()
    {
        for (const int id : {1, 2, 3})
            AddPage(story, id);
    }

    Page& PageAt(int index) const { return *story.GetPageAt(index).page; }

    Courseware courseware{&Factories()};
    Story& story = *courseware.AddStory(0);
};

TEST_F(StoryTest, MoveNamesThePlaceBeforeTheMove)
{
    // The target is a gap counted in the order before the move, so 3 means behind the last of
    // three pages. Moving 0 to 1 succeeds yet changes nothing, since page 0 already stands before
    // gap 1; moving 0 to 2 swaps the first two. The steps share one story, so each starts from the
    // order the previous one left.
    const struct
    {
        int from;
        int to;
        bool moved;
        std::vector<int> order;
    } steps[] = {{0, 3, true, {2, 3, 1}},  {2, 0, true, {1, 2, 3}},  {0, 1, true, {1, 2, 3}},
                 {0, 2, true, {2, 1, 3}},  {1, 1, false, {2, 1, 3}}, {0, 4, false, {2, 1, 3}},
                 {3, 0, false, {2, 1, 3}}, {0, -1, false, {2, 1, 3}}};
    for (const auto& step : steps) {
        EXPECT_EQ(story.Move(step.from, step.to), step.moved) << step.from << " to " << step.to;
        EXPECT_EQ(PageIds(story), step.order) << step.from << " to " << step.to;
    }
}

TEST_F(StoryTest, HoldsEachPageOnce)
{
    const PageRef second = story.GetPageById(2);
    EXPECT_FALSE(story.Add(second));
    // Index 3 is past the end, and the reference it yields is refused rather than stored.
    EXPECT_FALSE(story.Add(story.GetPageAt(3)));
    story.RemoveAt(1);
    // A reference taken before the removal can still be inserted, now that the story no longer
    // holds the page.
    EXPECT_TRUE(story.Insert(0, second));
    EXPECT_THAT(PageIds(story), ElementsAre(2, 1, 3));
}

TEST_F(StoryTest, SortsAndRenumbersPages)
{
    PageAt(0).SetNumber(7);
    PageAt(1).SetNumber(3);
    PageAt(2).SetNumber(5);
    story.SortPagesByNumber();
    EXPECT_THAT(PageIds(story), ElementsAre(2, 3, 1));
    // Sorting also renumbers from zero: page 1, which had number 7, is now last and has number 2.
    EXPECT_EQ(PageAt(2).GetNumber(), 2);
}

TEST_F(StoryTest, PlaceholdersTimeThePagesAndJoinIntoOneSlice)
{
    story.AddPlaceholderPrimaryMedia();
    story.UpdatePrimaryMediasFromPages();
    // Three pages without media count 1 each. They start at 0, 1 and 2, and time 3 is already past
    // the last one, so no page is found there.
    EXPECT_EQ(story.GetDuration(), 3);
    EXPECT_EQ(story.GetPageIndexAt(1), 1);
    EXPECT_EQ(story.GetPageIndexAt(3), -1);
    EXPECT_EQ(PageAt(2).GetStartTime(), 2);
    // The three placeholders follow one another and are joined into a single slice of length 3.
    ASSERT_EQ(story.GetPrimaryMedias().GetCount(), 1);
    EXPECT_EQ(story.GetPrimaryMedias().GetDuration(), 3);
}

TEST_F(StoryTest, ControllerNodesMergeAndAreClippedToARange)
{
    story.AddControllerNode(0, 400, true, false);
    story.AddControllerNode(400, 1000, true, false);
    story.AddControllerNode(1000, 3000, true, true);
    // The first two nodes touch at 400 and have equal flags, so they come back as one, clipped to
    // start at 500. The third differs in a flag and stays separate. Ranges exclude their end, so a
    // query for 0 to 1000 does not return the node that starts at 1000.
    EXPECT_THAT(story.GetControllerNodes(500, 1500),
                ElementsAre(FieldsAre(500, 1000, true, false), FieldsAre(1000, 1500, true, true)));
    EXPECT_THAT(story.GetControllerNodes(0, 1000), ElementsAre(FieldsAre(0, 1000, true, false)));
    EXPECT_THAT(story.GetControllerNodes(3000, 4000), ElementsAre());
}

TEST_F(StoryTest, ControllerFlagsComeFromNodesThenMediaThenPages)
{
    int index = 0;
    story.SetPageTime(1, 1000, 2000);
    PageAt(1).GetMediaResources().Add(Slice("clip", 0, 1000, MediaType::Video));
    // No nodes or primary media exist yet, so the page timed from 1000 to 2000 answers, and the
    // index comes back as 1 like that page's own.
    EXPECT_THAT(story.GetControllerNode(1500, &index), FieldsAre(1500, 1500, true, false));
    EXPECT_EQ(index, 1);

    story.AddPrimaryMedia("voice", "voice", "", "", "MP3", 0, 2000);
    story.AddPrimaryMedia("film", "film", "", "", "MP4", 0, 2000);
    // A slice includes its end: 2000 still belongs to the voice, which shows no controller, and
    // 2001 is the first moment of the film.
    EXPECT_FALSE(story.GetControllerNode(2000).visible);
    EXPECT_THAT(story.GetControllerNode(2001), FieldsAre(2001, 2001, true, false));
    // These calls remove the first two pages, among them the one with the clip; the primary media
    // is not what is addressed here.
    story.RemoveAt(0);
    story.RemoveAt(0);
    EXPECT_TRUE(story.GetControllerNode(2001).fullScreen);

    story.AddControllerNode(0, 2001, true, true);
    // A node excludes its end, so 2001 lies just outside. Once there are nodes, a time that none
    // covers gives false flags and index -1 instead of falling back to media or pages.
    EXPECT_THAT(story.GetControllerNode(2001, &index), FieldsAre(2001, 2001, false, false));
    EXPECT_EQ(index, -1);
}

TEST(MediaTrack, MapsBetweenSlicesAndTrackTime)
{
    MediaResourceManager track;
    track.Add(Slice("a", 0, 1000));
    track.Add(Slice("b", 500, 1500));
    // Only lengths count on the track: slice 0 takes 1000, so offset 200 in slice 1 is 1200, and
    // that slice's own start of 500 plays no part.
    EXPECT_EQ(track.GetResourcePosition(1, 200), 1200);
    EXPECT_EQ(track.GetResourcePosition(1, 1001), -1);
    // Time 1000 is the seam of both slices. With true the earlier slice takes it; with false
    // neither does.
    EXPECT_EQ(track.GetResourceIndexAt(1000, true), 0);
    EXPECT_EQ(track.GetResourceIndexAt(1000, false), -1);
    EXPECT_EQ(track.GetResourceIndexAt(1100, false), 1);
    EXPECT_EQ(track.GetResourceIndexAt(2001, true), -1);
}

TEST(MediaTrack, CombinesOnlySlicesThatContinueEachOther)
{
    MediaResourceManager track;
    for (const MediaResource& slice : {Slice("m", 0, 1000), Slice("m", 1000, 3000), Slice("m", 3200, 4000),
                                       Slice("n", 4000, 5000), Slice("", 0, 1000), Slice("", 500, 700)})
        track.Add(slice);
    track.Combine();

    std::vector<std::int64_t> ends;
    for (const MediaResource* slice : track)
        ends.push_back(slice->endTime);
    // The first two slices meet at 1000 and become 0 to 3000. The gap from 3000 to 3200 and the
    // change of id keep the next two apart. The last two join by length although their times
    // overlap: 1000 + 200 = 1200.
    EXPECT_THAT(ends, ElementsAre(3000, 4000, 5000, 1200));
    // Two slices of "m" are left to rename. The old id is read from the first of them, which the
    // call changes, so the second must still be matched against the old value.
    EXPECT_EQ(track.ReplaceRefResIdFully(track.GetAt(0)->res, "o", 9000), 2);
}
