/*
 * Defines how the two kinds of library items are streamed and passes their lists to the item
 * stream under a separate format name for each kind.
 */
#include "editor/undo/clipboard/material_mime_data.h"

#include "editor/undo/clipboard/item_stream.h"

// Outside any namespace, so that the item stream finds them by the items' type.
static QDataStream& operator<<(QDataStream& stream, const MaterialFileMimeItem& item)
{
    // The fields carry no tags, so the reading operator must take them in this same order;
    // swapped, a name would land in the id.
    return stream << item.id << item.name;
}

static QDataStream& operator>>(QDataStream& stream, MaterialFileMimeItem& item)
{
    return stream >> item.id >> item.name;
}

static QDataStream& operator<<(QDataStream& stream, const MaterialCompositeMimeItem& item)
{
    // A field added here must be added to the reading operator too, or each following item would
    // start at the wrong byte.
    return stream << item.name << item.content << item.relatedResources << item.snapshot;
}

static QDataStream& operator>>(QDataStream& stream, MaterialCompositeMimeItem& item)
{
    return stream >> item.name >> item.content >> item.relatedResources >> item.snapshot;
}

namespace MaterialFileMimeData {

const QString kType = QStringLiteral("application/x.zt.velbor.matfile-list");

QMimeData* toQMimeData(const QList<MaterialFileMimeItem>& items)
{
    return item_stream::wrap(kType, items);
}

bool extractFromMimeData(const QMimeData& data, QList<MaterialFileMimeItem>& items)
{
    // True tells only that the format is there: with the second of three items cut short, one item
    // is appended and the result is still true.
    return item_stream::read(data, kType, items);
}

} // namespace MaterialFileMimeData

namespace MaterialCompositeMimeData {

const QString kType = QStringLiteral("application/x.zt.velbor.matcomposite-list.1");

QMimeData* toQMimeData(const QList<MaterialCompositeMimeItem>& items)
{
    return item_stream::wrap(kType, items);
}

bool extractFromMimeData(const QMimeData& data, QList<MaterialCompositeMimeItem>& items)
{
    return item_stream::read(data, kType, items);
}

} // namespace MaterialCompositeMimeData
