#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Courseware;

/// The files that the preview writes into the shared resource folder as it renders what the player needs of content
/// that no save has stored yet: the picture of a changed shape or line, a shadow, a table. They serve the open lesson
/// alone, and none outlives its need: one that the lesson no longer uses goes as the preview closes, and one that no
/// save has taken since goes with the lesson. The player's own picture that it puts beside a lesson's resources goes
/// as the preview closes, unless a lesson names it. A file that was there before, which another lesson may name, is
/// never taken. GUI thread.
class PreviewRenders
{
public:
    /// Renders what the player needs of `courseware` (Courseware::beginToSave) and remembers the files written new.
    /// What it draws of unsaved work counts as a change outside undo (Courseware::markChangedOutsideUndo()).
    void render(Courseware& courseware);
    /// Removes the files remembered of `courseware` that it no longer uses; with `closing`, as the lesson goes, also
    /// those that it still uses. A file that a save has taken since it was written stays either way.
    void removeUnneeded(const Courseware& courseware, bool closing);

private:
    struct Written
    {
        QPointer<const Courseware> courseware;
        QString id;
        QString path;
        /// Courseware::saveCount() as the file was written.
        int saves = 0;
    };

    QList<Written> m_written;
    /// The player's built-in pictures that were not in the resource folder before a preview copied them there.
    QStringList m_builtIns;
};
