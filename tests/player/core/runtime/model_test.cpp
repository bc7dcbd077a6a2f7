/*
 * Builds coursewares in memory, turns them into XML, reads that into the run-time model and checks
 * how elements, stories and variables behave there. In the fixture, load() does the reading and
 * connects the first page, whose elementChanged signals are collected until takeChanges() empties
 * the list. The run-time model comes from the XML text, so an edit to the design model shows only
 * after another load. The last two tests use the utility functions without the fixture.
 */
#include "model/elements/element_white_board.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/elements/summary_control_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/core/util.h"
#include "player/view/records/courseware_storage.h"
#include "player/view/records/learning_records.h"
#include "tests/player/support/test_courseware.h"
#include "tests/support/files.h"
#include "tests/support/qt/paths.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace ztcp;
using player_test::TestCourseware;

/// The run-time courseware of `course`, read from its XML as the loader reads it.
class RuntimeModelTest : public testing::Test
{
protected:
    // Only the test of page times turns the clock on again.
    RuntimeModelTest() { course.setClocked(false); }

    Page& load()
    {
        // An EXPECT, since ASSERT works only in functions that return void and this one returns
        // the page.
        EXPECT_TRUE(courseware.loadFromXml(course.xml()));
        // Only this page is listened to, so changes on other pages would not be collected. Every
        // load has to connect again.
        Page& page = *courseware.storyAt(0)->pageAt(0);
        QObject::connect(&page, &Page::elementChanged, [this](Element*, ElementChange change, void* trigger) {
            changes.emplace_back(change, trigger != nullptr);
        });
        return page;
    }

    template <class Kind = Element>
    Kind* element(const ztc::Element& model) const
    {
        // The id is the link between a design element and its run-time counterpart. With true the
        // search also finds elements inside groups.
        return courseware.storyAt(0)->pageAt(0)->elementById(model.GetId(), true)->as<Kind>();
    }

    /// The codes announced since the last call, each with whether it came with a trigger.
    std::vector<std::pair<ElementChange, bool>> takeChanges() { return std::exchange(changes, {}); }

    TestCourseware course;
    // The order matters: records takes a pointer to storage and courseware one to records, so each
    // must be built before its user and destroyed after it.
    CoursewareStorage storage;
    LearningRecords records{&storage};
    Courseware courseware{&records};
    std::vector<std::pair<ElementChange, bool>> changes;
    // Only its address is used, as a trigger that is not null; the value means nothing.
    int cause = 0;
};

using Change = std::pair<ElementChange, bool>;
using Changes = std::vector<Change>;

TEST_F(RuntimeModelTest, AnElementWithoutADisabledStateCanBeDisabledAndEnabledAgain)
{
    ztc::Element& model = course.add<ztc::ElementPic>(course.addPage());
    TestCourseware::addState(model, "normal");
    TestCourseware::addState(model, "chosen");
    load();
    Element& button = *element(model);

    // The element has no state of this name, so the call clears the enabled flag and leaves the
    // state at "normal". One EnabledChange and no StateChange is announced.
    button.setCurrentState("disabled", &cause);
    EXPECT_FALSE(button.isCurrentEnabled());
    EXPECT_EQ(button.currentState(), "normal");
    EXPECT_EQ(takeChanges(), Changes({{ElementChange::EnabledChange, true}}));

    button.setCurrentEnabled(true, &cause);
    EXPECT_TRUE(button.isCurrentEnabled());
    EXPECT_EQ(takeChanges(), Changes({{ElementChange::EnabledChange, true}}));

    // None of these names is a state of the element. They must neither alter what would be
    // recorded nor announce anything: the list below holds only the change to "chosen".
    for (const char* passing : {"hover", "pressed", "dragOver", ""})
        button.setCurrentState(passing, &cause);
    EXPECT_EQ(button.recordableState(), "normal");
    button.setCurrentState("chosen", &cause);
    EXPECT_EQ(button.recordableState(), "chosen");
    EXPECT_EQ(takeChanges(), Changes({{ElementChange::StateChange, true}}));
}

