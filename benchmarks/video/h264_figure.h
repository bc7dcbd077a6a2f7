#pragma once

namespace video_bench {

/// video-h264: processor seconds of the engine's H.264 encoder on 600 pictures of 640 x 480, over those of ffmpeg with
/// the same x264 preset, tuning and rate factor.
double h264Ratio();

} // namespace video_bench
