#pragma once

#include <QString>

#include <functional>

class LineEdit;
class QRect;
class QWidget;

/// Renaming in place: a LineEdit laid over a name, which reports once when editing ends and then deletes itself.
/// Escape cancels. GUI thread only.
namespace in_place_edit {

/// Starts editing `text` over `geometry` of `host`; the edit is a child of `host`, focused, with the object name and
/// the maximum length given. `finished` runs once, unless the host goes first: with the trimmed text when editing ends
/// with a changed text, and with `text` itself, as given, when Escape cancels it or it ends as it opened (a `text`
/// longer than `maxLength` is then kept whole).
LineEdit* start(QWidget* host, const QRect& geometry, const QString& text, const QString& objectName, int maxLength,
                std::function<void(const QString& trimmed)> finished);

} // namespace in_place_edit
