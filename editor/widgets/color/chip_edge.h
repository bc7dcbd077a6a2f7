#pragma once

#include <QColor>
#include <QLatin1String>

/// The edge of a colour chip on the editor's dark panels: light around the dark colours that would vanish into the
/// panel, such as the usual text colour #333333, and the panels' line colour around the rest.
inline QLatin1String chipEdge(const QColor& color)
{
    constexpr int kDarkBelow = 96;
    return QLatin1String(color.lightness() < kDarkBelow ? "#999999" : "#444444");
}
