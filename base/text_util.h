#pragma once

#include "model/effects/effect_types.h"

#include <QFont>
#include <QString>

#include <functional>

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;
class QTextEdit;

namespace ztc {
class Effect;
class ElementText;
} // namespace ztc

/// Rich text as text elements hold it: rewrites of its HTML, and the effects that animate its characters.
namespace ztcb::text_util {

/// Stored documents keep line heights divided by this factor; the editor shows and the player draws them multiplied.
inline constexpr double kLineHeightFactor = 1.33;

// A line height in pixels as it is shown, and in the whole units of kLineHeightFactor that stored documents keep. The
// canvas shows and the player draws only heights that a stored unit gives back, so that the row that a teacher places
// on the canvas is the row that the player draws: shownLineHeight(storedLineHeight(x)) is x for every such height.

/// The whole stored units nearest to a shown line height.
int storedLineHeight(double shown);
/// The whole pixels that a line height in stored units is shown at.
int shownLineHeight(double stored);
/// The fixed line height that the canvas and the player set for a line whose tallest font is `fontHeight` pixels
/// high (QFontMetrics::height()), at the line height `factor` (1.0 for single).
int fixedLineHeight(double fontHeight, double factor);

/// Whether the text is HTML as QTextDocument::toHtml() writes it.
bool isQtHtml(const QString& text);

/// The family of letters whose HTML names no font of theirs, whatever family their element names.
inline constexpr char kUnnamedLettersFamily[] = "Source Han Sans CN Regular";

/// The font of the letters of a text element whose HTML names no font of theirs, as the canvas shows them, as the
/// player draws them and as every measure of a text's lines and box lays them out: kUnnamedLettersFamily at the
/// element's size (24 px where it names none), and the element's weight and slant where Qt did not write the HTML, as
/// lessons made elsewhere keep a text's bold or italic in its element alone. HTML that Qt wrote names for its letters
/// whatever makes them other than regular and upright, as stored lessons rely on. Neither the element's family nor its
/// underline or strike-out reach such letters: measured in them, a box would not be as tall as its lines are drawn.
QFont unnamedLettersFont(const ztc::ElementText& text);

/// Adds the fonts of the file to the application's, as Qt's font database adds them, after which every font of this
/// thread is looked up again: Qt 5.15 goes on giving a font described as one that it looked up before the file came the
/// face that it found then (a substitute or another family), also in documents laid out afresh, until a font is
/// removed. So a text whose family was asked for before its file came is measured and drawn in its own letters, as the
/// other side of the page draws it, and what was laid out before hears of it (AddedFonts). Fonts that other threads
/// look up keep what they found. Answers the database's id of the file, -1 where nothing was added.
int addApplicationFont(const QString& path);

// Laying letters out as a page shows them, on the canvas, in Preview and in the player.

/// Around the letters of a text element, in pixels, on the canvas and in the player.
inline constexpr int kTextMargin = 8;

/// The font as an edit on a page needs it, which is drawn at any scale and over any colour. It is hinted vertically
/// only: glyphs hinted to the pixels of a small scale grow wider than their share of the line and close its spaces.
QFont pageFont(QFont font);

/// Whether a lesson's package holds the family that a text names (empty where it names none) cut down to its letters,
/// without the tables that kern letters and join them into ligatures: such a family is drawn for learners with neither.
using CutDownFamily = std::function<bool(const QString& family)>;

/// Set by a program that draws lessons before they are packaged, so that they look as learners will see them; unset, a
/// family is drawn with whatever its font holds, as a packaged lesson's own fonts are.
void setCutDownFamily(CutDownFamily cutDown);

/// Lays out the letters from `from` on, `length` of them or all (-1), without kerning and optional ligatures in the
/// families that the package cuts down and with them in the others. Only the layout changes: the document's HTML and
/// plain text stay, and the document tells nothing of the change.
void shapeAsPackaged(QTextDocument& document, int from = 0, int length = -1);

/// Shapes every letter that comes into the document, or changes its family, as shapeAsPackaged() does, while it lasts.
void keepShapedAsPackaged(QTextDocument& document);

/// Lays the document of an edit on a page out in the page's own pixels, whatever the dots per inch of the screen that
/// shows it. A text edit lays its document out against its viewport, whose resolution is its screen's; where fonts are
/// counted at another (the editor counts them at 96 dpi on every screen), Qt scales fixed line heights, the document's
/// and the blocks' margins, indents and a table's padding by the ratio of the two, and rows stand further apart than a
/// player on the same screen sets them. Call it once the edit has the document.
void layOutInPagePixels(QTextDocument& document);

/// Sets a document of a text element's letters up to lay them out as the canvas shows them in a box `width` wide (-1:
/// as wide as its longest line): within kTextMargin, wrapped where a word does not fit, in its default font hinted as
/// pageFont() hints it, and shaped as packaged, also the letters that come later. So it measures what the canvas
/// draws. Set the default font first.
void layOutAsShown(QTextDocument& document, double width);

/// Gives every block the fixed line height that the canvas shows: fixedLineHeight() of the block's largest font at
/// `factor` (the element's line height, 1.0 for single).
void setFixedLineHeights(QTextDocument& document, double factor);
/// Qt HTML with the line heights of setFixedLineHeights(), laid out as the canvas lays out a text in `defaultFont`:
/// what a text shows on the canvas also where its HTML stores other line heights or none, as HTML that Qt did not
/// write. An empty text stays empty.
QString withFixedLineHeights(const QString& html, double factor, const QFont& defaultFont);
/// No margins around any block, as the stored texts keep them and the player shows them: HTML that names none, as
/// lessons made elsewhere store it, would otherwise take Qt's own (12 px above and below a paragraph).
void clearBlockMargins(QTextDocument& document);

// Writing and inserting rich text as Qt does, with what Qt's own writer and insertion leave out.

/// QTextDocument::toHtml() with the letter spacing of the document's letters, which Qt's writer leaves out while its
/// reader takes it ("letter-spacing" in pixels or in em), and the canvas and the player draw it.
QString toHtml(const QTextDocument& document);
/// The HTML of the whole document written as a fragment, as QTextDocumentFragment::toHtml() writes it: every letter
/// names its own font. With the letter spacing of its letters.
QString fragmentHtml(const QTextDocument& document);
QString fragmentHtml(const QTextDocumentFragment& fragment);
/// QTextCursor::insertHtml(). Where the cursor stands in an empty block outside lists and tables, that block takes
/// the format of the HTML's first block too (its alignment, direction, indents and margins), which Qt's insertion
/// leaves as the block had it.
void insertHtml(QTextCursor& cursor, const QString& html);

// HTML rewrites. They look inside tags only, change the string in place and return it.

/// Multiplies or divides line heights by 1.33, the factor between stored and displayed ones.
/// `unitless` says that they are bare numbers rather than pixels.
QString& displaceMacLineHeight(QString& html, bool scaleUp, bool unitless);
/// Turns line heights in pixels into Qt's fixed line heights.
QString& displacePlayerLineHeight(QString& html);
/// Shrinks or enlarges the font of text with the vertical `alignment` "sub" or "super".
QString& displaceVerticalAlign(QString& html, const QString& alignment, bool shrink);
/// The pixel size at which the player draws a raised or lowered run that names `namedPixelSize` (0 for none): the
/// player's HTML names it shrunk, or names a small size for one that names none, and the player enlarges it again.
int playedScriptPixelSize(int namedPixelSize);
/// Gives the raised and lowered runs of a shown document the size at which the player draws them, keeping their own
/// for toHtml() and fragmentHtml(). Shown again after a change, a run sized anew keeps that size as its own, and one
/// no longer raised or lowered gets its own back.
void showScriptsAsPlayed(QTextDocument& document);
bool showsScriptsAsPlayed(const QTextDocument& document);
/// Gives the runs that showScriptsAsPlayed() sized their own sizes back.
void restoreStoredScriptSizes(QTextDocument& document);

// Which effects animate a range of characters

/// Unlike ztc::Effect::IsTextEffect(), this leaves out the typewriter, which has no range.
bool isPartTextEffect(ztc::EffectActionType effectValue);
bool isPartTextEnterEffect(const ztc::Effect& effect);
bool isPartTextOutEffect(const ztc::Effect& effect);

// Range operations on a text edit, for the GUI thread: the base library's widgets (ztcb_widgets) hold them.
//
// A range is [start, end) in document positions and is cut to the text; a negative or reversed one does nothing.
// The edit emits no signals and keeps its cursor. Changes cannot be undone, and they end the edit's undo history.

/// The alpha of hidden characters. It is not 0, which Qt's HTML writes as "transparent", without the colour.
constexpr int kHiddenAlpha = 1;
/// The alpha of the characters of a blank that is still to be filled.
constexpr int kBlankAlpha = 3;

QString selectedHtml(QTextEdit* edit, int start, int end);
void replaceHtml(QTextEdit* edit, int start, int end, const QString& html);
void setTextUnderline(QTextEdit* edit, int start, int end);
/// Every character keeps its own colour.
void setTextForegroundAlpha(QTextEdit* edit, int start, int end, int alpha);
/// Moves the whole range from the colour of its last character towards the named one.
void setTextForegroundColor(QTextEdit* edit, int start, int end, const QString& colorName, double progress);
void setTextBackgroundColor(QTextEdit* edit, int start, int end, const QString& colorName, double opacity);

// Effect steps: range operations for a progress from 0 to 1.

/// For the values FadeIn, Appear, FadeOut and Disappear; any other one hides the range.
void setTextFadeEffect(QTextEdit* edit, int start, int end, ztc::EffectActionType effectValue, double progress);
/// Progress 0 hides the whole text; any other reveals its beginning and leaves the rest as it is.
void setTextTypewriteEffect(QTextEdit* edit, bool byWord, double progress);
/// Fades the range out and in again.
void setTextSparkEffect(QTextEdit* edit, int start, int end, double progress);
void setTextColorEffect(QTextEdit* edit, int start, int end, const QString& colorName, double progress);
void setTextBackgroundColorEffect(QTextEdit* edit, int start, int end, const QString& colorName, double progress);
/// Underlines a growing part of the range.
void setTextUnderlineEffect(QTextEdit* edit, int start, int end, double progress);
void setTextBoldEffect(QTextEdit* edit, int start, int end);
void setTextStrikeoutEffect(QTextEdit* edit, int start, int end);
void setTextItalicEffect(QTextEdit* edit, int start, int end);
/// Makes the range an underlined blank, or fills it in. What another effect has hidden stays hidden.
void setTextFillEffect(QTextEdit* edit, int start, int end, bool show);

} // namespace ztcb::text_util
