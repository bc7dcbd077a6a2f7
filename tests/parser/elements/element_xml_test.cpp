/*
 * Checks what all elements share in XML: box, stacking order, ids, states, effects and group
 * members. Elements made by placed() have known geometry, so the expected boxes can be worked out
 * by hand from their stroke or shadow. The same element is usually written in both dialects,
 * because the player receives final drawing boxes while the editor receives the stored values.
 * Further tests read damaged or repeated entries and check which of them survive.
 */
#include "element_fixture.h"
#include "parser/element_type.h"
#include "parser/layer_xml.h"
#include "tests/parser/xml_text.h"

namespace ztcparser {
namespace {

using namespace ztc;
using ElementXml = ElementFixture;

// Gives the element a box in page coordinates and a different one in local coordinates, so a test
// can tell from the numbers which of the two was written.
template <class Kind>
std::unique_ptr<Kind> placed(int id, int zValue = 0)
{
    auto element = std::make_unique<Kind>(id);
    element->SetZValue(zValue);
    PropertyLayout& layout = element->GetLayout();
    layout.x = 100;
    layout.y = 40;
    layout.width = 200;
    layout.height = 80;
    layout.rotation = 30;
    layout.localX = 10;
    layout.localY = 5;
    // More than a full turn on purpose: it is expected as 40 in the written boxes.
    layout.localRotation = 400;
    return element;
}

std::vector<int> boxOf(const TiXmlElement& xml)
{
    std::vector<int> box;
    // The order of these names is the order of the numbers in every expected box below.
    for (const char* name : {"x", "y", "width", "height", "rotation"})
        box.push_back(XmlUtility::GetChildAttrInt(xml, "style", name));
    return box;
}

/// "id:index " for each tag of the list.
std::string stackOf(const TiXmlElement& list)
{
    std::string stack;
    // Both attributes have to be present on each tag, since a string cannot be made from a null
    // pointer.
    for (const TiXmlElement& xml : Children(list))
        stack += std::string(xml.Attribute("id")) + ':' + xml.Attribute("index") + ' ';
    return stack;
}

TEST(ElementType, NamesMatchExactly)
{
    EXPECT_EQ(player::GetElementType("roundRectHint"), ElementType::Drawn);
    // A different case or an unknown name gives None, not the nearest type.
    for (const char* name : {"blankFilling", "Text", ""})
        EXPECT_EQ(player::GetElementType(name), ElementType::None);
    EXPECT_TRUE(util::IsShapeType("arrow") && !util::IsLineType("arrow"));
    EXPECT_TRUE(util::IsLineType("bracket") && !util::IsShapeType("bracket"));
}

TEST_F(ElementXml, ListsAreWrittenBottomToTopWithoutGaps)
{
    ElementList list;
    list.AddElement(placed<ElementRect>(1, 7));
    list.AddElement(placed<ElementRect>(2, 3));
    list.AddElement(placed<ElementRect>(3, 3));
    list.GetElementAt(2)->SetVisible(false);

    TiXmlElement editor("elements");
    TiXmlElement published("elements");
    SerializeElementList(list, editor, Dialect::Editor);
    SerializeElementList(list, published, Dialect::Player);
    // Sorted by z value, then numbered from 0. Elements 2 and 3 share the value 3 and keep their
    // order in the list, and element 1 with 7 goes on top.
    EXPECT_EQ(stackOf(editor), "2:0 3:1 1:2 ");
    // The hidden element 3 is left out before numbering, so element 1 moves down to index 1 and no
    // gap remains.
    EXPECT_EQ(stackOf(published), "2:0 1:1 ");
    // Sorting and numbering happen on the way out; the list's own values must not change.
    EXPECT_EQ(list.GetElementAt(0)->GetZValue(), 7);
}

TEST_F(ElementXml, ThePlayerGetsBoxesWidenedForWhatIsDrawnAroundThem)
{
    const auto shape = placed<ElementRect>(1);
    shape->SetThickness(3);
    const auto line = placed<ElementLine>(2);
    line->SetThickness(3);
    const auto hairline = placed<ElementLine>(3);
    hairline->SetThickness(-1);
    const auto picture = placed<ElementPic>(4);
    picture->SetShadow(PictureShadowType::Roll);
    const auto table = placed<ElementTable>(5);
    table->SetSnapshotMargin(2);

    const std::vector<int> plain{100, 40, 200, 80, 30};
    // Each side grows by the same amount and the size by twice that. A shape of thickness 3 grows
    // by 3, so x is 100 - 3 = 97 and the width 200 + 6 = 206. A line grows by twice its thickness,
    // 6 a side. The rolled shadow takes 20 and the table its margin of 2. A thickness of -1 adds
    // nothing.
    const std::pair<const Element*, std::vector<int>> cases[] = {
        {shape.get(), {97, 37, 206, 86, 30}},    {line.get(), {94, 34, 212, 92, 30}},  {hairline.get(), plain},
        {picture.get(), {80, 20, 240, 120, 30}}, {table.get(), {98, 38, 204, 84, 30}},
    };
    for (const auto& [element, box] : cases) {
        EXPECT_EQ(boxOf(write(*element, Dialect::Player)), box) << element->GetId();
        // The editor's box stays as stored; widening it there would let the element grow with each
        // save.
        EXPECT_EQ(boxOf(write(*element)), plain) << element->GetId();
    }
    // The player is not given the stroke as a style of its own.
    EXPECT_FALSE(write(*shape, Dialect::Player).FirstChildElement("shapeStyle"));
}

TEST_F(ElementXml, ThePlayerGetsMembersAndStatesInLocalGeometry)
{
    ElementGroup group(9);
    group.AddChild(placed<ElementRect>(1));
    group.GetStates().AddByName("hover")->addElement(placed<ElementText>(2));

    const TiXmlElement& xml = write(group, Dialect::Player);
    const TiXmlElement& member = *xml.FirstChildElement("elements")->FirstChildElement();
    // The local position 10, 5 is used, widened by 1 for the rectangle's stroke: 9, 4 and 202 by
    // 82. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(boxOf(member), (std::vector{9, 4, 202, 82, 40}));
    EXPECT_STREQ(member.Attribute("groupId"), "9");
    const TiXmlElement* state = xml.FirstChildElement("states")->FirstChildElement();
    // A text has no stroke to allow for, so its local box goes out unchanged.
    EXPECT_EQ(boxOf(*state->FirstChildElement("elements")->FirstChildElement()), (std::vector{10, 5, 200, 80, 40}));
}

TEST_F(ElementXml, MembersAndStatesReadFromThePlayerAreWrittenWhereTheyWere)
{
    const auto group = read<ElementGroup>(R"(<group id="9"><style x="100" y="40"/>
        <elements><text id="1"><style x="9" y="4" width="202" height="82" rotation="40"/></text></elements>
        <states><state id="3" name="hover"><elements><text id="2"><style x="10" y="5" width="200" height="80"
            rotation="40"/></text></elements></state></states></group>)",
                                          Dialect::Player);

