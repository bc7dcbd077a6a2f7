/*
 * Builds small documents in memory and checks how the model owns, copies, searches and cleans
 * them. Most tests start from a fixture with one courseware, one story and one page, then hang
 * content on it with the builder helpers. The later tests check resource records, the graph and
 * the knowledge points on their own. Expected values often depend on pointer identity and list
 * order, so the order of the setup calls matters.
 */
#include "model/effects/composite_effect.h"
#include "model/graph.h"
#include "model/panel_pages.h"
#include "model/story_graph.h"
#include "tests/model/document_builder.h"

#include <gmock/gmock.h>

using namespace builder;
using namespace ztc;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Keeps the order GetAll yields, so comparing two results checks order as well as content.
std::vector<std::string> Ids(const ResourceManager& resources)
{
    std::vector<std::string> ids;
    for (const Resource* resource : resources.GetAll())
        ids.push_back(resource->id);
    return ids;
}

std::unique_ptr<Effect> EffectWithSound(std::string resId)
{
    auto effect = std::make_unique<Effect>();
    effect->resId = std::move(resId);
    return effect;
}

void AddGoto(TriggerList& triggers, int storyId, ActionType type = ActionType::GotoStory)
{
    // Each call makes a trigger of its own. The story id is filled in even when the type is not
    // GotoStory, which lets a test show that the type decides whether the id counts.
    AddAction<GotoAction>(AddTrigger(triggers), type).storyId = storyId;
}

// Members are initialised in declaration order, so the courseware must stay first: story is made
// from it and page from story. Both references point into the model and must not be used once
// their objects are gone.
class CoursewareTest : public testing::Test
{
protected:
    std::unique_ptr<Courseware> courseware = std::make_unique<Courseware>(&Factories());
    Story& story = *courseware->AddStory(1);
    Page& page = AddPage(story, 10);
};

} // namespace

TEST_F(CoursewareTest, CloneIsIndependentAndOutlivesItsSource)
{
    // Page 10 now sits in two stories, so the copy has to show one shared page again, not two.
    courseware->AddStory(2)->Add(story.GetPageAt(0));
    // Page 20 hangs two groups deep and page 30 inside an element state; with page 10 that makes
    // the three pages counted below.
    Add<ElementPic>(AddPanelPage(*courseware, Add<ElementGroup>(Add<ElementGroup>(page)), 20)).SetResId("picture");
    AddPanelPage(*courseware, Add<ElementRect>(page).GetStates().AddByName("normal")->GetElements(), 30);
    courseware->GetResources().Add("picture");
    courseware->GetMediaResources().Add(Slice("voice", 0, 10));
    EXPECT_EQ(courseware->Clone(true)->GetMediaResources().GetCount(), 1);

    const auto copy = courseware->Clone(false);
    EXPECT_EQ(courseware->GetPageManager().GetCount(), 3);
    EXPECT_NE(copy->GetPageManager().FindPage(10), &page);
    // From here story and page refer to destroyed objects, so the remaining checks go through the
    // copy alone.
    courseware.reset();

    const PageManager& pages = copy->GetPageManager();
    EXPECT_EQ(copy->GetStoryAt(0)->GetPageAt(0).page, copy->GetStoryAt(1)->GetPageAt(0).page);
    EXPECT_EQ(WithPanelPages(*pages.FindPage(10)),
              std::vector<const Page*>(pages.GetPages().begin(), pages.GetPages().end()));
    EXPECT_TRUE(copy->GetMediaResources().IsEmpty());
    EXPECT_TRUE(copy->GetResources().IsUsed("picture", false));

    // The second story moves to index 0 after the first removal, so the same call removes both.
    // The pages go once no story holds page 10.
    copy->RemoveStory(0);
    copy->RemoveStory(0);
    EXPECT_EQ(pages.GetCount(), 0);
}

TEST_F(CoursewareTest, RemovedStoryComesBackFromACopy)
{
    story.SetTitle("Intro");
    EXPECT_EQ(courseware->AddStory(1), &story);
    // The new story takes index 0 and pushes story 1 to index 1, the index removed below.
    const Story* inserted = courseware->InsertStory(0);
    // Must be taken before the removal. The copy holds the same page object, which is why the
    // restored story still contains the address of page.
    const auto saved = story.Clone(courseware.get());
    courseware->RemoveStory(1);

    // Index 5 lies past the one story left, so the restored story lands at the end and the
    // inserted one keeps index 0.
    const Story* restored = courseware->InsertStory(5, *saved);
    EXPECT_EQ(courseware->GetStoryIndex(inserted), 0);
    EXPECT_EQ(courseware->GetStoryById(1), restored);
    EXPECT_EQ(restored->GetTitle(), "Intro");
    EXPECT_TRUE(restored->Contains(&page));
}

