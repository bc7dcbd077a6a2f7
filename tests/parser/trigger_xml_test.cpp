/*
 * Checks how triggers are stored as XML in the player and editor forms, and how single triggers,
 * cases and actions travel as text fragments. Read and Write wrap the deserializer and serializer,
 * so a test can go from text to a Trigger and back in a chosen form. Expected text passes through
 * Printed, which gives it the same layout as the serializer's output, so the indentation of the
 * long literals does not matter. Tables pair stored elements with the types they must produce, and
 * later tests cover what the player form changes, drops or escapes.
 */
#include "parser/trigger_xml.h"

#include "parser/trigger_fragments.h"
#include "tests/parser/xml_text.h"

#include <gtest/gtest.h>

namespace ztcparser {
namespace {

using namespace ztc;
using test::Parsed;
using test::Printed;

constexpr TriggerForm kForms[] = {TriggerForm::Player, TriggerForm::Editor};

// SerializeTrigger fills an element supplied by the caller, so the tag name is chosen here.
std::string Write(const Trigger& trigger, TriggerForm form)
{
    TiXmlElement element("trigger");
    SerializeTrigger(trigger, element, form);
    return PrintXml(element);
}

// Starts from a default Trigger, so whatever the text omits shows up as a default: a missing id is
// written back as 0.
Trigger Read(const std::string& text, TriggerForm form)
{
    Trigger trigger;
    DeserializeTrigger(Parsed(text), trigger, form);
    return trigger;
}

Trigger WithCondition(const std::string& condition)
{
    return Read("<trigger>" + condition + "</trigger>", TriggerForm::Editor);
}

// The single case has no expression condition and no attributes, so a test sees only the effect of
// its actions.
Trigger WithActions(const std::string& actions, TriggerForm form)
{
    return Read("<trigger><cases><case><actions>" + actions + "</actions></case></cases></trigger>", form);
}

TEST(TriggerXml, EveryStoredConditionHasItsElement)
{
    // Several condition types share an element and differ by one attribute, such as timeCondition
    // with types 0 to 3. Times are kept as written: '0:1.0' must come back unchanged, not padded
    // to 00:01.000.
    const std::pair<ConditionType, const char*> conditions[] = {
        {ConditionType::Click, "<clickCondition hideAfterClicked='true'/>"},
        {ConditionType::Hover, "<hoverCondition restoreState='true'/>"},
        {ConditionType::TimelineBegin, "<timeCondition type='0' time='' duration='0'/>"},
        {ConditionType::TimelinePosition, "<timeCondition type='1' time='0:1.0' duration='0'/>"},
        {ConditionType::TimelineEnd, "<timeCondition type='2' time='' duration='0'/>"},
        {ConditionType::TimeSpan, "<timeCondition type='3' time='00:01.000' duration='250'/>"},
        {ConditionType::PageEnter, "<pageEnterCondition/>"},
        {ConditionType::PageLeave, "<pageLeaveCondition/>"},
        {ConditionType::VariableChanged,
         "<variableChangedCondition><observables><elementObservable index='1' id='4' property='text'/>"
         "<variableObservable index='2' id='5'/></observables></variableChangedCondition>"},
        {ConditionType::FocusIn, "<focusCondition focus='in'/>"},
        {ConditionType::FocusOut, "<focusCondition focus='out'/>"},
        {ConditionType::Checked, "<checkedChangedCondition isChecked='true'/>"},
        {ConditionType::Unchecked, "<checkedChangedCondition isChecked='false'/>"},
        {ConditionType::MediaPlay, "<mediaCondition state='play'/>"},
        {ConditionType::MediaPause, "<mediaCondition state='pause'/>"},
        {ConditionType::MediaFinish, "<mediaCondition state='finish'/>"},
        {ConditionType::Submit, "<submitCondition/>"},
        {ConditionType::Reset, "<resetCondition/>"},
        {ConditionType::Redo, "<redoCondition/>"},
        {ConditionType::OralStartRecord, "<oralCondition state='startRecord'/>"},
        {ConditionType::OralRecorded, "<oralCondition state='recorded'/>"},
        {ConditionType::LayerShown, "<visibleChangedCondition visible='true'/>"},
        {ConditionType::LayerHidden, "<visibleChangedCondition visible='false'/>"},
    };
    for (const auto& [type, element] : conditions) {
        const Trigger trigger = WithCondition(element);
        EXPECT_EQ(trigger.GetConditionType(), type) << element;
        // Reading adds no new id, so the output carries id 0, the default expand flag and an empty
        // case list around the unchanged condition.
        EXPECT_EQ(Write(trigger, TriggerForm::Editor),
                  Printed("<trigger id='0' expand='true'>" + std::string(element) + "<cases/></trigger>"));
    }
}

TEST(TriggerXml, OddConditionsFallBack)
{
    // The fallbacks differ by element. A missing time type reads as type 0, but an unknown one, 7,
    // yields no condition. The value 'Yes' counts as true for isChecked and as false for visible.
    // With several conditions the last known one wins, so click, hover, unknown gives hover.
    const std::pair<const char*, ConditionType> conditions[] = {
        {"<timeCondition/>", ConditionType::TimelineBegin},
        {"<timeCondition type='7'/>", ConditionType::None},
        {"<focusCondition/>", ConditionType::FocusOut},
        {"<checkedChangedCondition isChecked='Yes'/>", ConditionType::Checked},
        {"<visibleChangedCondition visible='Yes'/>", ConditionType::LayerHidden},
        {"<mediaCondition state='x'/>", ConditionType::MediaPlay},
        {"<oralCondition/>", ConditionType::OralRecorded},
        {"<clickCondition/><hoverCondition/><unknown/>", ConditionType::Hover},
    };
    for (const auto& [element, type] : conditions)
        EXPECT_EQ(WithCondition(element).GetConditionType(), type) << element;
}

TEST(TriggerXml, PlayerFormHasNeitherResetNorDrag)
{
    Trigger trigger = WithCondition("<resetCondition/>");
    // A reset condition is written as a click, so the player form does not bring it back as a
    // reset.
    EXPECT_EQ(Write(trigger, TriggerForm::Player), Printed("<trigger id='0'><clickCondition/><cases/></trigger>"));
    // Drag has no substitute: the condition element is left out altogether, while the empty case
    // list is still written.
    trigger.SetEventCondition(*NewCondition(ConditionType::Drag));
    EXPECT_EQ(Write(trigger, TriggerForm::Player), Printed("<trigger id='0'><cases/></trigger>"));
}

TEST(TriggerXml, EveryActionHasItsElement)
{
    // The element alone does not settle the type. GotoStory and GotoPage differ by purpose, play
    // and pause by a number, and Assignment has three shapes: a literal value, a variable as
    // source, and an element property as target.
    const std::pair<ActionType, const char*> actions[] = {
        {ActionType::OpenUrl, "<openUrlAction url='https://example.org/?a&amp;b'/>"},
        {ActionType::GotoStory, "<gotoStoryAction id='1' pageId='2' purpose='story'/>"},
        {ActionType::GotoPage, "<gotoStoryAction id='1' pageId='-9999' purpose='page'/>"},
        {ActionType::PlayMedia, "<playMediaAction targetId='3' playType='1'/>"},
        {ActionType::PauseMedia, "<playMediaAction targetId='3' playType='2'/>"},
        {ActionType::PlayMainMedia, "<mainMediaAction type='1'/>"},
        {ActionType::PauseMainMedia, "<mainMediaAction type='2'/>"},
        {ActionType::SoundEffect, "<playAudioEffectAction res='ding'/>"},
        {ActionType::DynamicPanel, "<changeDynamicPanelStateAction targetId='4' state='打开'/>"},
        {ActionType::Effect, "<effectAction targetId='5' effectId='6'/>"},
        {ActionType::Assignment, "<setVariableAction targetId='7' value='1 + 2'/>"},
        {ActionType::Assignment, "<setVariableAction targetId='7' sourceId='8'/>"},
        {ActionType::Assignment, "<setElementPropertyAction delayTime='0' targetId='7' targetProperty='text' "
                                 "sourceId='8' sourceProperty='checked'/>"},
        {ActionType::RescissionRestrictions, "<rescissionRestrictionsAction id='1' pageId='2' type='skipPage'/>"},
        {ActionType::ShowLayer, "<showLayerAction targetId='9' hideOther='true'/>"},
        {ActionType::HideLayer, "<hideLayerAction targetId='9'/>"},
        {ActionType::ShowAllLayers, "<showAllLayersAction/>"},
        {ActionType::HideAllLayers, "<hideAllLayersAction/>"},
        {ActionType::ChangeElementState, "<changeElementStateAction targetId='10' stateId='11' stateName='Hover'/>"},
        {ActionType::Restudy, "<restudyAction/>"},
        {ActionType::RestudyPages, "<resetPagesAndGotoAction ids='3,17'/>"},
    };
    for (const auto& [type, element] : actions) {
        const std::string fragment = Printed("<triggerAction>" + std::string(element) + "</triggerAction>");
        // The action must be created with the right type first, because the fragment is read into
        // an existing object, whose type cannot change.
        const auto pasted = NewAction(type);
        util::InitTriggerActionFromXml(pasted.get(), fragment);
        EXPECT_EQ(util::ConvertTriggerActionToXml(pasted.get()), fragment);

        for (const TriggerForm form : kForms) {
            // Reads, writes and reads again in the same form, so a field lost on either side shows
            // up when the result is compared as a fragment.
            const Trigger trigger = Read(Write(WithActions(element, form), form), form);
            EXPECT_EQ(util::ConvertTriggerActionToXml(trigger.GetCaseAt(0)->GetActionAt(0)), fragment);
        }
    }
}

TEST(TriggerXml, UnknownActionsAreSkipped)
{
    // Only restudyAction survives. The others are an unknown element, actions without the
    // attributes they need, and a play type of 3, and they must not leave empty placeholders in
    // the case.
    const Trigger trigger = WithActions("<x/><gotoStoryAction/><playMediaAction playType='3'/><mainMediaAction/>"
                                        "<rescissionRestrictionsAction/><restudyAction/>",
                                        TriggerForm::Player);
    EXPECT_EQ(trigger.GetCaseAt(0)->GetActionCount(), 1);
}

// The editor form keeps the expand flags and group ids and describes operands by number. The first
// operand, with target 4, id 2 and extra 3, corresponds to the questionOperand for exercise 2,
// question 3 in the player text below.
constexpr const char* kEditorTrigger = R"(
    <trigger id="12" expand="false">
      <submitCondition/>
      <cases>
        <case elseEnabled="false" order="1" name="Right" expand="false">
          <expressionCondition>
            <compositeExpression op="||">
              <expression index="1" op="==">
                <operand index="1" target="4" id="2" content="result" extra="3"/>
                <operand index="2" target="5" id="0" content="true" extra="-1"/>
              </expression>
              <expression index="2" op="!=">
                <operand index="1" target="0" id="4" content="" extra="-1"/>
                <operand index="2" target="7" id="0" content="abc" extra="-1"/>
              </expression>
            </compositeExpression>
          </expressionCondition>
          <actions>
            <effectAction groupId="4" delayTime="100" index="1" targetId="5" effectId="6"/>
            <setElementPropertyAction groupId="4" delayTime="50" index="2">
              <lvalue target="1" id="7" content="text" extra="-1"/>
              <rvalue target="21" id="8" content="" extra="-1"/>
            </setElementPropertyAction>
          </actions>
        </case>
        <case elseEnabled="true" order="2" name="Wrong" expand="true"><actions/></case>
      </cases>
    </trigger>)";

// The same trigger as the player form stores it, used both as input and as expected output. There
// are no expand flags or group ids, and the text abc has become the quoted literal "abc", while
// the operand true stays bare.
constexpr const char* kPlayerTrigger = R"(
    <trigger id="12">
      <submitCondition/>
      <cases>
        <case elseEnabled="false" order="1" name="Right">
          <expressionCondition>
            <compositeExpression op="||">
              <expression index="1" op="==">
                <questionOperand index="1" exerciseId="2" property="result" questionIndex="3"/>
                <valueOperand index="2" value="true"/>
              </expression>
              <expression index="2" op="!=">
                <variableOperand index="1" id="4"/>
                <valueOperand index="2" value='"abc"'/>
              </expression>
            </compositeExpression>
          </expressionCondition>
          <actions>
            <effectAction delayTime="100" index="1" targetId="5" effectId="6"/>
            <setElementPropertyAction delayTime="650" index="2" targetId="7" targetProperty="text" sourceId="8"
                                      sourceProperty="result"/>
          </actions>
        </case>
        <case elseEnabled="true" order="2" name="Wrong"><actions/></case>
      </cases>
    </trigger>)";