    // The members here are texts, which are not widened, so any shift in the boxes would come from
    // converting between local and page coordinates.
    const TiXmlElement& xml = write(*group, Dialect::Player);
    EXPECT_EQ(boxOf(*xml.FirstChildElement("elements")->FirstChildElement()), (std::vector{9, 4, 202, 82, 40}));
    const TiXmlElement* state = xml.FirstChildElement("states")->FirstChildElement();
    EXPECT_EQ(boxOf(*state->FirstChildElement("elements")->FirstChildElement()), (std::vector{10, 5, 200, 80, 40}));
}

// The player draws an element with a stroke or a shadow in its widened box, and the elements of the element's states
// in that box: they are published at their offsets from it, so that the state's copy of a stroked element stands
// where the element stands, and read back to the same offsets.
TEST_F(ElementXml, TheElementsOfAStateAreMeasuredFromTheBoxThatThePlayerGetsForTheirElement)
{
    const auto outlined = placed<ElementRoundRect>(1);
    outlined->SetThickness(3);
    State& normal = *outlined->GetStates().AddByName("normal");
    auto copy = placed<ElementRoundRect>(2);
    copy->SetThickness(3);
    // At offset 0 with the same size and stroke, the copy covers its element exactly.
    copy->GetLayout().localX = copy->GetLayout().localY = 0;
    normal.addElement(std::move(copy));
    // The z value of 1 puts the text above the copy, so it is second in the output.
    normal.addElement(placed<ElementText>(3, 1));
    const auto shadowed = placed<ElementPic>(4);
    shadowed->SetShadow(PictureShadowType::Roll);
    shadowed->GetStates().AddByName("hover")->addElement(placed<ElementText>(5));

    // Looks only at the first state of the element.
    const auto stateElements = [](const TiXmlElement& xml) {
        std::vector<std::vector<int>> boxes;
        for (const TiXmlElement& element :
             Children(*xml.FirstChildElement("states")->FirstChildElement()->FirstChildElement("elements")))
            boxes.push_back(boxOf(element));
        return boxes;
    };
    const TiXmlElement& published = write(*outlined, Dialect::Player);
    EXPECT_EQ(boxOf(published), (std::vector{97, 37, 206, 86, 30}));
    // Offsets count from the widened corner at 97, 37. The copy is widened by the same 3, which
    // cancels out and gives 0, 0, while the text moves from 10, 5 to 13, 8.
    EXPECT_EQ(stateElements(published), (std::vector<std::vector<int>>{{0, 0, 206, 86, 40}, {13, 8, 200, 80, 40}}));

    // The shadow widens the picture by 20 a side, so the text at 10, 5 is measured as 30, 25.
    const std::vector<std::vector<int>> beside{{30, 25, 200, 80, 40}};
    EXPECT_EQ(stateElements(write(*shadowed, Dialect::Player)), beside);
    EXPECT_EQ(stateElements(write(*reread(*shadowed, Dialect::Player), Dialect::Player)), beside)
        << "read back where it was";
}

TEST_F(ElementXml, OnlyTheEditorKeepsNamesAndLocks)
{
    ElementText text(5);
    // Quotes and characters outside ASCII also test that the name is escaped and encoded properly.
    text.SetName("标题 \"one\"");
    text.SetLocked(true);
    text.SetDragEnabled(true);
    text.SetDefaultStateName("normal");
    text.SetStateId(8);
    text.SetStateMain(true);

    const auto saved = reread(text);
    EXPECT_EQ(saved->GetName(), text.GetName());
    EXPECT_TRUE(saved->IsLocked());

    // The attribute is written for the player, yet reading the player's text does not bring it
    // back, as the check on the published copy shows.
    EXPECT_STREQ(write(text, Dialect::Player).Attribute("dragEnabled"), "true");
    const auto published = reread(text, Dialect::Player);
    EXPECT_EQ(published->GetName(), "");
    EXPECT_FALSE(published->IsLocked() || published->IsDragEnabled());
    EXPECT_EQ(published->GetDefaultStateName(), "normal");
    EXPECT_EQ(published->GetStateId(), 8);
    EXPECT_TRUE(published->IsStateMain());
}

TEST_F(ElementXml, TheCommonPartNeedsAStyleAndAnIdOfZeroMeansNone)
{
    // Without a style tag the stored id and visibility are passed over, while the resource is
    // still read.
    const auto bare = read<ElementRect>("<rect id='42' visible='false' res='r'/>");
    EXPECT_NE(bare->GetId(), 42);
    EXPECT_TRUE(bare->IsVisible());
    EXPECT_EQ(bare->GetResId(), "r");
    // A stored id of 0 is replaced by a new one.
    EXPECT_NE(read("<rect id='0'><style/></rect>")->GetId(), 0);
    // The triggers must follow the element to its stored id.
    EXPECT_EQ(read("<rect id='42'><style/></rect>")->GetTriggers().GetOwnerId(), 42);
}

TEST_F(ElementXml, NewIdsStayClearOfStoredOnes)
{
    // Elements and states count their ids separately, so each counter gets its own stored id far
    // ahead of it.
    const int elementId = Element::GenNewId() + 1000;
    const int stateId = State::GetNewId() + 5000;
    read("<rect id='" + std::to_string(elementId) + "'><style/><states><state id='" + std::to_string(stateId)
         + "'/></states></rect>");
    EXPECT_GT(Element::GenNewId(), elementId);
    EXPECT_GT(State::GetNewId(), stateId);
}

TEST_F(ElementXml, RepeatedStatesMergeAndUnusableEntriesAreSkipped)
{
    const auto element = read(R"(<rect><style/>
        <states>
            <state id="3" name="first"><elements><text id="1"><style/></text><hologram/></elements></state>
            <other id="3" name="second"><elements><line id="1"><style/></line><line id="2"><style/></line></elements></other>
        </states>
        <triggers><trigger id="4"/></triggers></rect>)");
    ASSERT_EQ(element->GetStates().GetCount(), 1);
    const State& state = *element->GetState(3);
    EXPECT_EQ(state.GetName(), "second");
    EXPECT_EQ(state.GetElements().GetElementCount(), 2);
    EXPECT_EQ(state.GetElements().GetElementAt(0)->GetTypeName(), "text");
    EXPECT_TRUE(element->GetTriggers().IsEmpty());
}

TEST_F(ElementXml, RepeatedIdsAndNamesKeepTheFirstInEveryList)
{
    const PagePtr first = pages.NewPage(1);
    const PagePtr second = pages.NewPage(2);
    const auto panel = read<ElementDynamicPanel>(R"(<dynamicPanel><style/><states>
        <state name="a" ref="1" snapshot="s1"/><state name="a" ref="2" snapshot="s2"/><state name="b" ref="2"/>
        </states></dynamicPanel>)");
    ASSERT_EQ(panel->GetPanelCount(), 2);
    // The repeated panel name keeps its first page but takes the later snapshot.
    EXPECT_EQ(panel->GetPanel("a")->page, first);
    EXPECT_EQ(panel->GetPanel("a")->snapshot, "s2");

    for (const Dialect dialect : {Dialect::Editor, Dialect::Player}) {
        const auto rect = read(R"(<rect><style/><effects>
            <eff id="5" action="spark"/><eff id="5" action="pop"/><eff id="6" action="pop"/></effects></rect>)",
                               dialect);
        ASSERT_EQ(rect->GetEffects().GetCount(), 2);
        // Of the two effects with id 5 the first stays, so the result is spark, followed by the
        // effect with id 6.
        EXPECT_EQ(rect->GetEffects().GetAt(0)->effectValue, EffectActionType::Spark);
    }

