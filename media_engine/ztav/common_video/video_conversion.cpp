/*
 * Moves pictures between I420 frames and packed buffers, files, other pixel formats and JPEG, and
 * mirrors and compares frames. The pixel conversions are libyuv's: the functions here check sizes
 * and turn a frame into the plane, stride, size and format arguments it takes. Packing and writing
 * walk the rows themselves, to leave out stride padding. ConvertToI420 and the mirrors rely on a
 * target that already has its size, while the JPEG decoder sizes the target and then goes through
 * ConvertToI420.
 */
#include "media_engine/ztav/common_video/video_conversion.h"

#include "media_engine/ztav/common_video/video_codec.h"
#include "media_engine/ztav/common_video/yuv_call.h"

#include <libyuv.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace ztav {

namespace {

constexpr double kPerfectPsnr = 48.0;

/// Calls `visit(row, length)` for the rows of Y, U and V for as long as it answers true.
template <typename Visitor>
bool ForEachRow(const I420VideoFrame& frame, Visitor visit)
{
    for (const PlaneType plane : {PlaneType::Y, PlaneType::U, PlaneType::V}) {
        const int width = plane == PlaneType::Y ? frame.width() : ChromaSize(frame.width());
        const int height = plane == PlaneType::Y ? frame.height() : ChromaSize(frame.height());
        const std::uint8_t* row = frame.buffer(plane);
        // The pointer moves by the stride while the visitor sees only the width, so padding is
        // skipped. A 5 x 3 frame gives three rows of 5 bytes, then two rows of 3 for U and two for
        // V.
        for (int y = 0; y < height; ++y, row += frame.stride(plane)) {
            if (!visit(row, static_cast<std::size_t>(width)))
                return false;
        }
    }
    return true;
}

std::tuple<int, int> SizeOf(const I420VideoFrame& frame)
{
    return {frame.width(), frame.height()};
}

std::uint32_t FourCC(VideoType type)
{
    return static_cast<std::uint32_t>(VideoTypeToFourCC(type));
}

bool AreComparable(const I420VideoFrame* reference, const I420VideoFrame* test)
{
    return reference && test && SizeOf(*reference) == SizeOf(*test);
}

} // namespace

int ExtractBuffer(const I420VideoFrame& frame, int bufferSize, std::uint8_t* buffer)
{
    const int size = CalcBufferSize(VideoType::I420, frame.width(), frame.height());
    // An empty frame has to be refused explicitly, because its size of 0 would fit into any
    // buffer. A 640 x 480 frame needs 307,200 + 2 * 76,800 = 460,800 bytes.
    if (frame.IsZeroSize() || bufferSize < size)
        return -1;
    // Captured by reference, so that the write position carries over from one row and plane to the
    // next.
    ForEachRow(frame, [&buffer](const std::uint8_t* row, std::size_t length) {
        buffer = std::copy_n(row, length, buffer);
        return true;
    });
    return size;
}

int WriteI420Frame(const I420VideoFrame& frame, std::FILE* file)
{
    if (!file || frame.IsZeroSize())
        return -1;
    // A short write ends the walk at once; the rows written until then stay in the file.
    const bool written = ForEachRow(frame, [file](const std::uint8_t* row, std::size_t length) {
        return std::fwrite(row, 1, length, file) == length;
    });
    return written ? 0 : -1;
}

int ConvertToI420(VideoType sourceType, const std::uint8_t* source, int cropX, int cropY, int sourceWidth,
                  int sourceHeight, std::size_t sampleSize, int rotationDegrees, I420VideoFrame& target)
{
    // The members of libyuv's RotationMode have their degrees as values, so a checked angle can be
    // cast. Another angle, such as 45, has become 0 and means no rotation.
    const auto rotation = static_cast<libyuv::RotationMode>(ValidRotation(rotationDegrees));
    // The target's size is the size after rotation: a 480 x 640 target at 90 degrees asks libyuv
    // for 640 x 480.
    auto [width, height] = SizeOf(target);
    // libyuv takes the size before the rotation.
    if (rotation == libyuv::kRotate90 || rotation == libyuv::kRotate270)
        std::swap(width, height);
    return YuvCall(libyuv::ConvertToI420, std::tuple(source, sampleSize), YuvPlanes(target),
                   std::tuple(cropX, cropY, sourceWidth, sourceHeight, width, height, rotation, FourCC(sourceType)));
}

