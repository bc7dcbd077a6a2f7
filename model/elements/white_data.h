#pragma once

#include "model/point.h"

#include <string>
#include <vector>

namespace ztc {

/// One stroke, shape or text of a recorded whiteboard drawing. Times are milliseconds from the start of the page.
struct WhiteData
{
    /// The only type that uses `brushSize`, `canvasWidth` and `pressures`.
    static constexpr int kBrushType = 2;

    std::string color;
    std::string text;
    int eraseTime = 0; ///< 0 when the drawing gives none.
    int drawTime = 0;
    int font = 0;     ///< Font size of a text.
    double pen = 0.0; ///< Pen width.
    int type = 0;
    double penRatio = 0.0;  ///< The last scale that the player applied to `pen`.
    double fontRatio = 0.0; ///< The last scale that the player applied to `font`.
    std::vector<PointF> points;
    double brushRatio = 1.0; ///< Shown width over `canvasWidth`.
    double brushSize = 3.0;
    double canvasWidth = 0.0;      ///< Of the canvas on which the brush was recorded.
    std::vector<double> pressures; ///< One for each point.
};

} // namespace ztc
