#include "base/text_util.h"
#include "model/elements/element_text.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/elements/summary_control_element.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include "player/scene/items/summary_control_item.h"
#include "player/scene/items/text_element_item.h"
#include "player/scene/text_edit.h"
#include "tests/player/support/page_test.h"
#include "tests/support/qt/paths.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGraphicsProxyWidget>
#include <QRawFont>
#include <QTextBlock>

#include <algorithm>
#include <map>
#include <memory>

using namespace ztcp;

namespace {

/// The ids of what the player builds into the summary.
enum Piece {
    AccuracyLabel = 8001,
    AccuracyValue = 8002,
    LearnedButton = 8004,
    Credits = 8005,
    Reminder = 8006,
    UnlearnedButton = 8008,
};

constexpr double kHalfPixel = 0.5;

/// The ink of the letters that the text lays out, in the scene: what a box must show whole. The room that a line's
/// height leaves below its letters may run past the box, as it does on the canvas.
QRectF laidOutText(const TextEdit& edit)
{
    QRectF ink;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int index = 0; layout && index < layout->lineCount(); ++index) {
            for (const QGlyphRun& run : layout->lineAt(index).glyphRuns()) {
                const QVector<quint32> glyphs = run.glyphIndexes();
                const QVector<QPointF> positions = run.positions();
                for (int k = 0; k < glyphs.size() && k < positions.size(); ++k)
                    ink |= run.rawFont().boundingRect(glyphs[k]).translated(positions[k] + layout->position());
            }
        }
    }
    return edit.graphicsProxyWidget()->mapRectToScene(ink);
}

/// Where the first line of a text shows its letters, in the scene.
struct Line
{
    double left = 0;
    double right = 0;
    double baseline = 0;
};

Line firstLine(const TextEdit& edit)
{
    const QTextLayout* layout = edit.document()->begin().layout();
    const QTextLine line = layout->lineAt(0);
    const QRectF letters = line.naturalTextRect().translated(layout->position());
    const QRectF scene = edit.graphicsProxyWidget()->mapRectToScene(letters);
    const QPointF base =
        edit.graphicsProxyWidget()->mapToScene(QPointF(0, layout->position().y() + line.y() + line.ascent()));
    return {scene.left(), scene.right(), base.y()};
}

bool hasChinese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000 && c.unicode() < 0xA000; });
}

