// Pictures that reach the video engine from outside, as it takes them: the first byte picks the reader (a JPEG
// start image, a compressed H.264 picture, or a raw camera picture whose next five bytes give its width, height and
// raw type), the rest is the picture. Every picture is refused or taken whole, within the frame it makes.

#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/modules/video_capture/video_capture.h"
#include "media_engine/ztav/modules/video_coding/h264_decoder.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <vector>

namespace {

enum class Reader { StartImage = 0, H264 = 1, Camera = 2 };
constexpr int kReaders = 3;
/// The camera pictures' side is kept small, so that one input costs little.
constexpr int kMaxSide = 512;

struct Pictures : ztav::DecodedImageCallback, ztav::VideoCaptureDataCallback
{
    int Decoded(ztav::I420VideoFrame& frame) override
    {
        FUZZ_CHECK(frame.width() > 0 && frame.height() > 0, "a decoded picture has a size");
        return 0;
    }
    void OnIncomingCapturedFrame(std::int32_t, ztav::I420VideoFrame& frame) override
    {
        FUZZ_CHECK(frame.width() > 0 && frame.height() > 0, "a captured picture has a size");
    }
    void OnIncomingEncodedFrame(std::int32_t, const ztav::EncodedImage&) override {}
    void OnCaptureDelayChanged(std::int32_t, std::int32_t) override {}
};

void ReadStartImage(const std::uint8_t* data, std::size_t size)
{
    // The engine reads the whole file into a buffer of its size.
    std::vector<std::uint8_t> file(data, data + size);
    ztav::EncodedImage image;
    image.buffer = file.data();
    image.length = image.size = static_cast<std::uint32_t>(file.size());
    ztav::I420VideoFrame frame;
    if (ztav::DecodeJpegToI420(image, &frame) == 0)
        FUZZ_CHECK(frame.width() > 0 && frame.height() > 0, "a start image has a size");
}

void DecodeH264(const std::uint8_t* data, std::size_t size)
{
    ztav::H264Decoder decoder;
    ztav::VideoCodec settings;
    settings.codecType = ztav::VideoCodecType::H264;
    settings.width = 64;
    settings.height = 48;
    Pictures pictures;
    FUZZ_CHECK(decoder.InitDecode(&settings) == ztav::kVideoCodecOk, "the decoder opens");
    decoder.RegisterDecodeCompleteCallback(&pictures);
    std::vector<std::uint8_t> bytes(data, data + size);
    ztav::EncodedImage image;
    image.buffer = bytes.data();
    image.length = image.size = static_cast<std::uint32_t>(bytes.size());
    image.frameType = ztav::VideoFrameType::Key;
    image.completeFrame = true;
    decoder.Decode(image);
}

void CaptureRaw(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return;
    ztav::VideoCaptureCapability format;
    format.width = (data[0] | data[1] << 8) % kMaxSide + 1;
    format.height = (data[2] | data[3] << 8) % kMaxSide + 1;
    format.rawType = static_cast<ztav::RawVideoType>(data[4] % 14);
    // The picture is copied so that nothing past its end can be read without the sanitizer seeing it.
    const std::vector<std::uint8_t> picture(data + 5, data + size);
    ztav::VideoCaptureExternal* external = nullptr;
    ztav::VideoCaptureModule* module = ztav::VideoCaptureFactory::Create(1, external);
    module->AddRef();
    Pictures pictures;
    module->RegisterCaptureDataCallback(pictures);
    external->IncomingFrame(picture.data(), static_cast<std::int32_t>(picture.size()), format);
    module->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return -1;
    switch (static_cast<Reader>(data[0] % kReaders)) {
    case Reader::StartImage:
        ReadStartImage(data + 1, size - 1);
        break;
    case Reader::H264:
        DecodeH264(data + 1, size - 1);
        break;
    case Reader::Camera:
        CaptureRaw(data + 1, size - 1);
        break;
    }
    return 0;
}
