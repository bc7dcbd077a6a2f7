#pragma once

#include <QString>

class Courseware;
class Page;

namespace undo_cmds {

class KeptResources;

/// What the replacing commands share: files are taken into the courseware's resource store, and undo brings back the
/// resource ids that an element had.
namespace resource_replacement {

/// Takes the file into the store; the id of its record, or empty when the file is missing or cannot be taken.
QString importFile(Courseware& courseware, const QString& file);
/// The id to put back: the recorded one while the store has its record, after the kept records are back; otherwise
/// the id of `file` taken in again. Empty for an element that had none.
QString restoredId(Courseware& courseware, const KeptResources& kept, const QString& id, const QString& file);
/// The file of the resource in the store; empty for an empty id.
QString localFile(const Page& page, const QString& id);

} // namespace resource_replacement

} // namespace undo_cmds
