#pragma once

namespace ztav {

/// How complex a picture is in space, and how much it moved since the one before.
struct ContentMetrics
{
    float motionMagnitude = 0.0f;
    float spatialPredictionError = 0.0f;
    float spatialPredictionErrorHorizontal = 0.0f;
    float spatialPredictionErrorVertical = 0.0f;
};

} // namespace ztav
