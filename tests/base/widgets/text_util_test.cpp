/*
 * Checks the text helpers on three levels: rewriting of HTML strings (line heights, script sizes),
 * writing and inserting HTML through QTextDocument, and effects that recolour or decorate a range
 * of a QTextEdit. The HTML cases mostly go round trip, comparing a document or string with what
 * comes back after writing and reading. The effect cases share the TextEffects fixture, whose text
 * has fixed positions, and read the result from character formats or grabbed pictures. Ranges are
 * half open: the character at the end position is not touched.
 */
#include "base/text_util.h"

#include "model/effects/effect.h"
#include "tests/support/qt/screenshots.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>

#include <gtest/gtest.h>

using namespace ztcb::text_util;
using namespace test_support;
using Action = ztc::EffectActionType;

namespace {

// Holds an editor with a known text of 20 characters: "one two" at 0 to 6, a paragraph break at 7,
// "red" at 8 to 10, a space at 11, four Chinese characters at 12 to 15, a break at 16 and "end" at
// 17 to 19. Changing the text in reset() means changing the constants and the expected counts
// below.
class TextEffects : public testing::Test
{
protected:
    TextEffects()
    {
        m_edit.setReadOnly(true);
        m_edit.resize(400, 220);
        reset();
    }

    /// Three lines; the range from kStart to kEnd is the middle one.
    void reset()
    {
        m_edit.setHtml("<body style='font-size:28px'><p>one two</p>"
                       "<p><span style='color:#ff0000'>red</span> 你好世界</p><p>end</p></body>");
    }

    // A cursor reports the format of the character before it, so the cursor is put one position
    // further to read the character at this position.
    QTextCharFormat formatAt(int position) const
    {
        QTextCursor cursor(m_edit.document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    QColor colorAt(int position) const { return formatAt(position).foreground().color(); }

    // Cuts out the area between two caret positions. Both have to be on the same visual line, or
    // the united rectangle would also take in parts of other lines.
    QImage picture(int start, int end)
    {
        QTextCursor cursor(m_edit.document());
        cursor.setPosition(start);
        const QRect first = m_edit.cursorRect(cursor);
        cursor.setPosition(end);
        return grab(*m_edit.viewport()).copy(first.united(m_edit.cursorRect(cursor)));
    }

    static constexpr int kStart = 8;
    static constexpr int kChinese = 12;
    static constexpr int kEnd = 16;
    QTextEdit m_edit;
};

} // namespace

TEST(HtmlRewrites, ChangeLineHeightsInsideTagsOnly)
{
    // Text between tags has to stay even when it reads like a style, and the input ends inside an
    // unfinished tag. The second height has no semicolon within its tag; the one after the tag
    // must not be taken for its end.
    QString html = "<p style='line-height:24px;'>line-height:24px;</p><p style='line-height:9'>;<b";
    EXPECT_EQ(displaceMacLineHeight(html, true, false),
              "<p style='line-height:32px;'>line-height:24px;</p><p style='line-height:9'>;<b");
    // The second argument chooses the direction and the third whether the number is written bare
    // or with px. The factor is near 4/3 and results are rounded: 24 px grows to 32 px above,
    // while here 24 shrinks to 18 and 133 to 100. The space after the colon is dropped.
    html = "<p style='line-height: 24;'><p style='line-height:133;'>";
    EXPECT_EQ(displaceMacLineHeight(html, false, true), "<p style='line-height:18;'><p style='line-height:100;'>");
    // A percentage is relative to the font, so it stays as it is in either direction and with
    // either unit.
    for (const bool unitless : {true, false}) {
        html = "<p style='line-height:130%;'>";
        EXPECT_EQ(displaceMacLineHeight(html, false, unitless), "<p style='line-height:130%;'>");
        EXPECT_EQ(displaceMacLineHeight(html, true, unitless), "<p style='line-height:130%;'>");
    }
    // A pixel height becomes a bare number marked with Qt's own property for a fixed height, and
    // the percentage beside it is left alone.
    html = "<p style='line-height:20px; a:1px;'><p style='line-height:150%; a:1px;'>";
    EXPECT_EQ(displacePlayerLineHeight(html),
              "<p style='line-height:20; -qt-line-height-type: fixed; a:1px;'><p style='line-height:150%; a:1px;'>");
}

// The canvas sets each line at fixedLineHeight(); a save stores it scaled down and the player draws it scaled up again.
// Every height that the canvas sets comes back whole, so that no row drifts from where the canvas set it.
TEST(FixedLineHeights, ComeBackAsTheCanvasSetThemFromTheStoredTextAndThePlayersHtml)
{
    for (int font = 1; font <= 200; ++font) {
        for (int percent = 50; percent <= 300; percent += 5) {
            // Not every whole height survives being scaled down, rounded and scaled up: with a
            // factor near 4/3, 34 would be stored as 26 and come back as 35. fixedLineHeight()
            // therefore has to return heights that do survive, and the check below lets it deviate
            // from the exact height by up to one factor to do so.
            const int shown = fixedLineHeight(font, percent / 100.0);
            ASSERT_EQ(shownLineHeight(storedLineHeight(shown)), shown) << font << " px at " << percent << " %";
            ASSERT_NEAR(shown, font * percent / 100.0 * kLineHeightFactor, kLineHeightFactor) << font << " " << percent;
            // The editor's dialect, read back as the editor reads it, and the player's, read as the player reads it.
            QString editor = QStringLiteral("<p style='line-height:%1; -qt-line-height-type: fixed;'>").arg(shown);
            // The rewrite changes its argument in place and also returns it, so the calls can be
            // nested and the variable compared afterwards.
            displaceMacLineHeight(displaceMacLineHeight(editor, false, true), true, true);
            ASSERT_EQ(editor, QStringLiteral("<p style='line-height:%1; -qt-line-height-type: fixed;'>").arg(shown));
            // The middle call turns the shrunk px height into a bare number with the fixed type,
            // and the last one enlarges it and writes px again, which is why the result has both.
            QString player = QStringLiteral("<p style='line-height:%1px;'>").arg(shown);
            displaceMacLineHeight(displacePlayerLineHeight(displaceMacLineHeight(player, false, false)), true, false);
            ASSERT_EQ(player, QStringLiteral("<p style='line-height:%1px; -qt-line-height-type: fixed;'>").arg(shown));
        }
    }
}

/// Each run of the document's letters with its letter spacing and family, as "text: spacing type family".
QStringList runsOf(const QTextDocument& document)
{
    QStringList runs;
    // Walking from block to block also reaches the paragraphs inside table cells, so the table
    // case needs no special treatment.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            runs << QStringLiteral("%1: %2 %3 %4")
                        .arg(it.fragment().text())
                        .arg(format.hasProperty(QTextFormat::FontLetterSpacing) ? format.fontLetterSpacing() : -1)
                        .arg(format.fontLetterSpacingType())
                        .arg(QFont(format.font()).family());
        }
    }
    return runs;
}

