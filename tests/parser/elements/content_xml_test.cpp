/*
 * Checks what each kind of element keeps of its own content when it is stored as XML and read
 * back. Texts or elements built in code go through the fixture's read, write and reread, and the
 * resulting tags are compared with a partial expectation, so only the attributes named in a case
 * matter. The rest covers values that are replaced by defaults, attributes that are read but not
 * written, and what differs between the editor's and the player's dialect.
 */
#include "element_fixture.h"

namespace ztcparser {
namespace {

using namespace ztc;
using ContentXml = ElementFixture;

/// Expects every attribute and child of `expected` in `actual`, the children in the same order.
void expectContains(const TiXmlElement& actual, const TiXmlElement& expected)
{
    // Each level of the recursion adds its tag name to the trace, so a failure shows the path down
    // to the differing tag. The name of the root itself is not compared, which is why some
    // expectations below start with a short tag such as r or d.
    SCOPED_TRACE(expected.Value());
    // A missing attribute yields null and fails against the expected text. Attributes that only
    // the actual tag has are ignored.
    for (const TiXmlAttribute* attribute = expected.FirstAttribute(); attribute; attribute = attribute->Next())
        EXPECT_STREQ(actual.Attribute(attribute->Name()), attribute->Value()) << attribute->Name();
    // Unlike attributes, text must agree both ways: text in the actual tag fails when the expected
    // one has none.
    EXPECT_EQ(XmlUtility::GetNodeChar(actual), XmlUtility::GetNodeChar(expected));

    const TiXmlElement* previous = nullptr;
    for (const TiXmlElement& child : Children(expected)) {
        // The search resumes after the previous match, so two expected column tags need two actual
        // ones. Other tags in between are skipped, but a tag that stands before the previous match
        // is not found.
        previous = previous ? previous->NextSiblingElement(child.Value()) : actual.FirstChildElement(child.Value());
        // A missing child ends only this level, because the assertion returns from the current
        // call; the levels above go on with their next child.
        ASSERT_TRUE(previous) << child.Value();
        expectContains(*previous, child);
    }
}

void expectContains(const TiXmlElement& actual, const char* expected)
{
    TiXmlDocument document;
    // Must stop here on failure, since the root is dereferenced next.
    ASSERT_TRUE(ParseXml(expected, document));
    expectContains(actual, *document.RootElement());
}

TEST_F(ContentXml, StoredTextIsWrittenBackAsItWasRead)
{
    // Each text is one kind of element with its attributes set away from what absence would give,
    // where possible, so that a value lost on the way shows up as a difference.
    const char* const elements[] = {
        R"(<text isTextArea="true" lineLetters="3,4">
            <style x="1" y="2" width="3" height="4" rotation="5" alpha="6" isAutoAdjust="true" localX="7" localY="8"
                   localRotation="9" flipHorizontal="true" flipVertical="false"/>
            <textFormat fontSize="30" fontColor="#ff112233" listType="2" fontFamily="Serif" hAlign="3" vAlign="2"
                        lineHeight="150" bold="true" underline="false" italic="true" strikeOut="false" script="1"/>
            <shapeStyle lineType="2" color="#1" fillColor="#2" thickness="3" roundRadius="4"/>
            <content><![CDATA[<p>你好  "x"</p>]]></content></text>)",
        R"(<image res="a" originRes="b" shadow="2" enlargeable="true" isClipped="true"><style/>
            <clipInfo x="1" y="2" width="3" height="4" rotation="5" resId="c" originX="6" originY="7" originWidth="8"
                      originHeight="9" originRotation="10" originResId="d" shape="3"/></image>)",
        R"(<arc res="a"><style/><lineStyle lineType="1" color="#1" thickness="2"/>
            <points><point x="1" y="2"/><point x="3" y="4"/></points>
            <originStyle x="1" y="2" width="3" height="4" alpha="5" rotation="6"/></arc>)",
        R"(<table res="a" row="1" column="2"><style/><textFormat fontSize="18"/><border thickness="2"/>
            <horizontalHeader><sections><section section="70"/><section section="90"/></sections></horizontalHeader>
            <verticalHeader><sections><section section="40"/></sections></verticalHeader>
            <rows><row><columns>
                <column rowSpan="1" columnSpan="2" skewType="3" zorder="4" borderMask="0">
                    <text content="a&#x0A;b"><textFormat bold="true"/></text>
                    <border lineType="1" color="#1" fillColor="#2" thickness="3" borderType="2" skewType="1"/>
                </column>
                <column><text content="c"/></column>
            </columns></row></rows></table>)",
        R"(<choiceQuestion questionId="q" langs="en"><style/><text>Which?</text><image res="i" enabled="1"/>
            <audio res="a" enabled="1"/><solution>Because.</solution>
            <options isRandom="1" answerId="b">
                <option id="a"><text>one</text></option>
                <option id="b"><text>two</text><audio res="s"/></option>
                <option id="c"><image res="p"/></option>
            </options></choiceQuestion>)",
        R"(<oralControl showReference="false" showPronunciation="true" autoShowResult="false" res="s" custom="true"
                        customRes="c" customFile="me.mp3" criteria="1.7"><style/>
            <reference ref="12" use_ref="true"><![CDATA[typed]]><refContent>borrowed</refContent></reference></oralControl>)",
        R"(<widget key="k" verificatable="true" widgetReady="false" ready="0" user_data="{}" pauseOnDisplay="false"
                   hidePipViewOnDisplay="true" hideControlHUD="true"><style width="5" height="6"/></widget>)",
        R"(<dynamicPanel closable="false" movable="true"><style backgroundColor="#1"/>
            <shapeStyle lineType="1" color="#2" thickness="3"/>
            <states><state name="a" ref="77" snapshot="s"/></states></dynamicPanel>)",
        R"(<summaryControl><style/><group id="1"><style/><elements><text id="3"><style/></text></elements></group>
            <group id="2"><style/><elements><image id="4"><style/></image></elements></group></summaryControl>)",
        R"(<inputText maxLength="5" placeholderText="p" text="t" contentType="number"><style/><format fontSize="31"/></inputText>)",
        R"(<radioButton radioGroupId="4" checked="true"><style/></radioButton>)",
        R"(<checkBox checked="true"><style/></checkBox>)",
        R"(<video res="v" snapshot="s" duration="900" converted="false" controlBarVisible="false" isAutoFlip="true"><style/></video>)",
        R"(<audio res="a" duration="800" mode="1"><style/></audio>)",
        R"(<wordpad res="w"><style/><shapeStyle lineType="-1"/><penStyle color="#1" thickness="9"/></wordpad>)",
    };
    // The dynamic panel below refers to page 77, and a panel whose page the manager does not know
    // is dropped on reading. The page therefore has to exist before the loop.
    const PagePtr page = pages.NewPage(77);
    // Reads, writes, reads and writes again, so a loss in either direction is caught. The final
    // tag belongs to the fixture and outlives the temporary elements.
    for (const char* text : elements)
        expectContains(write(*reread(*read(text))), text);
}

