#pragma once

#include <QString>

namespace ztcb {

/// A user's lessons, records and keys are theirs alone: folders 0700 and files 0600. Used as a folder or file is made
/// or opened, so that one copied or restored with looser rights is tightened too.

/// Makes the folder and its parents where missing, and takes from the folder, when it is this user's, every right of
/// the group and others. False when it could not be made.
bool makeOwnFolder(const QString& path);

/// Makes the file empty for its owner alone where missing, and takes from an existing one every right of the group and
/// others. SQLite gives a database's journals the database's own rights, so this before opening one keeps them too.
/// False when it could not be made or tightened, as a loose file of another user.
bool keepFileToOwner(const QString& path);

/// Takes from the folder and from every folder and file below it that is this user's every right of the group and
/// others, as a store that was copied or restored needs. Follows no link; makes nothing.
void keepTreeToOwner(const QString& folder);

} // namespace ztcb
