/*
 * Loads whole courseware documents from XML text in the editor and player dialects and checks the
 * model that results. Fixture files supply the older documents, while short inline texts isolate
 * one rule at a time. Text goes through Parse where the return code matters and through Read where
 * a loaded courseware is wanted; Write turns the model back into text. Round trips compare the
 * first written text with the second, not with the input, so defaults filled in while reading do
 * not count as differences. The parameterised suites run the same bodies for both dialects.
 */
#include "model/panel_pages.h"
#include "tests/parser/courseware_text.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

using namespace builder;
using namespace courseware_text;
using namespace ztc;
using testing::ElementsAre;
using testing::FieldsAre;
using ztcparser::kParseFailed;

namespace {

std::string Fixture(Dialect dialect)
{
    const std::string name = dialect == Dialect::Editor ? "older_editor.xml" : "older_player.xml";
    return test_support::readFile(test_support::sourcePath("tests/parser/fixtures/" + name));
}

// The page text goes in unescaped and unchecked, so a caller can pass markup that is left open on
// purpose, as EndlessNestingFails does.
std::string WithPages(const std::string& pages)
{
    return "<tyv><courseware><chapters><chapter><pages>" + pages + "</pages></chapter></chapters></courseware></tyv>";
}

// Builds a page whose single panel state refers to another page by id, so calls can be strung into
// chains or rings: (1, 2) followed by (2, 1) would close a loop.
std::string PanelPage(int id, int shownId)
{
    return "<normalPage number='1' id='" + std::to_string(id)
           + "'><elements><dynamicPanel><states><state name='s' ref='" + std::to_string(shownId)
           + "'/></states></dynamicPanel></elements></normalPage>";
}

// The courseware belongs to the fixture object, which gtest creates anew for each test. Within one
// test, repeated ParseText calls hit the same model, which lets a test see what a later parse does
// to earlier content.
class BadInput : public testing::TestWithParam<Dialect>
{
protected:
    int ParseText(const std::string& text) { return Parse(text.c_str(), courseware, GetParam()); }

    Courseware courseware{&Factories()};
};

} // namespace

TEST(OlderEditorDocument, LoadsWithItsDefaults)
{
    const auto read = Read(Fixture(Dialect::Editor), Dialect::Editor);
    EXPECT_EQ(read->GetVersionName(), "1.2");
    EXPECT_EQ(read->GetWidth(), 1280);
    EXPECT_EQ(read->GetHeight(), 625);
    EXPECT_THAT(read->GetStyleLibrary().GetThemeColors(), ElementsAre("#ff112233", "#ff445566"));
    EXPECT_EQ(read->GetLaserManager().GetResId(), "track");
    ASSERT_EQ(read->GetVariables().GetCount(), 1);
    EXPECT_TRUE(read->GetVariables().GetAt(0)->persistent);

    const ResourceManager& files = read->GetResources();
    EXPECT_EQ(files.GetById("photo")->extension, "jpg");
    EXPECT_EQ(files.GetById("photo")->location, ResourceLocation::Local);
    EXPECT_EQ(files.GetById("font")->name, "Round");
    EXPECT_EQ(files.GetById("voice")->location, ResourceLocation::Remote);

    const Story& story = *read->GetStoryAt(0);
    ASSERT_EQ(story.GetPageCount(), 2);
    EXPECT_EQ(story.GetPrimaryMedias().GetAt(0)->type, MediaType::Audio);
    EXPECT_EQ(story.GetPrimaryMedias().GetAt(0)->res, "mix");
    EXPECT_EQ(read->GetPrimaryResources().GetById("mix")->location, ResourceLocation::Remote);
    const Page& question = *story.GetPageAt(1).page;
    // Only a nonzero id is demanded; the exact number is not part of the contract.
    EXPECT_NE(question.GetId(), 0);
    EXPECT_EQ(question.GetElementById(201, false)->GetLayout().width, 1280);

    const Page& page = *story.GetPageAt(0).page;
    EXPECT_EQ(page.GetName(), "");
    EXPECT_EQ(page.GetStartTime(), 0);
    // As long as its slices once it opens the timeline.
    EXPECT_EQ(page.GetEndTime(), 7000);
    // The same 625 as the courseware height checked above.
    EXPECT_EQ(page.GetHeight(), 625);
    EXPECT_FALSE(page.IsPrimaryFullscreen());
    EXPECT_EQ(page.GetBackgroundRawImage(), "photo");
    // FieldsAre matches members in declaration order, so adding or reordering a timer field breaks
    // this line even if loading still works.
    EXPECT_THAT(*page.GetTimers().GetAt(0), FieldsAre(1, 1000, 0, true));
}

