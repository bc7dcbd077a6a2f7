/*
 * Pins down the exact strings that the text helpers produce when they turn Qt's rich text into the
 * player's HTML, read older HTML back, clean pasted text, count and split lines and compare two
 * texts. Several helpers edit the string they are given and return it as well, so the tests use
 * both the argument and the result. The line tests lay out real documents and therefore need a
 * running QGuiApplication with its fonts.
 */
#include "editor/document/elements/text_util.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

// Holds one example of each thing that the way to the player changes: a head, a body style,
// paragraph margins of 12px, a Qt block indent, a fixed line height and a span with a background
// colour.
const QString kQtDocument = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"><html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
    "<body style=\" font-family:'Source Han Sans CN Regular'; font-size:24px;\">"
    "<p style=\" margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
    "text-indent:0px; line-height:36; -qt-line-height-type: fixed;\"><span style=\" background-color:#ff0000;\">"
    "Hi</span></p></body></html>");

} // namespace

TEST(TextUtil, TheWayToThePlayerKeepsOnlyTheBodyWithTheOuterMargin)
{
    const QString player = text_util::convertToPlayerHtml(kQtDocument);
    // The body becomes a div that keeps the body's style, with the outer margin put in front of
    // it.
    EXPECT_TRUE(player.startsWith(
        QStringLiteral("<div style=\"margin:8px; font-family:'Source Han Sans CN Regular'; font-size:24px;\">")))
        << player.toStdString();
    EXPECT_TRUE(player.endsWith(QStringLiteral("</div>")));
    EXPECT_FALSE(player.contains(QStringLiteral("<head")));
    EXPECT_FALSE(player.contains(QStringLiteral("<body")));
    EXPECT_FALSE(player.contains(QStringLiteral("-qt-block-indent")));
    EXPECT_FALSE(player.contains(QStringLiteral("background-color")));
    EXPECT_TRUE(player.contains(QStringLiteral("margin-top:0px; margin-bottom:0px;")));
    // Qt writes a fixed height as a bare number with a type of its own, which a browser would read
    // as a multiple. It is therefore turned back into 36px, and the wrapping rules are added in
    // the same place.
    EXPECT_TRUE(player.contains(QStringLiteral("line-height:36px; white-space: pre-wrap; word-wrap:break-word;")));

    // Without a body the whole text is kept, and still cleaned.
    EXPECT_EQ(text_util::convertToPlayerHtml(QStringLiteral("<p style=\"a; -qt-block-indent:0;\">x</p>")),
              QStringLiteral("<p style=\"a; \">x</p>"));
}

TEST(TextUtil, PixelLineHeightsBecomeFixedOnesAndBack)
{
    QString html = QStringLiteral("<p style=\"line-height:30px;\">a</p><p style=\"line-height:20px;\">b</p>");
    // The result is ignored here, because the string itself is changed; the next call goes on from
    // it.
    text_util::displacePreviousLineHeight(html);
    EXPECT_EQ(html, QStringLiteral("<p style=\"line-height:30; -qt-line-height-type: fixed;\">a</p>"
                                   "<p style=\"line-height:20; -qt-line-height-type: fixed;\">b</p>"));
    // The way back restores the pixels but not the original text, since the wrapping rules are
    // appended to each height.
    text_util::displaceLineHeight(html);
    EXPECT_EQ(html,
              QStringLiteral("<p style=\"line-height:30px; white-space: pre-wrap; word-wrap:break-word;\">a</p>"
                             "<p style=\"line-height:20px; white-space: pre-wrap; word-wrap:break-word;\">b</p>"));

    // A line height that ends outside its tag is left alone.
    QString open = QStringLiteral("<p style=\"line-height:30px\">a;</p>");
    EXPECT_EQ(text_util::displacePreviousLineHeight(open), QStringLiteral("<p style=\"line-height:30px\">a;</p>"));
}

TEST(TextUtil, TagScansChangeOneDeclarationPerTagAndStayInside)
{
    // Of two marks in one tag just the first goes, together with its semicolon; the space after it
    // stays.
    QString marks = QStringLiteral("<span style=\"background-color:#1; background-color:#2;\">x</span>");
    EXPECT_EQ(text_util::cullEffectMarks(marks), QStringLiteral("<span style=\" background-color:#2;\">x</span>"));

    // The left margin ends in a semicolon and becomes 0px. The top margin has none before the tag
    // closes, and the right margin is visible text, so both stay as they are.
    QString margins = QStringLiteral("<p style=\"margin-left:3px; margin-top:4px\">margin-right:5px;</p>");
    EXPECT_EQ(text_util::displaceMargins(margins),
              QStringLiteral("<p style=\"margin-left:0px; margin-top:4px\">margin-right:5px;</p>"));

    // The word margin stands between the tags here, so nothing may change.
    QString plain = QStringLiteral("<p align=\"left\"><span style=\"font-size:20px;\">margin</span></p>");
    EXPECT_EQ(text_util::displaceMargins(plain),
              QStringLiteral("<p align=\"left\"><span style=\"font-size:20px;\">margin</span></p>"));

    QString family = QStringLiteral("<span style=\"font-family:'A'; font-size:3px;\">x</span>");
    EXPECT_EQ(text_util::cullAttribute(family, QStringLiteral("font-family")),
              QStringLiteral("<span style=\" font-size:3px;\">x</span>"));
}

