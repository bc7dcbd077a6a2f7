#pragma once

#include "media_engine/ztav/modules/video_coding/video_codec_interface.h"

#include <memory>

namespace ztav {

/// Hooks for an H.264 codec that the platform offers. This build has none, so the built-in codecs are used.
struct ExternalH264Encoder
{
    static bool Available() { return false; }
    static std::unique_ptr<VideoCodecEncoder> Create() { return nullptr; }
};

struct ExternalH264Decoder
{
    static bool Available() { return false; }
    static std::unique_ptr<VideoCodecDecoder> Create() { return nullptr; }
};

/// Null for a type without an encoder (only H.264 and I420 have one).
std::unique_ptr<VideoCodecEncoder> CreateVideoEncoder(VideoCodecType type);
/// Null for a type without a decoder. `builtInOnly` passes over an external H.264 decoder.
std::unique_ptr<VideoCodecDecoder> CreateVideoDecoder(VideoCodecType type, bool builtInOnly = false);

} // namespace ztav