    Layer layer(0);
    ReadLayer(test::Parsed(R"(<slideLayer><dragDropExercise id="200"><questions>
        <question id="9" inputAlignment="2"/><question id="9"/></questions></dragDropExercise></slideLayer>)"),
              layer, {Dialect::Editor, factories, pages}, {100, 100});
    const std::vector<DragDropExercise::Question>& questions = layer.GetExercise().questions;
    // A repeated question is not dropped like an effect: it stays in the list under a new id.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].id, 9);
    EXPECT_EQ(questions[0].inputAlignment, InputAlignment::Column);
    EXPECT_NE(questions[1].id, 9);
    EXPECT_EQ(questions[1].inputAlignment, InputAlignment::None);
}

TEST_F(ElementXml, AStoredElementFileFillsAnExistingElement)
{
    TiXmlDocument document;
    EditorParser::SerializeElement(document, *placed<ElementCheckBox>(7));
    ElementCheckBox box(1);
    // The cast is needed because the list must have one element type, and a bare nullptr would not
    // match the string.
    for (const char* nothing : {"", static_cast<const char*>(nullptr)})
        EditorParser::DeserializeElement(nothing, factories, pages, box);
    // Empty and null text both leave the element as it was.
    EXPECT_EQ(box.GetLayout().width, 0);
    EditorParser::DeserializeElement(PrintXml(document).c_str(), factories, pages, box);
    EXPECT_EQ(box.GetId(), 7);
    // Position and rotation come from the file, but a check box ends up 60 by 60 rather than 200
    // by 80.
    EXPECT_EQ(boxOf(write(box)), (std::vector{100, 40, 60, 60, 30}));
}

} // namespace
} // namespace ztcparser
