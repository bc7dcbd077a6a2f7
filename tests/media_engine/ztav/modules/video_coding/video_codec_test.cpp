/*
 * Covers the codec database, the factory, the raw I420 codec and the holder that owns the current
 * encoder. Defaults fetches a codec's settings from the database, and the other tests start from
 * them. EncodedSink and DecodedSink record what the codecs deliver, and the tests look at them
 * straight after Encode or Decode. The I420 tests pass the recorded payload on to the decoder, and
 * the holder test follows one sink through a change of encoder.
 */
#include "media_engine/ztav/common_video/video_conversion.h"
#include "media_engine/ztav/modules/video_coding/i420_decoder.h"
#include "media_engine/ztav/modules/video_coding/i420_encoder.h"
#include "media_engine/ztav/modules/video_coding/video_codec_database.h"
#include "media_engine/ztav/modules/video_coding/video_codec_factory.h"
#include "media_engine/ztav/modules/video_coding/video_encoder_holder.h"
#include "tests/media_engine/ztav/modules/video_coding/test_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace ztav {
namespace {

namespace db = VideoCodecDatabase;

/// Keeps a copy of every encoded picture.
struct EncodedSink : EncodedImageCallback
{
    int Encoded(const EncodedImage& image, const CodecSpecificInfo* info, const FragmentationHeader*) override
    {
        images.push_back(image);
        payloads.emplace_back(image.buffer, image.buffer + image.length);
        // Codec details may be missing; Unknown then keeps types in step with the other two
        // vectors.
        types.push_back(info ? info->codecType : VideoCodecType::Unknown);
        return 0;
    }
    std::vector<EncodedImage> images;
    // Owns the bytes of each picture, so they can be read and decoded after the callback has
    // returned.
    std::vector<std::vector<std::uint8_t>> payloads;
    std::vector<VideoCodecType> types;
};

struct DecodedSink : DecodedImageCallback
{
    int Decoded(I420VideoFrame& frame) override
    {
        // The frame is only lent for the call, so a clone is kept for the later comparison.
        frames.emplace_back(frame.CloneFrame());
        return 0;
    }
    std::vector<std::unique_ptr<I420VideoFrame>> frames;
};

VideoCodec Defaults(VideoCodecType type)
{
    VideoCodec settings;
    db::CodecByType(type, &settings);
    return settings;
}

TEST(VideoCodecDatabase, ListsI420ThenH264WithTheirDefaults)
{
    ASSERT_EQ(db::NumberOfCodecs(), 2);
    VideoCodec i420;
    VideoCodec h264;
    // The position in the list is part of what is tested: 0 is I420 and 1 is H264, which leaves 2
    // as the first index out of range.
    ASSERT_TRUE(db::Codec(0, &i420));
    ASSERT_TRUE(db::Codec(1, &h264));
    EXPECT_EQ(i420.codecType, VideoCodecType::I420);
    EXPECT_STREQ(i420.plName, "I420");
    EXPECT_EQ(i420.plType, 124);
    EXPECT_EQ(i420.targetBitrate, 27648u);
    EXPECT_EQ(i420.maxBitrate, 27648u);
    EXPECT_EQ(h264.codecType, VideoCodecType::H264);
    EXPECT_STREQ(h264.plName, "H264");
    EXPECT_EQ(h264.plType, 121);
    EXPECT_EQ(h264.width, 320);
    EXPECT_EQ(h264.height, 240);
    EXPECT_EQ(h264.startBitrate, 240u);
    EXPECT_EQ(h264.maxBitrate, 0u);
    EXPECT_EQ(h264.minBitrate, 30u);
    EXPECT_EQ(h264.maxFramerate, 30);
    EXPECT_EQ(h264.qpMax, 56u);
    EXPECT_EQ(h264.keyFrameIntervalMs, 3000u);
    EXPECT_TRUE(h264.h264.frameDroppingOn);
    EXPECT_EQ(h264.h264.keyFrameInterval, 3000);

    VideoCodec untouched = h264;
    EXPECT_FALSE(db::Codec(2, &untouched));
    EXPECT_EQ(untouched.codecType, VideoCodecType::H264);
    EXPECT_FALSE(db::Codec(-1, &untouched));
    // A negative index clears the caller's settings, unlike the index past the end above, after
    // which they still read H264. The whole object is compared as bytes, so every field has to be
    // zero.
    const std::vector<std::uint8_t> zeros(sizeof untouched, 0);
    EXPECT_EQ(std::memcmp(&untouched, zeros.data(), sizeof untouched), 0);
    EXPECT_FALSE(db::Codec(0, nullptr));
}

TEST(VideoCodecDatabase, LooksCodecsUpByTypeAndPayloadType)
{
    VideoCodec settings;
    EXPECT_FALSE(db::CodecByType(VideoCodecType::Generic, &settings));
    EXPECT_EQ(settings.codecType, VideoCodecType::H264);
    EXPECT_TRUE(db::CodecByPayloadType(124, &settings));
    EXPECT_EQ(settings.codecType, VideoCodecType::I420);
    // The settings held I420 from the lookup before, so finding H264 in them shows that a failed
    // lookup still fills in the H264 defaults. Callers must go by the result and not by the
    // contents.
    EXPECT_FALSE(db::CodecByPayloadType(100, &settings));
    EXPECT_EQ(settings.codecType, VideoCodecType::H264);
    EXPECT_TRUE(db::CodecByPayloadType(121, &settings));
    // This lookup has no such fallback: an unlisted payload type is reported as Unknown.
    EXPECT_EQ(db::CodecTypeFromPayloadType(100), VideoCodecType::Unknown);
    EXPECT_EQ(db::CodecTypeFromPayloadType(121), VideoCodecType::H264);
    EXPECT_EQ(db::CodecTypeFromPayloadType(124), VideoCodecType::I420);
}

TEST(VideoCodecDatabase, SettingsDifferOnlyInWhatShapesTheStream)
{
    const VideoCodec base = Defaults(VideoCodecType::H264);
    VideoCodec same = base;
    // The new spelling has the same length as the old one, so it fits the array. Neither it, the
    // key picture interval nor the H264 profile may make the settings count as different.
    std::strcpy(same.plName, "h264");
    same.keyFrameIntervalMs = 1000;
    same.h264.profile = 3;
    EXPECT_TRUE(db::SameSettings(base, same));

    VideoCodec wider = base;
    wider.width = 640;
    EXPECT_FALSE(db::SameSettings(base, wider));
    VideoCodec faster = base;
    faster.targetBitrate = 500;
    EXPECT_FALSE(db::SameSettings(base, faster));

    VideoCodec vp8 = base;
    vp8.codecType = VideoCodecType::VP8;
    VideoCodec vp8Other = vp8;
    EXPECT_TRUE(db::SameSettings(vp8, vp8Other));
    // The part specific to a codec is compared for VP8, whereas a changed H264 profile was ignored
    // above.
    vp8Other.vp8.complexity = 2;
    EXPECT_FALSE(db::SameSettings(vp8, vp8Other));

    VideoCodec streams = base;
    // Only as many simulcast entries as this count are compared: with 1, a change in entry 1 goes
    // unnoticed and a change in entry 0 does not.
    streams.numberOfSimulcastStreams = 1;
    VideoCodec otherStream = streams;
    otherStream.simulcastStream[1].width = 99; // beyond the stored streams
    EXPECT_TRUE(db::SameSettings(streams, otherStream));
    otherStream.simulcastStream[0].qpMax = 9;
    EXPECT_FALSE(db::SameSettings(streams, otherStream));
}

TEST(VideoCodecFactory, MakesCodecsForH264AndI420Only)
{
    for (const VideoCodecType type : {VideoCodecType::H264, VideoCodecType::I420}) {
        EXPECT_NE(CreateVideoEncoder(type), nullptr);
        EXPECT_NE(CreateVideoDecoder(type), nullptr);
        EXPECT_NE(CreateVideoDecoder(type, true), nullptr);
    }
    for (const VideoCodecType type : {VideoCodecType::VP8, VideoCodecType::RED, VideoCodecType::ULPFEC,
                                      VideoCodecType::Generic, VideoCodecType::Unknown}) {
        // An unsupported type yields null and no substitute codec, so callers have to check the
        // result.
        EXPECT_EQ(CreateVideoEncoder(type), nullptr);
        EXPECT_EQ(CreateVideoDecoder(type), nullptr);
    }
}

TEST(I420Codec, CarriesAPictureExactly)
{
    I420Encoder encoder;
    EncodedSink sink;
    VideoCodec settings = Defaults(VideoCodecType::I420);
    I420VideoFrame frame;
    // The 12 bytes of row padding must not reach the payload, whose length below leaves no room
    // for them.
    test_pictures::FillMoving(frame, 640, 480, 3, 12);
    frame.set_timestamp(9000);
    frame.set_render_time_ms(1234);

    EXPECT_EQ(encoder.Encode(frame, nullptr, nullptr), kVideoCodecUninitialized);
    ASSERT_EQ(encoder.InitEncode(&settings), 0);
    EXPECT_EQ(encoder.Encode(frame, nullptr, nullptr), kVideoCodecUninitialized); // no callback yet
    encoder.RegisterEncodeCompleteCallback(&sink);
    ASSERT_EQ(encoder.Encode(frame, nullptr, nullptr), 0);
    ASSERT_EQ(sink.images.size(), 1u);
    const EncodedImage& image = sink.images[0];
    // The header takes 4 bytes and the planes 640 * 480 * 3 / 2 = 460800.
    EXPECT_EQ(image.length, 4u + 460800u);
    const std::vector<std::uint8_t>& payload = sink.payloads[0];
    // Width and height as 16-bit numbers, high byte first: 0x0280 is 640 and 0x01E0 is 480.
    EXPECT_EQ(std::vector<std::uint8_t>(payload.begin(), payload.begin() + 4),
              (std::vector<std::uint8_t>{0x02, 0x80, 0x01, 0xE0}));
    // Raw pictures do not depend on one another, so each can be a key picture.
    EXPECT_EQ(image.frameType, VideoFrameType::Key);
    EXPECT_EQ(image.timestamp, 9000);
    EXPECT_EQ(image.renderTimeMs, 1234);
    EXPECT_EQ(image.payloadType, 124);
    EXPECT_TRUE(image.completeFrame);
    EXPECT_EQ(sink.types[0], VideoCodecType::I420);

    I420Decoder decoder;
    DecodedSink decoded;
    ASSERT_EQ(decoder.InitDecode(&settings), 0);
    decoder.RegisterDecodeCompleteCallback(&decoded);
    EncodedImage input = image;
    // Points the image at the sink's own copy, so the test does not rely on the encoder keeping
    // its buffer after the callback.
    input.buffer = sink.payloads[0].data();
    ASSERT_EQ(decoder.Decode(input), 0);
    ASSERT_EQ(decoded.frames.size(), 1u);
    EXPECT_EQ(decoded.frames[0]->width(), 640);
    // The payload header holds only the size, so the timestamp has to travel in the EncodedImage.
    EXPECT_EQ(decoded.frames[0]->timestamp(), 9000u);
    EXPECT_EQ(FramePsnr(&frame, decoded.frames[0].get()), 48.0);
}

TEST(I420Codec, RefusesWhatItCannotCarry)
{
    I420Encoder encoder;
    EncodedSink sink;
    VideoCodec settings = Defaults(VideoCodecType::I420);
    VideoCodec empty = settings;
    empty.width = 0;
    EXPECT_EQ(encoder.InitEncode(nullptr), kVideoCodecInvalidParameter);
    EXPECT_EQ(encoder.InitEncode(&empty), kVideoCodecInvalidParameter);
    ASSERT_EQ(encoder.InitEncode(&settings), 0);
    encoder.RegisterEncodeCompleteCallback(&sink);
    I420VideoFrame wide;
    // The header has 16 bits for the width, at most 65535, so 70000 cannot be written and the
    // picture is refused instead of being cut.
    ASSERT_EQ(wide.CreateEmptyFrame(70000, 2), 0);
    EXPECT_EQ(encoder.Encode(wide, nullptr, nullptr), kVideoCodecTooLarge);
    EXPECT_TRUE(sink.images.empty());

    I420Decoder decoder;
    DecodedSink decoded;
    ASSERT_EQ(decoder.InitDecode(&settings), 0);
    // Room for the header and one 2 x 2 picture: four luma bytes and one for each chroma plane.
    std::vector<std::uint8_t> bytes(4 + 6, 0);
    EncodedImage image;
    image.buffer = bytes.data();
    image.length = static_cast<std::uint32_t>(bytes.size());
    image.size = image.length;
    image.completeFrame = true;
    EXPECT_EQ(decoder.Decode(image), kVideoCodecUninitialized); // no callback
    decoder.RegisterDecodeCompleteCallback(&decoded);

    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> header;
        std::uint32_t length;
        bool complete;
        int expected;
    };
    // An image that is empty or marked incomplete is an invalid parameter, while one whose content
    // does not add up is an error. Three bytes cannot hold the header. A 4 x 2 picture needs 4 + 8
    // + 2 + 2 = 16 bytes, but only 10 are there. 0x07D1 is the width 2001.
    const Case cases[] = {
        {"3 bytes", {0, 2, 0, 2}, 3, true, kVideoCodecError},
        {"incomplete", {0, 2, 0, 2}, 10, false, kVideoCodecInvalidParameter},
        {"empty", {0, 2, 0, 2}, 0, true, kVideoCodecInvalidParameter},
        {"width 2001", {0x07, 0xD1, 0, 2}, 10, true, kVideoCodecError},
        {"short picture", {0, 4, 0, 2}, 10, true, kVideoCodecError},
        {"2 x 2", {0, 2, 0, 2}, 10, true, kVideoCodecOk},
    };
    for (const Case& c : cases) {
        std::copy(c.header.begin(), c.header.end(), bytes.begin());
        // Only the stated length changes; the buffer and size stay at 10 bytes, so no case claims
        // more than there is.
        image.length = c.length;
        image.completeFrame = c.complete;
        EXPECT_EQ(decoder.Decode(image), c.expected) << c.what;
    }
    // Only the last case may deliver a frame; a refused image must not reach the callback.
    EXPECT_EQ(decoded.frames.size(), 1u);
}

