#pragma once

#include "editor/document/id.h"

class Layer;
class Page;

namespace undo_cmds {

/// The ids of a blank page that a command makes: the first redo takes those the page got, later redos give the page
/// made again the same, so that the edits of it that follow on the stack find it.
struct NewPageIds
{
    Id page = 0;
    Id firstLayer = 0;

    /// After the page was made under `page`; gives its first layer, or null.
    Layer* keep(Page& made);
};

} // namespace undo_cmds
