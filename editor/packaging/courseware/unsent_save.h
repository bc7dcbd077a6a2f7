#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// The note that a courseware's local "editor.xml" holds a save that the platform has not acknowledged, so that an
/// open after a crash or a kill keeps that work rather than writing the platform's version over it unasked. Beside
/// it, this computer keeps a digest of the platform's latest content as it last knew it: the base that any unsent
/// work here was made on. The digests are the platform's own content, which no counter of the editor's can drift
/// from. Since two windows of this computer can open one courseware and each moves that base with its saves, the note
/// also names the platform's version that its own work was made on, weighed against the platform's latest as a save
/// weighs it.
namespace unsent_save {

/// What an open of the latest version finds, judged against the platform's latest content.
enum class Judgement {
    /// No unsent save here.
    Nothing,
    /// The platform holds the unsent save: only its answer was lost.
    PlatformHasIt,
    /// The platform is still where the unsent save started from, so the work here is newer.
    LocalIsNewer,
    /// The platform has moved on since, from another computer or an older editor: both hold work of their own.
    BothChanged,
};

/// What the user is told when both the platform and this computer changed the courseware.
struct Conflict
{
    /// When the unsent work was saved on this computer.
    QDateTime savedHere;
    /// The platform's latest version and when the platform's copy last changed.
    int platformVersion = 0;
    QDateTime platformChangedAt;
};

/// Before the local file is written; `madeOn` is the platform's version that the work was made on, none for work that
/// is to replace whatever the platform holds. False when the note cannot be written.
bool mark(const QString& coursewareId, const QString& sentContent, std::optional<int> madeOn = std::nullopt);
/// Drops the note, for a save whose text is gone or that the user declined to send.
void clear(const QString& coursewareId);
bool exists(const QString& coursewareId);
/// The platform's latest content is `content`, which this computer now builds on: any unsent note goes.
void acknowledged(const QString& coursewareId, const QString& content);
/// The user keeps the unsent work to put it on top of the platform's latest `content`, of version `version`: the note
/// stays, and the work counts as newer from now on.
void keepOnTop(const QString& coursewareId, const QString& content, int version);

/// Without `platformVersion`, as for a note that names no version, the digests alone judge.
Judgement judge(const QString& coursewareId, const QString& platformLatest,
                std::optional<int> platformVersion = std::nullopt);
/// The text of the unsent save; nothing when there is no local file. A file that is there but empty or cannot be
/// read gives an empty text, which no save writes: such a file is damaged.
std::optional<QString> localContent(const QString& coursewareId);
/// When the unsent save was written; invalid without one.
QDateTime savedAt(const QString& coursewareId);

/// The name beside "editor.xml" that a damaged unsent save is kept under once another version replaces it.
inline constexpr char kSetAsideName[] = "editor.unreadable.xml";
/// Moves a damaged unsent save out of the way of another version, replacing one set aside before; an empty file,
/// which holds nothing, is only removed. The note stays until the other version is acknowledged. False when the file
/// stays where it is.
bool setAside(const QString& coursewareId);

} // namespace unsent_save
