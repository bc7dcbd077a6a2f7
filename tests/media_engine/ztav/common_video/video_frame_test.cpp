/*
 * Checks the picture classes with small pictures whose bytes can be worked out by hand. Paint
 * fills a frame with values that follow from plane, column and row, and Pack flattens a frame to
 * bytes without its padding, so that a copied, turned or cropped picture can be held against a
 * literal list. Refusals are tested beside successes, because the error codes and what a failed
 * call leaves behind matter to callers. JPEG loses detail, so pictures that went through it are
 * compared by signal-to-noise ratio.
 */
#include "media_engine/ztav/common_video/frame_cropper.h"
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/common_video/jpeg_file_writer.h"
#include "media_engine/ztav/common_video/scaler.h"
#include "media_engine/ztav/common_video/video_codec.h"
#include "media_engine/ztav/common_video/video_conversion.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

namespace ztav {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Smooth ramps that differ by plane, in rows with uneven padding.
void Paint(I420VideoFrame& frame, int width, int height)
{
    // The strides exceed the plane widths by 7, 2 and 5, so code that takes a width for a stride,
    // or one plane's stride for another's, reads wrong bytes.
    ASSERT_EQ(frame.CreateEmptyFrame(width, height, width + 7, ChromaSize(width) + 2, ChromaSize(width) + 5), 0);
    for (const PlaneType plane : {PlaneType::Y, PlaneType::U, PlaneType::V}) {
        const int rows = plane == PlaneType::Y ? height : ChromaSize(height);
        const int stride = frame.stride(plane);
        // Paints the padding too, where the ramp simply goes on: with a width of 5, the first
        // padding byte of row 0 holds 5, so padding that leaks into a copy shows up.
        for (int i = 0; i < rows * stride; ++i)
            frame.buffer(plane)[i] =
                static_cast<std::uint8_t>(40 * static_cast<int>(plane) + i % stride + 2 * (i / stride));
    }
}

// The planes follow each other as Y, U, V. A 5 x 3 picture gives 15 + 6 + 6 = 27 bytes, its chroma
// planes being 3 x 2.
Bytes Pack(const I420VideoFrame& frame)
{
    const int size = CalcBufferSize(VideoType::I420, frame.width(), frame.height());
    Bytes bytes(static_cast<std::size_t>(size));
    EXPECT_EQ(ExtractBuffer(frame, size - 1, bytes.data()), -1);
    EXPECT_EQ(ExtractBuffer(frame, size, bytes.data()), size);
    return bytes;
}

TEST(I420VideoFrame, ReusesAlignedBuffersAndRefusesBadSizes)
{
    I420VideoFrame frame;
    EXPECT_EQ(frame.CloneFrame(), nullptr);
    ASSERT_EQ(frame.CreateEmptyFrame(641, 481), 0);
    // Halving rounds up, so 641 x 481 has chroma planes of 321 x 241.
    EXPECT_EQ(frame.allocated_size(PlaneType::U), 321 * 241 + 128);
    const std::uint8_t* luma = frame.buffer(PlaneType::Y);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(luma) % 64, 0u);

    // A U stride of 320 is one short of the 321 chroma columns. The refusal leaves the picture as
    // it was, hence the width of 641 below.
    EXPECT_EQ(frame.CreateEmptyFrame(641, 481, 641, 320, 321), -1);
    EXPECT_EQ(frame.set_width(642), -1);
    EXPECT_EQ(frame.width(), 641);
    // A smaller picture fits into the memory at hand, so the luma address must not change.
    ASSERT_EQ(frame.CreateEmptyFrame(320, 240), 0);
    EXPECT_EQ(frame.buffer(PlaneType::Y), luma);
    EXPECT_EQ(frame.stride(static_cast<PlaneType>(3)), -1);

    // 10,000,000,000 luma bytes are more than a 32-bit int can count. Unlike the bad stride above,
    // this failure leaves the frame empty.
    EXPECT_EQ(frame.CreateEmptyFrame(100'000, 100'000), -1);
    EXPECT_TRUE(frame.IsZeroSize());
}

TEST(I420VideoFrame, CopiesSwapsAndWritesPictureAndTimes)
{
    I420VideoFrame frame;
    Paint(frame, 5, 3);
    frame.set_timestamp(7);
    frame.set_render_time_ms(9);
    const Bytes expected = {0, 1,  2,  3,  4,  2,  3,  4,  5,  6,  4,  5,  6, 7,
                            8, 40, 41, 42, 42, 43, 44, 80, 81, 82, 82, 83, 84};

    I420VideoFrame swapped;
    const auto clone = frame.CloneFrame();
    // The clone trades places with an empty frame: picture and times go to swapped, and the clone
    // keeps nothing.
    clone->SwapFrame(swapped);
    EXPECT_TRUE(clone->IsZeroSize());
    EXPECT_EQ(Pack(swapped), expected);
    EXPECT_EQ(swapped.timestamp(), 7u);
    EXPECT_EQ(swapped.render_time_ms(), 9);

    const auto path = test_support::scratchDir() / "frame.yuv";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    frame.WriteToFile(file);
    std::fclose(file);
    EXPECT_EQ(test_support::readFile(path), std::string(expected.begin(), expected.end()));
}