// Qt's reader takes letter spacing in pixels and in em, which its writer leaves out: the HTML that these write reads
// back to the same letters, spaced and in the families that they had, in a whole document and in a fragment.
TEST(HtmlWriting, KeepsTheLetterSpacingOfEveryRun)
{
    // Covers a spacing set on a whole paragraph, one in em and a negative one, neighbouring runs
    // that differ in family only, and text in a table cell.
    const char* const htmls[] = {
        "<p style=\"letter-spacing:4px\">Spaced out</p>",
        "<p>Plain <span style=\"letter-spacing:0.2em\">wide</span> and <span style=\"letter-spacing:-1px\">tight</span>"
        "</p><p style=\"letter-spacing:2px\" align=\"center\">second</p>",
        "<p><span style=\"font-family:'DejaVu Serif'; letter-spacing:3px\">named</span><span style=\"font-family:"
        "'DejaVu Sans'; letter-spacing:3px\"> default</span></p>",
        "<table><tr><td><span style=\"letter-spacing:5px\">cell</span></td></tr></table>",
    };
    for (const char* html : htmls) {
        SCOPED_TRACE(html);
        QTextDocument source;
        source.setDefaultFont(QFont("DejaVu Sans"));
        source.setHtml(QString::fromLatin1(html));
        // The premise of this test: Qt's own writer drops the spacing. If this fails, the helpers
        // may no longer be needed in this form.
        ASSERT_NE(source.toHtml().contains("letter-spacing"), true) << "Qt's writer now keeps it";
        for (const QString& written : {toHtml(source), fragmentHtml(source)}) {
            QTextDocument again;
            // The family of a run that names none comes from the default font, so both documents
            // need the same one for their runs to compare equal.
            again.setDefaultFont(source.defaultFont());
            again.setHtml(written);
            EXPECT_EQ(runsOf(again), runsOf(source)) << written.toStdString();
            // U+E000 is a private-use character that none of the sources contains, so finding it
            // would mean that the writing left something of its own in the text.
            EXPECT_FALSE(written.contains(QChar(0xE000)));
        }
    }
    // Without letter spacing, Qt's own HTML; a family that is the document's own is not named, as Qt names none.
    QTextDocument plain;
    plain.setDefaultFont(QFont("DejaVu Sans"));
    plain.setHtml("<p>Plain <b>bold</b></p>");
    EXPECT_EQ(toHtml(plain), plain.toHtml());
    plain.setHtml("<p><span style=\"font-family:'DejaVu Sans'; letter-spacing:3px\">own</span></p>");
    // The body tag may name the document's family too, so the check looks for the family directly
    // followed by letter-spacing, as only a run's style would have it.
    EXPECT_FALSE(toHtml(plain).section("<body", 1).contains("font-family:'DejaVu Sans'; letter-spacing"));
}