TEST(OlderEditorDocument, PageWithoutLayersBecomesOneBaseLayer)
{
    const auto read = Read(Fixture(Dialect::Editor), Dialect::Editor);
    const Page& page = *read->GetPageManager().FindPage(11);
    // The layer is looked up under the page's own id, 11, which is the id the base layer must
    // receive.
    const Layer& layer = *page.GetLayerById(11);
    EXPECT_TRUE(layer.IsBaseLayer() && layer.IsVisible() && layer.IsSelected() && layer.IsSceneVisible());
    EXPECT_EQ(layer.GetElements().GetElementCount(), 2);

    const Element& member = *page.GetElementById(102, true);
    EXPECT_EQ(member.GetLayout().localX, 7);
    EXPECT_EQ(member.GetLayout().localY, 8);
    const auto& text = *page.GetElementById(104, false)->As<ElementText>();
    EXPECT_EQ(text.GetContent(), "<p>你好</p>");
    EXPECT_EQ(text.GetZValue(), 2);
    EXPECT_TRUE(text.GetTriggers().GetById(301)->GetCaseAt(0)->GetAction(ActionType::OpenUrl));

    const DragDropExercise& exercise = layer.GetExercise();
    EXPECT_GE(exercise.id, 100);
    EXPECT_TRUE(exercise.skipPageAllowed && exercise.redoDisabled);
    const DragDropExercise::Question& question = exercise.questions.at(0);
    EXPECT_EQ(question.id, 3);
    EXPECT_EQ(question.inputAlignment, InputAlignment::None);
    EXPECT_THAT(question.inputPadding, ElementsAre(5, 6, 0, 0));
    EXPECT_THAT(question.inputSpacing, ElementsAre(10, 10));
    // One inner list means one answer slot, and ElementsAre is strict about order: 104 has to come
    // before 102.
    EXPECT_THAT(question.correctInputs, ElementsAre(ElementsAre(104, 102)));
}

TEST(OlderPlayerDocument, LoadsWithItsDefaults)
{
    Courseware read(&Factories());
    // Added before parsing, so the later check at time 1000, which expects x 3 from the point {3,
    // 4}, shows that the parse leaves this node in place.
    read.GetLaserManager().AddLaserNode({1000, 1, false, {{3, 4}}});
    ASSERT_EQ(Parse(Fixture(Dialect::Player).c_str(), read, Dialect::Player), 0);
    EXPECT_EQ(read.GetVersionName(), "");
    EXPECT_EQ(read.GetVersionCode(), 4);
    EXPECT_EQ(read.GetKnowledgePoints().GetAt(0)->pageId, 0);
    EXPECT_EQ(read.GetLaserManager().GetLaserPosition(1000).x, 3);

    const Story& story = *read.GetStoryAt(0);
    EXPECT_THAT(PageIds(story), ElementsAre(11, 12));
    // Page 13 is missing from the story's ids above, yet the page manager must still hold it.
    EXPECT_TRUE(read.GetPageManager().Exist(13));
    ASSERT_EQ(story.GetPrimaryMedias().GetCount(), 1);
    const MediaResource& slice = *story.GetPrimaryMedias().GetAt(0);
    // The slice runs from 2000 to 12000 in its media, a length of 10000. The controller node on
    // the next line covers that same length but counts from 0.
    EXPECT_THAT(std::tie(slice.res, slice.genRes, slice.startTime, slice.endTime), FieldsAre("", "film", 2000, 12000));
    EXPECT_THAT(story.GetControllerNodes(), ElementsAre(FieldsAre(0, 10000, true, false)));

    const Page& page = *story.GetPageAt(0).page;
    EXPECT_EQ(story.GetPageAt(0).startTime, 0);
    EXPECT_TRUE(page.IsPrimaryFullscreen());
    EXPECT_THAT(*page.GetTimers().GetAt(0), FieldsAre(0, 4000, 2000, false));
    EXPECT_EQ(page.GetTriggers().GetById(301)->GetCaseAt(0)->GetActionAt(0)->delayTime, 250);
    const Element& board = *page.GetLayerAt(0)->GetElements().GetElementAt(0);
    EXPECT_EQ(board.GetLayout().width, 985);
    EXPECT_EQ(board.GetZValue(), 10000);
    const auto& panel = *page.GetElementById(101, false)->As<ElementDynamicPanel>();
    EXPECT_EQ(panel.GetPanelCount(), 1);
    EXPECT_TRUE(panel.ContainsPage(30));

    const Page& layered = *story.GetPageAt(1).page;
    ASSERT_EQ(layered.GetLayerCount(), 2);
    // The triggers have to land on the second layer although it is hidden, and must not spill onto
    // the first.
    EXPECT_TRUE(layered.GetLayerAt(0)->GetTriggers().IsEmpty());
    EXPECT_FALSE(layered.GetLayerAt(1)->IsVisible());
    EXPECT_EQ(layered.GetLayerAt(1)->GetTriggers().GetCount(), 1);
}

