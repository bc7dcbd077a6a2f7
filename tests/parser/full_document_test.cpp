/*
 * Builds one courseware in memory, writes it as text in the editor or the player dialect, and
 * checks what reading that text gives back. The fixture fills the source afresh for each test:
 * three story pages, panel pages that hang off the second, and awkward strings in many text
 * fields. Editor tests expect the document itself back, while player tests expect a prepared form
 * with local coordinates, summed delays and hidden elements gone. The last two tests convert
 * single elements, layers and pages. Many expected numbers follow from values set in the fixture,
 * so the two must change together.
 */
#include "model/effects/composite_effect.h"
#include "parser/fragments.h"
#include "parser/page_list_xml.h"
#include "tests/parser/courseware_text.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

using namespace builder;
using namespace courseware_text;
using namespace ztc;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

// Both kinds of quote, markup, text that looks like an entity, a line break and the end mark of a
// CDATA section sit in one value. It comes back equal only if it is escaped for the place where it
// is stored and unescaped once: the ampersand entity must return as its five characters, not as a
// bare ampersand.
const std::string kAwkward = "课文 \"quoted\" 'too' <b>&amp; &#x41;\n  second line ]]> end";

// Pages count from 1, elements from 101 and the layer from 201. Some expected texts spell the
// numbers out, such as id 3 for kQuestionPage and id 102 for kGroup, so a new enumerator put in
// the middle breaks them.
enum Id {
    kKindsPage = 1,
    kExercisePage,
    kQuestionPage,
    kPanelPage,
    kNestedPanelPage,
    kStatePanelPage,
    kText = 101,
    kGroup,
    kMember,
    kHidden,
    kStateShape,
    kTable,
    kOverlay = 201,
};

// The order counts: FillKindsPage creates the elements in this sequence and ExpectEveryKind
// compares the type names position by position. A name here must be both what the factory accepts
// and what GetTypeName returns.
constexpr const char* kPlainKinds[] = {
    "text",           "audio",          "circle",       "circleHint",
    "lineSegment",    "line",           "oneArrowLine", "oneSegmentLine",
    "image",          "rect",           "rectHint",     "roundRect",
    "roundRectHint",  "table",          "triangle",     "twoArrowLine",
    "twoSegmentLine", "video",          "videoSurface", "arc",
    "oneArrowArc",    "twoArrowArc",    "arrow",        "bidirectionalArrow",
    "bracket",        "star",           "group",        "dynamicPanel",
    "widget",         "summaryControl", "oralControl",  "inputText",
    "radioButton",    "checkBox",       "wordpad",
};

// Goes by number from 1 to LayerHidden, so a condition with a higher value is not tested until the
// bound moves. Drag and Expression are left out. The same list fills the page and checks it after
// reading.
std::vector<ConditionType> StoredConditions()
{
    std::vector<ConditionType> types;
    for (int value = 1; value <= static_cast<int>(ConditionType::LayerHidden); ++value) {
        const auto type = static_cast<ConditionType>(value);
        if (type != ConditionType::Drag && type != ConditionType::Expression)
            types.push_back(type);
    }
    return types;
}

std::vector<ActionType> AllActions()
{
    std::vector<ActionType> types;
    for (int value = 1; value <= static_cast<int>(ActionType::RestudyPages); ++value)
        types.push_back(static_cast<ActionType>(value));
    return types;
}

// Sets the position on the page and the local one to different numbers, which shows later which of
// them a dialect used. The hover picture has x 500 and localX 10: the editor text gives back 500
// and the player text 10.
void Place(Element& element, int x, int y, int localX, int localY)
{
    PropertyLayout& layout = element.GetLayout();
    layout.x = x;
    layout.y = y;
    layout.localX = localX;
    layout.localY = localY;
    layout.width = 200;
    layout.height = 80;
}

