#pragma once

#include "model/properties/line_type.h"

#include <QColor>
#include <QPen>

#include <string>

/// The model's style values as Qt's, for the content items.
namespace content_style {

/// QColor::setNamedColor of the stored text: "#aarrggbb", "#rrggbb" or a name; invalid for anything else.
QColor namedColor(const std::string& text);
/// Style from the line type (none for -1 and unknown types), width from the thickness (negative counts as 0).
void applyOutline(QPen& pen, ztc::LineType type, int thickness, const std::string& color);

} // namespace content_style
