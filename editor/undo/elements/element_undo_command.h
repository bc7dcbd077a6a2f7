#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/id.h"
#include "editor/undo/undo_command.h"

#include <QHash>
#include <QList>

class Element;
class Layer;
class Page;

namespace undo_cmds {

/// The kinds of the element command family, which a command's builder can read; 4 is not used.
enum class ElementCommandKind {
    Properties = 1,
    Text = 2,
    Polygon = 3,
    Locked = 5,
    ReplaceResource = 6,
    Visible = 7,
    Name = 8,
    TableItemText = 9,
    Clipping = 10,
    Table = 11,
};

/// The base of the commands that change existing elements of one page. It records the page, the layer of the first
/// target and each target by id, with the modified flags as they were at construction, and finds the targets again
/// on every step: the layer's elements, their members and the members of their states. Targets that are gone are
/// skipped.
class ElementUndoCommand : public UndoCommand
{
public:
    ElementUndoCommand(ElementCommandKind kind, Element& element, QUndoCommand* parent = nullptr);
    /// An empty list gives a command that never finds a target.
    ElementUndoCommand(ElementCommandKind kind, const Page& page, const QList<Element*>& elements,
                       QUndoCommand* parent = nullptr);

    ElementCommandKind commandKind() const { return m_kind; }

    /// Null once the courseware or the page is gone.
    Page* page() const;
    Layer* layer() const;
    /// The targets that still exist, in the order given at construction.
    QList<Element*> elements() const;
    /// The same with the position each had at construction, for the lists that subclasses keep by target.
    QList<QPair<int, Element*>> indexedElements() const;

    /// Gives the targets that still exist and the page the flags recorded at construction; after a manual save since,
    /// they count as modified instead.
    void restoreModifiedFlags();

protected:
    Id pageId() const { return m_pageId; }
    Id layerId() const { return m_layerId; }
    const QList<Id>& elementIds() const { return m_ids; }
    bool isRedoEnabled() const { return m_redoEnabled; }
    void setRedoEnabled(bool enabled) { m_redoEnabled = enabled; }

private:
    void record(const Element& element);
    /// The layer's elements by id, found as element_util::elementInLayerById() finds them.
    QHash<Id, Element*> layerElements() const;

    ElementCommandKind m_kind;
    Id m_pageId = 0;
    Id m_layerId = 0;
    QList<Id> m_ids; // With the element's modified flag at the same index.
    QList<RecordedFlag> m_elementFlags;
    bool m_redoEnabled = false;
    RecordedFlag m_pageFlag;
};

} // namespace undo_cmds