// Letters in a format made from a whole font name its spacing, 0 %, which Qt lays out unspaced and reads from "-1em":
// no HTML written says that they are spaced, also as texts wrote it before, and what they draw stays as it was drawn.
// A spacing of 0 that a text names in so many words stays.
TEST(HtmlWriting, SaysNoLetterSpacingThatTheLettersAreNotDrawnWith)
{
    QTextDocument plain;
    plain.setDefaultFont(QFont("DejaVu Sans"));
    plain.setHtml("<p>Sun <b>warms</b></p><p>sea</p>");
    // The reference width. The documents below hold the same words and weights, so any spacing
    // that took effect would make their width differ from this.
    const qreal unspaced = plain.idealWidth();

    QTextDocument whole;
    whole.setDefaultFont(plain.defaultFont());
    QTextCursor cursor(&whole);
    QTextCharFormat fromFont;
    fromFont.setFont(QFont("DejaVu Sans"));
    // Setting a whole font sets each font property in the format, spacing included, and that is
    // the state under test. Without it the rest would pass without checking anything.
    ASSERT_TRUE(fromFont.hasProperty(QTextFormat::FontLetterSpacing));
    cursor.insertText("Sun ", fromFont);
    fromFont.setFontWeight(QFont::Bold);
    cursor.insertText("warms", fromFont);
    cursor.insertBlock();
    fromFont.setFontWeight(QFont::Normal);
    cursor.insertText("sea", fromFont);

    QTextDocument before;
    before.setDefaultFont(plain.defaultFont());
    // Qt reads em as a percentage of (value + 1) x 100, so -1em gives the same 0 % that the format
    // above carries.
    before.setHtml("<p><span style=\"letter-spacing:-1em;\">Sun </span><span style=\"font-weight:700; "
                   "letter-spacing:-1em;\">warms</span></p><p><span style=\"letter-spacing:-1em;\">sea</span></p>");
    for (const QTextDocument* document : {&whole, &before}) {
        EXPECT_EQ(document->idealWidth(), unspaced) << "Qt lays 0 % out unspaced";
        for (const QString& written : {toHtml(*document), fragmentHtml(*document)}) {
            SCOPED_TRACE(written.toStdString());
            EXPECT_FALSE(written.contains("letter-spacing"));
            QTextDocument again;
            again.setDefaultFont(plain.defaultFont());
            again.setHtml(written);
            EXPECT_EQ(again.idealWidth(), unspaced);
            EXPECT_EQ(again.toPlainText(), plain.toPlainText());
        }
    }

    // Unlike the 0 % above, these are explicit: 0px is an absolute spacing of 0 and 0em is 100 %.
    // Dropping them would lose something that the text states.
    for (const char* zero : {"0px", "0em"}) {
        QTextDocument named;
        named.setHtml(QStringLiteral("<p style=\"letter-spacing:%1\">Sun</p>").arg(zero));
        EXPECT_TRUE(toHtml(named).contains(QStringLiteral("letter-spacing:%1;").arg(zero))) << zero;
    }
}