TEST(VideoEncoderHolder, ReplacesItsEncoderOnlyForNewSettings)
{
    auto holder = VideoEncoderHolder::Create();
    EncodedSink sink;
    VideoCodec h264 = Defaults(VideoCodecType::H264);
    // Until InitDefault has run there is no encoder, so even valid settings and a callback are
    // refused.
    EXPECT_EQ(holder->SetSendCodec(h264), -1);
    EXPECT_EQ(holder->RegisterEncodeCompleteCallback(&sink), -1);
    VideoCodec current;
    EXPECT_EQ(holder->GetSendCodec(&current), -1);
    EXPECT_EQ(holder->TimeUntilNextProcess(), 1000);

    ASSERT_EQ(holder->InitDefault(), 0);
    EXPECT_EQ(holder->InitDefault(), -1);
    ASSERT_EQ(holder->RegisterEncodeCompleteCallback(&sink), 0);
    I420VideoFrame frame;
    test_pictures::FillMoving(frame, 320, 240, 0);
    ASSERT_EQ(holder->Encode(frame, nullptr), 0);
    // The default encoder is I420, although the H264 settings were offered before.
    ASSERT_EQ(sink.types.back(), VideoCodecType::I420);

    // Equal settings keep the encoder, whose rates then stay unsupported.
    VideoCodec same = Defaults(VideoCodecType::I420);
    std::strcpy(same.plName, "i420");
    same.keyFrameIntervalMs = 500;
    EXPECT_EQ(holder->SetSendCodec(same), 0);
    EXPECT_EQ(holder->SetRates(100), -1);
    ASSERT_EQ(holder->GetSendCodec(&current), 0);
    // The name is still in capitals, so the call succeeded without storing the new settings.
    EXPECT_STREQ(current.plName, "I420");

    VideoCodec vp8 = h264;
    vp8.codecType = VideoCodecType::VP8;
    // No encoder exists for VP8. The failed change must leave the holder as it was, with I420
    // still in use.
    EXPECT_EQ(holder->SetSendCodec(vp8), -1);
    ASSERT_EQ(holder->GetSendCodec(&current), 0);
    EXPECT_EQ(current.codecType, VideoCodecType::I420);

    ASSERT_EQ(holder->SetSendCodec(h264), 0);
    std::uint32_t rate = 0;
    ASSERT_EQ(holder->GetTargetBitrate(&rate), 0);
    // The new encoder starts with the H264 default of 240, and unlike I420 it accepts a change of
    // rate.
    EXPECT_EQ(rate, 240u);
    EXPECT_EQ(holder->SetRates(300), 0);
    ASSERT_EQ(holder->Encode(frame, nullptr), 0);
    EXPECT_EQ(sink.types.back(), VideoCodecType::H264); // the callback went over to the new encoder
}

} // namespace
} // namespace ztav
