#pragma once

#include "media_engine/ztav/common_video/i420_video_frame.h"

namespace ztav {

/// Cuts the middle out of pictures to give them another aspect ratio. The frame it hands out is its own and stays
/// valid until the next crop.
class FrameCropper
{
public:
    /// Answers 0 and the part to keep if the source needs cropping to look like the wanted size; otherwise -1 and the
    /// whole source.
    static int ComputeCrop(int sourceWidth, int sourceHeight, int wantedWidth, int wantedHeight, int& x, int& y,
                           int& width, int& height);

    /// Crops unless the aspect ratios are close already, in which case it answers -1 and leaves `cropped` alone.
    int CropToAspect(const I420VideoFrame& source, I420VideoFrame** cropped, int wantedWidth, int wantedHeight);

    /// The position is rounded down to even numbers. The cropped frame has the times of its source.
    int Crop(const I420VideoFrame& source, I420VideoFrame** cropped, int width, int height, int x, int y);

private:
    I420VideoFrame m_frame;
};

} // namespace ztav