// Qt inserts the first block of HTML into the block at the cursor, which keeps its own format: in an empty block the
// HTML's first paragraph keeps its alignment, direction and indents, and within a line of text the line keeps its own.
TEST(HtmlInsertion, AnEmptyBlockTakesTheFormatOfTheFirstParagraph)
{
    const char* const htmls[] = {
        "<p align=\"center\">Sun<br/>warms</p><p>sea</p>",
        "<p dir=\"rtl\">rtl</p>",
        "<p style=\"text-indent:30px\">indented</p>",
        "<p style=\"-qt-block-indent:2\">block indent</p>",
    };
    for (const char* html : htmls) {
        SCOPED_TRACE(html);
        QTextDocument source;
        source.setHtml(QString::fromLatin1(html));
        QTextDocument document;
        QTextCursor cursor(&document);
        // The line break opens a second, empty block and leaves the cursor in it, so the inserted
        // paragraphs start at the second block.
        cursor.insertText("first\n");
        insertHtml(cursor, QString::fromLatin1(html));
        // An assertion that stops the test, since the loop below walks both documents in step and
        // relies on the counts matching.
        ASSERT_EQ(document.blockCount(), source.blockCount() + 1);
        QTextBlock inserted = document.begin().next();
        for (QTextBlock block = source.begin(); block.isValid(); block = block.next(), inserted = inserted.next()) {
            EXPECT_EQ(inserted.text(), block.text());
            EXPECT_EQ(inserted.blockFormat(), block.blockFormat());
        }

        QTextDocument within;
        QTextCursor inside(&within);
        // The block already has text, so it has to keep its default format whatever alignment,
        // direction or indent the HTML asks for.
        inside.insertText("in a line");
        insertHtml(inside, QString::fromLatin1(html));
        EXPECT_EQ(within.begin().blockFormat(), QTextBlockFormat()) << within.begin().text().toStdString();
    }
    // A list begins a block of its own.
    QTextDocument document;
    QTextCursor cursor(&document);
    insertHtml(cursor, "<ul><li>one</li><li>two</li></ul>");
    EXPECT_TRUE(document.lastBlock().textList());
}

TEST(HtmlRewrites, ScaleTheFontsOfOneAlignment)
{
    const QString pattern = "<i style='font-size:%1px; vertical-align:super;'><i style='%2vertical-align:super;'>"
                            "<i style='font-size:20px; vertical-align:sub;'>";
    // Only tags with the given alignment change, so the sub tag keeps 20px. Shrinking takes 3/5 of
    // the size (20 to 12) and enlarging 5/3 (20 to 33, cut from 33.3). The second tag comes out
    // with 10px in both directions.
    for (const auto& [shrink, size] : {std::pair{true, "12"}, {false, "33"}}) {
        QString html = pattern.arg("20", "");
        EXPECT_EQ(displaceVerticalAlign(html, "super", shrink), pattern.arg(size, "font-size:10px; "));
    }
}

