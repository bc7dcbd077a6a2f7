/*
 * Opens courses with text elements in a player and checks how the scene shows them, from
 * placeholders and assigned text to states and scroll bars. The tests add their elements before
 * open(), so that the player builds its items from the finished page. Results are read from the
 * item's edit, from the runtime element behind it, or from pixels where only the drawn picture can
 * tell.
 */
#include "player/scene/items/text_element_item.h"

#include "player/core/player_settings.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/scene/page_graphics_view.h"
#include "player/scene/text_edit.h"
#include "tests/player/support/page_test.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>

#include <algorithm>

using namespace ztcp;

namespace {

/// The widths of the runs of blank columns between the first column with ink and the last, widest first: the spaces
/// of a line of words, then the gaps between letters.
std::vector<int> blankRuns(const QImage& picture)
{
    // A column counts as inked as soon as one of its pixels is darker than grey 160.
    std::vector<bool> inked(picture.width());
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height() && !inked[x]; ++y)
            inked[x] = qGray(picture.pixel(x, y)) < 160;
    }
    // The blank margins outside the first and last ink must not count as spaces. In a picture
    // without ink, first is the end and last the beginning, so the loop below does not run and the
    // result is a single 0.
    const auto first = std::find(inked.begin(), inked.end(), true);
    const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
    // The last entry is the run being counted, so the list must start with one. Ink, blank, blank,
    // ink, blank, ink gives 2, 1 and a closing 0 that no blank column follows.
    std::vector<int> runs{0};
    for (auto column = first; column < last; ++column) {
        if (!*column)
            ++runs.back();
        else if (runs.back() > 0)
            runs.push_back(0);
    }
    // Sorting through the reverse iterators puts the widest run first.
    std::sort(runs.rbegin(), runs.rend());
    return runs;
}

class TextItem : public player_test::PageTest
{
protected:
    // Null for a text that shows a state, as that item has no edit.
    TextEdit* editOf(const ztc::Element& text) const { return itemOf<TextElementItem>(text)->edit(); }
    TextElement* liveText(const ztc::Element& text) const { return itemOf(text)->element()->as<TextElement>(); }

    ztc::Page& page = course.addPage();
};

TEST_F(TextItem, FillsThePlaceholdersAndTakesTheUserNameLiterally)
{
    // The name holds markup and an ampersand, which would turn bold or vanish if it were put in as
    // HTML. {empty} leaves no letters behind.
    const auto& text = course.addText(page, "<p>Hello {user}{empty}, {accuracy}</p>");
    createPlayer();
    player->settings()->setUserName("<b>Ann</b> & Bo");
    open();

    EXPECT_EQ(editOf(text)->toPlainText(), "Hello <b>Ann</b> & Bo, 0%");
    EXPECT_EQ(liveText(text)->currentText(), "Hello <b>Ann</b> & Bo, 0%");
}

TEST_F(TextItem, ShowsTheAccuracyInWholePercent)
{
    const auto& text = course.addText(page, "<p>x</p>");
    ztc::Page& exercises = course.addPage();
    const auto& widget = course.add<ztc::ElementWidget>(exercises);
    open();

    // The rate is rounded, not cut off: 996 of 1000 is 99.6 and shows as 100%, 857 is 85.7 and
    // shows as 86%.
    for (const auto& [correct, shown] : {std::pair{1000, "100%"}, {996, "100%"}, {857, "86%"}, {500, "50%"}}) {
        player->courseware()->setWidgetScore(exercises.GetId(), widget.GetId(), {1000, correct, correct, true});
        // Setting the HTML again fills the placeholder anew, now with the score just stored.
        itemOf<TextElementItem>(text)->resetHtml("{accuracy}");
        EXPECT_EQ(editOf(text)->toPlainText(), shown) << correct;
    }
}

