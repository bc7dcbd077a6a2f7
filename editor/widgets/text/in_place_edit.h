#pragma once

#include <QString>

#include <functional>

class LineEdit;
class QRect;
class QWidget;

/// Renaming in place: a LineEdit laid over a name, which reports its trimmed text once when editing ends and then
/// deletes itself. GUI thread only.
namespace in_place_edit {

/// Starts editing `text` over `geometry` of `host`; the edit is a child of `host`, focused, with the object name and
/// the maximum length given. `finished` runs once, with the trimmed text, unless the host goes first.
LineEdit* start(QWidget* host, const QRect& geometry, const QString& text, const QString& objectName, int maxLength,
                std::function<void(const QString& trimmed)> finished);

} // namespace in_place_edit