TEST(PlayerDocument, ItsTimelineOpensWithTheFirstPageThatItsStoryHolds)
{
    // A page without a number stays out of the story, and so leaves the first page of the story to open the timeline.
    const auto read = Read(WithPages("<normalPage id='30'/><normalPage id='11' number='1' startTime='00:05.000' "
                                     "endTime='00:08.000'/><normalPage id='12' number='2' startTime='00:08.000' "
                                     "endTime='00:10.000'/>"),
                           Dialect::Player);
    const Story& story = *read->GetStoryAt(0);
    EXPECT_THAT(PageIds(story), ElementsAre(11, 12));
    // Page 11 is stored with a start of 00:05.000, yet both the story's entry and the page itself
    // must report 0.
    EXPECT_EQ(story.GetPageAt(0).startTime, 0);
    EXPECT_EQ(story.GetPageAt(0).page->GetStartTime(), 0);
    const std::string written = Write(*read, Dialect::Player);
    EXPECT_EQ(Write(*Read(written, Dialect::Player), Dialect::Player), written);
}

TEST(OlderPlayerDocument, ListsItsFilesAndLaserTrackEvenWhenCutShort)
{
    const std::string text = Fixture(Dialect::Player);
    ResourceManager files;
    std::string laser;
    // Half the text cannot parse, so the call reports failure, but both outputs are filled all the
    // same. A caller may use them despite the error code, and this relies on the fixture keeping
    // its resources in the first half.
    EXPECT_EQ(ztcparser::PlayerParser::ParseResources(text.substr(0, text.size() / 2), files, laser), kParseFailed);
    EXPECT_EQ(files.GetCount(), 2);
    EXPECT_EQ(laser, "track");
}

TEST(ParsedDocument, IsJudgedBeforeItIsRead)
{
    // One document object takes the refused texts and then the good fixture, so the later success
    // also needs ParseXml to leave nothing behind from an earlier text.
    TiXmlDocument document;
    // The last text does contain a courseware element; it is refused because its root is left
    // unclosed.
    for (const char* refused : {"", "<tyv/>", "<tyv><courseware/>"}) {
        ztcparser::ParseXml(refused, document);
        EXPECT_FALSE(ztcparser::EditorParser::CanParseCourseware(document)) << refused;
    }

    ztcparser::ParseXml(Fixture(Dialect::Editor), document);
    EXPECT_TRUE(ztcparser::EditorParser::CanParseCourseware(document));
    Courseware courseware(&Factories());
    EXPECT_EQ(ztcparser::EditorParser::ParseCourseware(document, courseware, Factories()), 0);
    EXPECT_TRUE(courseware.GetPageManager().Exist(11));
}

TEST_P(BadInput, OnlyNullTextLeavesTheCoursewareAlone)
{
    // Gives the model something to lose. Null text must return before the model is cleared, so the
    // count stays 1, while text that is merely wrong clears it to 0 before failing.
    courseware.AddStory(1);
    EXPECT_EQ(Parse(nullptr, courseware, GetParam()), kParseFailed);
    EXPECT_EQ(courseware.GetStoryCount(), 1);
    EXPECT_EQ(ParseText("<tyv><other/></tyv>"), kParseFailed);
    EXPECT_EQ(courseware.GetStoryCount(), 0);
}

TEST_P(BadInput, EveryTruncationFails)
{
    const std::string text = Fixture(GetParam());
    // The loop ends at the last '>' because dropping only what follows it, such as a final line
    // break, would not truncate the document. Length 0 covers empty text.
    for (size_t length = 0; length < text.rfind('>'); ++length)
        ASSERT_EQ(ParseText(text.substr(0, length)), kParseFailed) << length;
    // A failed parse does not mean an empty model: what was read ahead of the last cut stays.
    EXPECT_TRUE(courseware.GetPageManager().Exist(11));
}

