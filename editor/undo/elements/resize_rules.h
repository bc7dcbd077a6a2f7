#pragma once

#include <QList>

#include <memory>

class Element;
class Page;
class QUndoCommand;

namespace undo_cmds {

/// Applies element_util::keepResizedWidth() to the texts among `elements` that it concerns, and answers the command
/// that records their text adjust modes before and after; null when no text is concerned. The caller puts the command
/// into the same step as the resize (see DoneStepsCommand).
std::unique_ptr<QUndoCommand> keepResizedWidth(const Page& page, const QList<Element*>& elements, void* sender);

} // namespace undo_cmds