TEST_F(TextItem, AnAssignedTextKeepsItsLettersAndTakesTheFormatOfTheOldOne)
{
    const auto& plain = course.addText(page, "<p align='center' style='color:#ff0000;font-size:30px'>old</p>");
    const auto& spaced = course.addText(page, "<p style='line-height:40px;font-size:20px'>old</p>");
    // This text has no letters once {empty} is filled in, so its blue has to be taken over without
    // any letter to read it from.
    const auto& blank = course.addText(page, "<p style='color:#0000ff'>{empty}</p>");
    open();
    // Read before the assignment, which replaces the text that carries this format.
    const double lineHeight = editOf(spaced)->document()->firstBlock().blockFormat().lineHeight();

    // Markup, an ampersand, a double space and a line break: each would be lost or changed if the
    // text were parsed as HTML.
    const QString typed = "a <i>&  b\nc";
    for (const ztc::ElementText* text : {&plain, &spaced, &blank})
        liveText(*text)->setTextAssignment(typed, nullptr);

    EXPECT_EQ(editOf(plain)->toPlainText(), typed);
    EXPECT_EQ(liveText(plain)->assignmentHtml(), editOf(plain)->toHtml());
    QTextCursor end(editOf(plain)->document());
    end.movePosition(QTextCursor::End);
    EXPECT_EQ(end.charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_EQ(end.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(end.blockFormat().lineHeightType(), QTextBlockFormat::SingleHeight);
    EXPECT_NEAR(editOf(spaced)->document()->firstBlock().blockFormat().lineHeight(), lineHeight, lineHeight / 4);
    EXPECT_TRUE(editOf(blank)->toPlainText().startsWith("a <i>&"));
    EXPECT_TRUE(editOf(blank)->toHtml().contains("#0000ff"));

    // An empty assignment in between must not keep the next one from showing.
    liveText(plain)->setTextAssignment("", nullptr);
    liveText(plain)->setTextAssignment("back", nullptr);
    EXPECT_EQ(liveText(plain)->currentText(), "back");
}

TEST_F(TextItem, KeepsItsWordSpacingInASmallWindow)
{
    // The sentence has four spaces. With the runs sorted widest first, runs[3] is the narrowest
    // space and runs[4] the widest gap between letters.
    constexpr size_t kSpaces = 4;
    const auto& text =
        course.addText(page, R"(<p><span style=" font-size:28px; color:#333333;">The heat of the Sun</span></p>)",
                       {100, 100, 600, 60});
    open();
    for (const int width : {1280, 800, 640}) {
        // The height keeps the 16:9 shape of the page, so 640 gives 360.
        ASSERT_TRUE(test_support::resizeWindow(window, {width, width * 720 / 1280}));
        QGraphicsView& view = *pageView()->graphicsView();
        // The grab is in pixels of the viewport, so the box has to be mapped out of the scene
        // before it can be cut from the picture.
        const QRect box = view.mapFromScene(itemOf(text)->sceneBoundingRect()).boundingRect();
        const std::vector<int> runs = blankRuns(test_support::grab(*view.viewport()).copy(box));
        ASSERT_GT(runs.size(), kSpaces) << width;
        // Every space stays wider than any gap between two letters.
        EXPECT_GT(runs[kSpaces - 1], runs[kSpaces]) << width;
    }
}

TEST_F(TextItem, WrapsUnlessTheEditorMeasuredOneLine)
{
    std::vector<std::pair<const ztc::Element*, bool>> cases;
    // One number, with or without a comma after it, stands for a single line and turns wrapping
    // off. No number or two numbers leave it on.
    for (const auto& [letters, wraps] : {std::pair{"", true}, {"5", false}, {"5,", false}, {"5,3", true}}) {
        auto& text = course.addText(page, "<p>some words</p>");
        text.SetLineLetters(letters);
        cases.emplace_back(&text, wraps);
    }
    open();

    for (const auto& [text, wraps] : cases)
        EXPECT_EQ(editOf(*text)->wordWrapMode() != QTextOption::NoWrap, wraps);
}

TEST_F(TextItem, IsSelectedWithTheMouseUnlessItIsAButton)
{
    const auto& text = course.addText(page, "<p style='font-size:30px'>Select me</p>", {100, 100, 400, 60});
    auto& button = course.addText(page, "<p style='font-size:30px'>Click me</p>", {100, 300, 400, 60});
    // The trigger is what makes this text a button; otherwise it differs from the first only in
    // its words and place.
    builder::AddTrigger(button.GetTriggers());
    open();
    // The spy has to listen before the drag, or the signal is missed.
    QSignalSpy selections(itemOf<TextElementItem>(text), &TextElementItem::selectionChanged);

    // The drag starts just inside the box, left of the letters, and ends beyond them, so that it
    // takes in the whole text.
    drag({102, 128}, {480, 128});
    ASSERT_EQ(selections.size(), 1);
    EXPECT_EQ(selections[0][0], "Select me");
    // The box starts at 100 and the letters about 8 further in, where the first rectangle lies.
    // The second lies well to the right, towards the end of the selection.
    EXPECT_NEAR(selections[0][1].toRectF().left(), 108, 2);
    EXPECT_GT(selections[0][2].toRectF().left(), 180);

    click({130, 328});
    EXPECT_TRUE(hasRaised(EventType::Click, button));
    drag({102, 328}, {480, 328});
    EXPECT_FALSE(editOf(button)->textCursor().hasSelection());
}

TEST_F(TextItem, AGroupInAStateIsBuiltAfreshEachTime)
{
    auto& text = course.addText(page, "<p>x</p>", {100, 100, 200, 100});
    course.addPicture(course.addState(text, "normal"), Qt::green, {0, 0, 200, 100});
    auto& group = course.add<ztc::ElementGroup>(course.addState(text, "hover"), {0, 0, 200, 100});
    course.addPicture(group, Qt::red, {0, 0, 200, 100});
    open();

    // The second round enters the hover state after it was left once, which fails if the group's
    // items from the first round are reused after their removal.
    for (int round = 0; round < 2; ++round) {
        hover({200, 150});
        EXPECT_TRUE(shows({200, 150}, Qt::red));
        hover({600, 400});
        EXPECT_TRUE(shows({200, 150}, Qt::green));
    }
    // The states replace the text's own letters, so there is no edit.
    EXPECT_EQ(editOf(text), nullptr);
    // Nothing is checked after this seek: it only has to run through once the states were entered
    // and left.
    seek(1000);
}

TEST_F(TextItem, AreaShowsAScrollBarOnlyWhileItsTextRunsPastTheBox)
{
    // A heading at 130 % line height: its document is taller than the box, but its letters end inside it.
    const std::string heading = "<p style='line-height:130%'><span style='font-size:44px'>2. Condensation</span></p>";
    // Six lines of 24 px letters need at least 144 px, well over the box height of 84.
    std::string lines;
    for (int line = 0; line < 6; ++line)
        lines += "<p><span style='font-size:24px'>line " + std::to_string(line) + "</span></p>";
    struct Case
    {
        std::string html;
        bool scrolls;
    };
    std::vector<std::pair<const ztc::ElementText*, bool>> texts;
    for (const Case& test : {Case{heading, false}, Case{lines, true}}) {
        // The number of texts so far sets the row: the boxes start at 0 and 100 and, at 84 high,
        // do not overlap.
        auto& text = course.addText(page, test.html, {0, 100 * static_cast<int>(texts.size()), 900, 84});
        text.SetTextArea(true);
        texts.emplace_back(&text, test.scrolls);
    }
    open();
    test_support::drainEvents();

    for (const auto& [text, scrolls] : texts) {
        const TextEdit* edit = editOf(*text);
        EXPECT_EQ(edit->verticalScrollBar()->isVisible(), scrolls) << edit->toPlainText().toStdString();
        // The range is checked besides the visibility, since a hidden bar with a range would still
        // let the text scroll.
        EXPECT_EQ(edit->verticalScrollBar()->maximum() > 0, scrolls) << edit->toPlainText().toStdString();
    }
}

} // namespace
