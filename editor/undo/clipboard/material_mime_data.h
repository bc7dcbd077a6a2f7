#pragma once

#include <QList>
#include <QString>

class QMimeData;

/// A file of the resource library's store; id and name are the bytes of the library's strings (Latin-1).
struct MaterialFileMimeItem
{
    QString id;
    QString name;
};

/// An element composite of the resource library.
struct MaterialCompositeMimeItem
{
    QString name;
    /// The bytes of an ElementMimeData as hexadecimal text.
    QString content;
    /// The ids of the library resources that its elements use, separated by ",".
    QString relatedResources;
    /// The resource id of its preview picture.
    QString snapshot;
};

/// Entries of the resource library on the clipboard and in drags: the items' fields one after another, with no
/// count. Reading keeps the items that read whole and stops at the first that does not.
namespace MaterialFileMimeData {

extern const QString kType;

/// Also for an empty list, which gives empty data. The caller owns it.
QMimeData* toQMimeData(const QList<MaterialFileMimeItem>& items);
/// Appends to `items`; false when the data has no such format.
bool extractFromMimeData(const QMimeData& data, QList<MaterialFileMimeItem>& items);

} // namespace MaterialFileMimeData

namespace MaterialCompositeMimeData {

extern const QString kType;

/// The caller owns it.
QMimeData* toQMimeData(const QList<MaterialCompositeMimeItem>& items);
/// Appends to `items`; false when the data has no such format.
bool extractFromMimeData(const QMimeData& data, QList<MaterialCompositeMimeItem>& items);

} // namespace MaterialCompositeMimeData
