#pragma once

#include <QString>

class Courseware;

namespace undo_test {

/// The document as undo must give it back: the editor XML after Courseware::beginToSave(), without the resource
/// table (undo keeps resources that were added), with the z values of elements and layers replaced by their rank
/// (undo may leave gaps), and with layers, effects and triggers sorted by id (undo appends what it puts back).
/// Two documents are the same when these texts are.
QString sameDocument(Courseware& courseware);

} // namespace undo_test
