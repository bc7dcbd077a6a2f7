#pragma once

#include <QString>
#include <QStringList>

class QTextCursor;
class QTextDocument;

/// Rewrites of the rich-text HTML that text elements keep, as QTextDocument::toHtml() writes it: for the player, for
/// older and pasted content, and for the editor's default style. A tag is the text from a "<" to the next ">"; the
/// scans change at most one declaration per tag. In-place functions return the string that they were given.
namespace text_util {

/// The family that new texts get, stored unchanged in documents.
inline const QString kDefaultFontFamily = QStringLiteral("Source Han Sans CN Regular");

bool isQtHtml(const QString& text);
/// Letters per line as the cursor's document is laid out, comma-separated. A line that wrapped at a space counts it.
QString lineLetterCounts(QTextCursor cursor);
/// One fragment of HTML for each line, laid out without wrapping.
QStringList lineHtmls(const QString& html);

/// Gives every block the fixed line height that the canvas shows: the line of the block's largest font times
/// `factor` (the element's line height, 1.0 for single), times ztcb::text_util::kLineHeightFactor.
void setFixedLineHeights(QTextDocument& document, double factor);

/// Puts the editor's default style in place of what Qt writes as the platform's.
QString& displaceDefaultStyle(QString& html);
QString& addDefaultColor(QString& html);
/// Qt's fixed line heights to the pixels of the player.
QString& displaceLineHeight(QString& html);
/// Pixel line heights to Qt's fixed ones.
QString& displacePreviousLineHeight(QString& html);
QString& displaceMargins(QString& html);
/// Replaces the value of the style declaration `name` in every tag.
QString& displaceAttribute(QString& html, const QString& name, const QString& value);
/// Removes vertical tabs and line breaks.
QString& displaceExceptionCharacters(QString& html);

QString convertToPlayerHtml(const QString& html);
QString& cullWorthlessContent(QString& html);
/// Removes from HTML that Qt wrote the letter spacing of "-1em" that texts stored for letters spaced as their font
/// spaces them, which Qt reads as that spacing.
QString& cullUnsetLetterSpacing(QString& html);
/// Removes the background colours with which the editor marks the characters of effects.
QString& cullEffectMarks(QString& html);
/// Removes the first declaration `name` of every tag.
QString& cullAttribute(QString& html, const QString& name);
/// Cleans pasted text; with `cullFontFamily` the text takes the family of its target.
QString preprocessContent(QString& text, bool cullFontFamily);

/// The first index at which the two differ, with the lengths that were removed from `a` and added in `b` there.
int difference(const QString& a, const QString& b, int& removed, int& added);

} // namespace text_util