TEST_F(ContentXml, AbsentAndOlderValuesReadAsTheirDefaults)
{
    // Pairs of stored text and the part of the output it must lead to. Rotations beyond a full
    // turn are reduced with their sign kept, 370 to 10 and -400 to -40, while 360 itself stays. An
    // alpha of 0 becomes 1 and an absent one 100. The older local_x of 7 wins over localX, but a
    // local_y of 0 leaves localY at 5. Options are read whatever their tag is called, and those
    // without an id come back as 0 and 2, clear of the stored 1.
    const std::pair<const char*, const char*> cases[] = {
        {"<rect><style rotation='370' alpha='0'/></rect>",
         "<rect visible='true'><style rotation='10' alpha='1'/></rect>"},
        {"<rect><style rotation='360'/></rect>", "<rect><style rotation='360' alpha='100'/></rect>"},
        {"<rect><style rotation='-400' localX='5' local_x='7' localY='5' local_y='0'/></rect>",
         "<rect><style rotation='-40' localX='7' localY='5'/></rect>"},
        {"<text><style/><textFormat lineHeight='40'/></text>",
         "<text><textFormat fontSize='0' lineHeight='100'/><shapeStyle color='#00ffffff' thickness='0'/></text>"},
        {"<image res='a' isClipped='true'><style/></image>",
         "<image originRes='a'><clipInfo width='0' resId=''/></image>"},
        {"<table row='1' column='1'><style/><border/><rows><row><columns><column/></columns></row></rows></table>",
         "<table><border lineType='-1'/><rows><row><columns><column borderMask='15'/></columns></row></rows></table>"},
        {"<widget><style height='300'/></widget>", "<widget popup='false'><style width='1280' height='300'/></widget>"},
        {"<radioButton><style width='100' height='100'/></radioButton>", "<r><style width='60' height='60'/></r>"},
        {"<inputText contentType='Number'><style/></inputText>", "<inputText contentType='text' maxLength='0'/>"},
        {"<video><style/></video>", "<video duration='-1' converted='true' controlBarVisible='true'/>"},
        {"<audio mode='2'><style/></audio>", "<audio duration='0' mode='0'/>"},
        {"<dynamicPanel hasBorder='true'><style/></dynamicPanel>",
         "<d closable='false'><style backgroundColor='#ffffffff'/><shapeStyle color='#ffdcdcdc' thickness='1'/></d>"},
        {"<oralControl showResultWidget='false'><style/></oralControl>",
         "<oralControl autoShowResult='false' showPronunciation='true' criteria='1.4'/>"},
        {"<oralControl showResultWidget='false' autoShowResult='true'><style/></oralControl>",
         "<o autoShowResult='true'/>"},
        {"<choiceQuestion><options><a id='1'/><b/><c><image res='p'/><audio res='s'/></c></options></choiceQuestion>",
         "<c><options><option id='1'/><option id='0'/><option id='2'><audio res='s'/></option></options></c>"},
    };
    for (const auto& [stored, written] : cases) {
        SCOPED_TRACE(stored);
        // One pass is enough here, since the replacement already shows in the first output.
        expectContains(write(*read(stored)), written);
    }
}