TEST_P(BadInput, EndlessNestingFails)
{
    // Opens 400,000 elements and closes none of them. A parser that recursed per level without a
    // limit would exhaust the stack here instead of returning an error.
    std::string groups;
    for (int depth = 0; depth < 200'000; ++depth)
        groups += "<elements><group>";
    EXPECT_EQ(ParseText(WithPages("<normalPage>" + groups)), kParseFailed);
}

TEST_P(BadInput, PanelStatesThatCloseACycleAreDropped)
{
    // Pages 1, 2 and 3 form a ring and page 4 shows itself. The parse succeeds; only the link that
    // closes the ring, 3 to 1, is dropped. Page 1 therefore still reaches three pages, itself
    // included, and page 3 reaches just itself.
    ASSERT_EQ(ParseText(WithPages(PanelPage(1, 2) + PanelPage(2, 3) + PanelPage(3, 1) + PanelPage(4, 4))), 0);
    const PageManager& pages = courseware.GetPageManager();
    EXPECT_EQ(WithPanelPages(*pages.FindPage(1)).size(), 3u);
    EXPECT_EQ(WithPanelPages(*pages.FindPage(3)).size(), 1u);
    // Cleaning resources and removing the story must both finish on what was a ring, and removing
    // the only story must take its panel pages along.
    courseware.GetResources().Clean(nullptr, false);
    courseware.RemoveStory(0);
    EXPECT_EQ(pages.GetCount(), 0);
}

TEST_P(BadInput, EndlessChainOfPanelsIsCut)
{
    std::string pages;
    for (int id = 1; id < 50'000; ++id)
        pages += PanelPage(id, id + 1);
    ASSERT_EQ(ParseText(WithPages(pages)), 0);
    // A name that matches nothing gives the search no early hit to stop at, so it has to follow
    // the panels as deep as the parser left them.
    EXPECT_FALSE(courseware.GetPageManager().FindPage(1)->IsResourceUsed("anything", false));
}

TEST_P(BadInput, NewElementsDoNotCollideWithStoredIds)
{
    // The id counter is shared by the whole process, so the stored id is set relative to its
    // current value. Reading it must push the counter past it, or a new element could receive an
    // id already in use.
    const int storedId = Element::GenNewId() + 1000;
    ParseText(WithPages("<normalPage><elements><rect id='" + std::to_string(storedId)
                        + "'><style/></rect></elements></normalPage>"));
    EXPECT_GT(Element::GenNewId(), storedId);
}

INSTANTIATE_TEST_SUITE_P(Dialects, BadInput, testing::Values(Dialect::Editor, Dialect::Player));

// The first parameter picks the fixture and the second the dialect that reads and writes it, so a
// fixture also goes through the other dialect's parser.
class StoredText : public testing::TestWithParam<std::tuple<Dialect, Dialect>>
{
};

TEST_P(StoredText, ReadsBackWhatItWrites)
{
    const auto [fixture, dialect] = GetParam();
    const std::string first = Write(*Read(Fixture(fixture), dialect), dialect);
    EXPECT_EQ(Write(*Read(first, dialect), dialect), first);
}

INSTANTIATE_TEST_SUITE_P(FixturesAndDialects, StoredText,
                         testing::Combine(testing::Values(Dialect::Editor, Dialect::Player),
                                          testing::Values(Dialect::Editor, Dialect::Player)));

TEST(PlayerDocument, APageWhoseLayerListHoldsNoLayerReadsBackWithoutLayers)
{
    // The list exists but holds only an unknown element. It must stay empty, both here and after a
    // round trip, rather than gain a base layer.
    const auto read = Read(WithPages("<normalPage id='12' number='1'><slideLayers><slideLayerX id='2'/>"
                                     "</slideLayers></normalPage>"),
                           Dialect::Player);
    ASSERT_NE(read->GetPageManager().FindPage(12), nullptr);
    EXPECT_TRUE(read->GetPageManager().FindPage(12)->GetLayers().IsEmpty());

    const std::string first = Write(*read, Dialect::Player);
    const auto again = Read(first, Dialect::Player);
    EXPECT_TRUE(again->GetPageManager().FindPage(12)->GetLayers().IsEmpty());
    EXPECT_EQ(Write(*again, Dialect::Player), first);
}

TEST(OlderEditorDocument, NarrationThatEndsBeforeItStartsIsNoSlice)
{
    std::string text = WithPages("<normalPage id='1' number='1'/>");
    // Slice a ends at 1000 but starts at 2000, and slice b has a start but no end. Neither has a
    // positive length, so both are left out.
    text.insert(text.rfind("</courseware>"), "<primary><res id='a' extension='mp3' startTime='00:02.000' "
                                             "endTime='00:01.000'/><res id='b' extension='mp3' "
                                             "startTime='00:00.000'/></primary>");
    const auto read = Read(text, Dialect::Editor);
    EXPECT_EQ(read->GetStoryAt(0)->GetPrimaryMedias().GetCount(), 0);
    const std::string first = Write(*read, Dialect::Editor);
    EXPECT_EQ(Write(*Read(first, Dialect::Editor), Dialect::Editor), first);
}
