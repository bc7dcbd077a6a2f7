#pragma once

namespace ztcp {

constexpr double toOpacity(int percent)
{
    return percent * 0.01;
}

/// Cuts the fraction off, but gives back every percentage that went through toOpacity().
constexpr int toPercent(double opacity)
{
    return static_cast<int>(opacity * 100 + 1e-9);
}

} // namespace ztcp
