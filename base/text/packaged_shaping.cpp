/*
 * Prepares fonts and documents for display, and lays out runs of certain families without kerning
 * or shaping. Which families these are is decided by one predicate shared by all documents, and
 * until setCutDownFamily() installs it, shapeAsPackaged() changes nothing. layOutAsShown() sets up
 * a document, shapes the text it has, and then has keepShapedAsPackaged() shape whatever is added
 * later.
 */
#include "base/text_util.h"

#include <QHash>
#include <QList>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <utility>

namespace ztcb::text_util {
namespace {

CutDownFamily& cutDownFamily()
{
    static CutDownFamily cutDown;
    return cutDown;
}

} // namespace

QFont pageFont(QFont font)
{
    // Replaces any strategy that the font had, rather than adding to it.
    font.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(QFont::PreferQuality | QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

// Text that is already shaped is not revisited; the new predicate counts from the next
// shapeAsPackaged() on.
void setCutDownFamily(CutDownFamily cutDown)
{
    cutDownFamily() = std::move(cutDown);
}

void shapeAsPackaged(QTextDocument& document, int from, int length)
{
    const CutDownFamily& cutDown = cutDownFamily();
    if (!cutDown)
        return;
    // A negative length means up to the end of the document.
    const int end = length < 0 ? document.characterCount() : from + length;
    // Remembers the answers, so that the predicate is asked once per family in a call.
    QHash<QString, bool> cut;
    struct Change
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    // Changes are collected first and applied afterwards, because setting a format can split or
    // join the fragments being iterated over.
    QList<Change> changes;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment that the range only touches in part is taken whole: from 10 on, one at 6
            // to 12 is included, one at 6 to 10 is not.
            if (fragment.position() + fragment.length() <= from || fragment.position() >= end)
                continue;
            QTextCharFormat format = fragment.charFormat();
            const QString family = format.stringProperty(QTextFormat::FontFamily);
            auto known = cut.find(family);
            if (known == cut.end())
                known = cut.insert(family, cutDown(family));
            const QFont::StyleStrategy strategy = format.hasProperty(QTextFormat::FontStyleStrategy)
                                                      ? format.fontStyleStrategy()
                                                      : pageFont(QFont()).styleStrategy();
            // A format made from a whole font (QTextCharFormat::setFont()) names kerning and a strategy of its own.
            const bool shapedAsCut = format.hasProperty(QTextFormat::FontKerning) && !format.fontKerning()
                                     && (strategy & QFont::PreferNoShaping);
            if (*known == shapedAsCut)
                continue;
            if (*known) {
                format.setFontKerning(false);
                // Qt's plain layout of scripts that need no shaping reads neither a font's substitutions nor its
                // positioning, as a font without those tables is laid out.
                format.setFontStyleStrategy(static_cast<QFont::StyleStrategy>(strategy | QFont::PreferNoShaping));
            } else {
                // Reached only by a run that carries both marks, for instance after its family was
                // changed; only the shaping flag leaves its strategy.
                format.clearProperty(QTextFormat::FontKerning);
                format.setFontStyleStrategy(static_cast<QFont::StyleStrategy>(strategy & ~QFont::PreferNoShaping));
            }
            changes.append({fragment.position(), fragment.length(), format});
        }
    }
    if (changes.isEmpty())
        return;
    // Otherwise each format set below would emit contentsChange and enter this function again
    // through keepShapedAsPackaged().
    const QSignalBlocker blocker(&document);
    QTextCursor cursor(&document);
    for (const Change& change : qAsConst(changes)) {
        cursor.setPosition(change.position);
        cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        // Replaces the whole format, since a merge would leave the cleared kerning property in
        // place.
        cursor.setCharFormat(change.format);
    }
}

void keepShapedAsPackaged(QTextDocument& document)
{
    // With the document as context the connection ends with it, so the captured reference is not
    // used after its destruction.
    QObject::connect(&document, &QTextDocument::contentsChange, &document, [&document](int position, int, int added) {
        if (added > 0)
            shapeAsPackaged(document, position, added);
    });
}

void layOutAsShown(QTextDocument& document, double width)
{
    document.setDocumentMargin(kTextMargin);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setTextWidth(width);
    document.setDefaultFont(pageFont(document.defaultFont()));
    shapeAsPackaged(document);
    keepShapedAsPackaged(document);
}

} // namespace ztcb::text_util