/// A courseware with something of everything that the dialects store.
class FullDocument : public testing::Test
{
protected:
    FullDocument()
    {
        source.SetWidth(985);
        source.SetMerge(true);
        source.GetResources().Add("photo", "png", kAwkward, "", 12, "tag", "image", ResourceLocation::Local);
        source.GetMediaResources().Add(Slice("voice", 0, 9000));
        source.GetVariables().Add(7, VariableType::Text, "name", kAwkward);
        // The number starts out with empty content; the editor test expects it back as 0.
        source.GetVariables().Add(8, VariableType::Number, "score", "")->persistent = false;
        source.GetKnowledgePoints().Add({kExercisePage, kAwkward, 1500});
        story.SetTitle(kAwkward);

        FillKindsPage(AddPage(story, kKindsPage));
        FillExercisePage(AddPage(story, kExercisePage));
        Add<ElementChoiceExercise>(AddPage(story, kQuestionPage)).AddOption(ChoiceOptionType::Text)->SetText(kAwkward);
        // Gives each page 4000 ms, so the third runs from 8000 to 12000. The editor test asks for
        // the page at 8000 and expects index 2: a boundary belongs to the page that starts there.
        for (int i = 0; i < story.GetPageCount(); ++i)
            story.SetPageTime(i, i * 4000, (i + 1) * 4000);
    }

    static void FillKindsPage(Page& page)
    {
        page.SetName(kAwkward);
        page.SetSeekEnabled(false);
        page.SetBackgroundRawImage("raw");
        page.SetBackgroundImage("photo");
        page.GetMediaResources().Add(Slice("voice", 0, 1000));
        page.GetMediaResources().Add(Slice("voice", 2000, 5000));
        // The timer counts 500 from the start of the second slice. Made absolute for the player
        // test, it becomes index 0 with 1500, as the first slice lasts 1000.
        page.GetTimers().Add(Timer{1, 500, 2000, true});
        page.GetTimers().Add(Timer{0, -1});

        for (const char* kind : kPlainKinds)
            page.GetLayerAt(0)->GetElements().AddElement(Factories().CreateElement(kind));
        // The triggers must be there first, since the actions below go into the first case of the
        // first one.
        for (const ConditionType condition : StoredConditions())
            AddTrigger(page.GetTriggers(), condition);
        for (const ActionType action : AllActions())
            page.GetTriggers().GetAt(0)->GetCaseAt(0)->AddAction(NewAction(action));
    }

    void FillExercisePage(Page& page)
    {
        auto& text = Add<ElementText>(page, kText);
        text.SetContent(kAwkward);
        text.SetPlayerContent("for the player");
        AddTimedActions(AddTrigger(text.GetTriggers()));
        auto composite = std::make_unique<CompositeEffect>();
        auto spark = std::make_unique<Effect>();
        spark->effectValue = EffectActionType::Spark;
        spark->resId = "chime";
        composite->NewNode(std::move(spark));
        text.GetEffects().Add(std::move(composite));

        auto& group = Add<ElementGroup>(page, kGroup);
        // The group's children are made in a fixed order: rectangle, circle, then the panel that
        // AddPanelPage adds below. The element fragment test picks the panel as child 2.
        auto& member = Add<ElementRect>(group, kMember);
        Place(member, 500, 300, 100, 40);
        member.SetThickness(3);
        Add<ElementCircle>(group, kHidden).SetVisible(false);
        ElementList& state = text.GetStates().AddByName("hover")->GetElements();
        Place(Add<ElementPic>(state, kStateShape), 500, 300, 10, 5);

        auto& table = Add<ElementTable>(page, kTable);
        table.SetRowCount(2);
        table.SetColumnCount(3);
        table.SetSpan(0, 1, 2, 2);
        table.GetItem(0, 1)->SetText(kAwkward);

        // Three panel pages hang at different depths: one in the group, one in a panel on that
        // page, and one in the hover state of the text. None of them is in the story, so the tests
        // expect the number -1 for the first and the last.
        Page& panelPage = AddPanelPage(source, group, kPanelPage);
        panelPage.SetBackgroundColor("#ff102030");
        panelPage.SetBackgroundImage("photo");
        Add<ElementStar>(AddPanelPage(source, panelPage, kNestedPanelPage));
        AddPanelPage(source, state, kStatePanelPage);

        FillExercise(page.GetLayerAt(0)->GetExercise());
        Layer& overlay = *page.NewLayer(-1, kOverlay);
        overlay.SetName(kAwkward);
        AddTrigger(overlay.GetTriggers(), ConditionType::LayerShown);
    }

