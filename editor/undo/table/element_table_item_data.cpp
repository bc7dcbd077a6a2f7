/*
 * Turns a copied rectangle of table cells into bytes for the clipboard and back. The bytes hold
 * the row and column counts, then one record per cell. write() and read() must name the same
 * fields in the same order and with the same widths, since nothing in the stream labels them.
 * Reading gives either a complete rectangle or nothing.
 */
#include "editor/undo/table/element_table_item_data.h"

#include <QDataStream>
#include <QMimeData>

const QString TableCellClipboard::kType = QStringLiteral("application/x.zt.velbor.tableitem");

namespace {

// The font travels as separate properties, not as a QFont. Weight and style shrink to flags, so a
// DemiBold font comes back as Bold and an oblique one as italic.
void write(QDataStream& stream, const ElementTableItemData& item)
{
    const QFont& font = item.font;
    stream << item.text << item.backgroundColor << item.foregroundColor << font.family()
           << static_cast<qint32>(font.pointSize()) << (font.weight() > QFont::Medium)
           << (font.style() != QFont::StyleNormal) << font.underline() << font.strikeOut()
           << static_cast<qint32>(item.alignment) << static_cast<qint32>(item.skewType) << item.borderColor
           << static_cast<qint32>(item.borderLineType) << static_cast<qint32>(item.borderThickness)
           << static_cast<qint32>(item.borderMask) << static_cast<qint32>(item.rowSpan)
           << static_cast<qint32>(item.columnSpan);
}

/// False when the record ends early or is corrupt.
bool read(QDataStream& stream, ElementTableItemData& item)
{
    QString family;
    qint32 pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    qint32 alignment = 0;
    qint32 skewType = 0;
    qint32 lineType = 0;
    qint32 thickness = 0;
    qint32 mask = 0;
    qint32 rowSpan = 0;
    qint32 columnSpan = 0;
    stream >> item.text >> item.backgroundColor >> item.foregroundColor >> family >> pointSize >> bold >> italic
        >> underline >> strikeOut >> alignment >> skewType >> item.borderColor >> lineType >> thickness >> mask
        >> rowSpan >> columnSpan;
    // Checked once after all fields, because QDataStream keeps its first error through later
    // reads. On failure the item may be partly filled, and the caller drops it.
    if (stream.status() != QDataStream::Ok)
        return false;

    item.font = QFont();
    item.font.setFamily(family);
    // A font sized in pixels reports a point size of -1; the default size of QFont then stays.
    if (pointSize > 0)
        item.font.setPointSize(pointSize);
    item.font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item.font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    item.font.setUnderline(underline);
    item.font.setStrikeOut(strikeOut);
    item.alignment = alignment;
    item.skewType = skewType;
    item.borderLineType = lineType;
    item.borderThickness = thickness;
    item.borderMask = mask;
    item.rowSpan = rowSpan;
    item.columnSpan = columnSpan;
    return true;
}

// Has to hold before the counts are multiplied: with both at most 99, the product is at most 9801
// and cannot overflow.
bool isExtent(qint32 count)
{
    return count >= 1 && count <= TableCellClipboard::kMaxExtent;
}

} // namespace

// The number of items is not written. For 2 × 3 cells, five items would make fromByteArray() fail
// on the sixth record, and seven would leave bytes over, so `items` must match the counts.
QByteArray TableCellClipboard::toByteArray() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << static_cast<qint32>(rows) << static_cast<qint32>(columns);
    for (const ElementTableItemData& item : items)
        write(stream, item);
    return bytes;
}

QMimeData* TableCellClipboard::toQMimeData() const
{
    auto* data = new QMimeData;
    data->setData(kType, toByteArray());
    return data;
}

std::optional<TableCellClipboard> TableCellClipboard::fromByteArray(const QByteArray& bytes)
{
    // Neither stream sets a version, so both use Qt's default; a version set on one side is needed
    // on the other too.
    QDataStream stream(bytes);
    qint32 rows = 0;
    qint32 columns = 0;
    stream >> rows >> columns;
    if (stream.status() != QDataStream::Ok || !isExtent(rows) || !isExtent(columns))
        return std::nullopt;

    TableCellClipboard clipboard;
    clipboard.rows = rows;
    clipboard.columns = columns;
    const int count = rows * columns;
    for (int i = 0; i < count; ++i) {
        ElementTableItemData item;
        if (!read(stream, item))
            return std::nullopt;
        clipboard.items.append(item);
    }
    // More bytes would be more records than the rectangle holds.
    if (!stream.atEnd())
        return std::nullopt;
    return clipboard;
}
