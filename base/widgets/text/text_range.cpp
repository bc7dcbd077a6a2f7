/*
 * Changes a stretch of a QTextEdit's text through one cursor and one edit block. The constructor
 * switches undo off before it opens the block, and the destructor closes the block before it
 * switches undo on again. The replacing and merging methods act on the cursor's selection, except
 * that the merge by runs moves a second cursor over a list made beforehand.
 */
#include "base/widgets/text/text_range.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace ztcb::text_util {

namespace {

struct Run
{
    int start;
    int end;
    QTextCharFormat format;
};

int cutToText(const QTextEdit& edit, int position)
{
    // The count includes the final paragraph separator, so the last cursor position is one less:
    // for "abc" the count is 4, and position 9 becomes 3.
    return std::min(position, edit.document()->characterCount() - 1);
}

/// Moves a position forward out of a surrogate pair or an accented letter, which two formats would tear apart.
int toCharacterBoundary(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, block.text());
    finder.setPosition(position - block.position());
    // With a surrogate pair at 5 and 6, position 6 becomes 7. The maximum keeps the position when
    // no boundary follows and the finder returns -1.
    return finder.isAtBoundary() ? position : std::max(position, block.position() + finder.toNextBoundary());
}

std::vector<Run> formatRuns(const QTextDocument& document, int start, int end)
{
    std::vector<Run> runs;
    const auto add = [&](int position, int length, const QTextCharFormat& format) {
        if (position < end && position + length > start)
            runs.push_back({std::max(position, start), std::min(position + length, end), format});
    };

    // A block that starts exactly at `end` is still visited, because the separator before it, at
    // `end - 1`, lies in the range.
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        // The separator before a paragraph holds the format of its list marker.
        if (document.characterAt(block.position() - 1) == QChar::ParagraphSeparator)
            add(block.position() - 1, 1, block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            add(it.fragment().position(), it.fragment().length(), it.fragment().charFormat());
    }
    return runs;
}

} // namespace

QTextCursor TextRange::select(const QTextEdit& edit, int start, int end)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(cutToText(edit, start));
    cursor.setPosition(cutToText(edit, end), QTextCursor::KeepAnchor);
    return cursor;
}

TextRange::TextRange(QTextEdit& edit, int start, int end)
    : m_signalBlocker(edit)
    , m_start(cutToText(edit, start))
    , m_end(cutToText(edit, end))
{
    // After this return the cursor is null, which ignores edits, and m_hadUndo is false, so the
    // destructor does not touch its document.
    if (!isValid(start, end))
        return;
    m_hadUndo = edit.isUndoRedoEnabled();
    // Disabling undo also clears the steps recorded so far.
    if (m_hadUndo)
        edit.setUndoRedoEnabled(false);
    m_cursor = select(edit, start, end);
    m_cursor.beginEditBlock();
}

TextRange::~TextRange()
{
    m_cursor.endEditBlock();
    if (m_hadUndo)
        m_cursor.document()->setUndoRedoEnabled(true);
}

void TextRange::replace(const QString& html)
{
    m_cursor.insertHtml(html);
}

void TextRange::merge(const QTextCharFormat& change)
{
    m_cursor.mergeCharFormat(change);
}

void TextRange::mergeByRun(const std::function<QTextCharFormat(const QTextCharFormat&)>& changeFor)
{
    // This also stops a null cursor, whose document() is null, before the dereference below.
    if (!m_cursor.hasSelection())
        return;

    // Merging splits and joins the document's fragments, so the runs are listed first.
    QTextDocument& document = *m_cursor.document();
    const std::vector<Run> runs =
        formatRuns(document, toCharacterBoundary(document, m_start), toCharacterBoundary(document, m_end));
    QTextCursor cursor(&document);
    // Merging formats moves no text, so the listed positions stay valid throughout the loop.
    for (const Run& run : runs) {
        const QTextCharFormat change = changeFor(run.format);
        if (change.isEmpty())
            continue;
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(change);
    }
}

} // namespace ztcb::text_util
