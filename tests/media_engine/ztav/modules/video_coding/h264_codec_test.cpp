/*
 * Runs the H.264 encoder and decoder against each other and checks their rate control, error codes
 * and handling of size changes. Encoded pictures arrive in Pictures, which splits the
 * length-prefixed payload with SplitNals and joins the units again as an Annex B stream. Decode
 * wraps such a stream in an EncodedImage for the decoder, whose output DecodedFrames clones. The
 * tests read these records right after each call, so they rely on both callbacks having run by the
 * time Encode or Decode returns.
 */
#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/modules/video_coding/h264_decoder.h"
#include "media_engine/ztav/modules/video_coding/h264_encoder.h"
#include "media_engine/ztav/modules/video_coding/video_codec_database.h"
#include "tests/media_engine/ztav/modules/video_coding/test_pictures.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace ztav {
namespace {

struct Nal
{
    // The low five bits of the NAL header, so 0x65 gives 5.
    int type;
    std::vector<std::uint8_t> bytes; ///< With its start code.
};

/// Splits the encoder's output into its length-prefixed NAL units; fails the test on a broken frame.
std::vector<Nal> SplitNals(const std::vector<std::uint8_t>& payload)
{
    std::vector<Nal> nals;
    std::size_t at = 0;
    while (at + 2 <= payload.size()) {
        // The prefix is 16 bits, low byte first, and does not count itself: the bytes 0x10 0x01
        // announce 272 bytes.
        const std::size_t size = payload[at] | payload[at + 1] << 8;
        EXPECT_LE(at + 2 + size, payload.size());
        // The expectation above only records a failure and lets the function go on, so this stops
        // it from reading past the payload. An ASSERT cannot be used here, as it needs a function
        // that returns void.
        if (at + 2 + size > payload.size())
            break;
        const std::uint8_t* nal = payload.data() + at + 2;
        // A start code is 00 00 01 or 00 00 00 01. A third byte of 1 tells the short form, which
        // puts the NAL header at index 3 instead of 4.
        const std::size_t header = nal[2] == 1 ? 3 : 4;
        nals.push_back({nal[header] & 0x1F, std::vector<std::uint8_t>(nal, nal + size)});
        at += 2 + size;
    }
    // The units must fill the payload exactly; a single stray byte at the end leaves the loop but
    // fails here.
    EXPECT_EQ(at, payload.size());
    return nals;
}

/// Keeps each encoded picture and its Annex B form for the decoder.
struct Pictures : EncodedImageCallback
{
    int Encoded(const EncodedImage& image, const CodecSpecificInfo* info, const FragmentationHeader*) override
    {
        EXPECT_EQ(info->codecType, VideoCodecType::H264);
        EXPECT_FALSE(info->h264SingleNalu);
        images.push_back(image);
        std::vector<std::uint8_t> payload(image.buffer, image.buffer + image.length);
        std::vector<std::uint8_t> annexB;
        // A set, because a picture may be cut into several slices of the same type and the tests
        // ask only which types occur.
        std::set<int> types;
        for (const Nal& nal : SplitNals(payload)) {
            annexB.insert(annexB.end(), nal.bytes.begin(), nal.bytes.end());
            types.insert(nal.type);
        }
        nalTypes.push_back(types);
        streams.push_back(std::move(annexB));
        return 0;
    }
    // The three vectors grow together, so one index names the same picture in each. Decoding uses
    // streams, which own their bytes, and not the buffer of the stored image.
    std::vector<EncodedImage> images;
    std::vector<std::set<int>> nalTypes;
    std::vector<std::vector<std::uint8_t>> streams;
};

struct DecodedFrames : DecodedImageCallback
{
    int Decoded(I420VideoFrame& frame) override
    {
        // A clone is kept because the frame is only lent for the length of the call, while the
        // tests compare it later.
        frames.emplace_back(frame.CloneFrame());
        return 0;
    }
    std::vector<std::unique_ptr<I420VideoFrame>> frames;
};

VideoCodec H264Settings(int width, int height, std::uint32_t bitrate)
{
    VideoCodec settings;
    // Starts from the database's defaults, so that fields such as payload type, frame rate and
    // frame dropping are valid before size and bitrate are replaced.
    VideoCodecDatabase::CodecByType(VideoCodecType::H264, &settings);
    settings.width = static_cast<std::uint16_t>(width);
    settings.height = static_cast<std::uint16_t>(height);
    settings.targetBitrate = bitrate;
    return settings;
}

int Decode(H264Decoder& decoder, std::vector<std::uint8_t>& bytes, std::uint32_t timestamp = 0)
{
    EncodedImage image;
    // The image only points into bytes, which therefore has to outlive the call.
    image.buffer = bytes.data();
    image.length = static_cast<std::uint32_t>(bytes.size());
    image.size = image.length;
    image.timestamp = timestamp;
    image.completeFrame = true;
    return decoder.Decode(image);
}

TEST(H264Encoder, ChoosesRateFactorAndVbvFromWidthAndBitrate)
{
    struct Case
    {
        int width;
        int bitrate;
        int adjusted;
        int rateFactor;
        int vbv;
    };
    // The last column is the adjusted bitrate times 1.2, rounded down: 1125 gives 1350 and 1 gives
    // 1. The adjustment depends on the width: 1000 becomes 1125 at 1280, while 500 stays as it is
    // at 640. At width 320 the rate factor falls from 29 to 18 as the bitrate grows from 1 to
    // 2000.
    const Case cases[] = {
        {320, 240, 240, 24, 288},     {640, 500, 500, 27, 600},  {1280, 1000, 1125, 21, 1350},
        {1920, 2000, 2400, 18, 2880}, {320, 100, 100, 27, 120},  {640, 800, 800, 23, 960},
        {1000, 400, 420, 28, 504},    {1080, 400, 440, 28, 528}, {1120, 400, 440, 29, 528},
        {320, 2000, 2000, 18, 2400},  {320, 1, 1, 29, 1},        {930, 480, 480, 28, 576},
    };
    for (const Case& c : cases) {
        const H264Encoder::RateControl rate = H264Encoder::RateControlFor(c.width, c.bitrate);
        EXPECT_EQ(rate.adjustedBitrate, c.adjusted) << c.width << " " << c.bitrate;
        EXPECT_EQ(rate.rateFactor, c.rateFactor) << c.width << " " << c.bitrate;
        EXPECT_EQ(rate.vbvMaxBitrate, c.vbv) << c.width << " " << c.bitrate;
    }
}

TEST(H264Codec, CarriesMovingPicturesClosely)
{
    H264Encoder encoder;
    Pictures pictures;
    VideoCodec settings = H264Settings(640, 480, 1500);
    ASSERT_EQ(encoder.InitEncode(&settings), 0);
    // A running encoder refuses a second InitEncode but stays usable, as the rest of the test
    // shows.
    EXPECT_EQ(encoder.InitEncode(&settings), kVideoCodecError);
    encoder.RegisterEncodeCompleteCallback(&pictures);
    H264Decoder decoder;
    DecodedFrames decoded;
    ASSERT_EQ(decoder.InitDecode(&settings), 0);
    decoder.RegisterDecodeCompleteCallback(&decoded);

    constexpr int kFrames = 10;
    std::vector<std::unique_ptr<I420VideoFrame>> sources;
    for (int i = 0; i < kFrames; ++i) {
        // Each picture gets a frame of its own, since the sources are needed again for the
        // comparison after decoding.
        auto frame = std::make_unique<I420VideoFrame>();
        // Padded rows, as a camera delivers them.
        test_pictures::FillMoving(*frame, 640, 480, i, 32);
        frame->set_timestamp(static_cast<std::uint32_t>(3000 * i));
        frame->set_render_time_ms(1000 + 33 * i);
        ASSERT_EQ(encoder.Encode(*frame, nullptr, nullptr), 0);
        sources.push_back(std::move(frame));
    }
    ASSERT_EQ(pictures.images.size(), static_cast<std::size_t>(kFrames)); // no picture is held back
    EXPECT_EQ(pictures.images[0].frameType, VideoFrameType::Key);
    // A decoder can start at the first picture only if it brings the sequence parameters (7), the
    // picture parameters (8) and a key slice (5).
    EXPECT_TRUE(pictures.nalTypes[0].count(7) && pictures.nalTypes[0].count(8) && pictures.nalTypes[0].count(5));
    EXPECT_EQ(pictures.images[1].frameType, VideoFrameType::Delta);
    EXPECT_EQ(pictures.images[1].renderTimeMs, 1033);
    EXPECT_EQ(pictures.images[1].payloadType, 121);
    EXPECT_EQ(pictures.images[1].timestamp, 3000);

    for (int i = 0; i < kFrames; ++i)
        ASSERT_EQ(Decode(decoder, pictures.streams[i], 3000 * i), 0);
    ASSERT_EQ(decoded.frames.size(), static_cast<std::size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_EQ(decoded.frames[i]->timestamp(), 3000u * i);
        // H.264 is lossy here, so closeness is measured instead of equality. Comparing by index
        // also proves that the pictures come out in the order they went in.
        EXPECT_GT(FramePsnr(sources[i].get(), decoded.frames[i].get()), 38.0) << "frame " << i;
    }
}

TEST(H264Encoder, ReopensForAPictureOfANewSize)
{
    H264Encoder encoder;
    Pictures pictures;
    VideoCodec settings = H264Settings(320, 240, 300);
    ASSERT_EQ(encoder.InitEncode(&settings), 0);
    encoder.RegisterEncodeCompleteCallback(&pictures);
    I420VideoFrame frame;
    test_pictures::FillMoving(frame, 320, 240, 0);
    ASSERT_EQ(encoder.Encode(frame, nullptr, nullptr), 0);
    // The smaller picture is passed without another InitEncode. The encoder has to reopen itself,
    // and the new stream must begin with a key picture, because the old references have another
    // size.
    test_pictures::FillMoving(frame, 176, 144, 1);
    ASSERT_EQ(encoder.Encode(frame, nullptr, nullptr), 0);
    ASSERT_EQ(pictures.images.size(), 2u);
    EXPECT_EQ(pictures.images[1].frameType, VideoFrameType::Key);

    H264Decoder decoder;
    DecodedFrames decoded;
    ASSERT_EQ(decoder.InitDecode(&settings), 0);
    decoder.RegisterDecodeCompleteCallback(&decoded);
    ASSERT_EQ(Decode(decoder, pictures.streams[0]), 0);
    // The decoder was set up for 320 x 240 and takes the new size from the stream.
    ASSERT_EQ(Decode(decoder, pictures.streams[1]), 0);
    ASSERT_EQ(decoded.frames.size(), 2u);
    EXPECT_EQ(decoded.frames[0]->width(), 320);
    EXPECT_EQ(decoded.frames[1]->width(), 176);
    EXPECT_EQ(decoded.frames[1]->height(), 144);
    std::uint32_t rate = 0;
    ASSERT_EQ(encoder.GetTargetBitrate(&rate), 0);
    // Reopening must not lose the bitrate that was configured.
    EXPECT_EQ(rate, 300u);
}

TEST(H264Encoder, SkipsPicturesAfterAnOversizedKeyPicture)
{
    H264Encoder encoder;
    Pictures pictures;
    // Noise at 30 kbit/s: the key picture alone carries far more than half a second's bits.
    VideoCodec settings = H264Settings(320, 240, 30);
    ASSERT_EQ(encoder.InitEncode(&settings), 0);
    encoder.RegisterEncodeCompleteCallback(&pictures);
    I420VideoFrame frame;
    for (unsigned i = 0; i < 3; ++i) {
        test_pictures::FillNoise(frame, 320, 240, i);
        ASSERT_EQ(encoder.Encode(frame, nullptr, nullptr), 0);
        if (i == 0) {
            // Half a second at 30 kbit/s is 15000 bits. Unless the key picture exceeds that, the
            // skips expected below would have no cause.
            ASSERT_GT(pictures.images.at(0).length * 8, 15000u);
        }
    }
    // The second and third pictures were skipped, yet Encode returned 0 for them: a skip is not an
    // error, and it shows only in the missing callback.
    EXPECT_EQ(pictures.images.size(), 1u);
    test_pictures::FillNoise(frame, 320, 240, 7);
    ASSERT_EQ(encoder.Encode(frame, nullptr, nullptr), 0);
    EXPECT_EQ(pictures.images.size(), 2u);
}

TEST(H264Encoder, RefusesBadSettingsAndRates)
{
    H264Encoder encoder;
    I420VideoFrame frame;
    test_pictures::FillMoving(frame, 64, 64, 0);
    // Before InitEncode, Encode has its own code for the missing setup, while the rate calls
    // return the general error.
    EXPECT_EQ(encoder.Encode(frame, nullptr, nullptr), kVideoCodecUninitialized);
    EXPECT_EQ(encoder.SetRates(500), kVideoCodecError);
    std::uint32_t rate = 0;
    EXPECT_EQ(encoder.GetTargetBitrate(&rate), kVideoCodecError);
    EXPECT_EQ(encoder.InitEncode(nullptr), kVideoCodecInvalidParameter);
    VideoCodec settings = H264Settings(0, 240, 240);
    EXPECT_EQ(encoder.InitEncode(&settings), kVideoCodecInvalidParameter);
    settings = H264Settings(320, 240, 240);
    settings.maxFramerate = 0;
    EXPECT_EQ(encoder.InitEncode(&settings), kVideoCodecInvalidParameter);

    settings = H264Settings(640, 480, 500);
    ASSERT_EQ(encoder.InitEncode(&settings), 0);
    // A rate of 0 is refused and a valid one replaces the 500 from the settings.
    EXPECT_EQ(encoder.SetRates(0), kVideoCodecError);
    EXPECT_EQ(encoder.SetRates(800), 0);
    ASSERT_EQ(encoder.GetTargetBitrate(&rate), 0);
    EXPECT_EQ(rate, 800u);
    EXPECT_EQ(encoder.Release(), 0);
    EXPECT_EQ(encoder.Encode(frame, nullptr, nullptr), kVideoCodecUninitialized);
    // Release may be repeated; the second call finds nothing open and still succeeds.
    EXPECT_EQ(encoder.Release(), 0);
}

TEST(H264Encoder, MeasuresTheFramerateOfAWindowThatTookTime)
{
    H264Encoder encoder;
    Pictures pictures;
    VideoCodec settings = H264Settings(64, 64, 240);
    settings.maxFramerate = 10;
    ASSERT_EQ(encoder.InitEncode(&settings), 0);
    encoder.RegisterEncodeCompleteCallback(&pictures);
    I420VideoFrame frame;
    // Frames as fast as the encoder takes them: the window closes once a millisecond has passed, never by 0.
    for (int i = 0; encoder.measuredFramerate() == 0 && i < 100000; ++i) {
        test_pictures::FillMoving(frame, 64, 64, i);
        ASSERT_EQ(encoder.Encode(frame, nullptr, nullptr), 0);
    }
    // The loop above also ends after 100000 pictures, so a rate that is never measured fails here
    // instead of hanging the test.
    EXPECT_GT(encoder.measuredFramerate(), 0);
}

TEST(H264Decoder, RefusesJunkAndBadImages)
{
    H264Decoder decoder;
    DecodedFrames decoded;
    VideoCodec settings = H264Settings(320, 240, 240);
    std::vector<std::uint8_t> bytes(100, 1);
    EXPECT_EQ(Decode(decoder, bytes), kVideoCodecUninitialized); // no callback
    decoder.RegisterDecodeCompleteCallback(&decoded);
    EXPECT_EQ(Decode(decoder, bytes), kVideoCodecUninitialized); // not initialised
    EXPECT_EQ(decoder.InitDecode(nullptr), kVideoCodecError);
    ASSERT_EQ(decoder.InitDecode(&settings), 0);
    EXPECT_EQ(decoder.InitDecode(&settings), kVideoCodecError);

    EncodedImage image;
    // Three images that must be refused before any decoding: one without a buffer, one with a
    // buffer but no length, and one whose length of 100 exceeds its size of 50.
    EXPECT_EQ(decoder.Decode(image), kVideoCodecInvalidParameter);
    image.buffer = bytes.data();
    EXPECT_EQ(decoder.Decode(image), kVideoCodecInvalidParameter);
    image.length = 100;
    image.size = 50;
    EXPECT_EQ(decoder.Decode(image), kVideoCodecInvalidParameter);

    // The fixed seed gives the same junk in every run, so a failure can be repeated.
    std::mt19937 random(28);
    int refused = 0;
    for (int round = 0; round < 50; ++round) {
        // Between 1 and 4000 bytes, never 0, because an empty image has a different error code
        // from the one counted below.
        std::vector<std::uint8_t> junk(1 + random() % 4000);
        for (std::uint8_t& byte : junk)
            byte = static_cast<std::uint8_t>(random());
        refused += Decode(decoder, junk) == kVideoCodecError;
    }
    EXPECT_EQ(refused, 50);
    EXPECT_TRUE(decoded.frames.empty());
}

} // namespace
} // namespace ztav