TEST(VideoConversion, KeepsColoursAndRotates)
{
    Bytes red;
    // In memory the bytes run blue, green, red, alpha, so this is opaque red.
    for (int i = 0; i < 5 * 3; ++i)
        red.insert(red.end(), {0, 0, 255, 255});
    I420VideoFrame frame;
    frame.CreateEmptyFrame(5, 3);
    // 45 degrees is no quarter turn, yet the call succeeds and the colour comes through.
    ASSERT_EQ(ConvertToI420(VideoType::ARGB, red.data(), 0, 0, 5, 3, red.size(), 45, frame), 0);

    Bytes back(red.size());
    ASSERT_EQ(ConvertFromI420(frame, VideoType::ARGB, 0, back.data()), 0);
    for (std::size_t i = 0; i < red.size(); ++i)
        ASSERT_NEAR(back[i], red[i], 3) << i;
    // YV12 has V before U. Reading the same frame that way swaps the chroma planes, and red turns
    // blue.
    ASSERT_EQ(ConvertFromYV12(frame, VideoType::ARGB, 0, back.data()), 0);
    EXPECT_GT(back[0], 200); // blue

    // A 4 x 2 picture with luma rows 1 2 3 4 and 5 6 7 8. Turned clockwise by 90, its left column
    // read upwards becomes the top row, 5 1, so the target is 2 x 4.
    const Bytes wide = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 20, 21};
    I420VideoFrame mirrored;
    frame.CreateEmptyFrame(2, 4);
    mirrored.CreateEmptyFrame(2, 4);
    ASSERT_EQ(ConvertToI420(VideoType::I420, wide.data(), 0, 0, 4, 2, wide.size(), 90, frame), 0);
    EXPECT_EQ(Pack(frame), (Bytes{5, 1, 6, 2, 7, 3, 8, 4, 10, 11, 20, 21}));
    ASSERT_EQ(MirrorLeftRight(frame, mirrored), 0);
    EXPECT_EQ(Pack(mirrored), (Bytes{1, 5, 2, 6, 3, 7, 4, 8, 10, 11, 20, 21}));
    // The rows change their order in the chroma planes too: 10, 11 becomes 11, 10. The left-right
    // mirror above left them alone, as they are one column wide.
    ASSERT_EQ(MirrorUpDown(frame, mirrored), 0);
    EXPECT_EQ(Pack(mirrored), (Bytes{8, 4, 7, 3, 6, 2, 5, 1, 11, 10, 21, 20}));
}

TEST(Scaler, WorksOnlyAfterAValidSet)
{
    I420VideoFrame source;
    I420VideoFrame target;
    Paint(source, 32, 16);
    Scaler scaler;
    // -2 means that no valid setup is in place, -1 that the given picture or setup is refused.
    EXPECT_EQ(scaler.Scale(source, target), -2);
    ASSERT_EQ(scaler.Set(32, 16, 16, 8, VideoType::I420, VideoType::I420, ScaleFilter::Box), 0);
    ASSERT_EQ(scaler.Scale(source, target), 0);
    EXPECT_EQ(target.width(), 16);
    // The box covers columns 30 and 31 of rows 0 and 1, which hold 30, 31, 32 and 33: a mean of
    // 31.5.
    EXPECT_NEAR(target.buffer(PlaneType::Y)[15], 31, 1);

    Paint(source, 16, 16);
    EXPECT_EQ(scaler.Scale(source, target), -1);
    // A change of format is refused, and the failed Set drops the earlier setup as well.
    EXPECT_EQ(scaler.Set(16, 16, 8, 8, VideoType::I420, VideoType::YV12, ScaleFilter::Box), -1);
    EXPECT_EQ(scaler.Scale(source, target), -2);
}

TEST(FrameCropper, ChoosesTheMiddleInWholeBlocks)
{
    using Crop = std::array<int, 5>; // result, x, y, width, height
    const auto compute = [](int wantedWidth, int wantedHeight) {
        Crop crop{};
        crop[0] = FrameCropper::ComputeCrop(640, 480, wantedWidth, wantedHeight, crop[1], crop[2], crop[3], crop[4]);
        return crop;
    };
    // 16:9 at full width would be 640 x 360. The height goes down to a multiple of 16, 352, and
    // the rest is split evenly: (480 - 352) / 2 = 64.
    EXPECT_EQ(compute(1280, 720), (Crop{0, 0, 64, 640, 352}));
    EXPECT_EQ(compute(720, 480), (Crop{0, 0, 32, 640, 416}));
    EXPECT_EQ(compute(300, 300), (Crop{0, 80, 0, 480, 480}));
    // 320 x 240 has the shape of the source, so there is nothing to cut. With -1 the outputs still
    // describe the whole picture.
    EXPECT_EQ(compute(320, 240), (Crop{-1, 0, 0, 640, 480}));
    EXPECT_EQ(compute(16, 9), (Crop{-1, 0, 0, 640, 480}));

    I420VideoFrame source;
    Paint(source, 640, 480);
    FrameCropper cropper;
    I420VideoFrame* cropped = nullptr;
    EXPECT_EQ(cropper.CropToAspect(source, &cropped, 720, 480), -1);
    ASSERT_EQ(cropper.CropToAspect(source, &cropped, 1280, 720), 0);
    EXPECT_EQ(cropped->height(), 352);
}