TEST_F(ContentXml, SomeAttributesAreOnlyRead)
{
    const auto widget = read<ElementWidget>("<widget canSkip='false'><style/></widget>");
    EXPECT_TRUE(widget->GetInteracted());
    // The stored canSkip of false makes the widget interacted, but that state is not written, so
    // the copy is back at the default.
    EXPECT_FALSE(reread(*widget)->GetInteracted());

    const auto video = read<ElementVideo>("<video isAutoPlay='true' autoPlayTime='00:02.000'><style/></video>");
    EXPECT_TRUE(video->IsAutoPlay());
    EXPECT_EQ(video->GetAutoPlayTime(), "00:02.000");
    // Autoplay is lost in the same way once the video has been written and read again.
    EXPECT_FALSE(reread(*video)->IsAutoPlay());
}

TEST_F(ContentXml, ThePlayerGetsPreparedTextAndTheActivePronunciation)
{
    ElementText text;
    text.SetContent("for the editor");
    text.SetPlayerContent("<p align=\"right\">Simplified Arabic ]]></p>");
    // The player receives the prepared content instead of the editor's, with the right alignment
    // turned into a right-to-left direction. The ]]> inside would end a CDATA section early, so
    // the writer has to get it through whole.
    EXPECT_EQ(reread(text, Dialect::Player)->GetContent(), "<p dir='rtl'>Simplified Arabic ]]></p>");

    ElementOralControl oral;
    oral.SetReferenceRef(4, "a ]]> b", true);
    oral.SetCustomPronunciationRes("a ]]> b", "custom", "me.mp3");
    // Publishing flattens the choices: the referenced text becomes the plain text, the use of the
    // reference is gone, and the custom recording arrives in the place of the system one.
    const auto published = reread(oral, Dialect::Player);
    EXPECT_EQ(published->GetText(), "a ]]> b");
    EXPECT_FALSE(published->IsReferenceUseRef());
    EXPECT_EQ(published->GetSystemPronunciationRes(), "custom");
}

