#include "editor/items/content/content_style.h"

#include "base/util.h"

namespace content_style {

QColor namedColor(const std::string& text)
{
    QColor color;
    color.setNamedColor(QString::fromStdString(text));
    return color;
}

void applyOutline(QPen& pen, ztc::LineType type, int thickness, const std::string& color)
{
    pen.setStyle(ztcb::util::toQtPenStyle(static_cast<int>(type)));
    pen.setWidth(qMax(0, thickness));
    pen.setColor(namedColor(color));
}

} // namespace content_style