// The player draws a raised or lowered run at its size shrunk to whole pixels and enlarged again, or at a small size
// where the run names none; a shown document draws it so, and writes what it stores.
TEST(ScriptSizes, AreShownAsThePlayerDrawsThemAndWrittenAsStored)
{
    // Both steps cut to whole pixels: 24 shrinks to 14 (14.4) and grows to 23 (23.3), 36 goes to
    // 21 and 35, and 20 to 12 and back to 20. A run that names no size shrinks to 10 and grows to
    // 16 (16.7).
    for (const auto& [named, played] : {std::pair{24, 23}, {36, 35}, {20, 20}, {0, 16}}) {
        SCOPED_TRACE(named);
        EXPECT_EQ(playedScriptPixelSize(named), played);
        QString shrunk = named > 0 ? QStringLiteral("<span style=\"font-size:%1px; vertical-align:sub;\">").arg(named)
                                   : QStringLiteral("<span style=\"vertical-align:sub;\">");
        displaceVerticalAlign(shrunk, "sub", true);
        displaceVerticalAlign(shrunk, "sub", false);
        EXPECT_TRUE(shrunk.contains(QStringLiteral("font-size:%1px;").arg(played))) << shrunk.toStdString();
    }

    const QString stored = QStringLiteral("<p>H<span style=\" font-size:24px; vertical-align:sub;\">2</span>O "
                                          "x<span style=\" vertical-align:super;\">2</span> y<span style=\" "
                                          "font-size:20pt; vertical-align:sub;\">3</span></p>");
    QTextDocument document;
    document.setHtml(stored);
    // Taken before the sizes are changed for display, as the reference for what has to be written
    // afterwards.
    const QString written = toHtml(document);
    // Returns the whole character format at a position. In "H2O x2 y3" the scripts are at 1, 5 and
    // 8.
    const auto sizeAt = [&](int position) {
        QTextCursor cursor(&document);
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    };
    showScriptsAsPlayed(document);
    EXPECT_EQ(sizeAt(1).intProperty(QTextFormat::FontPixelSize), 23);
    EXPECT_EQ(sizeAt(5).intProperty(QTextFormat::FontPixelSize), 16);
    // A size in points is the player's own affair.
    EXPECT_FALSE(sizeAt(8).hasProperty(QTextFormat::FontPixelSize));
    // The document now draws the 2 at 23 pixels but still has to write 24, so the stored size is
    // kept alongside the shown one. Writing the shown size would make the text smaller with each
    // save.
    EXPECT_EQ(toHtml(document), written);
    QTextCursor two(&document);
    two.setPosition(1);
    two.setPosition(2, QTextCursor::KeepAnchor);
    EXPECT_TRUE(fragmentHtml(two.selection()).contains("font-size:24px; vertical-align:sub;"));
    // Shown again, nothing changes.
    showScriptsAsPlayed(document);
    // Working from the shown size instead of the stored one would take 23 to 13 and then 21,
    // shrinking the run on each call.
    EXPECT_EQ(sizeAt(1).intProperty(QTextFormat::FontPixelSize), 23);

    // Sized anew, a run keeps the new size; no longer raised, it has its own back.
    QTextCharFormat sized;
    sized.setProperty(QTextFormat::FontPixelSize, 30);
    // 30 pixels shrink to 18 and grow back to exactly 30, so the new size is also the shown one.
    two.mergeCharFormat(sized);
    QTextCursor x(&document);
    x.setPosition(5);
    x.setPosition(6, QTextCursor::KeepAnchor);
    QTextCharFormat normal;
    normal.setVerticalAlignment(QTextCharFormat::AlignNormal);
    x.mergeCharFormat(normal);
    // Needed after the merge: the run at 5 lost its alignment but would keep the 16 pixels set for
    // display. It named no size of its own, so the property has to go.
    showScriptsAsPlayed(document);
    EXPECT_EQ(sizeAt(1).intProperty(QTextFormat::FontPixelSize), 30);
    EXPECT_FALSE(sizeAt(5).hasProperty(QTextFormat::FontPixelSize));
    const QString after = toHtml(document);
    EXPECT_TRUE(after.contains("font-size:30px; vertical-align:sub;")) << after.toStdString();
    EXPECT_FALSE(showsScriptsAsPlayed(QTextDocument()));
}

TEST(PartTextEffects, DependOnTheValueAndTheLetters)
{
    // The loop runs one value past each end of 0 to 18. Until endLetter is set, 6 alone counts as
    // an enter effect; with it, 1 and 2 join and 17 and 18 become out effects. The other values in
    // the set are neither.
    const QSet<int> partial{1, 2, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int value = -1; value <= 19; ++value) {
        ztc::Effect effect;
        effect.effectValue = static_cast<Action>(value);
        EXPECT_EQ(isPartTextEffect(effect.effectValue), partial.contains(value)) << value;
        EXPECT_EQ(isPartTextEnterEffect(effect), value == 6) << value;
        EXPECT_FALSE(isPartTextOutEffect(effect)) << value;
        effect.endLetter = 3;
        EXPECT_EQ(isPartTextEnterEffect(effect), value == 1 || value == 2 || value == 6) << value;
        EXPECT_EQ(isPartTextOutEffect(effect), value == 17 || value == 18) << value;
    }
}

