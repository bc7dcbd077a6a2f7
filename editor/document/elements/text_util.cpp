#include "editor/document/elements/text_util.h"

#include "base/text_util.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>

#include <functional>
#include <memory>

namespace {

const QString kFixedLineHeight = QStringLiteral("; -qt-line-height-type: fixed;");
const QString kPlayerLineHeightTail = QStringLiteral("px; white-space: pre-wrap; word-wrap:break-word;");
const QString kPlatformDefaultStyle =
    QStringLiteral("font-family:'.SF NS Text'; font-size:13pt; font-weight:400; font-style:normal;");
const QString kDefaultStyleTemplate =
    QStringLiteral("font-family:'%1'; font-size:%2px; font-weight:400; font-style:normal; color:#333333;");
constexpr int kDefaultFontSize = 24;
constexpr int kPlayerMargin = 8;
constexpr int kAttributeSearchOffset = 6; // Past "<" and the shortest tag name that carries a style.
const QString kDefaultColor = QStringLiteral("color:#333333;");

/// Calls `edit` with the start and the end of each tag, the end being the index of its ">". `edit` may change the
/// tag and answers where its end has moved; the scan goes on after it, so each tag is read once.
void forEachTag(QString& html, const std::function<int(int start, int end)>& edit)
{
    int start = html.indexOf(QLatin1Char('<'));
    while (start >= 0) {
        const int end = html.indexOf(QLatin1Char('>'), start + 1);
        if (end < 0)
            return;
        const int newEnd = edit(start, end);
        start = html.indexOf(QLatin1Char('<'), newEnd + 1);
    }
}

/// indexOf within [from, end). The search stays inside the tag, or a scan over all tags would be quadratic.
int indexInTag(const QString& html, const QString& text, int from, int end)
{
    if (from >= end)
        return -1;
    const int index = html.midRef(from, end - from).indexOf(text);
    return index >= 0 ? from + index : -1;
}

int indexInTag(const QString& html, QChar character, int from, int end)
{
    if (from >= end)
        return -1;
    const int index = html.midRef(from, end - from).indexOf(character);
    return index >= 0 ? from + index : -1;
}

/// The body style that QTextDocument::toHtml() writes for a document in the application's font, as texts made on
/// this machine carry it; empty without a GUI application.
QString applicationDefaultStyle()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QString html = QTextDocument().toHtml();
    const QString key = QStringLiteral("<body style=\"");
    const int start = html.indexOf(key);
    const int end = start < 0 ? -1 : html.indexOf(QLatin1Char('"'), start + key.size());
    return end < 0 ? QString() : html.mid(start + key.size(), end - start - key.size()).trimmed();
}

} // namespace

