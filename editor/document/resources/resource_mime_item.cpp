#include "editor/document/resources/resource_mime_item.h"

#include <QDataStream>

QDataStream& operator<<(QDataStream& stream, const ResourceMimeItem& item)
{
    return stream << item.id << item.name << item.localFile;
}

QDataStream& operator>>(QDataStream& stream, ResourceMimeItem& item)
{
    return stream >> item.id >> item.name >> item.localFile;
}