    // Both actions are in group 1. The player text gives the assignment a delay of 750, the 700 of
    // the sound plus its own 50, while the editor text keeps 50. AssignmentOf fetches the
    // assignment by index 1, so the sound must be added first.
    static void AddTimedActions(TriggerCase& triggerCase)
    {
        auto& sound = AddAction<SoundEffectAction>(triggerCase, ActionType::SoundEffect);
        sound.groupId = 1;
        sound.duration = 700;
        auto& assignment = AddAction<AssignmentAction>(triggerCase, ActionType::Assignment);
        assignment.groupId = 1;
        assignment.delayTime = 50;
        assignment.lvalue = Operand(OperandType::Variable, 7);
        assignment.rvalue = Operand(OperandType::Text, 0, "say \"hi\"\n");
    }

    static void FillExercise(DragDropExercise& exercise)
    {
        exercise.redoDisabled = false;
        exercise.candidateInputs = {kText, kTable};
        DragDropExercise::Question& question = *exercise.AddQuestion({});
        question.inputTarget = kGroup;
        // The empty answer in the middle does not survive: the editor test gets back only the
        // first and the third, with table still before text in the latter.
        question.correctInputs = {{kText}, {}, {kTable, kText}};
        question.inputAlignment = InputAlignment::Column;
        question.inputPadding = {1, 2, 3, 4};
        AddTrigger(question.triggers, ConditionType::Submit);
        AddTrigger(exercise.triggers, ConditionType::Submit);
    }

    Page& SourcePage(int id) { return *source.GetPageManager().FindPage(id); }

    // Must stay above story: members are initialized in the order of their declaration, and story
    // refers to what this courseware returns.
    Courseware source{&Factories()};
    Story& story = *source.AddStory(50);
};

// Throws rather than returning null, so a lost page ends the test with its id in the message. The
// reference is good only while the courseware lives.
const Page& PageOf(const std::unique_ptr<Courseware>& courseware, int id)
{
    const Page* page = courseware->GetPageManager().FindPage(id);
    if (!page)
        throw std::runtime_error("no page " + std::to_string(id));
    return *page;
}

void ExpectEveryKind(const Page& page)
{
    std::vector<std::string> kinds;
    for (const Element* element : page.GetLayerAt(0)->GetElements())
        kinds.push_back(element->GetTypeName());
    EXPECT_THAT(kinds, testing::ElementsAreArray(kPlainKinds));
}

const AssignmentAction& AssignmentOf(const Page& page)
{
    const TriggerCase& triggerCase = *page.GetElementById(kText, false)->GetTriggers().GetAt(0)->GetCaseAt(0);
    return *triggerCase.GetActionAt(1)->As<AssignmentAction>();
}

} // namespace

// The first text is not compared, since a first reading may settle values that the fixture left
// open. From the second on, neither reading and writing nor cloning may change a character.
TEST_F(FullDocument, EditorTextIsStableFromTheSecondWritingOn)
{
    const std::string second = Write(*Read(Write(source, Dialect::Editor), Dialect::Editor), Dialect::Editor);
    const auto reread = Read(second, Dialect::Editor);
    EXPECT_EQ(Write(*reread, Dialect::Editor), second);
    EXPECT_EQ(Write(*reread->Clone(true), Dialect::Editor), second);
}

TEST_F(FullDocument, ThreadsReadAndWriteDocumentsAtOnce)
{
    // The local platform reads and publishes coursewares on several threads.
    const std::string editorText = Write(source, Dialect::Editor);
    const std::string playerText = Write(source, Dialect::Player);
    // Captures only constant texts and makes its own coursewares, so the threads share nothing
    // here but the texts and what the parsers and factories hold themselves.
    const auto rewrite = [&] {
        const auto edited = Read(editorText, Dialect::Editor);
        return std::vector{Write(*edited, Dialect::Editor), Write(*edited, Dialect::Player),
                           Write(*Read(playerText, Dialect::Player), Dialect::Player)};
    };
    const std::vector<std::string> expected = rewrite();

    // Sized before the first thread starts: each thread keeps a reference to its own slot, and
    // growing the vector could move the slots.
    std::vector<std::vector<std::string>> results(4);
    std::vector<std::thread> threads;
    for (std::vector<std::string>& result : results)
        threads.emplace_back([&rewrite, &result] { result = rewrite(); });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<std::string>& result : results)
        EXPECT_TRUE(result == expected);
}

TEST_F(FullDocument, TreeAndTextAgree)
{
    TiXmlDocument editor;
    ztcparser::EditorParser::SerializeCourseware(editor, source);
    EXPECT_EQ(ztcparser::PrintXml(editor), Write(source, Dialect::Editor));
    TiXmlDocument player;
    ztcparser::PlayerParser::SerializeCourseware(player, source);
    EXPECT_EQ(ztcparser::PrintXml(player), Write(source, Dialect::Player));
}