TEST_F(RuntimeModelTest, CheckingARadioButtonUnchecksTheRestOfItsGroup)
{
    ztc::Page& page = course.addPage();
    auto& designed = course.add<ztc::ElementRadioButton>(page);
    designed.SetRadioGroupId(1);
    designed.SetChecked(true);
    // This button sits inside a group element, yet shares radio group 1 with the one directly on
    // the page. The radio group id decides who is unchecked, not the nesting.
    auto& other = course.add<ztc::ElementRadioButton>(course.add<ztc::ElementGroup>(page));
    other.SetRadioGroupId(1);
    auto& elsewhere = course.add<ztc::ElementRadioButton>(page);
    elsewhere.SetRadioGroupId(2);
    elsewhere.SetChecked(true);
    load();

    element<RadioButtonElement>(other)->setCurrentChecked(true, &cause);
    EXPECT_FALSE(element<RadioButtonElement>(designed)->isCurrentChecked());
    EXPECT_TRUE(element<RadioButtonElement>(elsewhere)->isCurrentChecked());
    // The checked button comes first and carries the trigger. The unchecking that follows from it
    // carries none.
    EXPECT_EQ(takeChanges(), Changes({{ElementChange::CheckedChange, true}, {ElementChange::CheckedChange, false}}));

    // Unchecking a button does not bring back the one it had replaced.
    element<RadioButtonElement>(other)->setCurrentChecked(false, &cause);
    EXPECT_FALSE(element<RadioButtonElement>(designed)->isCurrentChecked());
    element<RadioButtonElement>(other)->setCurrentChecked(true, &cause);
    // Discarding the layer restores the designed checks for both buttons, including the one inside
    // the group element.
    element<RadioButtonElement>(designed)->layer()->discard();
    EXPECT_TRUE(element<RadioButtonElement>(designed)->isCurrentChecked());
    EXPECT_FALSE(element<RadioButtonElement>(other)->isCurrentChecked());
}

TEST_F(RuntimeModelTest, ADiscardedTextAnnouncesOnlyAChangedHtml)
{
    const ztc::Element& model = course.addText(course.addPage(), "<p>designed</p>");
    load();
    auto& text = *element<TextElement>(model);
    // Read back from the element rather than written out, as the run-time HTML need not equal the
    // text given to the model.
    const QString designed = text.currentHtml();

    text.setCurrentText("typed", &cause);
    text.setAssignmentHtml("assigned");
    // Drops the typed text and the assignment without an announcement: the only TextChange below
    // is the one from typing, with its trigger.
    text.discard();
    EXPECT_EQ(text.currentText(), designed);
    // QString tells a null string from an empty one, and a discard leaves the empty one.
    EXPECT_FALSE(text.assignmentHtml().isNull());
    EXPECT_TRUE(text.assignmentHtml().isEmpty());
    EXPECT_EQ(takeChanges(), Changes({{ElementChange::TextChange, true}}));

    text.setCurrentHtml("<p>other</p>", &cause);
    // This time the HTML itself had changed, so the discard announces a second TextChange, without
    // a trigger.
    text.discard();
    EXPECT_EQ(text.currentHtml(), designed);
    EXPECT_EQ(takeChanges(), Changes({{ElementChange::TextChange, true}, {ElementChange::TextChange, false}}));
}