TEST_F(TextEffects, EachVisiblyChangesJustItsRange)
{
    QTextEdit* edit = &m_edit;
    // Eight-digit colours start with the alpha in Qt, so these are opaque blue and opaque yellow.
    // Blue also differs from the red word, which would otherwise look unchanged.
    const std::pair<const char*, std::function<void()>> effects[] = {
        {"fade", [=] { setTextFadeEffect(edit, kStart, kEnd, Action::FadeOut, 0.5); }},
        {"spark", [=] { setTextSparkEffect(edit, kStart, kEnd, 0.4); }},
        {"colour", [=] { setTextColorEffect(edit, kStart, kEnd, "#ff0000ff", 0.8); }},
        {"highlight", [=] { setTextBackgroundColorEffect(edit, kStart, kEnd, "#ffffff00", 0.8); }},
        {"underline", [=] { setTextUnderlineEffect(edit, kStart, kEnd, 1); }},
        {"bold", [=] { setTextBoldEffect(edit, kStart, kEnd); }},
        {"strike", [=] { setTextStrikeoutEffect(edit, kStart, kEnd); }},
        {"italic", [=] { setTextItalicEffect(edit, kStart, kEnd); }},
        {"fill", [=] { setTextFillEffect(edit, kStart, kEnd, false); }},
    };
    ASSERT_TRUE(showAndActivate(m_edit));
    // Four pieces: the first line, the red word, the Chinese characters and the last line. The
    // outer two have to stay the same to the pixel, and both inner ones have to change, so an
    // effect that skips one kind of text fails.
    const auto pictures = [this] {
        return std::array{picture(0, kStart - 1), picture(kStart, kChinese), picture(kChinese, kEnd),
                          picture(kEnd + 1, kEnd + 4)};
    };
    const auto before = pictures();

    for (const auto& [name, apply] : effects) {
        SCOPED_TRACE(name);
        reset();
        // Created after reset(), whose setHtml() changes the text and would be counted. An effect
        // itself must not report a change, leave an undo step or leave signals blocked.
        const QSignalSpy changes(edit, &QTextEdit::textChanged);
        apply();
        grab(m_edit, QString("text_") + name);
        const auto after = pictures();
        EXPECT_TRUE(after[0] == before[0] && after[3] == before[3]);
        EXPECT_TRUE(after[1] != before[1] && after[2] != before[2]);
        EXPECT_TRUE(changes.isEmpty());
        EXPECT_FALSE(edit->document()->isUndoAvailable());
        EXPECT_TRUE(edit->isUndoRedoEnabled() && !edit->signalsBlocked() && !edit->textCursor().hasSelection());
    }
}

TEST_F(TextEffects, FadesKeepEachColourAndLayOutOnce)
{
    // Alpha is cut to a whole number, so 0.5 gives 127, and it ends at 1, not 0. Appear has no
    // stages between: still 1 at 0.9, then 255. The cases run on one document without a reset, so
    // each alpha has to follow from the progress and not from the alpha left by the case before.
    const std::tuple<Action, double, int> cases[] = {
        {Action::FadeOut, 0.5, 127}, {Action::FadeOut, 1, 1},  {Action::FadeIn, 1, 255},
        {Action::FadeIn, 0.004, 1},  {Action::Appear, 1, 255}, {Action::Appear, 0.9, 1},
    };
    for (const auto& [action, progress, alpha] : cases) {
        const QSignalSpy layouts(m_edit.document(), &QTextDocument::contentsChanged);
        // The end lies far past the 20 characters, so it has to be limited to the text. The range
        // spans three paragraphs and still may cause only one contents change.
        setTextFadeEffect(&m_edit, 4, 999, action, progress);
        EXPECT_EQ(colorAt(3).alpha(), 255);
        EXPECT_EQ(colorAt(kStart), QColor(255, 0, 0, alpha));
        EXPECT_EQ(colorAt(kEnd + 3), QColor(0, 0, 0, alpha));
        EXPECT_EQ(layouts.size(), 1);
    }
}

TEST_F(TextEffects, TypewriterRevealsFromTheBeginning)
{
    const auto visibleCount = [this] {
        int count = 0;
        // The character count includes the final paragraph mark, which is left out. Counting stops
        // at the first character that is not opaque, so text revealed out of order would not be
        // counted.
        while (count < m_edit.document()->characterCount() - 1 && colorAt(count).alpha() == 255)
            ++count;
        return count;
    };
    // Of 20 characters, 0.25 shows 5 and 0.65 shows 13. By word, the smallest progress already
    // shows the first word with its space, 4 characters.
    for (const auto& [byWord, progress, count] :
         {std::tuple{false, 0.25, 5}, {false, 0.65, 13}, {true, 0.01, 4}, {true, 1.0, 20}}) {
        setTextTypewriteEffect(&m_edit, byWord, 0);
        EXPECT_EQ(visibleCount(), 0);
        setTextTypewriteEffect(&m_edit, byWord, progress);
        EXPECT_EQ(visibleCount(), count) << progress;
    }

    // Positions count UTF-16 units and the emoji takes two, 1 and 2, so a range ending at 2 would
    // split it. The range has to be widened to the whole character.
    m_edit.setPlainText("a😀b");
    setTextForegroundAlpha(&m_edit, 0, 2, kHiddenAlpha);
    EXPECT_EQ(m_edit.document()->begin().begin().fragment().text(), "a😀");
}

