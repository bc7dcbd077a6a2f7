/*
 * Sets all four margins of every block to zero; merging the format, rather than setting it, keeps
 * the blocks' other properties, such as alignment.
 */
#include "base/text_util.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace ztcb::text_util {

void clearBlockMargins(QTextDocument& document)
{
    QTextBlockFormat none;
    none.setTopMargin(0);
    none.setBottomMargin(0);
    none.setLeftMargin(0);
    none.setRightMargin(0);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(none);
}

} // namespace ztcb::text_util
