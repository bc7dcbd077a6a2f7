#pragma once

#include "editor/undo/clipboard/mime_data.h"

class Page;

/// Pages on the clipboard, for copy and cut in the page list, for copying into another story, and for putting back
/// removed pages. Page fragments name no courseware, so a record without an id of its own keeps none.
class PageMimeData : public MimeData
{
public:
    static const QString kType;

    PageMimeData() = default;
    explicit PageMimeData(const QList<Page*>& pages);
    /// One block; what follows it is ignored.
    explicit PageMimeData(const QByteArray& bytes);

    QByteArray toByteArray() const { return writeBlock(Block::Document, pages); }
    /// The caller owns it.
    QMimeData* toQMimeData() const { return wrap(kType, toByteArray()); }

    QList<PageMimeItem> pages;
};
