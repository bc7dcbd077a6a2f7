#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/undo/undo_stack.h"

#include <memory>

class Element;
class Layer;
class Page;

namespace list_test {

/// A small courseware for the list views, opened from editor XML, with an undo stack of its own. Its ids are fixed:
///
///     story 1: page 11 "Welcome" with the layers 201 (base, "Base") and 202 ("Notes"); page 12 "Quiz" with the
///              base layer 203; page 13 "Close"
///     page 11, layer 201, front-most first: input 107 (digits only), group 104 "Pair" of the rectangles 106 and
///              105, text 102 "Title", rectangle 101 "Box"
///     page 11, layer 202: rectangle 111 "Note"
///     the pages' primary media last 4000, 9000 and 2000 ms
///     story 2: page 21
///
/// The document counts as unmodified once made.
class ListDocument
{
public:
    ListDocument();
    ~ListDocument();

    Courseware& courseware() { return *m_courseware; }
    QUndoStack& stack() { return m_undo.stack(); }
    Page& page(int id);
    Layer& layer(int pageId, int layerId);
    Element& element(int pageId, int elementId);

private:
    undo_stack::Scoped m_undo;
    std::unique_ptr<Courseware> m_courseware = std::make_unique<Courseware>();
};

} // namespace list_test
