#pragma once

#include <QString>

#include <functional>

class LineEdit;
class QRect;
class QWidget;

/// Renaming in place: a LineEdit laid over a name, which reports when editing ends and then deletes itself. Escape
/// cancels. GUI thread only.
namespace in_place_edit {

/// Starts editing `text` over `geometry` of `host`; the edit is a child of `host`, focused, with the object name given.
/// It lies within the part of `host` that is in sight, moved and cut to it where `geometry` reaches beyond.
/// It opens with `text` whole; `maxLength` bounds what is typed, which never makes a longer text longer still.
/// `finished` runs once, unless the host goes first: with the trimmed text when editing ends with a changed text, and
/// with `text` itself, as given, when Escape cancels it or it ends as it opened. An edit ended by a key hands the keys
/// back to `host`, or to the first widget above it that takes the focus.
LineEdit* start(QWidget* host, const QRect& geometry, const QString& text, const QString& objectName, int maxLength,
                std::function<void(const QString& trimmed)> finished);

/// As `start`, for an owner that may refuse a changed name: `accept` answers whether the edit may close, and a refused
/// name leaves it open, with the text as typed, until the next end. Escape and an end as it opened close it whatever
/// `accept` answers.
LineEdit* startRefusable(QWidget* host, const QRect& geometry, const QString& text, const QString& objectName,
                         int maxLength, std::function<bool(const QString& trimmed)> accept);

/// For a field of a row that shows and hides it again rather than the field above: Escape in `edit`, taken over the
/// window's shortcuts and before the dialog around it, runs `cancel`, which puts back what the field began with.
void cancelOnEscape(LineEdit& edit, std::function<void()> cancel);

} // namespace in_place_edit