// Both texts come back attribute for attribute, so they must list what their form writes, defaults
// such as extra -1 included.
TEST(TriggerXml, EachFormReadsBackWhatItWrites)
{
    EXPECT_EQ(Write(Read(kEditorTrigger, TriggerForm::Editor), TriggerForm::Editor), Printed(kEditorTrigger));
    EXPECT_EQ(Write(Read(kPlayerTrigger, TriggerForm::Player), TriggerForm::Player), Printed(kPlayerTrigger));
}

TEST(TriggerXml, PlayerFormFoldsGroupsAndChainsCases)
{
    const Trigger trigger = Read(kEditorTrigger, TriggerForm::Editor);
    // Makes the folded delay visible. Both actions are in group 4, so the second waits for the
    // first: 100 delay plus 500 duration plus its own 50 gives the 650 expected in the player
    // text.
    trigger.GetCaseAt(0)->GetActionAt(0)->As<EffectAction>()->duration = 500;
    // Sets both else flags to the opposite of what the player text expects. The first case must
    // still be written with false and the second with true, so position decides and not the flag.
    trigger.GetCaseAt(0)->SetElseEnabled(true);
    trigger.GetCaseAt(1)->SetElseEnabled(false);
    // An expression condition without any expression must disappear from the output, since the
    // second case in the expected text has only its actions.
    trigger.GetCaseAt(1)->SetExpressionCondition(ExpressionCondition());
    EXPECT_EQ(Write(trigger, TriggerForm::Player), Printed(kPlayerTrigger));
}

