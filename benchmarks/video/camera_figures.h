#pragma once

#include "tests/support/stand_in_camera.h"

#include <filesystem>

namespace video_bench {

/// Two seconds of 1280 x 720 NV12 pictures at 30 a second, which the stand-in camera plays in a loop, and a minute of
/// sound for the microphone.
struct CameraClip
{
    test_support::RawClip pictures;
    std::filesystem::path sound;
};

CameraClip makeCameraClip();

/// video-record-cpu: processor seconds of recording a minute of the camera with sound through the capture interface,
/// over those of ffmpeg encoding the same pictures and sound with the same encoder settings to MP4.
double recordRatio(const CameraClip& clip);

/// video-preview-cpu: processor seconds of previewing a minute of the camera on an external renderer at 640 x 360
/// ARGB, over those of ffmpeg converting the same pictures to that size and format.
double previewRatio(const CameraClip& clip);

} // namespace video_bench
