/*
 * Checks that a learner's state is stored when they leave a courseware and found again on their
 * next visit. A Visit puts storage, records, courseware and interpreter together without a player:
 * save() collects the state and writes it, load() reads it and applies it to a newly loaded
 * courseware. Two Visits in a row share only the storage file and the temp folder in the scratch
 * path, so what the second one shows must have been stored by the first. The last test does the
 * same through a whole player.
 */
#include "player/view/records/learning_records.h"

#include "base/courseware_info.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/player_settings.h"
#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/core/runtime/elements/oral_control_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/elements/widget_element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/interaction/drag_drop/drag_drop_exercise.h"
#include "player/interaction/script/script_interpreter.h"
#include "player/view/records/courseware_storage.h"
#include "tests/player/support/player_test.h"
#include "tests/support/qt/paths.h"

namespace ztcp {
namespace {

using namespace test_support;

// The values run on from 10, which makes kWidget 16. The JSON of the older players' test spells
// out 10 and 16, so a new name belongs at the end.
enum Id { kPage = 10, kOtherPage, kText, kInput, kBox, kPanel, kWidget, kOral, kName, kCount, kScratch };

/// One visit of a learner, in a player without views.
struct Visit
{
    explicit Visit(const player_test::TestCourseware& course, const QString& publishedAt = "2026-03-01T10:00:00.250Z")
    {
        EXPECT_TRUE(store.open(scratchPath(CoursewareStorage::kFileName)));
        EXPECT_TRUE(courseware.loadFromXml(course.xml()));
        courseware.setId("7");
        courseware.setResourceTempDir(scratchPath("temp"));
        ztcb::CoursewareInfo info;
        info.publishAt = QDateTime::fromString(publishedAt, Qt::ISODateWithMs);
        courseware.setInfo(info);
        // Comes after the XML is loaded, since the variables the interpreter offers are declared
        // there.
        interpreter.initialise();
    }

    bool load(const QString& user = "ann")
    {
        const bool loaded = records.load(user, courseware);
        // Applied even when nothing was loaded, so that a visit without a record also starts from
        // a defined state.
        records.record.apply(courseware, interpreter);
        return loaded;
    }
    void save()
    {
        // Despite its name this fills the record from the courseware and the interpreter, so it
        // has to run before the save.
        records.record.reset(courseware, interpreter);
        records.save(courseware);
    }
    Page& page() const { return *courseware.pageById(kPage); }
    template <class Kind>
    Kind& element(int id) const
    {
        return *page().elementById(id, true)->as<Kind>();
    }

    // Each member holds a pointer to the one above it, so the order must stay.
    CoursewareStorage store;
    LearningRecords records{&store};
    Courseware courseware{&records};
    ScriptInterpreter interpreter{&courseware};
};

class LearningRecordsTest : public player_test::PlayerTest
{
protected:
    LearningRecordsTest()
    {
        // Only this page keeps its state on leaving. The other page does without and serves as the
        // counterexample.
        page.SetRecordLeavingStateEnabled(true);
        course.addPage(10000, kOtherPage);
        course.add<ztc::ElementInputText>(page, {0, 0, 200, 40}, kInput);
        ztc::VariableManager& variables = course.model().GetVariables();
        variables.Add(kName, ztc::VariableType::Text, "name", "");
        variables.Add(kCount, ztc::VariableType::Number, "count", "0");
        // Not persistent, so it must be 0 again on each visit. It also betrays stored text that
        // was run as a script.
        variables.Add(kScratch, ztc::VariableType::Number, "scratch", "0")->persistent = false;
    }