TEST(TriggerXml, PlayerFormMakesOneLiteralOfAnyText)
{
    // Text that is already one complete script string literal passes as it is; anything else is
    // escaped and wrapped in quotes. "a" + "b" begins and ends with a quote but holds two
    // literals, so it is wrapped whole, and in "open\" the last quote is escaped and closes
    // nothing.
    const std::pair<const char*, const char*> texts[] = {
        {"", R"("")"},
        {"a\\b\"c\r\n", R"("a\\b\"c\r\n")"},
        {R"("quoted \" \n")", R"("quoted \" \n")"},
        {R"("a" + "b")", R"("\"a\" + \"b\"")"},
        {R"("open\")", R"("\"open\\\"")"},
        {"\"two\nlines\"", R"("\"two\nlines\"")"},
        // The line and paragraph separators and the byte order mark, which the script engine refuses raw.
        {"a\u2028b\u2029c\uFEFF", R"("a\u2028b\u2029c\ufeff")"},
        // A literal of an older document, which left them raw: escaped, it stays the same literal.
        {"\"raw\u2028 \u2029 \uFEFF\"", R"("raw\u2028 \u2029 \ufeff")"},
        {"\"two \\\u2028\"", R"("\"two \\\u2028\"")"},
        {R"("escaped \u2028")", R"("escaped \u2028")"},
        {R"("not an escape \u20")", R"("\"not an escape \\u20\"")"},
    };
    for (const auto& [text, literal] : texts) {
        // The same operand serves as the value of an assignment and as the right side of a
        // comparison, so both places must apply the same quoting.
        const Operand value(OperandType::Text, 0, text);
        Trigger trigger;
        TriggerCase& written = *trigger.AddCase("");
        written.AddAction(NewAction(ActionType::Assignment))->As<AssignmentAction>()->rvalue = value;
        written.SetExpressionCondition(ExpressionCondition());
        written.GetExpressionCondition()->expression.AddSub({Operand(OperandType::Variable, 1), value});

        // Going through real XML text also checks that quotes, line breaks and separators survive
        // attribute escaping on top of the script escaping.
        const Trigger played = Read(Write(trigger, TriggerForm::Player), TriggerForm::Player);
        const Operand script(OperandType::Expression, 0, literal);
        EXPECT_EQ(played.GetCaseAt(0)->GetActionAt(0)->As<AssignmentAction>()->rvalue, script) << text;
        EXPECT_EQ(played.GetCaseAt(0)->GetExpressionCondition()->expression.GetSubAt(0)->rvalue, script) << text;
    }
}