TEST_F(CoursewareTest, StoriesMoveInFrontOfAPlaceAndClearKeepsTheHeader)
{
    const Story* second = courseware->AddStory(2);
    const Story* third = courseware->AddStory(3);
    // The target is a place in front of an index, so with three stories 3 means the end and 4 is
    // refused. From 1, 2, 3 the next move gives 3, 1, 2 and the last one gives 1, 2, 3 again.
    EXPECT_FALSE(courseware->MoveStory(0, 4));
    EXPECT_TRUE(courseware->MoveStory(2, 0));
    EXPECT_TRUE(courseware->MoveStory(0, 3));
    EXPECT_EQ(courseware->GetStoryIndex(third), 2);
    EXPECT_EQ(courseware->GetStoryIndex(second), 1);

    courseware->SetId("c");
    courseware->SetVersionCode(4);
    courseware->SetWidth(800);
    courseware->SetMerge(true);
    courseware->GetResources().Add("file");
    courseware->GetVariables().Add(VariableType::Number, "score", "0");
    courseware->GetKnowledgePoints().Add({10, "point", 0});
    courseware->Clear();
    EXPECT_EQ(courseware->GetStoryCount(), 0);
    EXPECT_EQ(courseware->GetPageManager().GetCount(), 0);
    EXPECT_EQ(courseware->GetResources().GetCount(), 0);
    EXPECT_EQ(courseware->GetVariables().GetCount(), 0);
    EXPECT_EQ(courseware->GetKnowledgePoints().GetCount(), 0);
    EXPECT_EQ(courseware->GetId(), "c");
    EXPECT_EQ(courseware->GetVersionCode(), 4);
    EXPECT_EQ(courseware->GetWidth(), 800);
    EXPECT_TRUE(courseware->IsMerge());
    EXPECT_EQ(courseware->GetResources().GetOwner(), courseware.get());
}

TEST_F(CoursewareTest, CleanKeepsEveryFileInUse)
{
    ResourceManager& resources = courseware->GetResources();
    // Registers the file and hands back its id, so a file is added and put to use in one
    // expression.
    const auto file = [&resources](const char* id) { return resources.Add(id)->id; };
    Layer& layer = *page.GetLayerAt(0);

    page.SetBackgroundImage(file("background"));
    page.SetBackgroundRawImage(file("raw background"));
    page.SetSnapshot(file("snapshot"));
    page.GetMediaResources().Add(Slice(file("narration"), 0, 10));
    courseware->GetMediaResources().Add(Slice(file("library media"), 0, 10));
    AddSound(page.GetTriggers(), file("page sound"));
    AddSound(layer.GetTriggers(), file("layer sound"));
    AddSound(layer.GetExercise().triggers, file("exercise sound"));
    AddSound(layer.GetExercise().AddQuestion({})->triggers, file("question sound"));

    auto& group = Add<ElementGroup>(page);
    auto& child = Add<ElementPic>(group);
    child.SetResId(file("group child"));
    Add<ElementPic>(child.GetStates().AddByName("hover")->GetElements()).SetResId(file("state"));
    AddSound(child.GetTriggers(), file("element sound"));
    child.GetEffects().Add(EffectWithSound(file("effect sound")));
    auto composite = std::make_unique<CompositeEffect>();
    composite->NewNode(EffectWithSound(file("node sound")));
    child.GetEffects().Add(std::move(composite));

    Page& panelPage = AddPanelPage(*courseware, group);
    panelPage.SetSnapshot(file("panel snapshot"));
    Add<ElementPic>(panelPage).SetResId(file("panel page"));
    Add<ElementChoiceExercise>(page).AddOption(ChoiceOptionType::Image)->SetRes(file("option"));
    auto& oral = Add<ElementOralControl>(page);
    oral.SetShowPronunciation(true);
    oral.SetSystemPronunciationRes("", file("system pronunciation"));
    oral.SetCustomPronunciationRes("", file("custom pronunciation"), "me.mp3");

    courseware->SetId("c");
    file("c_style_library");
    resources.Add("font")->type = "font";
    // Taken before the two surplus files are added, so the first Clean has to remove exactly those
    // two. That includes gen-narration, although the narration slice carries it as its genRes.
    const std::vector<std::string> used = Ids(resources);
    file("unused");
    file("gen-narration");

    resources.Clean("font", false);
    EXPECT_EQ(Ids(resources), used);
    // With no type to spare, the font goes. With true as the second argument narration goes too,
    // even though the page's media slice still names it.
    resources.Clean(nullptr, true);
    EXPECT_FALSE(resources.Contains("font"));
    EXPECT_FALSE(resources.Contains("narration"));
}

TEST_F(CoursewareTest, PrimaryResourcesAreUsedByStorySlices)
{
    ResourceManager& primary = courseware->GetPrimaryResources();
    primary.Add("gen-voice");
    primary.Add("gen-old");
    // Slice derives the genRes "gen-voice" from "voice", so gen-voice counts as used and gen-old
    // does not.
    story.GetPrimaryMedias().Add(Slice("voice", 0, 10));

    EXPECT_FALSE(courseware->SetStoryPrimaryMediaUrl("gen-old", "url", "tag"));
    EXPECT_TRUE(courseware->SetStoryPrimaryMediaUrl("gen-voice", "url", "tag"));
    primary.Clean(nullptr, false);
    EXPECT_THAT(Ids(primary), ElementsAre("gen-voice"));
    EXPECT_EQ(primary.GetByUrl("url")->tag, "tag");
}

