/*
 * Compares the processor time of the engine's H.264 encoder with that of ffmpeg's x264 on one raw
 * file of 600 test pictures. The file is made once, and each side reads it from the start in every
 * round. The engine's side feeds the encoder picture by picture and lets a callback add up the
 * bytes that come out, as proof that it worked. ffmpeg's side asks the engine's encoder class for
 * its rate control, so that both aim at the same quality and limits.
 */
#include "benchmarks/video/h264_figure.h"

#include "benchmarks/support/bench.h"
#include "media_engine/ztav/common_video/i420_video_frame.h"
#include "media_engine/ztav/modules/video_coding/h264_encoder.h"
#include "media_engine/ztav/modules/video_coding/video_codec_database.h"
#include "tests/support/command.h"
#include "tests/support/files.h"
#include "tests/support/media_files.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace video_bench {

namespace {

using namespace test_support;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// At 30 pictures a second this is 20 s of video.
constexpr int kFrames = 600;
constexpr int kFramerate = 30;
constexpr std::uint32_t kBitrate = 500;

// The test source has no end of its own, so the number of frames ends it. The file has no header,
// and both readers must know its size and format: a picture takes 640 * 480 * 3 / 2 = 460,800
// bytes, the whole file about 276 MB. The rate of 30 is a literal that has to follow kFramerate.
std::filesystem::path makeRawVideo()
{
    const std::filesystem::path raw = scratchDir() / "source.yuv";
    ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=" + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ":rate=30",
            "-frames:v", std::to_string(kFrames), "-pix_fmt", "yuv420p", "-f", "rawvideo", "-y", raw.string()});
    return raw;
}

// Drops the encoded pictures and keeps the sum of their lengths, so that no writing of a file is
// added to the engine's time.
struct Counter : ztav::EncodedImageCallback
{
    int Encoded(const ztav::EncodedImage& image, const ztav::CodecSpecificInfo*,
                const ztav::FragmentationHeader*) override
    {
        bytes += image.length;
        return 0;
    }
    std::uint64_t bytes = 0;
};

double throughEngine(const std::filesystem::path& raw)
{
    // Opening the encoder and reading the file lie within the timing, because the time of the
    // ffmpeg process includes its own start and reading as well.
    return bench::cpuSeconds([&] {
        ztav::VideoCodec settings;
        // Fills in the codec's defaults, and so has to come before the fields below, which it
        // would otherwise overwrite.
        ztav::VideoCodecDatabase::CodecByType(ztav::VideoCodecType::H264, &settings);
        settings.width = kWidth;
        settings.height = kHeight;
        settings.maxFramerate = kFramerate;
        settings.targetBitrate = kBitrate;
        ztav::H264Encoder encoder;
        Counter counter;
        if (encoder.InitEncode(&settings) != 0)
            throw std::runtime_error("the encoder did not open");
        // Registered before the first Encode(), so that the output of the first picture is counted
        // too.
        encoder.RegisterEncodeCompleteCallback(&counter);
        std::FILE* file = std::fopen(raw.c_str(), "rb");
        if (!file)
            throw std::runtime_error("no source");
        // The planes lie one after another in the file: 307,200 bytes of luma, then twice 76,800
        // of chroma, since each chroma plane has half the width and half the height.
        constexpr int kLuma = kWidth * kHeight;
        constexpr int kChroma = kLuma / 4;
        std::vector<std::uint8_t> picture(kLuma + 2 * kChroma);
        ztav::I420VideoFrame frame;
        for (int i = 0; i < kFrames; ++i) {
            // One buffer is used for all the pictures. A short read is an error, because the
            // buffer would still hold part of the picture before.
            if (std::fread(picture.data(), 1, picture.size(), file) != picture.size())
                throw std::runtime_error("short source");
            // The planes begin at offsets 0, 307,200 and 384,000 of the buffer. The last three
            // numbers are the strides, equal to the plane widths of 640, 320 and 320 because the
            // rows have no padding.
            frame.CreateFrame(kLuma, picture.data(), kChroma, picture.data() + kLuma, kChroma,
                              picture.data() + kLuma + kChroma, kWidth, kHeight, kWidth, kWidth / 2, kWidth / 2);
            // Thirty pictures of 3,000 ticks make the 90,000 ticks a second that are usual for
            // video, so the step has to change with kFramerate. The last picture gets 599 * 3,000
            // = 1,797,000, far within 32 bits.
            frame.set_timestamp(static_cast<std::uint32_t>(i * 3000));
            encoder.Encode(frame, nullptr, nullptr);
        }
        std::fclose(file);
        // Checked on the sum after the loop, as a time without any output would say nothing about
        // encoding.
        if (counter.bytes == 0)
            throw std::runtime_error("nothing encoded");
    });
}

double throughFfmpeg(const std::filesystem::path& raw)
{
    // Taken from the encoder itself, so that a change of its rate control reaches ffmpeg without
    // an edit here. The other x264 options below are literals and have to be kept in step by hand.
    const ztav::H264Encoder::RateControl rate = ztav::H264Encoder::RateControlFor(kWidth, kBitrate);
    // Used as the maximum rate and as the buffer size alike, which gives a buffer of one second at
    // that rate.
    const std::string vbv = std::to_string(rate.vbvMaxBitrate) + "k";
    const CommandResult result = runCommand({"ffmpeg",
                                             "-v",
                                             "error",
                                             "-f",
                                             "rawvideo",
                                             "-pix_fmt",
                                             "yuv420p",
                                             "-s",
                                             std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                             "-r",
                                             std::to_string(kFramerate),
                                             "-i",
                                             raw.string(),
                                             "-c:v",
                                             "libx264",
                                             "-preset",
                                             "veryfast",
                                             "-tune",
                                             "zerolatency",
                                             "-crf",
                                             std::to_string(rate.rateFactor),
                                             "-maxrate",
                                             vbv,
                                             "-bufsize",
                                             vbv,
                                             "-g",
                                             "90",
                                             "-keyint_min",
                                             "45",
                                             "-bf",
                                             "0",
                                             "-slice-max-size",
                                             "1200",
                                             "-profile:v",
                                             "main",
                                             "-f",
                                             "h264",
                                             "-y",
                                             (scratchDir() / "ffmpeg.h264").string()});
    if (result.exitCode != 0)
        throw std::runtime_error("ffmpeg failed");
    return result.cpuSeconds;
}

} // namespace

// The raw video is made outside the two measured functions, so its cost is in neither of them.
double h264Ratio()
{
    const std::filesystem::path raw = makeRawVideo();
    return bench::medianRatio([&] { return throughEngine(raw); }, [&] { return throughFfmpeg(raw); }, 3);
}

} // namespace video_bench
