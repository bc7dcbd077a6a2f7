#pragma once

#include <QtGlobal>

#include <functional>

/// The two conversions of one time axis, handed to every widget that lays out media on it. A copy made from a
/// ruler converts at the ruler's current scale, so it must not outlive the ruler. Times are milliseconds.
struct TimeCalculator
{
    std::function<int(qint64)> timePixelLength;
    std::function<qint64(int)> timeLength;
};