TEST(ResourceManager, UpdatesRecordsInPlaceAndKeepsIdOrder)
{
    ResourceManager resources;
    const Resource* record = resources.Add("b");
    // Adding a known id updates the existing record, so the pointer stays the same; the extension
    // is stored in lower case.
    EXPECT_EQ(resources.Add("b", "PNG", "name", "", 3, "", "image", ResourceLocation::Remote), record);
    EXPECT_EQ(record->extension, "png");
    EXPECT_FALSE(resources.Add(*record));
    resources.Add("a");
    resources.Add("10");
    // Ids sort as text, which puts "10" first. The record for "b" moves to index 2 without
    // changing its address.
    EXPECT_THAT(Ids(resources), ElementsAre("10", "a", "b"));
    EXPECT_EQ(resources.GetAt(2), record);
    EXPECT_FALSE(resources.GetAt(3));
}

TEST_F(CoursewareTest, StoryWalkFollowsEveryGotoStoryAction)
{
    // The leftover 99 shows that the search replaces the list. With no links to follow, the result
    // is empty and lacks even the start story.
    std::vector<int> connected{99};
    util::BreadthFirstSearch(*courseware, connected);
    EXPECT_THAT(connected, ElementsAre());

    for (int id = 2; id <= 10; ++id)
        AddPage(*courseware->AddStory(id));
    TriggerList& button = Add<ElementRect>(Add<ElementGroup>(page)).GetTriggers();
    AddGoto(button, 2);
    AddAction<GotoAction>(*button.GetAt(0)->GetCaseAt(0), ActionType::GotoStory).storyId = 3;
    AddGoto(page.GetTriggers(), 4);
    AddGoto(page.GetLayerAt(0)->GetExercise().AddQuestion({})->triggers, 5);
    AddGoto(AddPanelPage(*courseware, page).GetLayerAt(0)->GetTriggers(), 6);
    // Nothing leads to story 7, yet it is expected in the result: links count in both directions,
    // so 7 is reached through 6.
    AddGoto(courseware->GetStoryById(7)->GetPageAt(0).page->GetTriggers(), 6);

    // None of these three widen the result: story 404 does not exist, a GotoPage action is no
    // story link, and 9 and 10 are joined only to each other.
    AddGoto(page.GetTriggers(), 404);
    AddGoto(page.GetTriggers(), 8, ActionType::GotoPage);
    AddGoto(courseware->GetStoryById(9)->GetPageAt(0).page->GetTriggers(), 10);

    util::BreadthFirstSearch(*courseware, connected);
    EXPECT_THAT(connected, UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(connected.back(), 1);
}

TEST(Graph, RemovedVerticesAndEdgesConnectNothing)
{
    Graph graph;
    const GraphVertex* a = graph.AddVertex(1);
    const GraphVertex* b = graph.AddVertex(2);
    const GraphVertex* c = graph.AddVertex(3);
    EXPECT_FALSE(graph.AddVertex(1));
    graph.AddEdge(a, b);
    graph.AddEdge(b, b);
    graph.AddEdge(c, b);
    const GraphEdge* direct = graph.AddEdge(a, c);

    std::vector<int> ids;
    graph.RemoveEdge(direct);
    graph.BreadthFirstSearch(a, ids);
    // Without the direct edge, 3 is reached from 1 through 2, against the direction in which the
    // edge from c to b was added. Ids come out in reverse order of the visit, start last.
    EXPECT_THAT(ids, ElementsAre(3, 2, 1));
    graph.RemoveVertex(2);
    // A new vertex with the old id does not inherit the removed edges, so 1 stands alone.
    graph.AddVertex(2);
    graph.BreadthFirstSearch(a, ids);
    EXPECT_THAT(ids, ElementsAre(1));
}

TEST(KnowledgePoints, AreSearchedWithinTheirPage)
{
    KnowledgePointList points;
    points.Add({1, "late", 300});
    points.Add({2, "other page", 250});
    points.Insert(9, 1, "early", 200);
    // Sorting goes by time across pages: 200, 250, 300. From 201 the first point of page 1 is
    // therefore at index 2, past the one of page 2, and page 2 has none from 251 on.
    points.Sort();

    EXPECT_EQ(points.IndexOf(1, 200), 0);
    EXPECT_EQ(points.GetLowerIndex(1, 201), 2);
    EXPECT_EQ(points.GetLowerIndex(2, 251), -1);
    // The points of page 1 at 200 and 300 are both exactly 50 away, so the tolerance is inclusive.
    // The exact match at 250 belongs to page 2 and does not count.
    EXPECT_TRUE(points.Contains(1, 250, 50));
    EXPECT_FALSE(points.Contains(1, 250, 49));
}
