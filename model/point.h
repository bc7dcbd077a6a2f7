#pragma once

namespace ztc {

/// A position in whole pixels.
struct Point
{
    int x = 0;
    int y = 0;
};

/// A position of a recorded drawing or pointer track.
struct PointF
{
    double x = 0.0;
    double y = 0.0;

    /// The point scaled and then moved.
    constexpr PointF Mapped(double scaleX, double scaleY, double offsetX, double offsetY) const
    {
        return {x * scaleX + offsetX, y * scaleY + offsetY};
    }
};

constexpr bool operator==(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

constexpr bool operator!=(Point a, Point b)
{
    return !(a == b);
}

constexpr bool operator==(PointF a, PointF b)
{
    return a.x == b.x && a.y == b.y;
}

constexpr bool operator!=(PointF a, PointF b)
{
    return !(a == b);
}

} // namespace ztc
