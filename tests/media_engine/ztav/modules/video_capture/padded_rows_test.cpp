/*
 * Feeds the capture path pictures whose rows lie farther apart than their pixels need, and expects
 * the same frame as from the tightly packed picture. Picture builds the bytes, Captured sends them
 * through a new PaddingDriver, and LastPicture copies the delivered planes without their stride,
 * so that two runs can be compared byte for byte. The second test covers buffers that are longer
 * or shorter than their picture.
 */
#include "media_engine/ztav/modules/video_capture/video_capture_impl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ztav {
namespace {

/// A driver's module: it hands the capture path pictures whose rows are spaced as its buffers space them.
class PaddingDriver final : public VideoCaptureImpl
{
public:
    PaddingDriver()
        : VideoCaptureImpl(1, "/dev/video0")
    {}
    using VideoCaptureImpl::IncomingPaddedFrame;

private:
    // Private because the module is reference counted: it is made with new and given up through
    // Release, and a driver on the stack or a plain delete does not compile.
    ~PaddingDriver() override = default;
};

/// Keeps the planes of the last picture, packed.
struct LastPicture : VideoCaptureDataCallback
{
    void OnIncomingCapturedFrame(std::int32_t, I420VideoFrame& frame) override
    {
        planes.clear();
        for (const PlaneType type : {PlaneType::Y, PlaneType::U, PlaneType::V}) {
            const int width = type == PlaneType::Y ? frame.width() : ChromaSize(frame.width());
            const int height = type == PlaneType::Y ? frame.height() : ChromaSize(frame.height());
            std::vector<std::uint8_t> plane;
            for (int row = 0; row < height; ++row) {
                // The frame can have a stride of its own, so a row is found by stride but only its
                // width is copied; its padding would otherwise enter the comparison.
                const std::uint8_t* start = frame.buffer(type) + row * frame.stride(type);
                plane.insert(plane.end(), start, start + width);
            }
            planes.push_back(std::move(plane));
        }
    }
    void OnIncomingEncodedFrame(std::int32_t, const EncodedImage&) override {}
    void OnCaptureDelayChanged(std::int32_t, std::int32_t) override {}

    std::vector<std::vector<std::uint8_t>> planes;
};

struct Plane
{
    // Counted in bytes, not pixels: a YUY2 row of 64 pixels has 128. The stride must not be
    // smaller, as Picture turns the difference into an unsigned count.
    int rowBytes;
    int rows;
    int stride;
};

/// The planes of a picture, tightly packed or spaced as a driver spaces them.
std::vector<std::uint8_t> Picture(const std::vector<Plane>& planes, bool padded)
{
    std::vector<std::uint8_t> bytes;
    // Runs on across rows and planes, so neighbouring rows differ. Pixels stay between 16 and 235,
    // as the remainder is at most 219, and so never equal the 0xFF used as padding.
    int value = 0;
    for (const Plane& plane : planes) {
        for (int row = 0; row < plane.rows; ++row) {
            for (int x = 0; x < plane.rowBytes; ++x)
                bytes.push_back(static_cast<std::uint8_t>(16 + (value++ * 7) % 220));
            // A driver's padding is whatever its buffer held; no picture may show it.
            if (padded)
                bytes.insert(bytes.end(), static_cast<size_t>(plane.stride - plane.rowBytes), 0xFF);
        }
    }
    return bytes;
}

std::vector<std::vector<std::uint8_t>> Captured(const std::vector<std::uint8_t>& bytes, std::uint32_t bytesPerLine,
                                                RawVideoType type)
{
    auto* driver = new PaddingDriver;
    driver->AddRef();
    LastPicture last;
    driver->RegisterCaptureDataCallback(last);
    VideoCaptureCapability format;
    format.width = 64;
    format.height = 36;
    format.maxFPS = 30;
    format.rawType = type;
    EXPECT_EQ(driver->IncomingPaddedFrame(bytes.data(), bytes.size(), bytesPerLine, format), 0);
    driver->DeRegisterCaptureDataCallback();
    driver->Release();
    return last.planes;
}

TEST(PaddedRows, EveryPlaneIsReadAtItsDriversSpacing)
{
    struct Case
    {
        const char* name;
        RawVideoType type;
        std::vector<Plane> planes;
    };
    // 64 x 36 pictures whose first plane's rows are 80 pixels apart.
    const Case cases[] = {
        {"NV12", RawVideoType::NV12, {{64, 36, 80}, {64, 18, 80}}},
        {"I420, whose chroma rows are half as far apart",
         RawVideoType::I420,
         {{64, 36, 80}, {32, 18, 40}, {32, 18, 40}}},
        {"YUY2", RawVideoType::YUY2, {{128, 36, 160}}},
        {"ARGB", RawVideoType::ARGB, {{256, 36, 320}}},
    };
    for (const Case& entry : cases) {
        const auto packed = Captured(Picture(entry.planes, false), 0, entry.type);
        ASSERT_EQ(packed.size(), 3u) << entry.name;
        // Only the first plane's spacing is handed over. For I420 that is 80, and the 40 of the
        // chroma rows has to be derived from it.
        const auto bytesPerLine = static_cast<std::uint32_t>(entry.planes.front().stride);
        EXPECT_EQ(Captured(Picture(entry.planes, true), bytesPerLine, entry.type), packed) << entry.name;
    }
}

TEST(PaddedRows, WhatABufferHoldsBeyondThePictureIsLeftOutAndAShortPictureRefused)
{
    const std::vector<Plane> nv12 = {{64, 36, 64}, {64, 18, 64}};
    auto longer = Picture(nv12, false);
    const auto packed = Captured(longer, 64, RawVideoType::NV12);
    longer.resize(longer.size() + 100, 0xFF);
    EXPECT_EQ(Captured(longer, 64, RawVideoType::NV12), packed);

    auto shorter = Picture({{64, 36, 80}, {64, 18, 80}}, true);
    // Cuts 80 * (36 + 18) = 4320 bytes to 4319. The missing byte is padding of the last row, yet
    // the picture must still be refused.
    shorter.resize(shorter.size() - 1);
    auto* driver = new PaddingDriver;
    driver->AddRef();
    VideoCaptureCapability format;
    format.width = 64;
    format.height = 36;
    format.rawType = RawVideoType::NV12;
    EXPECT_EQ(driver->IncomingPaddedFrame(shorter.data(), shorter.size(), 80, format), -1);
    format.width = -64;
    EXPECT_EQ(driver->IncomingPaddedFrame(shorter.data(), shorter.size(), 80, format), -1);
    driver->Release();
}

} // namespace
} // namespace ztav
