/*
 * Defines the bytes of the clipboard items as pairs of stream operators. Each reader takes the
 * fields in the order and width in which its writer puts them, so the two have to change together.
 * A failed read shows only in the stream's status, which MimeData tests after each item before
 * keeping it.
 */
#include "editor/undo/clipboard/mime_items.h"

#include "editor/document/latin1.h"

#include <QDataStream>

namespace {

// Fixes ids and types at 32 bits, whatever the width of int, to match readInt.
qint32 asInt(int value)
{
    return static_cast<qint32>(value);
}

// Reads through a qint32 to take exactly the width that asInt wrote, and gives the stream back for
// chaining.
QDataStream& readInt(QDataStream& stream, int& value)
{
    qint32 read = 0;
    stream >> read;
    value = read;
    return stream;
}

} // namespace

QDataStream& operator<<(QDataStream& stream, const PageMimeItem& item)
{
    return stream << asInt(item.pageId) << item.xml;
}

QDataStream& operator>>(QDataStream& stream, PageMimeItem& item)
{
    return readInt(stream, item.pageId) >> item.xml;
}

QDataStream& operator<<(QDataStream& stream, const ElementMimeItem& item)
{
    return stream << asInt(item.pageId) << asInt(item.elementId) << item.type << item.xml;
}

QDataStream& operator>>(QDataStream& stream, ElementMimeItem& item)
{
    readInt(stream, item.pageId);
    return readInt(stream, item.elementId) >> item.type >> item.xml;
}

QDataStream& operator<<(QDataStream& stream, const LayerMimeItem& item)
{
    return stream << asInt(item.pageId) << asInt(item.layerId) << item.xml;
}

QDataStream& operator>>(QDataStream& stream, LayerMimeItem& item)
{
    readInt(stream, item.pageId);
    return readInt(stream, item.layerId) >> item.xml;
}

QDataStream& operator<<(QDataStream& stream, const TriggerMimeItem& item)
{
    return stream << asInt(item.conditionType) << item.xml;
}

QDataStream& operator>>(QDataStream& stream, TriggerMimeItem& item)
{
    // Any number is taken here; only the type of a Variable is checked against a range.
    return readInt(stream, item.conditionType) >> item.xml;
}

QDataStream& operator<<(QDataStream& stream, const TriggerCaseMimeItem& item)
{
    return stream << item.xml;
}

QDataStream& operator>>(QDataStream& stream, TriggerCaseMimeItem& item)
{
    return stream >> item.xml;
}

QDataStream& operator<<(QDataStream& stream, const TriggerActionMimeItem& item)
{
    return stream << asInt(item.actionType) << item.xml;
}

QDataStream& operator>>(QDataStream& stream, TriggerActionMimeItem& item)
{
    return readInt(stream, item.actionType) >> item.xml;
}

namespace ztc {

// Stands in the namespace of Variable so that argument-dependent lookup finds it from the
// templates of MimeData.
QDataStream& operator<<(QDataStream& stream, const Variable& variable)
{
    return stream << asInt(variable.id) << asInt(static_cast<int>(variable.type)) << fromLatin1(variable.name)
                  << QString::fromStdString(variable.value) << variable.persistent;
}

QDataStream& operator>>(QDataStream& stream, Variable& variable)
{
    // Name and value travel as QString, while the variable holds Latin-1 and UTF-8 bytes, so both
    // are read into locals and converted below.
    int type = 0;
    QString name;
    QString value;
    readInt(stream, variable.id);
    readInt(stream, type) >> name >> value >> variable.persistent;
    // The variable is not read whole when its type is none of ours.
    if (type < static_cast<int>(VariableType::Text) || type > static_cast<int>(VariableType::Boolean))
        stream.setStatus(QDataStream::ReadCorruptData);
    // Runs even after a failed read, so the variable may then hold a type out of range; the caller
    // has to look at the status first.
    variable.type = static_cast<VariableType>(type);
    variable.name = toLatin1(name);
    variable.value = value.toStdString();
    return stream;
}

} // namespace ztc