// Actions placed directly under the trigger are gathered into one new case. The delay of 9 is
// kept, but group id 4 becomes 0, unlike the group ids inside a case, which the editor form
// preserves.
TEST(TriggerXml, ActionsWithoutCasesBecomeOneCase)
{
    const Trigger trigger =
        Read("<trigger><actions><restudyAction groupId='4' delayTime='9'/></actions></trigger>", TriggerForm::Editor);
    ASSERT_EQ(trigger.GetCaseCount(), 1);
    EXPECT_EQ(trigger.GetCaseAt(0)->GetActionAt(0)->delayTime, 9);
    EXPECT_EQ(trigger.GetCaseAt(0)->GetActionAt(0)->groupId, 0);
}

TEST(TriggerXml, ListsDropDuplicatesAndReserveTheirIds)
{
    // Placed ahead of the shared counter, so the last check can pass only if reading the list
    // moves the counter beyond this id.
    const int ahead = Trigger::GetNewId() + 1000;
    const std::string stored = "<trigger id='" + std::to_string(ahead) + "'><clickCondition/></trigger>";
    // Holds the same trigger twice and one with id 1 that has no condition. Keeping all gives 2,
    // since the twin is dropped; keeping only those with a condition gives 1.
    const TiXmlElement owner = Parsed("<page><triggers>" + stored + stored + "<trigger id='1'/></triggers></page>");

    TriggerList all(7);
    TriggerList withCondition(7);
    DeserializeTriggerList(owner, all, TriggerForm::Player, KeptTriggers::All);
    // Duplicates are judged within one list: the stored trigger is accepted here although the
    // first list already holds the same id.
    DeserializeTriggerList(owner, withCondition, TriggerForm::Player, KeptTriggers::WithCondition);
    EXPECT_EQ(all.GetCount(), 2);
    EXPECT_EQ(withCondition.GetCount(), 1);
    // The number given to the list's constructor, 7, must reach the condition as its source, as
    // the stored text names none.
    EXPECT_EQ(all.GetAt(0)->GetEventCondition()->sourceId, 7);
    EXPECT_GT(Trigger::GetNewId(), ahead);
}

