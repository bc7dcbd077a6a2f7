#include "base/text_util.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace ztcb::text_util {

namespace {

const QString kQtRichTextMarker = QStringLiteral("<meta name=\"qrichtext\"");
/// The line of a block without text, which has no font of its own to measure, in stored units.
constexpr double kEmptyBlockLineHeight = 36;

} // namespace

bool isQtHtml(const QString& text)
{
    return text.contains(kQtRichTextMarker);
}

int storedLineHeight(double shown)
{
    return qRound(shown / kLineHeightFactor);
}

int shownLineHeight(double stored)
{
    return qRound(stored * kLineHeightFactor);
}

int fixedLineHeight(double fontHeight, double factor)
{
    return shownLineHeight(storedLineHeight(fontHeight * factor * kLineHeightFactor));
}

void setFixedLineHeights(QTextDocument& document, double factor)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int fontHeight = 0;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            fontHeight = qMax(fontHeight, QFontMetrics(fragment.fragment().charFormat().font()).height());
        if (fontHeight == 0)
            fontHeight = QFontMetrics(block.charFormat().font()).height();
        QTextBlockFormat format;
        format.setLineHeight(fontHeight == 0 ? shownLineHeight(kEmptyBlockLineHeight)
                                             : fixedLineHeight(fontHeight, factor),
                             QTextBlockFormat::FixedHeight);
        QTextCursor cursor(block);
        cursor.beginEditBlock();
        cursor.mergeBlockFormat(format);
        cursor.endEditBlock();
    }
}

QString withFixedLineHeights(const QString& html, double factor, const QFont& defaultFont)
{
    // The canvas reads any text as HTML, also one that Qt did not write, and gives its paragraphs these heights.
    if (html.isEmpty())
        return html;
    QTextDocument document;
    document.setDefaultFont(defaultFont);
    document.setDocumentMargin(kTextMargin);
    document.setHtml(html);
    setFixedLineHeights(document, factor);
    return toHtml(document);
}

} // namespace ztcb::text_util
