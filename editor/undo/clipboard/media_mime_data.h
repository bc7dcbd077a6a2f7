#pragma once

#include "editor/document/resources/media_resource.h"

#include <QList>
#include <QString>

class QMimeData;

/// Slices of primary media and of the media library on the clipboard: their stream forms one after another, with no
/// count. Reading keeps the slices that read whole and stops at the first that does not.
namespace MediaResourceMimeData {

extern const QString kType;

/// Null for an empty list; otherwise the caller owns it.
QMimeData* toQMimeData(const QList<MediaResource>& slices);
/// Appends the slices up to the first that is cut, of an unknown type or without length; false, with nothing
/// appended, when the data has no such format.
bool extractFromQMimeData(const QMimeData& data, QList<MediaResource>& slices);

} // namespace MediaResourceMimeData

/// One dragged slice with where it comes from.
namespace MediaResourceItemMimeData {

extern const QString kType;

/// Where a dragged slice comes from.
enum DragKind {
    FromPage = 0,           ///< `sourcePageId` is the page whose primary media holds it at `sourceIndex`.
    CopyFromLibrary = 1,    ///< A copy, under a new name, of the library's resource at `sourceIndex`.
    ResourceFromLibrary = 2 ///< The library's resource at `sourceIndex` itself.
};

/// The caller owns it.
QMimeData* toQMimeData(const MediaResource& slice, int sourcePageId, int sourceIndex, int dragKind);
/// False, with the arguments unchanged, when the data has no such format, does not read whole or holds a slice
/// without length. The slice keeps its generated resource, which the drag does not carry.
bool extractFromQMimeData(const QMimeData& data, MediaResource& slice, int& sourcePageId, int& sourceIndex,
                          int& dragKind);

} // namespace MediaResourceItemMimeData