TEST_F(RuntimeModelTest, TheSummaryLaysOutWhatTheVerdictSelects)
{
    auto& model = course.add<ztc::ElementSummaryControl>(course.addPage());
    // The editor's template stores the accuracy switch as the visibility of this text.
    course.addText(*model.GetLearnedGroup(), "<p>accuracy</p>", {}, 1515049930);
    // Carries an id of its own, 7, and has to be hidden as soon as the courseware is loaded,
    // before any dispose().
    course.add<ztc::ElementPic>(*model.GetLearnedGroup(), {0, 0, 10, 10}, 7);
    load();
    auto& summary = *element<SummaryControlElement>(model);
    const auto box = [](const ztc::ElementGroup* group, int id) {
        const ztc::Element& piece = *group->GetChildById(id);
        const ztc::PropertyLayout& layout = piece.GetLayout();
        return std::tuple(layout.x, layout.y, piece.IsVisible());
    };
    // The layout is read from the value of the run-time element, because dispose() works on that
    // loaded copy and the design model stays as it was.
    const auto& played = *summary.value()->As<ztc::ElementSummaryControl>();
    const ztc::ElementGroup* learned = played.GetLearnedGroup();
    const ztc::ElementGroup* unlearned = played.GetUnlearnedGroup();
    EXPECT_FALSE(learned->GetChildById(7)->IsVisible());
    EXPECT_EQ(summary.children().GetCount(), 4);

    // The picture, the button and its label are centred on a page 1280 wide; the credits stand alone below.
    summary.dispose(true, false);
    EXPECT_EQ(box(learned, 8000), std::tuple(447, 179, true));
    // With the second argument false this piece is not placed: it keeps 0, 0 and stays hidden.
    // With true, further down, 8001 and 8002 of the other group are shown side by side at y 468.
    EXPECT_EQ(box(learned, 8001), std::tuple(0, 0, false));
    EXPECT_EQ(box(learned, 8005), std::tuple(549, 468, true));
    EXPECT_EQ(box(learned, 8004), std::tuple(556, 541, true));
    EXPECT_EQ(box(learned, 8003), std::tuple(582, 547, true));

    // The accuracy stands on one row, 4 pixels below the reminder.
    summary.dispose(false, true);
    // The first argument is now false, so the pieces to look at are those of the unlearned group.
    EXPECT_EQ(box(unlearned, 8006), std::tuple(343, 411, true));
    EXPECT_EQ(box(unlearned, 8001), std::tuple(508, 468, true));
    EXPECT_EQ(box(unlearned, 8002), std::tuple(691, 468, true));
    EXPECT_EQ(box(unlearned, 8008), std::tuple(556, 541, true));
}

TEST_F(RuntimeModelTest, TheDesignSizeFollowsEachCoursewaresRatio)
{
    course.addPage();
    // Each stored size with the one played. The 16:9 sizes stay as they are, while 1000 by 640
    // (1.5625) and 1280 by 800 (1.6) both become 985 by 625. Sizes come back after others because
    // one courseware object loads them all, and nothing of the last load may stick.
    const std::pair<QSize, QSize> sizes[] = {
        {{1000, 640}, {985, 625}}, {{1920, 1080}, {1920, 1080}}, {{1280, 800}, {985, 625}},
        {{1000, 640}, {985, 625}}, {{1280, 720}, {1280, 720}},   {{1920, 1080}, {1920, 1080}},
    };
    for (const auto& [stored, played] : sizes) {
        course.model().SetWidth(stored.width());
        course.model().SetHeight(stored.height());
        load();
        EXPECT_EQ(QSize(courseware.width(), courseware.height()), played) << stored.width();
    }
    // Without its last 40 characters the XML is broken. The failed load must also clear what was
    // there: no story is left, and the size is 1280 by 720 instead of the 1920 by 1080 loaded
    // last.
    EXPECT_FALSE(courseware.loadFromXml(course.xml().chopped(40)));
    EXPECT_EQ(courseware.storyCount(), 0);
    EXPECT_EQ(QSize(courseware.width(), courseware.height()), QSize(1280, 720));
}

TEST_F(RuntimeModelTest, TheStoryFindsThePageOfATime)
{
    // With a narration, so that the pages keep their times.
    course.setClocked(true);
    course.addPage(1000);
    course.addPage(1500);
    course.addPage(1000);
    // Moves the third page from 2500 to 3000 and so leaves a gap behind the second.
    course.story().SetPageTime(2, 3000, 4000);
    load();
    const Story& story = *courseware.storyAt(0);
    // A page owns its start but not its end: 999 is on page 0 and 1000 on page 1. A time before
    // the story or in the gap, such as 2700, has no page, while one past the end, such as 9999,
    // stays on the last.
    const std::pair<qint64, int> pages[] = {{-5, -1},  {0, 0},     {999, 0},  {1000, 1},
                                            {2499, 1}, {2700, -1}, {3999, 2}, {9999, 2}};
    for (const auto& [time, index] : pages)
        EXPECT_EQ(story.pageIndexAt(time), index) << time;
    EXPECT_EQ(story.pageStartTime(story.pageCount()), -1);
    EXPECT_EQ(story.pageIndexById(story.pageAt(1)->id()), 1);
}

