#include "base/text_util.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace ztcb::text_util {

void insertHtml(QTextCursor& cursor, const QString& html)
{
    const bool intoEmptyBlock =
        !cursor.hasSelection() && cursor.block().length() == 1 && !cursor.currentList() && !cursor.currentTable();
    const int start = cursor.position();
    cursor.insertHtml(html);
    if (!intoEmptyBlock)
        return;
    // Qt merges the first block of what it inserts into the block at the cursor, which keeps its own format.
    QTextDocument source;
    source.setHtml(html);
    const QTextBlock first = source.begin();
    if (first.textList())
        return;
    QTextBlockFormat format = first.blockFormat();
    format.clearProperty(QTextFormat::ObjectIndex);
    QTextCursor at(cursor.document());
    at.setPosition(start);
    at.setBlockFormat(format);
}

} // namespace ztcb::text_util