TEST(TextUtil, DefaultStyleReplacesThePlatformOnesOnce)
{
    // A body style with a system font and point sizes. Both the body and the inner span end up
    // with the default of 24px.
    QString html = QStringLiteral("<body style=\"font-family:'.SF NS Text'; font-size:13pt; font-weight:400; "
                                  "font-style:normal;\"><span style=\"font-size:9pt;\">x</span></body>");
    text_util::displaceDefaultStyle(html);
    // A copy is needed, since the second call works on html itself and the comparison would
    // otherwise be with the same string.
    const QString once = html;
    EXPECT_TRUE(once.contains(QStringLiteral("font-family:'Source Han Sans CN Regular'; font-size:24px;")));
    EXPECT_TRUE(once.contains(QStringLiteral("<span style=\"font-size:24px;\">")));
    EXPECT_EQ(text_util::displaceDefaultStyle(html), once);

    // Text written by Qt on this machine has the application's font as its body style.
    const QFont previous = QGuiApplication::font();
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 11));
    QTextDocument local;
    local.setPlainText(QStringLiteral("x"));
    QString written = local.toHtml();
    ASSERT_TRUE(written.contains(QStringLiteral("DejaVu Serif")));
    text_util::displaceDefaultStyle(written);
    QGuiApplication::setFont(previous);
    EXPECT_FALSE(written.contains(QStringLiteral("DejaVu Serif")));
    EXPECT_TRUE(written.contains(QStringLiteral("font-family:'Source Han Sans CN Regular'; font-size:24px; "
                                                "font-weight:400; font-style:normal; color:#333333;")));

    QString colorless = QStringLiteral("<html><body style=\"font-size:3px;\">x</body></html>");
    // The colour goes to the end of the body's style. The second call finds one there and must not
    // add another.
    EXPECT_EQ(text_util::addDefaultColor(colorless),
              QStringLiteral("<html><body style=\"font-size:3px;color:#333333;\">x</body></html>"));
    EXPECT_EQ(text_util::addDefaultColor(colorless),
              QStringLiteral("<html><body style=\"font-size:3px;color:#333333;\">x</body></html>"));
}

TEST(TextUtil, PastedTextIsCleaned)
{
    // A tab and the wide space U+3000 become four spaces each, while U+00D8 at the end becomes a
    // single one.
    QString text = QStringLiteral("a\tb") + QChar(0x3000) + QStringLiteral("c") + QChar(0x00D8);
    EXPECT_EQ(text_util::preprocessContent(text, false), QStringLiteral("a    b    c "));
    // Line feeds, carriage returns and the vertical tab vanish without a space in their place, so
    // the letters around them join.
    QString breaks = QStringLiteral("a\n\rb\nc") + QChar(0x000B);
    EXPECT_EQ(text_util::displaceExceptionCharacters(breaks), QStringLiteral("abc"));
    EXPECT_TRUE(text_util::isQtHtml(kQtDocument));
    EXPECT_FALSE(text_util::isQtHtml(QStringLiteral("<p>x</p>")));
}

TEST(TextUtil, LinesAreCountedAsLaidOut)
{
    QTextDocument single;
    single.setPlainText(QStringLiteral("one line"));
    EXPECT_EQ(text_util::lineLetterCounts(QTextCursor(&single)), QStringLiteral("8"));

    QTextDocument paragraphs;
    paragraphs.setPlainText(QStringLiteral("ab\ncde"));
    // The paragraph break itself is counted in neither line.
    EXPECT_EQ(text_util::lineLetterCounts(QTextCursor(&paragraphs)), QStringLiteral("2,3"));

    // Wrapped at the space, which the first line counts.
    QTextDocument wrapped;
    wrapped.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    wrapped.setPlainText(QStringLiteral("aaaaaaaaaa bbbbbbbbbb"));
    // Wide enough for the first word and a part of the second, so the second moves down as a
    // whole. The first line then has 10 letters and the space, the second 10. Measuring with the
    // document's own font keeps this true for other font metrics.
    wrapped.setTextWidth(QFontMetrics(wrapped.defaultFont()).horizontalAdvance(QStringLiteral("aaaaaaaaaa bb")));
    EXPECT_EQ(text_util::lineLetterCounts(QTextCursor(&wrapped)), QStringLiteral("11,10"));

    const QStringList lines = text_util::lineHtmls(QStringLiteral("<p>first</p><p align=\"center\">second</p>"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("first")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("second")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("align=\"center\"")));
}

