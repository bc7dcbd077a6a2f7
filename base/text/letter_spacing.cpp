#include "base/text_util.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

// Qt's HTML writer leaves out letter spacing, which its reader takes from "letter-spacing" and the canvas and the
// player draw. Before a document is written, the spacing of each run of letters goes into the family that the run
// names, which the writer always writes for a run whose family differs from the document's, between two marks; the
// written HTML then has those families turned back and the spacing declared beside them.
//
// A format made from a whole QFont names the font's own spacing, 0 %, which Qt lays out as no spacing at all and reads
// back from "-1em": it is written as none, so that no text says it spaces letters that it draws unspaced.

namespace ztcb::text_util {

namespace {

/// A character of Unicode's private use area, which no family's name holds.
constexpr char16_t kMark = 0xE000;
/// Qt reads a spacing in em as a percentage of the letters' own spacing: 0.2em as 120 %.
constexpr double kPercentPerEm = 100;
constexpr double kNormalSpacing = 100;

QString spacingValue(const QTextCharFormat& format)
{
    const qreal spacing = format.fontLetterSpacing();
    if (format.fontLetterSpacingType() == QFont::AbsoluteSpacing)
        return QString::number(spacing) + QLatin1String("px");
    return QString::number((spacing - kNormalSpacing) / kPercentPerEm) + QLatin1String("em");
}

/// Whether the letters of the format are spaced as it says: a percentage of 0 is QFont's unset spacing.
bool spacesLetters(const QTextCharFormat& format)
{
    return format.hasProperty(QTextFormat::FontLetterSpacing)
           && !(format.fontLetterSpacingType() == QFont::PercentageSpacing && qFuzzyIsNull(format.fontLetterSpacing()));
}

bool hasLetterSpacing(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (spacesLetters(it.fragment().charFormat()))
                return true;
        }
    }
    return false;
}

/// Writes the letter spacing of each run into the family that it names.
void markLetterSpacing(QTextDocument& document)
{
    struct Run
    {
        int start;
        int end;
        QTextCharFormat marked;
    };
    QVector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat own = fragment.charFormat();
            if (!spacesLetters(own))
                continue;
            QTextCharFormat marked;
            marked.setFontFamily(own.fontFamily() + QChar(kMark) + spacingValue(own) + QChar(kMark));
            runs.append({fragment.position(), fragment.position() + fragment.length(), marked});
        }
    }
    for (const Run& run : qAsConst(runs)) {
        QTextCursor cursor(&document);
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(run.marked);
    }
}

/// Turns the marked families of written HTML back, each with its spacing declared beside it. A family that the run
/// did not name, or that is the document's `defaultFamily`, is left out, as the writer leaves it out.
QString unmarked(const QString& html, const QString& defaultFamily)
{
    static const QRegularExpression declaration(
        QStringLiteral("font-family:([^;\\x{E000}]*)\\x{E000}([^;\\x{E000}]*)\\x{E000}([^;]*);"));
    static const QRegularExpression quotes(QStringLiteral("^(?:'|&quot;)|(?:'|&quot;)$"));
    QString result;
    result.reserve(html.size());
    int written = 0;
    for (auto it = declaration.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QStringList families;
        for (QString name : (match.captured(1) + match.captured(3)).split(QLatin1Char(','))) {
            name = name.trimmed().remove(quotes);
            if (!name.isEmpty() && !families.contains(name))
                families.append(name);
        }
        QString replacement;
        if (!families.isEmpty() && families != QStringList{defaultFamily.toHtmlEscaped()}) {
            for (QString& name : families) {
                const QLatin1String quote(name.contains(QLatin1Char('\'')) ? "&quot;" : "'");
                name = quote + name + quote;
            }
            replacement = QLatin1String("font-family:") + families.join(QLatin1Char(',')) + QLatin1String("; ");
        }
        replacement += QLatin1String("letter-spacing:") + match.captured(2) + QLatin1Char(';');
        result.append(html.midRef(written, match.capturedStart() - written)).append(replacement);
        written = match.capturedEnd();
    }
    return result.append(html.midRef(written));
}

/// A copy of the document with the letter spacing of its runs marked.
std::unique_ptr<QTextDocument> markedCopy(const QTextDocument& document)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    // A copy takes the root frame's margins but not the document's, and the writer would write a root frame whose
    // margins are not the document's as a table around the whole text.
    copy->setDocumentMargin(document.documentMargin());
    markLetterSpacing(*copy);
    return copy;
}

/// A copy of the document whose runs have the sizes that they store, not the ones that they are shown at.
std::unique_ptr<QTextDocument> storedCopy(const QTextDocument& document)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDocumentMargin(document.documentMargin());
    restoreStoredScriptSizes(*copy);
    return copy;
}

} // namespace

QString toHtml(const QTextDocument& document)
{
    if (showsScriptsAsPlayed(document))
        return toHtml(*storedCopy(document));
    if (!hasLetterSpacing(document))
        return document.toHtml();
    return unmarked(markedCopy(document)->toHtml(), document.defaultFont().family());
}

QString fragmentHtml(const QTextDocument& document)
{
    if (showsScriptsAsPlayed(document))
        return fragmentHtml(*storedCopy(document));
    if (!hasLetterSpacing(document))
        return QTextDocumentFragment(&document).toHtml();
    // A fragment names the family of every run that names one: none is the document's own.
    return unmarked(QTextDocumentFragment(markedCopy(document).get()).toHtml(), QString());
}

QString fragmentHtml(const QTextDocumentFragment& fragment)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(fragment);
    return fragmentHtml(document);
}

} // namespace ztcb::text_util