QString describe(const QRectF& rect)
{
    return QStringLiteral("(%1, %2 %3 x %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

class TheSummary : public player_test::PageTest
{
protected:
    struct Shown
    {
        /// What a text lays out, or where a picture is.
        QRectF content;
        /// Null but for a text.
        QRectF textBox;
        QString text;
    };

    /// Of each piece that shows.
    std::map<int, Shown> shownPieces() const
    {
        std::map<int, Shown> pieces;
        for (QGraphicsItem* child : itemOf<SummaryControlItem>(summary)->childItems()) {
            const auto* item = dynamic_cast<const ElementItem*>(child);
            if (!item || !item->isVisible())
                continue;
            const auto* text = dynamic_cast<const TextElementItem*>(item);
            pieces[item->element()->value()->GetId()] =
                text ? Shown{laidOutText(*text->edit()), text->sceneRect(), text->edit()->toPlainText()}
                     : Shown{item->sceneRect(), {}, {}};
        }
        return pieces;
    }

    ztc::ElementSummaryControl& summary = course.add<ztc::ElementSummaryControl>(course.addPage(), {0, 0, 1280, 720});
    // The accuracy shows once the exercises are done.
    ztc::Page& exercises = course.addPage();
    const ztc::ElementWidget& exercise = course.add<ztc::ElementWidget>(exercises);
    /// The editor stores whether the accuracy shows as the visibility of this text.
    ztc::ElementText& accuracySwitch = course.addText(*summary.GetLearnedGroup(), "<p>accuracy</p>", {}, 1515049930);
};

TEST_F(TheSummary, ShowsEveryLineOfItsTextsApartFromEachOtherAndFromTheButton)
{
    // A reminder box narrower than its text stands for a typeface that draws the text wider than the intended one.
    constexpr int kNarrowReminder = 300;
    struct Case
    {
        bool learned;
        bool accuracy;
        int reminderWidth;
        std::vector<int> apart;
    };
    const Case cases[] = {
        {false, true, 0, {Reminder, AccuracyLabel, AccuracyValue, UnlearnedButton}},
        {false, false, 0, {Reminder, UnlearnedButton}},
        {false, true, kNarrowReminder, {Reminder, AccuracyLabel, AccuracyValue, UnlearnedButton}},
        {false, false, kNarrowReminder, {Reminder, UnlearnedButton}},
        {true, true, 0, {AccuracyLabel, AccuracyValue, Credits, LearnedButton}},
        {true, false, 0, {Credits, LearnedButton}},
    };
    for (const Case& test : cases) {
        const std::string name = std::string(test.learned ? "learned" : "unlearned")
                                 + (test.accuracy ? " with the accuracy" : " without the accuracy")
                                 + (test.reminderWidth ? ", narrow reminder" : "");
        accuracySwitch.SetVisible(test.accuracy);
        open();
        // The widest accuracy.
        player->courseware()->setWidgetScore(exercises.GetId(), exercise.GetId(), {1000, 1000, 1000, true});
        if (test.reminderWidth)
            static_cast<SummaryControlElement*>(currentPage()->baseLayer()->summaryControlElement())
                ->reminder()
                ->GetLayout()
                .width = test.reminderWidth;
        // The item is made anew for each verdict.
        for (const bool learned : {!test.learned, test.learned}) {
            player->setLearned(learned);
            test_support::drainEvents();
        }

        const std::map<int, Shown> pieces = shownPieces();
        for (const int id : test.apart)
            ASSERT_EQ(pieces.count(id), 1u) << name << ": " << id << " does not show";
        for (const auto& [id, shown] : pieces) {
            EXPECT_FALSE(hasChinese(shown.text)) << name << ": text " << id << " reads " << shown.text.toStdString();
            // Within half a pixel, as a text's scroll bar judges whether its letters show whole.
            EXPECT_TRUE(
                shown.textBox.isNull()
                || shown.textBox.adjusted(-kHalfPixel, -kHalfPixel, kHalfPixel, kHalfPixel).contains(shown.content))
                << name << ": text " << id << " lays out " << describe(shown.content).toStdString()
                << " beyond its box " << describe(shown.textBox).toStdString();
        }
        for (std::size_t first = 0; first < test.apart.size(); ++first) {
            for (std::size_t second = first + 1; second < test.apart.size(); ++second) {
                const QRectF one = pieces.at(test.apart[first]).content;
                const QRectF other = pieces.at(test.apart[second]).content;
                EXPECT_FALSE(one.intersects(other))
                    << name << ": " << test.apart[first] << " at " << describe(one).toStdString() << " overlaps "
                    << test.apart[second] << " at " << describe(other).toStdString();
            }
        }
    }
}

TEST_F(TheSummary, ReadsItsAccuracyLineAsOneLineInTheMiddle)
{
    // One line of the learner's wording: each text starts about a space after the one before, on one baseline.
    constexpr double kMostSpace = 12;
    constexpr double kLeastCreditsSpace = 12;
    constexpr double kMostCreditsSpace = 40;
    for (const bool learned : {true, false}) {
        open();
        player->courseware()->setWidgetScore(exercises.GetId(), exercise.GetId(), {1000, 1000, 1000, true});
        // The item is made anew for each verdict.
        for (const bool verdict : {!learned, learned}) {
            player->setLearned(verdict);
            test_support::drainEvents();
        }

        std::map<int, Line> line;
        for (QGraphicsItem* child : itemOf<SummaryControlItem>(summary)->childItems()) {
            const auto* text = dynamic_cast<const TextElementItem*>(child);
            if (text && text->isVisible())
                line[text->element()->value()->GetId()] = firstLine(*text->edit());
        }
        ASSERT_EQ(line.count(AccuracyLabel) + line.count(AccuracyValue), 2u) << learned;
        ASSERT_EQ(line.count(Credits), learned ? 1u : 0u);
        const Line& label = line[AccuracyLabel];
        const Line& value = line[AccuracyValue];
        EXPECT_GT(value.left - label.right, 0) << learned;
        EXPECT_LE(value.left - label.right, kMostSpace)
            << learned << ": the label ends at " << label.right << ", the value starts at " << value.left;
        EXPECT_NEAR(label.baseline, value.baseline, 1) << learned;
        double right = value.right;
        if (learned) {
            const Line& credits = line[Credits];
            EXPECT_GE(credits.left - value.right, kLeastCreditsSpace);
            EXPECT_LE(credits.left - value.right, kMostCreditsSpace)
                << "the value ends at " << value.right << ", the credits start at " << credits.left;
            EXPECT_NEAR(label.baseline, credits.baseline, 1);
            right = credits.right;
        }
        EXPECT_NEAR((label.left + right) / 2, 640, kMostSpace) << learned;
    }
}

TEST_F(TheSummary, ShowsTheAccuracyInTheColourOfSuccessOnlyForAPassingResult)
{
    const QColor success(0x49, 0xb8, 0x48);
    struct Case
    {
        int total;
        int correct;
        bool green;
        const char* shown;
    };
    // With nothing answered yet, the exercise on a page that may be skipped counts as done, and the rate as 0.
    const Case cases[] = {
        {0, 0, false, "0%"},      {1000, 0, false, "0%"},     {1000, 500, false, "50%"},
        {1000, 600, true, "60%"}, {1000, 1000, true, "100%"},
    };
    for (const Case& test : cases) {
        open();
        if (test.total > 0)
            player->courseware()->setWidgetScore(exercises.GetId(), exercise.GetId(),
                                                 {test.total, test.correct, test.correct, true});
        for (const bool learned : {false, true}) {
            player->setLearned(learned);
            test_support::drainEvents();
        }

        const TextElementItem* value = nullptr;
        for (QGraphicsItem* child : itemOf<SummaryControlItem>(summary)->childItems()) {
            const auto* text = dynamic_cast<const TextElementItem*>(child);
            if (text && text->isVisible() && text->element()->value()->GetId() == AccuracyValue)
                value = text;
        }
        ASSERT_TRUE(value) << test.total << " " << test.correct;
        QTextCursor cursor(value->edit()->document());
        cursor.movePosition(QTextCursor::NextCharacter);
        const QColor shown = cursor.charFormat().foreground().color();
        EXPECT_EQ(value->edit()->toPlainText(), test.shown);
        EXPECT_EQ(shown == success, test.green)
            << value->edit()->toPlainText().toStdString() << " reads in " << shown.name().toStdString();
    }
}

} // namespace

// A lesson's own fonts may come after the control built its texts, as they come with the lesson: each row that shows
// takes the fixed line height that the canvas gives single spacing in the font that draws it, and so sets its letters
// where the canvas sets the texts that the control shows in the editor.
TEST_F(TheSummary, SetsEachRowAtTheLineHeightThatTheCanvasGivesTheFontThatDrawsIt)
{
    open();
    player->courseware()->setWidgetScore(exercises.GetId(), exercise.GetId(), {1000, 1000, 1000, true});
    const int typeface = ztcb::text_util::addApplicationFont(
        test_support::toQString(test_support::buildPath("resources/fonts/SourceHanSansCNRegular.ttf")));
    ASSERT_NE(typeface, -1);
    const std::shared_ptr<void> removeTypeface(nullptr,
                                               [typeface](void*) { QFontDatabase::removeApplicationFont(typeface); });
    for (const bool learned : {true, false}) {
        // The item is made anew for each verdict.
        for (const bool verdict : {!learned, learned}) {
            player->setLearned(verdict);
            test_support::drainEvents();
        }
        int rows = 0;
        for (QGraphicsItem* child : itemOf<SummaryControlItem>(summary)->childItems()) {
            const auto* text = dynamic_cast<const TextElementItem*>(child);
            if (!text || !text->isVisible())
                continue;
            SCOPED_TRACE(text->element()->value()->GetId());
            const QTextBlock row = text->edit()->document()->firstBlock();
            const QFont drawn = row.begin().fragment().charFormat().font();
            ++rows;
            EXPECT_EQ(row.blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight) << learned;
            EXPECT_EQ(row.blockFormat().lineHeight(), ztcb::text_util::fixedLineHeight(QFontMetrics(drawn).height(), 1))
                << learned << ": drawn in " << drawn.family().toStdString() << ", "
                << QFontInfo(drawn).family().toStdString();
            EXPECT_EQ(row.blockFormat().topMargin(), 0) << learned;
        }
        EXPECT_EQ(rows, 4) << learned;
    }
}
