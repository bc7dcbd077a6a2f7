#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <string>

class LineEdit;
class QWidget;

/// What the shared libraries' trees and lists share about names: free names for new entries and the in-place editor
/// of a name.
namespace library_naming {

constexpr int kMaxNameLength = 50;
constexpr int kToastMsecs = 2000;

/// The base, or the base followed by 1, 2, 3 … : the first that `taken` does not claim.
QString freeName(const QString& base, const std::function<bool(const std::string& name)>& taken);

/// The text of a name that a user typed: trimmed, so that surrounding spaces never count.
inline QString typedName(const QString& text)
{
    return text.trimmed();
}

/// Opens the in-place field "name_edit" over `rect` of `host`, focused, with the name selected and a length limit.
/// `finished` gets the trimmed text each time editing finishes and answers whether the editor may close; it then goes
/// later. Escape, and an end that leaves the name as it opened, close it and hand `finished` the name as given.
LineEdit* editName(QWidget* host, const QRect& rect, const QString& name, int maxLength,
                   const std::function<bool(const QString& text)>& finished);

/// Closes the name editors open on `host` without applying them. The trees and the list call it before the entries
/// that an editor names may go, so that no editor finishes on a rebuilt or dying widget.
void closeEditors(QWidget* host);

/// The rectangle of an item shrunk as the name editors lie over it: 4 pixels on the left, 2 elsewhere.
inline QRect editorRect(const QRect& itemRect)
{
    return itemRect.adjusted(4, 2, -2, -2);
}

} // namespace library_naming
