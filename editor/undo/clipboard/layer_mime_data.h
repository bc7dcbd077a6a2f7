#pragma once

#include "editor/undo/clipboard/mime_data.h"

class Layer;

/// Layers of one page on the clipboard, for copy and cut in the layer list and the layer paste.
class LayerMimeData : public MimeData
{
public:
    static const QString kType;

    LayerMimeData(const QList<const Layer*>& layers, bool cut);
    /// One block; what follows it is ignored.
    explicit LayerMimeData(const QByteArray& bytes);

    QByteArray toByteArray() const { return writeBlock(Block::Document, layers); }
    /// The caller owns it.
    QMimeData* toQMimeData() const { return wrap(kType, toByteArray()); }

    QList<LayerMimeItem> layers;
};