TEST_F(TextEffects, ARangeMayEndInsideATable)
{
    m_edit.setHtml("ab<table><tr><td>cd</td><td>ef</td></tr></table>");
    // The plain text has one character for each document position here, so the index also serves
    // as a position. Only c may be hidden in that cell; treating the table or cell as a whole
    // would hide d as well.
    const int d = m_edit.toPlainText().indexOf('d');
    setTextForegroundAlpha(&m_edit, 0, d, kHiddenAlpha);
    EXPECT_EQ(colorAt(d - 1).alpha(), kHiddenAlpha);
    EXPECT_EQ(colorAt(d).alpha(), 255);
}

TEST_F(TextEffects, StepsFollowTheirProgress)
{
    // A quarter of 10 characters is 2.5, and the character that is half reached is underlined too:
    // 0 to 2, but not 3.
    setTextUnderlineEffect(&m_edit, 0, 10, 0.25);
    EXPECT_TRUE(formatAt(2).fontUnderline());
    EXPECT_FALSE(formatAt(3).fontUnderline());

    setTextColorEffect(&m_edit, kStart, kStart + 3, "#0000ff", 0.5);
    // Halfway from red to blue, each channel is 127.5 cut to 127.
    EXPECT_EQ(colorAt(kStart), QColor(127, 0, 127));

    setTextSparkEffect(&m_edit, 0, 3, 0.25);
    EXPECT_EQ(colorAt(0).alpha(), 127);
}

TEST_F(TextEffects, FillLeavesHiddenCharactersHidden)
{
    setTextFillEffect(&m_edit, kStart, kEnd, false);
    EXPECT_EQ(colorAt(kStart), QColor(255, 0, 0, kBlankAlpha));
    // This text named no colour, so the fill has to set an explicit black with the blank alpha.
    EXPECT_EQ(formatAt(kChinese).foreground(), QBrush(QColor(0, 0, 0, kBlankAlpha)));

    // Blank and hidden are two different states. Filling in shows blank characters again with an
    // underline, but leaves those that another effect has hidden.
    setTextForegroundAlpha(&m_edit, kChinese, kEnd, kHiddenAlpha);
    setTextFillEffect(&m_edit, kStart, kEnd, true);
    EXPECT_EQ(colorAt(kStart), QColor(255, 0, 0));
    EXPECT_TRUE(formatAt(kStart).fontUnderline());
    EXPECT_EQ(colorAt(kChinese).alpha(), kHiddenAlpha);
    EXPECT_FALSE(formatAt(kChinese).fontUnderline());
}

TEST_F(TextEffects, ASavedRangeCanBePutBackAndInvalidRangesChangeNothing)
{
    const QString text = m_edit.toPlainText();
    const QString saved = selectedHtml(&m_edit, kStart, kChinese + 1);
    // The HTML has to be saved before this, or the hidden alpha would be saved and put back with
    // it.
    setTextForegroundAlpha(&m_edit, kStart, kChinese + 1, kHiddenAlpha);
    replaceHtml(&m_edit, kStart, kChinese + 1, saved);
    EXPECT_EQ(m_edit.toPlainText(), text);
    EXPECT_EQ(colorAt(kStart), QColor(255, 0, 0));

    const QString html = m_edit.toHtml();
    // A negative start and an end before the start. Comparing the HTML at the end also catches
    // changes of format, which the plain text would not show.
    for (const auto& [start, end] : {std::pair{-1, 5}, {5, 2}}) {
        setTextBoldEffect(&m_edit, start, end);
        setTextColorEffect(&m_edit, start, end, "blue", 1);
        setTextForegroundAlpha(&m_edit, start, end, 9);
        replaceHtml(&m_edit, start, end, "x");
        EXPECT_EQ(selectedHtml(&m_edit, start, end), "");
    }
    EXPECT_EQ(m_edit.toHtml(), html);
}