TEST_F(ContentXml, OnlyThePlayerReadsWhiteboards)
{
    const char* stored = "<whiteboard id='5' index='3' res='drawing'><style alpha='20'/></whiteboard>";
    const auto board = read<ElementWhiteBoard>(stored, Dialect::Player);
    EXPECT_EQ(board->GetResId(), "drawing");
    // The stored index of 3 and alpha of 20 have no effect; a board is read with fixed values for
    // both.
    EXPECT_EQ(board->GetZValue(), 10000);
    EXPECT_EQ(board->GetLayout().alpha, 100);
    // Read as the editor does, the same text gives a board without its resource.
    EXPECT_EQ(read<ElementWhiteBoard>(stored)->GetResId(), "");
    EXPECT_FALSE(write(*board, Dialect::Player).FirstAttribute());
}

TEST_F(ContentXml, ASummaryTakesItsAccuracyFlagFromItsAccuracyText)
{
    ElementSummaryControl summary;
    EXPECT_FALSE(reread(summary)->IsAccuracyVisible());
    // The flag is not set directly: it turns true once a visible text with this id stands in the
    // learned group. The returned pointer stays usable because the group keeps the child.
    Element* accuracy = summary.GetLearnedGroup()->AddChild(std::make_unique<ElementText>(1515049930));
    summary.GetLearnedGroup()->SetId(900);
    const auto published = reread(summary, Dialect::Player);
    EXPECT_TRUE(published->IsAccuracyVisible());
    // The group's own id of 900 is not published; the learned group goes out as 1.
    EXPECT_EQ(published->GetLearnedGroup()->GetId(), 1);
    // Hiding the text is enough to turn the flag off again, without removing it.
    accuracy->SetVisible(false);
    EXPECT_FALSE(reread(summary)->IsAccuracyVisible());
}

TEST_F(ContentXml, APanelKeepsItsPagesBesideElementStatesAndDropsMissingOnes)
{
    ElementDynamicPanel panel;
    panel.AddPanel("known", pages.NewPage(1));
    // This page is made outside the manager, so its reference cannot be resolved on reading and
    // the panel goes missing from the copy.
    panel.AddPanel("foreign", PagePtr(new Page(2)));
    panel.GetStates().AddByName("hover");

    const auto copy = reread(panel);
    ASSERT_EQ(copy->GetPanelCount(), 1);
    EXPECT_EQ(copy->GetPanel("known")->page, panel.GetPanel("known")->page);
    // The panel's pages are written in the states tag, where other elements keep their states, so
    // the hover state does not come back.
    EXPECT_TRUE(copy->GetStates().IsEmpty());
}

TEST_F(ContentXml, TableCountsAreBelievedOnlyAsFarAsTheTextBacksThem)
{
    const auto huge = read<ElementTable>("<table row='2000000000' column='2000000000'><style/></table>");
    // Nothing in the text backs the claimed size, so both counts are cut to 99 before any cells
    // are made for them.
    EXPECT_EQ(huge->GetRowCount(), 99);
    EXPECT_EQ(huge->GetColumnCount(), 99);

    const auto negative = read<ElementTable>(
        "<table row='-5' column='2'><style/><verticalHeader><sections><s/></sections></verticalHeader></table>");
    // With a negative row count the header section in the text is ignored too. The column count of
    // 2 still holds, so a row added later has a cell at index 1.
    EXPECT_EQ(negative->GetVerticalHeader().GetSectionCount(), 0);
    negative->AddRow();
    EXPECT_TRUE(negative->GetItem(0, 1));

    ElementTable tall;
    tall.SetColumnCount(2);
    tall.SetRowCount(120);
    // All 240 cells are in the text, so the count of 120 is accepted although it is above 99.
    EXPECT_EQ(reread(tall)->GetRowCount(), 120);
    // One cell less, 239 for a claim of 240, and the row count falls back to the limit of 99.
    tall.GetRowAt(119)->RemoveColumn(1);
    EXPECT_EQ(reread(tall)->GetRowCount(), 99);
}

} // namespace
} // namespace ztcparser