TEST_F(RuntimeModelTest, AVariableAnnouncesEveryAssignment)
{
    course.addPage();
    const int id = course.model().GetVariables().Add(ztc::VariableType::Text, "answer", "a")->id;
    load();
    QSignalSpy assigned(&courseware, &Courseware::variableValueChanged);
    // An unknown id gives a null string and announces nothing.
    EXPECT_TRUE(courseware.setVariableValue(id + 100, "x").isNull());
    EXPECT_EQ(courseware.setVariableValue(id, "b"), "a");
    // The return value is the one held before the call. Assigning "b" over "b" changes nothing but
    // is still announced, which makes two signals in all.
    EXPECT_EQ(courseware.setVariableValue(id, "b"), "b");
    EXPECT_EQ(assigned.size(), 2);
}

TEST(PlayerUtilities, AFittedImageKeepsItsRatioAndOneWithoutHeightItsBox)
{
    TestCourseware course;
    course.setClocked(false);
    ztc::Page& page = course.addPage();
    // An ordinary picture that comes first on the page and must be passed over in favour of the
    // adjusted one on the added layer.
    course.add<ztc::ElementPic>(page, {5, 6, 70, 80});
    ztc::PropertyLayout& fitted =
        course.add<ztc::ElementPic>(TestCourseware::addLayer(page).GetElements(), {1, 2, 400, 300}).GetLayout();
    fitted.isAutoAdjust = true;
    CoursewareStorage storage;
    LearningRecords records(&storage);
    Courseware courseware(&records);

    // A picture of 400 by 300 grows by 720 / 300 = 2.4 to 960 by 720, and (1280 - 960) / 2 = 160
    // centres it. A height of 0 gives no ratio to scale by, so the box stays where it was
    // designed.
    const std::pair<QSize, QRectF> fits[] = {{{400, 300}, {160, 0, 960, 720}}, {{400, 0}, {1, 2, 400, 0}}};
    for (const auto& [size, rect] : fits) {
        fitted.width = size.width();
        fitted.height = size.height();
        // The sizes were set in the design model, so they count only after a new load.
        ASSERT_TRUE(courseware.loadFromXml(course.xml()));
        EXPECT_EQ(util::calcFirstImageRect(*courseware.storyAt(0)->pageAt(0)), rect);
    }
}

TEST(PlayerUtilities, AWhiteboardFileIsReadOnce)
{
    const QString path = test_support::scratchPath("board.json");
    test_support::writeFile(test_support::scratchDir() / "board.json", R"({"whiteBoardPen": [
        {"drawtime": "0:01.500", "erasetime": "", "type": 1, "brushsize": 9, "points": "1,2|3|4,5,6|7,8"},
        {"drawtime": "0:02.000", "type": 2, "brushsize": 9, "pressures": "0.5||0.7|"}]})");
    ztc::ElementWhiteBoard board;
    ASSERT_TRUE(util::initWhiteBoardFromFile(board, path, 1000));
    // The second call must succeed without reading the emptied file; the strokes checked below are
    // still those of the first.
    test_support::writeFile(test_support::scratchDir() / "board.json", "{}");
    ASSERT_TRUE(util::initWhiteBoardFromFile(board, path, 1000));

    ASSERT_EQ(board.GetNodes().size(), 2u);
    // Strokes are kept by draw time less the 1000 passed in: 1500 becomes 500 and 2000 becomes
    // 1000.
    const ztc::WhiteData& stroke = board.GetNodes().at(500).at(0);
    EXPECT_EQ(stroke.eraseTime, 0);
    // The same brush size of 9 is read as 3 for type 1 and stays 9 for type 2.
    EXPECT_EQ(stroke.brushSize, 3.0);
    // Only parts with exactly two numbers are points. "3" and "4,5,6" are dropped, which leaves
    // 1,2 and 7,8.
    ASSERT_EQ(stroke.points.size(), 2u);
    EXPECT_EQ(stroke.points[1].x, 7);
    const ztc::WhiteData& brush = board.GetNodes().at(1000).at(0);
    EXPECT_EQ(brush.brushSize, 9);
    // Empty parts between the bars are skipped, not read as zero.
    EXPECT_EQ(brush.pressures, std::vector<double>({0.5, 0.7}));
    // Needs a fresh board, since one that is already filled does not go back to the file.
    EXPECT_FALSE(util::initWhiteBoardFromFile(*std::make_unique<ztc::ElementWhiteBoard>(), path + ".missing", 0));
}

} // namespace