/// The one block of a line's HTML, as Qt reads it.
QTextBlock onlyBlock(QTextDocument& document, const QString& html)
{
    // Replaces the content of the document, so a block returned earlier for the same document must
    // not be used after the next call.
    document.setHtml(html);
    EXPECT_EQ(document.blockCount(), 1) << html.toStdString();
    return document.begin();
}

// Each line of a text, split off, keeps what its paragraph gave it: its alignment, direction and indents, its list's
// mark without an empty line before it, and its letters' spacing; each cell of a table gives its own lines.
TEST(TextUtil, LinesKeepTheFormatOfTheirParagraph)
{
    const QStringList lines = text_util::lineHtmls(QStringLiteral(
        "<p>first</p><p align=\"right\">right<br/>still right</p><p dir=\"rtl\">rtl</p>"
        "<p style=\"text-indent:30px; -qt-block-indent:1\">indented</p><ul><li>one</li><li>two</li></ul>"
        "<p style=\"letter-spacing:4px\">spaced</p><table><tr><td>left cell</td><td>right cell</td></tr></table>"));
    // The line break splits its paragraph in two, and the list and the table give two lines each:
    // 1 + 2 + 1 + 1 + 2 + 1 + 2 = 10.
    ASSERT_EQ(lines.size(), 10) << lines.join('\n').toStdString();
    QTextDocument document;
    const auto block = [&](int index) { return onlyBlock(document, lines[index]); };
    EXPECT_EQ(block(0).text(), "first");
    // Both halves of the split paragraph are aligned right, and the separator that Qt stores for a
    // line break is gone from them.
    for (const int index : {1, 2}) {
        EXPECT_TRUE(block(index).blockFormat().alignment().testFlag(Qt::AlignRight)) << index;
        EXPECT_FALSE(block(index).text().contains(QChar::LineSeparator));
    }
    EXPECT_EQ(block(2).text(), "still right");
    EXPECT_EQ(block(3).blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(block(4).blockFormat().textIndent(), 30);
    EXPECT_EQ(block(4).blockFormat().indent(), 1);
    // Each item is still part of a list when it stands alone, and the right alignment of the
    // earlier paragraph has not leaked into it.
    for (const int index : {5, 6}) {
        EXPECT_TRUE(block(index).textList()) << index;
        EXPECT_FALSE(block(index).blockFormat().alignment().testFlag(Qt::AlignRight)) << index;
    }
    QTextCursor spaced(block(7));
    // charFormat() describes the letter before the cursor, so the cursor first steps over one.
    spaced.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(spaced.charFormat().fontLetterSpacing(), 4);
    EXPECT_EQ(block(8).text(), "left cell");
    EXPECT_EQ(block(9).text(), "right cell");
}

TEST(TextUtil, DifferenceFindsTheEdit)
{
    // The edit leads from a to b: index is where they begin to differ, removed counts letters of a
    // and added counts letters of b.
    struct Case
    {
        const char* a;
        const char* b;
        int index;
        int removed;
        int added;
    };
    // In the first row "ab" is common in front and "cd" behind, which leaves X as one added letter
    // at index 2. Equal texts do not give zeros but count as replaced from start to end, so a
    // caller that needs to know about equality has to compare the texts itself.
    const Case cases[] = {
        {"abcd", "abXcd", 2, 0, 1}, // Inserted
        {"abcd", "abXY", 2, 2, 2},  // Replaced
        {"abcd", "abcX", 3, 0, 1},  // At the last character
        {"abc", "abc", 0, 3, 3},    // Equal
    };
    for (const Case& c : cases) {
        // No case expects -1, so an output that was not written makes the test fail.
        int removed = -1;
        int added = -1;
        EXPECT_EQ(text_util::difference(QString::fromLatin1(c.a), QString::fromLatin1(c.b), removed, added), c.index)
            << c.a << " " << c.b;
        EXPECT_EQ(removed, c.removed) << c.a << " " << c.b;
        EXPECT_EQ(added, c.added) << c.a << " " << c.b;
    }
}