TEST_F(FullDocument, EditorDialectKeepsTheDocument)
{
    const auto read = Read(Write(source, Dialect::Editor), Dialect::Editor);
    EXPECT_EQ(read->GetVersionName(), "1.8");
    EXPECT_EQ(read->GetWidth(), 985);
    EXPECT_TRUE(read->IsMerge());
    EXPECT_THAT(*read->GetResources().GetById("photo"),
                FieldsAre("photo", "image", "png", kAwkward, "", 12, "tag", 0, ResourceLocation::Local));
    EXPECT_EQ(read->GetMediaResources().GetDuration(), 9000);
    EXPECT_THAT(*read->GetVariables().GetById(7), FieldsAre(7, VariableType::Text, "name", kAwkward, true));
    EXPECT_THAT(*read->GetVariables().GetById(8), FieldsAre(8, VariableType::Number, "score", "0", false));
    EXPECT_THAT(*read->GetKnowledgePoints().GetAt(0), FieldsAre(kExercisePage, kAwkward, 1500));

    const Story& readStory = *read->GetStoryById(50);
    EXPECT_TRUE(readStory.IsStart());
    EXPECT_EQ(readStory.GetTitle(), kAwkward);
    EXPECT_THAT(PageIds(readStory), ElementsAre(kKindsPage, kExercisePage, kQuestionPage));
    EXPECT_EQ(readStory.GetPageIndexAt(8000), 2);
    EXPECT_TRUE(PageOf(read, kNestedPanelPage).ContainsElement("star"));
    EXPECT_EQ(PageOf(read, kStatePanelPage).GetNumber(), -1);
}

TEST_F(FullDocument, EditorDialectKeepsPagesKindsAndTriggers)
{
    const auto read = Read(Write(source, Dialect::Editor), Dialect::Editor);
    const Page& page = PageOf(read, kKindsPage);
    EXPECT_EQ(page.GetName(), kAwkward);
    EXPECT_FALSE(page.IsSeekEnabled());
    EXPECT_EQ(page.GetBackgroundRawImage(), "raw");
    ASSERT_EQ(page.GetTimers().GetCount(), 1);
    EXPECT_THAT(*page.GetTimers().GetAt(0), FieldsAre(1, 500, 2000, true));
    ExpectEveryKind(page);

    std::vector<ConditionType> conditions;
    for (const Trigger* trigger : page.GetTriggers())
        conditions.push_back(trigger->GetConditionType());
    EXPECT_EQ(conditions, StoredConditions());
    std::vector<ActionType> actions;
    for (const TriggerAction* action : page.GetTriggers().GetAt(0)->GetCaseAt(0)->GetActions())
        actions.push_back(action->type);
    EXPECT_EQ(actions, AllActions());

    const Element& question = *PageOf(read, kQuestionPage).GetLayerAt(0)->GetElements().GetElementAt(0);
    EXPECT_EQ(question.As<ElementChoiceExercise>()->GetOptionText(0), kAwkward);
    EXPECT_EQ(question.GetLayout().width, 985);
}