    // Initialised before the constructor body runs, so this is the first page and kOtherPage the
    // second.
    ztc::Page& page = course.addPage(10000, kPage);
};

TEST_F(LearningRecordsTest, ALearnerFindsTheirWorkAgain)
{
    course.addText(page, "<p>designed</p>", {0, 0, 100, 40}, kText);
    // The check box sits inside a group, so saving and applying must reach nested elements too.
    course.add<ztc::ElementCheckBox>(course.add<ztc::ElementGroup>(page), {0, 0, 20, 20}, kBox);
    course.add<ztc::ElementWidget>(page, {0, 0, 100, 100}, kWidget);
    course.add<ztc::ElementOralControl>(page, {0, 0, 100, 100}, kOral);
    auto& panel = course.add<ztc::ElementDynamicPanel>(page, {0, 0, 100, 100}, kPanel);
    for (const char* name : {"first", "second"})
        panel.AddPanel(name, builder::NewPage(course.model()));
    {
        Visit visit(course);
        EXPECT_FALSE(visit.load());
        // The fractions in the position are lost on the way: -3.9 and 4.9 come back as -3 and 4,
        // cut towards zero and not rounded down.
        visit.element<Element>(kText).recorded() = {true, false, {-3.9, 4.9}, 30, 50, 60, 70, "normal"};
        visit.element<TextElement>(kText).setRecordedHtml("<p>filled</p>");
        visit.element<TextElement>(kText).setFillEffectIds({5, 6});
        visit.element<InputTextElement>(kInput).setRecordedText("typed");
        visit.element<CheckableElement>(kBox).setRecordedChecked(true);
        visit.element<DynamicPanelElement>(kPanel).setRecordedPanel("second");
        // Four in total, three correct, two of them at the first try; the sums over the courseware
        // are checked for 3 and 2 below.
        visit.element<WidgetElement>(kWidget).init({4, 3, 2, true}, true, false);
        visit.element<OralControlElement>(kOral).setRecordedResult({91, 92, 93, 94, "hello", "/hello.mp3"});
        // The item with a position is put in first and must be first again after loading, so the
        // order of the inputs is kept.
        visit.page().baseLayer()->exercise()->inputs()[8] = {{2, {1.25, 2.5}}, {1, {}}};
        visit.page().baseLayer()->exercise()->setSubmitted(true);
        visit.page().setAnswered(true);
        visit.interpreter.assignVariable(kScratch, "5", false);
        visit.records.playDuration = 1000;
        visit.records.studyDuration = 2000;
        visit.records.reportStudyDuration = 500;
        visit.records.setArrivedSummaryPage(true);
        visit.save();
    }

    // The block above has closed the first visit and its storage, so this one starts with designed
    // values only.
    Visit visit(course);
    ASSERT_TRUE(visit.load());
    const Element::Recorded& look = visit.element<Element>(kText).recorded();
    EXPECT_EQ(std::tie(look.visible, look.pos, look.rotation, look.alpha, look.width, look.height),
              std::tuple(false, QPointF(-3, 4), 30, 50, 60, 70));
    EXPECT_EQ(visit.element<TextElement>(kText).recordedHtml(), "<p>filled</p>");
    EXPECT_EQ(visit.element<TextElement>(kText).fillEffectIds(), QList({5, 6}));
    EXPECT_EQ(visit.element<InputTextElement>(kInput).recordedText(), "typed");
    EXPECT_TRUE(visit.element<CheckableElement>(kBox).recordedChecked());
    EXPECT_EQ(visit.element<DynamicPanelElement>(kPanel).currentPanel(), "second");
    EXPECT_TRUE(visit.element<WidgetElement>(kWidget).isDone());
    EXPECT_EQ(visit.courseware.widgetTotalScore().correctCount, 3);
    EXPECT_EQ(visit.courseware.widgetTotalScore().firstCorrectCount, 2);
    const OralResult& oral = visit.element<OralControlElement>(kOral).recordedResult();
    EXPECT_EQ(std::tie(oral.score, oral.pronunciation, oral.fluency, oral.integrity), std::tuple(91, 92, 93, 94));
    const DragDropExercise* exercise = visit.page().baseLayer()->exercise();
    EXPECT_TRUE(exercise->isSubmitted());
    EXPECT_EQ(exercise->inputs()[8].value(0).origin, QPointF(1.25, 2.5));
    EXPECT_TRUE(visit.page().answered() && visit.page().leavingStateRecorded());
    EXPECT_FALSE(visit.courseware.pageById(kOtherPage)->leavingStateRecorded());
    EXPECT_EQ(visit.interpreter.variableValue(kScratch).toInt32(), 0);
    const LearningRecords& records = visit.records;
    // reportPlayDuration was never set and stays 0, which would show a mix-up between the four
    // durations.
    EXPECT_EQ(
        std::tie(records.playDuration, records.studyDuration, records.reportPlayDuration, records.reportStudyDuration),
        std::tuple(1000, 2000, 0, 500));
    EXPECT_TRUE(records.hasArrivedSummaryPage());

    EXPECT_FALSE(Visit(course).load("bob"));
    // For a courseware published anew the load still succeeds, but the play time of the earlier
    // edition is not carried over.
    Visit republished(course, "2026-04-01T10:00:00Z");
    EXPECT_TRUE(republished.load());
    EXPECT_EQ(republished.records.playDuration, 0);
}

TEST_F(LearningRecordsTest, StoredValuesAreNeverRunAsScript)
{
    // Each script gives a value that is easy to spoil in storage: quotes, backslashes and line
    // separators, text that looks like a number, text that would assign to scratch if it were run,
    // and 1/0, an infinity that JSON has no number for. '010' must come back as text, neither 10
    // nor 8.
    const std::pair<int, const char*> cases[] = {
        {kName, R"("a \"b\" \\ \n \u2028")"}, {kName, "'12'"},   {kCount, "-1.5e-7"}, {kCount, "true"},
        {kCount, "'tyv.scratch = 9'"},        {kCount, "'010'"}, {kCount, "1/0"},
    };
    for (const auto& [id, script] : cases) {
        SCOPED_TRACE(script);
        Visit first(course);
        first.load();
        first.interpreter.assignVariable(id, script, false);
        first.save();

        Visit second(course);
        second.load();
        const QVariant restored = second.interpreter.variableValue(id).toVariant();
        EXPECT_EQ(restored, first.interpreter.variableValue(id).toVariant());
        // QVariant may convert before it compares, so the text '12' could equal the number 12.
        // Comparing the types rules that out.
        EXPECT_EQ(restored.type(), first.interpreter.variableValue(id).toVariant().type());
        EXPECT_EQ(second.interpreter.variableValue(kScratch).toInt32(), 0);
    }
}

TEST_F(LearningRecordsTest, ReadsTheFilesOfOlderPlayers)
{
    course.add<ztc::ElementWidget>(page, {0, 0, 100, 100}, kWidget);
    Visit visit(course);
    QByteArray scores;
    // The old file holds total, correct, the flag and then the first correct count, so 5, 4, true,
    // 0 is read as the score {5, 4, 0, true}.
    QDataStream(&scores, QIODevice::WriteOnly) << Courseware::widgetScoreKey(kPage, kWidget) << 5 << 4 << true << 0;
    writeFile(scratchDir() / "temp/ann_7_widget_score.dat", scores.toStdString());
    EXPECT_TRUE(visit.load());
    EXPECT_EQ(visit.records.widgetRecords.scores.values(), QList<WidgetScore>({{5, 4, 0, true}}));

    const std::string document = R"({"studyDuration":10,"remainDuration":20,"stories":[{"id":999,"pages":[{"id":10,
        "layers":[{"id":)" + std::to_string(visit.page().baseLayer()->id())
                                 + R"(,"elements":[{"type":"widget","id":16,"total":3,"correct":2}]}]}]}]})";
    writeFile(scratchDir() / "temp/ann_7_learning_records.json", document);
    EXPECT_TRUE(visit.load());
    // The old names mean something else today: studyDuration 10 arrives as the reported play time,
    // and remainDuration 20 as the reported study time.
    EXPECT_EQ(visit.records.reportPlayDuration, 10);
    EXPECT_EQ(visit.records.reportStudyDuration, 20);
    // The old record knows a single \"correct\" count, which is also taken as the count of the
    // first try.
    EXPECT_EQ(visit.element<WidgetElement>(kWidget).score().firstCorrectCount, 2);
    // The old layer says nothing about visibility, and that has to mean visible.
    EXPECT_TRUE(visit.page().baseLayer()->recordedVisible());
    // As part of a file name this user would lead back to ann's own file, so it must not load
    // anything.
    EXPECT_FALSE(visit.load("../temp/ann"));

    // The storage key has the courseware first and the user second, the reverse of the file names.
    // The broken row still takes precedence over ann's old files, so nothing is loaded and the
    // durations are 0.
    visit.store.insertLearningRecords("7_ann", R"({"studyDuration":10,)");
    EXPECT_FALSE(visit.load());
    EXPECT_EQ(visit.records.playDuration, 0);
}

TEST_F(LearningRecordsTest, ClosingThePlayerKeepsThePageThatShows)
{
    // Looks the element up on each call, because the page it belongs to goes away with the first
    // player.
    const auto input = [this] { return currentPage()->elementById(kInput, false)->as<InputTextElement>(); };
    open();
    input()->setCurrentText("42", nullptr);
    player->play();
    // Waits until some play time has been counted, or there would be none to find again.
    ASSERT_TRUE(spinUntil([&] { return player->studyStatInfo().totalPlayDuration > 0; }));
    // Destroys the player without closing the courseware first; the text and the play time must be
    // stored on this way out.
    player.reset();

    open();
    EXPECT_EQ(input()->currentText(), "42");
    EXPECT_GT(player->studyStatInfo().totalPlayDuration, 0);
}

} // namespace
} // namespace ztcp