TEST(FrameCropper, FollowsEachPlanesStrideAndKeepsTheTimes)
{
    I420VideoFrame source;
    Paint(source, 9, 8);
    source.set_ntp_time_ms(5);
    FrameCropper cropper;
    I420VideoFrame* cropped = nullptr;
    // The numbers are width, height, left and top: 2 + 8 columns do not fit into 9.
    EXPECT_EQ(cropper.Crop(source, &cropped, 8, 2, 2, 0), -1);
    ASSERT_EQ(cropper.Crop(source, &cropped, 2, 2, 3, 4), 0);
    // Left 3 moves to the even column 2, where a chroma sample begins. Luma starts with 2 + 2 * 4
    // = 10, and U comes from column 1 of row 2: 40 + 1 + 2 * 2 = 45.
    EXPECT_EQ(Pack(*cropped), (Bytes{10, 11, 12, 13, 45, 85}));
    EXPECT_EQ(cropped->ntp_time_ms(), 5);
}

TEST(Jpeg, SurvivesWritingAndReadingAtAnOddSize)
{
    I420VideoFrame source;
    Paint(source, 37, 21);
    Bytes pixels = Pack(source);
    const auto size = static_cast<std::uint32_t>(pixels.size());
    const VideoFrame picture{pixels.data(), size, size, 0, 37, 21, 0};

    JpegFileWriter writer;
    const auto path = test_support::scratchDir() / "picture.jpg";
    // Nothing exists at path yet, so no file can be opened below it. /dev/full does open, but
    // fails when written to, which gives the other code.
    writer.SetFileName((path / "missing").c_str());
    EXPECT_EQ(writer.Encode(picture), -2);
    writer.SetFileName("/dev/full");
    EXPECT_EQ(writer.Encode(picture), -1);
    writer.SetFileName(path.c_str());
    ASSERT_EQ(writer.Encode(picture), 0);

    std::string jpeg = test_support::readFile(path);
    EncodedImage image;
    // The image points into the string, so jpeg has to outlive the decoding.
    image.buffer = reinterpret_cast<std::uint8_t*>(jpeg.data());
    image.size = static_cast<std::uint32_t>(jpeg.size());
    I420VideoFrame decoded;
    ASSERT_EQ(DecodeJpegToI420(image, &decoded), 0);
    EXPECT_GT(FramePsnr(&source, &decoded), 40);
    // Equal pictures have no error to divide by; the result is then 48 instead of infinity.
    EXPECT_EQ(FramePsnr(&source, &source), 48);
    image.size = 100;
    EXPECT_EQ(DecodeJpegToI420(image, &decoded), -1);
}

TEST(Jpeg, LargerThanTheEngineCodesIsRefused)
{
    // Gives the decoded pixel count, or -1 when decoding is refused. Encoding is expected to
    // succeed at each size, which pins the limit on the decoder.
    const auto decode = [](int width, int height) {
        I420VideoFrame source;
        Paint(source, width, height);
        Bytes pixels = Pack(source);
        const auto size = static_cast<std::uint32_t>(pixels.size());
        JpegFileWriter writer;
        const auto path = test_support::scratchDir() / "large.jpg";
        writer.SetFileName(path.c_str());
        EXPECT_EQ(writer.Encode({pixels.data(), size, size, 0, static_cast<std::uint32_t>(width),
                                 static_cast<std::uint32_t>(height), 0}),
                  0);
        std::string jpeg = test_support::readFile(path);
        EncodedImage image;
        image.buffer = reinterpret_cast<std::uint8_t*>(jpeg.data());
        image.size = static_cast<std::uint32_t>(jpeg.size());
        I420VideoFrame decoded;
        return DecodeJpegToI420(image, &decoded) == 0 ? decoded.width() * decoded.height() : -1;
    };

    EXPECT_EQ(decode(kMaxVideoWidth, 16), kMaxVideoWidth * 16);
    EXPECT_EQ(decode(16, kMaxVideoHeight), 16 * kMaxVideoHeight);
    EXPECT_EQ(decode(kMaxVideoWidth + 1, 16), -1);
    EXPECT_EQ(decode(16, kMaxVideoHeight + 1), -1);
}

} // namespace
} // namespace ztav