int ConvertFromI420(const I420VideoFrame& frame, VideoType targetType, int targetStride, std::uint8_t* target)
{
    return YuvCall(libyuv::ConvertFromI420, YuvPlanes(frame), std::tuple(target, targetStride), SizeOf(frame),
                   std::tuple(FourCC(targetType)));
}

int ConvertFromYV12(const I420VideoFrame& frame, VideoType targetType, int targetStride, std::uint8_t* target)
{
    // YuvPlanes answers Y, U, V, but the second plane is bound to v and the third to u. Passing
    // them on as u, v then undoes the exchange.
    const auto [y, strideY, v, strideV, u, strideU] = YuvPlanes(frame);
    return libyuv::ConvertFromI420(y, strideY, u, strideU, v, strideV, target, targetStride, frame.width(),
                                   frame.height(), FourCC(targetType));
}

int MirrorLeftRight(const I420VideoFrame& source, I420VideoFrame& target)
{
    if (SizeOf(source) != SizeOf(target))
        return -1;
    return YuvCall(libyuv::I420Mirror, YuvPlanes(source), YuvPlanes(target), SizeOf(source));
}

int MirrorUpDown(const I420VideoFrame& source, I420VideoFrame& target)
{
    if (SizeOf(source) != SizeOf(target))
        return -1;
    // A negative height makes libyuv read the source from its last row upwards, which turns the
    // copy into a vertical flip.
    return YuvCall(libyuv::I420Copy, YuvPlanes(source), YuvPlanes(target),
                   std::tuple(source.width(), -source.height()));
}

double FramePsnr(const I420VideoFrame* reference, const I420VideoFrame* test)
{
    if (!AreComparable(reference, test))
        return -1;
    // Identical frames have no error and an infinite PSNR in theory; libyuv answers a ceiling of
    // its own, which is lowered to 48 here.
    return std::min(kPerfectPsnr, YuvCall(libyuv::I420Psnr, YuvPlanes(*reference), YuvPlanes(*test), SizeOf(*test)));
}

double FrameSsim(const I420VideoFrame* reference, const I420VideoFrame* test)
{
    if (!AreComparable(reference, test))
        return -1;
    return YuvCall(libyuv::I420Ssim, YuvPlanes(*reference), YuvPlanes(*test), SizeOf(*test));
}

int ConvertNV12ToRGB565(const std::uint8_t* source, std::uint8_t* target, int width, int height)
{
    // The height's sign only asks for a flip, so the offset of the chroma takes its absolute
    // value. Chroma rows hold whole UV pairs: at a width of 5, luma rows have 5 bytes and chroma
    // rows 6.
    const std::uint8_t* chroma = source + width * std::abs(height);
    return libyuv::NV12ToRGB565(source, width, chroma, AlignUp(width, 2), target, 2 * width, width, height);
}

int ConvertRGB24ToARGB(const std::uint8_t* source, std::uint8_t* target, int width, int height, int targetStride)
{
    return libyuv::RGB24ToARGB(source, 3 * width, target, targetStride != 0 ? targetStride : 4 * width, width, height);
}

int DecodeJpegToI420(const EncodedImage& image, I420VideoFrame* target)
{
    libyuv::MJpegDecoder decoder;
    if (!target || !decoder.LoadFrame(image.buffer, image.size))
        return -1;
    const int colorSpace = decoder.GetColorSpace();
    // Four-channel pictures are turned away before the target is recreated, so it keeps its old
    // content.
    if (colorSpace == libyuv::MJpegDecoder::kColorSpaceCMYK || colorSpace == libyuv::MJpegDecoder::kColorSpaceYCCK)
        return -2;

    // A header alone can give a JPEG any size up to 65,535 pixels a side, a frame of gigabytes.
    const int width = decoder.GetWidth();
    const int height = decoder.GetHeight();
    // The limits hold for each side as it stands, so a portrait picture of 3072 x 4096 is refused.
    // The target must be created before the conversion, which takes the wanted size from it.
    if (width > kMaxVideoWidth || height > kMaxVideoHeight || target->CreateEmptyFrame(width, height) != 0)
        return -1;
    // libyuv reports a picture that it cannot decode with a positive number.
    return ConvertToI420(VideoType::MJPG, image.buffer, 0, 0, width, height, image.size, 0, *target) == 0 ? 0 : -1;
}

} // namespace ztav
