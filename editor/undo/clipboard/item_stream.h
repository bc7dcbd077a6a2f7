#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QMimeData>
#include <QString>

/// The records that are only their items, one after another with no count.
namespace item_stream {

/// A new mime data with the one format `type`; the caller owns it.
template <typename Item>
QMimeData* wrap(const QString& type, const QList<Item>& items)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const Item& item : items)
        stream << item;
    auto* data = new QMimeData;
    data->setData(type, bytes);
    return data;
}

/// Appends the items up to the first that does not read whole or that `accept` refuses; false when the data has no
/// such format.
template <typename Item, typename Accept>
bool read(const QMimeData& data, const QString& type, QList<Item>& items, Accept accept)
{
    if (!data.hasFormat(type))
        return false;
    QDataStream stream(data.data(type));
    while (!stream.atEnd()) {
        Item item;
        stream >> item;
        if (stream.status() != QDataStream::Ok || !accept(item))
            break;
        items.append(item);
    }
    return true;
}

template <typename Item>
bool read(const QMimeData& data, const QString& type, QList<Item>& items)
{
    return read(data, type, items, [](const Item&) { return true; });
}

} // namespace item_stream
