#pragma once

#include "media_engine/ztav/common_video/video_codec.h"

// The codecs that the engine offers, I420 at index 0 and H.264 at index 1, with their default settings.

namespace ztav::VideoCodecDatabase {

constexpr std::int8_t kH264PayloadType = 121;
constexpr std::int8_t kI420PayloadType = 124;

int NumberOfCodecs();
/// False for an index past the list, leaving the record as it was; a negative index clears the record.
bool Codec(int listIndex, VideoCodec* settings);
/// Any other type fills the H.264 defaults and answers false.
bool CodecByType(VideoCodecType type, VideoCodec* settings);
/// Any other payload type fills the H.264 defaults and answers false.
bool CodecByPayloadType(int payloadType, VideoCodec* settings);
/// Unknown for a payload type of neither codec.
VideoCodecType CodecTypeFromPayloadType(int payloadType);

/// Whether an encoder set up with `current` may go on encoding with `candidate`: true unless a field that shapes
/// the stream differs. Key-frame intervals and the H.264 block do not count.
bool SameSettings(const VideoCodec& current, const VideoCodec& candidate);

} // namespace ztav::VideoCodecDatabase