TEST(TriggerFragments, PastedTriggersAndCasesKeepAllButTheId)
{
    Trigger pasted;
    util::InitTriggerFromXml(&pasted, kEditorTrigger);
    // A pasted trigger must not take over the id in the text, or it would clash with the trigger
    // it was copied from. The id is then set back by hand so that the rest can be compared in one
    // go.
    EXPECT_NE(pasted.GetId(), 12);
    pasted.SetId(12);
    EXPECT_EQ(util::ConvertTriggerToXml(&pasted), Printed(kEditorTrigger));

    const std::string fragment = util::ConvertTriggerCaseToXml(pasted.GetCaseAt(0));
    TriggerCase pastedCase;
    util::InitTriggerCaseFromXml(&pastedCase, fragment);
    // Counting the actions keeps the text comparison below from passing on a case that lost them
    // before it was first written.
    EXPECT_EQ(pastedCase.GetActionCount(), 2);
    EXPECT_EQ(util::ConvertTriggerCaseToXml(&pastedCase), fragment);
    EXPECT_EQ(util::ConvertTriggerCaseToXml(nullptr), "");
}

TEST(TriggerFragments, BrokenTextLeavesTheTargetAlone)
{
    // The trigger holds the case and the case holds the action, so comparing the trigger's text
    // once covers all three targets.
    Trigger trigger;
    TriggerCase& triggerCase = *trigger.AddCase("Kept");
    TriggerAction& action = *triggerCase.AddAction(NewAction(ActionType::OpenUrl));
    const std::string before = util::ConvertTriggerToXml(&trigger);

    // Each text lacks just its last closing tag and has readable content before it. The text must
    // therefore be checked as a whole before the target is touched; filling it while reading would
    // already have changed the condition, the name or the url.
    util::InitTriggerFromXml(&trigger, "<trigger id='1'><clickCondition/>");
    util::InitTriggerCaseFromXml(&triggerCase, "<triggerCase><case name='Lost'/>");
    util::InitTriggerActionFromXml(&action, "<triggerAction><openUrlAction url='x'/>");
    EXPECT_EQ(util::ConvertTriggerToXml(&trigger), before);
}

} // namespace
} // namespace ztcparser
