#pragma once

#include <QString>

/// How the panels take a picture file from the user: the dialog that starts where the last one ended, the size
/// limit, and the messages of a refusal. Modal, GUI thread.
namespace picture_choice {

/// Larger pictures are refused.
constexpr qint64 kMaxPictureBytes = 5 * 1024 * 1024;

/// Asks for a picture; empty when the user cancels. Remembers the file's folder for the next time.
QString choose(const QString& title);
/// Tells the user and answers true when the file is over the limit.
bool refuseLarge(const QString& file);
/// Tells the user that the file cannot be used as a picture.
void warnUnsupported(const QString& title);
/// Tells the user that the picture could not be added to the courseware.
void warnNotAdded(const QString& title);

} // namespace picture_choice
