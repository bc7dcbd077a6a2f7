#pragma once

#include <QString>

#include <functional>

class QTextDocument;

namespace ztcp {

/// Whether a lesson's package holds the family that a text names (empty where it names none) cut down to its letters,
/// without the tables that kern letters and join them into ligatures: such a family is drawn for learners with neither.
using CutDownFamily = std::function<bool(const QString& family)>;

/// Set by a program that draws lessons before they are packaged, so that they look as learners will see them; unset, a
/// family is drawn with whatever its font holds, as a packaged lesson's own fonts are.
void setCutDownFamily(CutDownFamily cutDown);

/// Lays out the letters from `from` on, `length` of them or all (-1), without kerning and optional ligatures in the
/// families that the package cuts down and with them in the others. Only the layout changes: the document's HTML and
/// plain text stay, and the document tells nothing of the change.
void shapeAsPackaged(QTextDocument& document, int from = 0, int length = -1);

/// Shapes every letter that comes into the document, or changes its family, as shapeAsPackaged() does, while it lasts.
void keepShapedAsPackaged(QTextDocument& document);

} // namespace ztcp