namespace text_util {

void setFixedLineHeights(QTextDocument& document, double factor)
{
    ztcb::text_util::setFixedLineHeights(document, factor);
}

bool isQtHtml(const QString& text)
{
    return ztcb::text_util::isQtHtml(text);
}

QString& displaceDefaultStyle(QString& html)
{
    const QString defaultStyle = kDefaultStyleTemplate.arg(kDefaultFontFamily).arg(kDefaultFontSize);
    html.replace(kPlatformDefaultStyle, defaultStyle);
    // Stored content was made where the platform's style is the one above; new content takes this machine's.
    const QString local = applicationDefaultStyle();
    if (!local.isEmpty())
        html.replace(local, defaultStyle);
    const QString size = QStringLiteral("font-size:%1px;").arg(kDefaultFontSize);
    html.replace(QLatin1String("font-size:9pt;"), size);
    html.replace(QLatin1String("font-size:13pt;"), size);
    return html;
}

QString& addDefaultColor(QString& html)
{
    const int body = html.indexOf(QLatin1String("<body"));
    if (body <= 0)
        return html;
    const int end = html.indexOf(QLatin1Char('>'), body);
    if (end < 0)
        return html;
    const QString styleKey = QStringLiteral("style=\"");
    const int style = indexInTag(html, styleKey, body, end);
    if (style < 0)
        return html;
    const int valueStart = style + styleKey.size();
    const int close = indexInTag(html, QLatin1Char('"'), valueStart, end);
    if (close < 0 || indexInTag(html, QStringLiteral("color:"), style, close) >= 0)
        return html;
    const int semicolon = html.lastIndexOf(QLatin1Char(';'), close);
    if (semicolon < valueStart)
        return html;
    html.insert(semicolon + 1, kDefaultColor);
    return html;
}

QString& displaceLineHeight(QString& html)
{
    return html.replace(kFixedLineHeight, kPlayerLineHeightTail);
}

QString& displacePreviousLineHeight(QString& html)
{
    const QString key = QStringLiteral("line-height:");
    const QString marker = QStringLiteral(" -qt-line-height-type: fixed;");
    // One look over the text spares a look into each tag of a text that has nothing to change.
    if (!html.contains(key))
        return html;
    forEachTag(html, [&](int start, int end) {
        const int name = indexInTag(html, key, start + 1, end);
        if (name < 0)
            return end;
        const int semicolon = indexInTag(html, QLatin1Char(';'), name + key.size(), end);
        if (semicolon < 0)
            return end;
        const int px = indexInTag(html, QStringLiteral("px"), name + key.size(), semicolon);
        if (px < 0)
            return end;
        html.insert(semicolon + 1, marker);
        html.remove(px, 2);
        return end + marker.size() - 2;
    });
    return html;
}

QString& displaceAttribute(QString& html, const QString& name, const QString& value)
{
    const QString key = name + QLatin1Char(':');
    if (!html.contains(key))
        return html;
    forEachTag(html, [&](int start, int end) {
        const int found = indexInTag(html, key, start + kAttributeSearchOffset, end);
        if (found < 0)
            return end;
        const int valueStart = found + key.size();
        const int semicolon = indexInTag(html, QLatin1Char(';'), valueStart, end);
        if (semicolon < 0)
            return end;
        html.replace(valueStart, semicolon - valueStart, value);
        return end + value.size() - (semicolon - valueStart);
    });
    return html;
}

QString& displaceMargins(QString& html)
{
    const QString zero = QStringLiteral("0px");
    for (const char* side : {"margin-left", "margin-top", "margin-right", "margin-bottom"})
        displaceAttribute(html, QLatin1String(side), zero);
    return html;
}

QString& displaceExceptionCharacters(QString& html)
{
    html.remove(QChar(0x000B));
    html.remove(QStringLiteral("\n\r"));
    html.remove(QLatin1Char('\n'));
    return html;
}

QString& cullWorthlessContent(QString& html)
{
    return html.remove(QStringLiteral("-qt-block-indent:0;"));
}

QString& cullAttribute(QString& html, const QString& name)
{
    forEachTag(html, [&](int start, int end) {
        const int found = indexInTag(html, name, start + kAttributeSearchOffset, end);
        if (found < 0)
            return end;
        const int semicolon = indexInTag(html, QLatin1Char(';'), found + name.size(), end);
        if (semicolon < 0)
            return end;
        html.remove(found, semicolon + 1 - found);
        return end - (semicolon + 1 - found);
    });
    return html;
}

QString& cullUnsetLetterSpacing(QString& html)
{
    // Texts written before kept the unset spacing of letters in a format made from a whole font so; Qt reads it as
    // no spacing, and the canvas and the player draw them unspaced.
    const QString unset = QStringLiteral(" letter-spacing:-1em;");
    if (!isQtHtml(html) || !html.contains(unset))
        return html;
    forEachTag(html, [&](int start, int end) {
        for (int found = indexInTag(html, unset, start + 1, end); found >= 0;
             found = indexInTag(html, unset, found, end)) {
            html.remove(found, unset.size());
            end -= unset.size();
        }
        return end;
    });
    return html;
}

QString& cullEffectMarks(QString& html)
{
    return cullAttribute(html, QStringLiteral("background-color"));
}

QString convertToPlayerHtml(const QString& html)
{
    const QString bodyOpen = QStringLiteral("<body");
    const int body = html.indexOf(bodyOpen);
    const int bodyClose = html.lastIndexOf(QLatin1String("</body>"));
    QString result = html;
    if (body >= 0 && bodyClose >= 0 && bodyClose >= body + bodyOpen.size()) {
        const int inner = body + bodyOpen.size();
        result = QStringLiteral("<div%1</div>").arg(html.mid(inner, bodyClose - inner));
    }
    cullWorthlessContent(result);
    cullEffectMarks(result);
    displaceMargins(result);
    displaceLineHeight(result);
    ztcb::text_util::displaceVerticalAlign(result, QStringLiteral("sub"), true);
    ztcb::text_util::displaceVerticalAlign(result, QStringLiteral("super"), true);

    const int div = result.indexOf(QLatin1String("<div"));
    if (div >= 0) {
        const int end = result.indexOf(QLatin1Char('>'), div);
        const QString styleKey = QStringLiteral("style=\"");
        const int style = end < 0 ? -1 : indexInTag(result, styleKey, div, end);
        if (style >= 0)
            result.insert(style + styleKey.size(), QStringLiteral("margin:%1px;").arg(kPlayerMargin));
    }
    return result;
}

QString preprocessContent(QString& text, bool cullFontFamily)
{
    text.replace(QChar(0x00D8), QLatin1Char(' '));
    text.replace(QChar(QChar::ObjectReplacementCharacter), QLatin1Char(' '));
    const QString fourSpaces(4, QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), fourSpaces);
    text.replace(QChar(0x3000), fourSpaces);
    if (cullFontFamily)
        cullAttribute(text, QStringLiteral("font-family"));
    return text;
}

