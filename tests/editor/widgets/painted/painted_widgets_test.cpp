/*
 * Checks three small widgets by what they end up showing: a colour chip button through its text,
 * size, style sheet and pixels, a pie through grabbed pixels, and a two-line caption through the
 * lines it reports. Each test sets a state and reads it back straight away, so the order of the
 * calls within a test matters. Expected text widths come from the caption's own font metrics, not
 * from fixed numbers.
 */
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/painted/auto_line_text_widget.h"
#include "editor/widgets/painted/pie_frame.h"
#include "resources/tokens.h"
#include "tests/support/qt/screenshots.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using test_support::isNear;

TEST(ColorFillFrameTest, ChipsIconsAndPictureButtons)
{
    ColorFillFrame frame;
    auto* button = frame.findChild<QPushButton*>();
    EXPECT_EQ(frame.size(), QSize(52, 28));
    EXPECT_EQ(button->text(), "Select...");

    frame.updateBackgroundColor(QColor(10, 20, 30, 1), false);
    EXPECT_TRUE(button->text().isEmpty());
    // A colour shrinks the button by 12 px each way, from 52 x 28 to a 40 x 16 chip; setting a
    // picture below brings the full size back.
    EXPECT_EQ(button->size(), QSize(40, 16));
    EXPECT_TRUE(button->styleSheet().contains("rgba(10,20,30,1.0)"));
    EXPECT_TRUE(button->styleSheet().contains("rgba(10,20,30,0.5)")); // every placeholder is filled

    frame.updateBackgroundColor(Qt::transparent, false);
    EXPECT_TRUE(button->styleSheet().contains("icon_color_no.png"));
    frame.updatePenColorStyleSheet(Qt::transparent, false);
    EXPECT_TRUE(button->styleSheet().contains("icon_color_borders_null.png"));
    // The true flag wins over the colour: the ellipsis shows although red is given.
    frame.updatePenColorStyleSheet(Qt::red, true);
    EXPECT_TRUE(button->styleSheet().contains("icon_color_ellipsis.png"));

    frame.updateBackgroundPicture("a.png");
    EXPECT_EQ(button->text(), "Substitute...");
    EXPECT_EQ(button->size(), QSize(52, 28));
    frame.updateBackgroundPicture("");
    EXPECT_EQ(button->text(), "Select...");

    frame.setCheckable(true);
    // The spy has to exist before the click. The signal's argument is the checked state, true
    // after the first click on an unchecked button.
    QSignalSpy clicked(&frame, &ColorFillFrame::clicked);
    frame.show();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_TRUE(clicked.at(0).at(0).toBool());
}

// Greyed as the rest of a locked element's panel.
TEST(ColorFillFrameTest, ADisabledFillOrPenChipShowsHalfOpacity)
{
    QWidget window;
    window.setStyleSheet("QWidget { background: #000000; }");
    auto* fill = new ColorFillFrame(&window);
    auto* pen = new ColorFillFrame(&window);
    pen->move(60, 0);
    window.resize(120, 30);
    fill->updateBackgroundColor(Qt::white, false);
    pen->updatePenColorStyleSheet(Qt::white, false);
    fill->setEnabled(false);
    pen->setEnabled(false);
    // 153 is half of 255 plus half of 51 (#33). A tolerance of 16 rules out both a chip still
    // fully white and the bare frame.
    const QImage image = test_support::grab(window);
    // Half of the white over the frame's #333333.
    EXPECT_TRUE(isNear(image.pixelColor(26, 14), QColor(153, 153, 153), 16))
        << image.pixelColor(26, 14).name().toStdString();
    // The pen's frame starts at 60, so 86 is the same spot in it as 26 is in the fill's: the
    // middle of its 52 px.
    EXPECT_TRUE(isNear(image.pixelColor(86, 14), QColor(153, 153, 153), 16))
        << image.pixelColor(86, 14).name().toStdString();
}

TEST(PieFrameTest, FillsClockwiseFromThreeOClock)
{
    PieFrame pie;
    pie.resize(15, 15);
    // Grabs the pie anew on each call, so it sees the angle set last.
    auto filled = [&](const QPoint& point) {
        return isNear(test_support::grab(pie).pixelColor(point), QColor(tokens::kAccent), 40);
    };
    // Each point lies 3 px from the centre pixel (7, 7) both ways, well inside its quarter.
    const QPoint lowerRight(10, 10), upperRight(10, 4), upperLeft(4, 4);

    EXPECT_FALSE(filled(lowerRight));
    pie.setAngle(90);
    EXPECT_TRUE(filled(lowerRight));
    EXPECT_FALSE(filled(upperRight));
    pie.setAngle(360);
    EXPECT_TRUE(filled(upperRight));
    EXPECT_TRUE(filled(upperLeft));
}

TEST(AutoLineTextWidgetTest, WrapsBetweenWordsOnTwoLinesAndElidesTheRest)
{
    struct Case
    {
        QString text;
        // Left empty, only the limits common to all cases are checked: the number of lines and
        // their width.
        QStringList lines;
    };
    AutoLineTextWidget caption("");
    caption.setFixedWidth(98);
    const QFontMetrics metrics = caption.fontMetrics();
    // Measured with the caption's own font, so the expected cut follows whichever font the machine
    // has.
    const auto elided = [&](const QString& text) { return metrics.elidedText(text, Qt::ElideRight, 98); };
    const Case cases[] = {
        {"short", {"short"}},
        // Broken only between words, so the extension stays with its name.
        {"The falling tone.mp3", {"The falling tone.mp3"}},
        // A word wider than the caption is cut short, never broken onto the next line.
        {"averyveryverylongfilenamewithoutspaces.png", {elided("averyveryverylongfilenamewithoutspaces.png")}},
        {"one two three four five six seven eight nine", {}},
    };
    // The caption keeps the last case's text, and the checks after the loop need it to overflow
    // two lines: keep the long case last.
    for (const Case& c : cases) {
        caption.setText(c.text);
        const QStringList lines = caption.shownLines(98);
        ASSERT_LE(lines.size(), AutoLineTextWidget::kMaxLines) << c.text.toStdString();
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), 98) << line.toStdString();
        // A text expected whole may still wrap in a wider font, so its lines are joined with
        // spaces before comparing; a cut text must match line by line.
        if (c.lines.size() == 1 && c.lines.first() == c.text) {
            EXPECT_EQ(lines.join(' '), c.text);
        } else if (!c.lines.isEmpty()) {
            EXPECT_EQ(lines, c.lines) << c.text.toStdString();
        }
    }
    // The last of many lines ends in an ellipsis.
    EXPECT_EQ(caption.shownLines(98).size(), 2);
    EXPECT_TRUE(caption.shownLines(98).last().endsWith(QChar(0x2026)));
    // The first line takes the font's height and the second adds one line spacing; a single line
    // takes the height alone.
    EXPECT_EQ(caption.sizeHint().height(), metrics.height() + metrics.lineSpacing());
    caption.setText("short");
    EXPECT_EQ(caption.sizeHint().height(), metrics.height());
}
