#include "editor/items/content/content_style.h"

#include "base/util.h"

namespace content_style {

QColor namedColor(const std::string& text)
{
    // Colour names are Latin-1; read in place, since an item's bounding rectangle asks for its outline's colour.
    QColor color;
    color.setNamedColor(QLatin1String(text.data(), static_cast<int>(text.size())));
    return color;
}

void applyOutline(QPen& pen, ztc::LineType type, int thickness, const std::string& color)
{
    pen.setStyle(ztcb::util::toQtPenStyle(static_cast<int>(type)));
    pen.setWidth(qMax(0, thickness));
    pen.setColor(namedColor(color));
}

} // namespace content_style
