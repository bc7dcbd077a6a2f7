#pragma once

#include "media_engine/ztav/common_video/encoded_image.h"
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/common_video/video_types.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Conversions of I420 frames. Unless said otherwise they answer 0 for success and a negative number for failure.

namespace ztav {

/// Packs the three planes into `buffer` and answers the bytes written, or -1 if they do not fit.
int ExtractBuffer(const I420VideoFrame& frame, int bufferSize, std::uint8_t* buffer);

/// Appends the packed planes to an open file.
int WriteI420Frame(const I420VideoFrame& frame, std::FILE* file);

/// Fills `target`, which already has the wanted size, from the part of `source` that starts at the crop position.
int ConvertToI420(VideoType sourceType, const std::uint8_t* source, int cropX, int cropY, int sourceWidth,
                  int sourceHeight, std::size_t sampleSize, int rotationDegrees, I420VideoFrame& target);

/// A `targetStride` of 0 means tightly packed rows.
int ConvertFromI420(const I420VideoFrame& frame, VideoType targetType, int targetStride, std::uint8_t* target);
/// The same for a frame whose chroma planes are exchanged.
int ConvertFromYV12(const I420VideoFrame& frame, VideoType targetType, int targetStride, std::uint8_t* target);

/// Both need a target of the source's size.
int MirrorLeftRight(const I420VideoFrame& source, I420VideoFrame& target);
int MirrorUpDown(const I420VideoFrame& source, I420VideoFrame& target);

/// Quality measures; -1 unless both frames exist and have one size. The PSNR is at most 48 dB.
double FramePsnr(const I420VideoFrame* reference, const I420VideoFrame* test);
double FrameSsim(const I420VideoFrame* reference, const I420VideoFrame* test);

/// A negative height flips the picture.
int ConvertNV12ToRGB565(const std::uint8_t* source, std::uint8_t* target, int width, int height);
int ConvertRGB24ToARGB(const std::uint8_t* source, std::uint8_t* target, int width, int height, int targetStride);

/// Recreates `target` with the JPEG picture in the first `image.size` bytes. Answers -2 for CMYK pictures.
int DecodeJpegToI420(const EncodedImage& image, I420VideoFrame* target);

} // namespace ztav
