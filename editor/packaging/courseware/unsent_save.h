#pragma once

#include <QString>

#include <optional>

/// The note that a courseware's local "editor.xml" holds a save that the platform has not acknowledged, so that an
/// open after a crash or a kill keeps that newer work rather than writing the platform's older version over it. The
/// note holds a digest of the text sent: a platform whose content is that text took the save, and its answer was
/// lost.
namespace unsent_save {

/// Before the local file is written. False when the note cannot be written.
bool mark(const QString& coursewareId, const QString& sentContent);
/// Once the platform has acknowledged the save.
void clear(const QString& coursewareId);
bool exists(const QString& coursewareId);
/// The local save that the platform's content does not hold, or nothing: no note, a platform that took the save, or
/// a local file that does not read.
std::optional<QString> newerThan(const QString& coursewareId, const QString& platformContent);

} // namespace unsent_save