TEST_F(FullDocument, EditorDialectKeepsElementsAndTheExercise)
{
    const auto read = Read(Write(source, Dialect::Editor), Dialect::Editor);
    const Page& page = PageOf(read, kExercisePage);
    const auto& text = *page.GetElementById(kText, false)->As<ElementText>();
    EXPECT_EQ(text.GetContent(), kAwkward);
    EXPECT_TRUE(text.GetEffects().IsResourceUsed("chime"));
    EXPECT_EQ(text.GetStateByName("hover")->GetElements().GetElementAt(0)->GetLayout().x, 500);
    EXPECT_EQ(AssignmentOf(page).delayTime, 50);
    EXPECT_EQ(AssignmentOf(page).rvalue.content, "say \"hi\"\n");
    EXPECT_FALSE(page.GetElementById(kHidden, true)->IsVisible());

    const auto& table = *page.GetElementById(kTable, false)->As<ElementTable>();
    EXPECT_EQ(table.GetRowSpan(0, 1), 2);
    EXPECT_EQ(table.GetItem(0, 1)->GetText(), kAwkward);
    std::set<int> panelPages;
    ztcparser::EnumRefPages(page, panelPages);
    // Only the panel in the group counts here. The page nested in that panel's page and the page
    // in the hover state are not in the set.
    EXPECT_THAT(panelPages, ElementsAre(kPanelPage));

    const DragDropExercise& exercise = page.GetLayerAt(0)->GetExercise();
    EXPECT_EQ(exercise.id, SourcePage(kExercisePage).GetLayerAt(0)->GetExercise().id);
    EXPECT_FALSE(exercise.redoDisabled);
    EXPECT_THAT(exercise.candidateInputs, ElementsAre(kText, kTable));
    EXPECT_EQ(exercise.triggers.GetAt(0)->GetEventCondition()->sourceId, exercise.id);
    const DragDropExercise::Question& question = exercise.questions.at(0);
    EXPECT_EQ(question.inputTarget, kGroup);
    EXPECT_THAT(question.correctInputs, ElementsAre(ElementsAre(kText), ElementsAre(kTable, kText)));
    EXPECT_EQ(question.inputAlignment, InputAlignment::Column);
    EXPECT_THAT(question.inputPadding, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(question.triggers.GetAt(0)->GetEventCondition()->sourceId, question.id);
    EXPECT_EQ(page.GetLayerById(kOverlay)->GetName(), kAwkward);
    EXPECT_TRUE(page.GetLayerById(kOverlay)->GetTriggers().ContainsTrigger(ConditionType::LayerShown));
}

TEST_F(FullDocument, PlayerDialectHasWhatIsShownAsItIsShown)
{
    // Changes the source itself, so it must come before the writing.
    SourcePage(kKindsPage).AdjustTimerToAbsoluteTime();
    const auto read = Read(Write(source, Dialect::Player), Dialect::Player);
    EXPECT_EQ(read->GetVersionName(), "1.6");
    EXPECT_THAT(PageIds(*read->GetStoryAt(0)), ElementsAre(kKindsPage, kExercisePage, kQuestionPage));
    ExpectEveryKind(PageOf(read, kKindsPage));
    EXPECT_THAT(*PageOf(read, kKindsPage).GetTimers().GetAt(0), FieldsAre(0, 1500, 2000, true));

    const Page& page = PageOf(read, kExercisePage);
    EXPECT_FALSE(page.GetElementById(kHidden, true));
    const PropertyLayout& member = page.GetElementById(kMember, true)->GetLayout();
    // The member's local rectangle grows by its border on each side: with thickness 3, x is 100 -
    // 3 = 97, y is 40 - 3 = 37, width is 200 + 6 = 206 and height is 80 + 6 = 86. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_THAT((std::vector{member.x, member.y, member.width, member.height}), ElementsAre(97, 37, 206, 86));
    const auto& text = *page.GetElementById(kText, false)->As<ElementText>();
    EXPECT_EQ(text.GetContent(), "for the player");
    EXPECT_EQ(text.GetStateByName("hover")->GetElements().GetElementAt(0)->GetLayout().x, 10);
    EXPECT_EQ(AssignmentOf(page).delayTime, 750);
    // The player text holds the operand as a quoted literal, with its quotes and line break
    // escaped; the editor text gives back the plain characters.
    EXPECT_EQ(AssignmentOf(page).rvalue.content, R"("say \"hi\"\n")");

    // The overlay was appended with index -1, and so comes first.
    EXPECT_EQ(page.GetLayerAt(0)->GetId(), kOverlay);
    EXPECT_EQ(page.GetLayerAt(1)->GetIndex(), 2);
    EXPECT_EQ(page.GetLayerAt(1)->GetExercise().questions.size(), 1u);
}

TEST_F(FullDocument, PlayerDialectMarksPanelAndQuestionPages)
{
    const std::string text = Write(source, Dialect::Player);
    EXPECT_THAT(text, HasSubstr(R"(<questionPage id="3")"));
    EXPECT_THAT(text, Not(HasSubstr("<stories")));

    auto read = Read(text, Dialect::Player);
    EXPECT_EQ(PageOf(read, kPanelPage).GetNumber(), -1);
    // With one story, the panel page loses its color and image in the player text. The source is
    // checked afterwards to show that writing did not change it.
    EXPECT_EQ(PageOf(read, kPanelPage).GetBackgroundColor(), "#00ffffff");
    EXPECT_EQ(PageOf(read, kPanelPage).GetBackgroundImage(), "");
    EXPECT_EQ(SourcePage(kPanelPage).GetBackgroundColor(), "#ff102030");

    // A second story, even one without pages, changes the result: the panel page in the group now
    // keeps its image.
    source.AddStory(0);
    read = Read(Write(source, Dialect::Player), Dialect::Player);
    EXPECT_EQ(PageOf(read, kPanelPage).GetBackgroundImage(), "photo");
    EXPECT_EQ(PageOf(read, kNestedPanelPage).GetBackgroundColor(), "#00ffffff");
}

TEST_F(FullDocument, PlayerListsItsFilesWithoutLoading)
{
    ResourceManager files;
    // A leftover entry that must vanish: the count of 1 below shows that the list is replaced, not
    // extended.
    files.Add("stale");
    std::string laser = "unchanged";
    EXPECT_EQ(ztcparser::PlayerParser::ParseResources(Write(source, Dialect::Player), files, laser), 0);
    ASSERT_EQ(files.GetCount(), 1);
    EXPECT_THAT(*files.GetAt(0), FieldsAre("photo", "image", "png", kAwkward, "", 12, "", 0, ResourceLocation::Local));
    EXPECT_EQ(laser, "unchanged");
}

TEST_F(FullDocument, ElementFragmentKeepsIdsAndNamesItsOrigin)
{
    using namespace ztcparser::util;
    const Element& group = *SourcePage(kExercisePage).GetElementById(kGroup, false);
    const std::string text = ConvertElementToXml("c77", 12, group, false);
    EXPECT_THAT(text, StartsWith(R"(<element cut="false" coursewareId="c77" pageId="12" id="102")"));
    EXPECT_EQ(GetCoursewareId(text), "c77");

    ElementGroup pasted;
    const int freshId = pasted.GetId();
    // Half of the text is not well-formed, so the call must fail and leave the element its fresh
    // id. The same object then takes the whole text.
    EXPECT_FALSE(InitElementFromXml(pasted, text.substr(0, text.size() / 2), Factories(), source.GetPageManager()));
    EXPECT_EQ(pasted.GetId(), freshId);
    EXPECT_TRUE(InitElementFromXml(pasted, text, Factories(), source.GetPageManager()));
    EXPECT_EQ(pasted.GetId(), kGroup);
    EXPECT_TRUE(pasted.GetChildById(kMember));
    EXPECT_TRUE(pasted.GetChildAt(2)->As<ElementDynamicPanel>()->ContainsPage(kPanelPage));
}

TEST_F(FullDocument, LayerAndPageFragmentsKeepTheIdsInside)
{
    using namespace ztcparser::util;
    PageManager& pages = source.GetPageManager();
    const Page& page = SourcePage(kExercisePage);

    Layer layer(0);
    const std::string layerText = ConvertLayerToXml("c77", page.GetId(), *page.GetLayerAt(0), true);
    EXPECT_EQ(GetCoursewareId(layerText), "c77");
    EXPECT_TRUE(InitLayerFromXml(layer, layerText, Factories(), pages, 985, 720));
    EXPECT_EQ(layer.GetId(), page.GetLayerAt(0)->GetId());
    EXPECT_TRUE(layer.GetElements().GetElementById(kTable, false));

    const PagePtr pasted = pages.NewPage(99);
    const std::string pageText = ConvertPageToXml(page);
    EXPECT_EQ(GetCoursewareId(pageText), "");
    EXPECT_FALSE(InitPageFromXml("not xml", Factories(), pages, *pasted, 985, 720));
    EXPECT_EQ(pasted->GetId(), 99);
    EXPECT_TRUE(InitPageFromXml(pageText, Factories(), pages, *pasted, 985, 720));
    // The page gets an id that is neither its old 99 nor the 2 of its origin, which is still in
    // the same manager. The manager must find it under the new id, while the layers and elements
    // inside keep their stored ids.
    EXPECT_THAT(pasted->GetId(), Not(testing::AnyOf(99, kExercisePage)));
    EXPECT_EQ(pages.GetById(pasted->GetId()), pasted);
    EXPECT_EQ(pages.FindPage(kExercisePage), &page);
    EXPECT_TRUE(pasted->GetLayerById(kOverlay));
    EXPECT_TRUE(pasted->GetElementById(kMember, true));
}
