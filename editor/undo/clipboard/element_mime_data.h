#pragma once

#include "editor/undo/clipboard/mime_data.h"

class Element;

/// Elements of one layer on the clipboard, for copy, cut and clone on the canvas, and as the content of a resource
/// library composite. Its bytes may hold several blocks one after another, which read as one record.
class ElementMimeData : public MimeData
{
public:
    static const QString kType;

    /// From elements of one layer, in the order given; `cut` tells the paste that the sources are gone.
    ElementMimeData(const QList<const Element*>& elements, bool cut);
    explicit ElementMimeData(const QByteArray& bytes);

    QByteArray toByteArray() const { return writeBlock(Block::Document, elements); }
    /// The caller owns it.
    QMimeData* toQMimeData() const { return wrap(kType, toByteArray()); }

    /// Whether the paste would bring a dynamic panel, also one inside a group.
    bool containsDynamicPanel() const;

    QList<ElementMimeItem> elements;
};