QString lineLetterCounts(QTextCursor cursor)
{
    // Moving by lines needs the lines; this lays out whatever is not yet.
    cursor.document()->documentLayout()->documentSize();
    QList<int> counts;
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    counts.append(cursor.selectedText().size());
    cursor.movePosition(QTextCursor::Start);
    while (cursor.movePosition(QTextCursor::Down)) {
        const int position = cursor.position();
        cursor.movePosition(QTextCursor::StartOfLine);
        cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        counts.append(cursor.selectedText().size());
        cursor.setPosition(position);
    }

    const QString plain = cursor.document()->toPlainText();
    int total = 0;
    for (const int count : qAsConst(counts))
        total += count;
    if (counts.size() > 1 && total < plain.size()) {
        // A line that wrapped at a space ends with it; a paragraph break belongs to no line.
        int index = 0;
        for (int& count : counts) {
            index += count;
            if (index >= plain.size())
                break;
            if (plain.at(index) == QLatin1Char(' ')) {
                ++count;
                ++index;
            } else if (plain.at(index) == QLatin1Char('\n')) {
                ++index;
            }
        }
    }
    QStringList parts;
    for (const int count : qAsConst(counts))
        parts.append(QString::number(count));
    return parts.join(QLatin1Char(','));
}

QStringList lineHtmls(const QString& html)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setPageSize(QSizeF(100000, -1));
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setHtml(html);
    // Laid out, so that each block has its lines.
    const QSizeF size = document.documentLayout()->documentSize();
    qDebug() << "text_util: lines of a document of" << size;

    // Each line in a document of its own that has the format of the line's block: a fragment of a part of a block
    // leaves it out, and so would lose its alignment, direction and indents. A list's line keeps its item's mark. The
    // letters come from a copy without lists, of which a fragment that begins an item would begin with an empty line.
    const std::unique_ptr<QTextDocument> unlisted(document.clone());
    for (QTextBlock block = unlisted->begin(); block.isValid(); block = block.next()) {
        if (QTextList* list = block.textList())
            list->remove(block);
    }
    const auto fragmentOf = [&unlisted](const QTextBlock& block, int start, int end) {
        QTextCursor letters(unlisted.get());
        letters.setPosition(start);
        letters.setPosition(end, QTextCursor::KeepAnchor);
        QTextDocument line;
        QTextCursor into(&line);
        into.insertFragment(letters.selection());
        QTextBlockFormat format = block.blockFormat();
        format.clearProperty(QTextFormat::ObjectIndex);
        into.setBlockFormat(format);
        if (block.textList() && start == block.position())
            into.createList(block.textList()->format());
        QString fragment = ztcb::text_util::fragmentHtml(line);
        fragment.remove(QStringLiteral("<!--StartFragment-->"));
        fragment.remove(QStringLiteral("<!--EndFragment-->"));
        return fragment;
    };

    // Block by block, so that each cell of a table gives its lines too, and within a block the lines that its line
    // breaks end, without the breaks.
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int k = 0; layout && k < layout->lineCount(); ++k) {
            const QTextLine line = layout->lineAt(k);
            int length = line.textLength();
            if (length > 0 && text.at(line.textStart() + length - 1) == QChar::LineSeparator)
                --length;
            if (length > 0) {
                const int start = block.position() + line.textStart();
                lines.append(fragmentOf(block, start, start + length));
            }
        }
    }
    return lines;
}

int difference(const QString& a, const QString& b, int& removed, int& added)
{
    const int common = qMin(a.size(), b.size());
    int i = 0;
    while (i < common && a.at(i) == b.at(i))
        ++i;
    if (i == common) {
        removed = a.size();
        added = b.size();
        return 0;
    }
    if (i < a.size() - 1) {
        const int j = b.indexOf(a.mid(i), i + 1);
        if (j < 0) {
            removed = a.size() - i;
            added = b.size() - i;
        } else {
            removed = 0;
            added = j - i;
        }
        return i;
    }
    removed = 0;
    added = b.size() - i;
    return i;
}

} // namespace text_util
